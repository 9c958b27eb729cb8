/*
 * Exercises a simulated access-control site with Qt Test: JSON text goes through the loader, and
 * the device, logic, SDK, tree and user-data services it yields are then queried and driven.
 * Commands are given on the test thread while messages come back on service threads, so results
 * are awaited with the QTRY macros and anything touched from both sides is locked or atomic.
 * Probe, Listener and ThreadGuard hold a callback open so that detaching can be observed in the
 * middle of a delivery. An observer has to stay alive until it is detached or the site is gone.
 */
#include "SiteFixture.h"

#include "KorvLogic/IDevice.h"
#include "LumPluginAPI/ITarnManager.h"
#include "sim/Registry.h"
#include "sim/SimMedia.h"
#include "sim/SimSdk.h"
#include "sim/SimTarnManager.h"
#include "sim/SimTreeModelExpand.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVideo.h"
#include "sim/SiteFile.h"
#include "sim/StrictJson.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <thread>

using Sim::SimSite;

namespace {

// Device 10 is online with door 2 open at start, 5 is offline, 30 is a camera, 40 hangs its
// doors on sub-controllers (door 1 on an online one, door 2 on an offline one, door 3 on none).
// The file order is not the id order.
const QByteArray kSmallSite = R"({
  "devices": [
    { "id": 10, "name": "Front", "type": 12, "ip": "10.0.0.10", "model": "AC-1", "serialNo": "S10",
      "version": "1.2", "versionSuffix": "b7",
      "doors": [ { "no": 1, "name": "Main" }, { "no": 2, "name": "Side", "channelId": 777, "open": true } ],
      "alarmInputs": [ { "no": 1, "name": "Reader 1" } ] },
    { "id": 5, "name": "Back", "type": 12, "online": false, "doors": [ { "no": 1, "name": "Yard" } ] },
    { "id": 30, "name": "Cam", "type": 1, "videoChannels": [ { "no": 1, "name": "Cam 1" } ] },
    { "id": 40, "name": "Wired", "type": 12,
      "doors": [ { "no": 1, "name": "W1" }, { "no": 2, "name": "W2" }, { "no": 3, "name": "W3" } ],
      "subControllers": [ { "no": 1, "doors": [1] }, { "no": 2, "online": false, "doors": [2] } ] }
  ],
  "groups": [ { "id": 1, "name": "Top", "devices": [10] },
              { "id": 2, "parent": 1, "name": "Child", "devices": [5, 30] } ],
  "regions": [ { "id": 1, "name": "Doors", "channels": [10601, 777] } ],
  "doorCameras": [ { "door": 10601, "camera": 30101 } ]
})";

// Wraps a braced list as a vector because the QCOMPARE macro would split a bare {10, 5, 30, 40} at
// its commas; the parentheses of the call keep it one macro argument. The element type has to
// match the int64_t vectors the services fill.
std::vector<int64_t> Ids(std::initializer_list<int64_t> list)
{
    return std::vector<int64_t>(list);
}

// Holds a callback on a service thread until opened; counts entries and returns.
class Probe
{
public:
    // Written on a service thread and polled from the test thread, hence atomic. iEntered minus
    // iReturned is the number of calls inside Pass at that moment, so 1 and 0 mean one held call.
    std::atomic<int> iEntered{0};
    std::atomic<int> iReturned{0};
    // Runs inside the callback, after the entry is counted and before the gate, with no lock held;
    // tests use it to detach from within the call. Nothing guards it, so it has to be set before a
    // call can be triggered.
    std::function<void()> fnInside;

    void Close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bOpen = false;
    }
    // Lets every held call go. The flag changes under the mutex so that a thread in Pass cannot
    // check it, miss the change and then sleep through the notification. Notifying after the block
    // spares the woken threads from running into the lock still held here.
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bOpen = true;
        }
        m_cv.notify_all();
    }
    // The order of steps matters: the entry is counted first, so a test that sees iEntered rise
    // knows the call is underway, and the return is counted last, once the gate is open. With the
    // gate open, as it is by default, the call runs straight through.
    void Pass()
    {
        ++iEntered;
        if (fnInside)
            fnInside();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_bOpen; });
        ++iReturned;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bOpen = true;
};

// Adapter from the SDK's C-style callback to a probe. The user pointer is the Probe given at
// registration, so that probe has to outlive the registration.
int ProbeSdkCallback(ISdkModule*, const MirrSdkMsg_t*, void* pUser)
{
    static_cast<Probe*>(pUser)->Pass();
    return 0;
}

// Names the registry a Listener works on, so that one test body runs against each of them. A new
// value needs a case in every switch of Listener; without it Attach and Detach give false, the
// counters give -1 and Trigger does nothing.
enum Registrar_e
{
    REG_DEVICE_MANAGER,
    REG_LOGIC_MANAGER,
    REG_SDK_MODULE,
};

// One listener on one of the site's three registries, driven the same way for each.
class Listener : public KorvLogic::IKorvLogicObserver
{
public:
    Listener(Registrar_e eKind, SimSite* pSite, Probe* pProbe)
        : m_eKind(eKind), m_pSite(pSite), m_pProbe(pProbe)
    {
    }
    // Both ways a service may call an observer end in the same Pass, so the tests count calls
    // without caring which of the two the trigger uses.
    int ProcessMessage(const LogicNotifyMsg_t&) override { return Pass(); }
    int NotifyEvent(const LogicNotifyMsg_t&) override { return Pass(); }

    // Turns the service's 0 for success into true, so a second Attach of the same listener reads
    // as false. For the SDK module it is not this object that is registered but the pair of
    // ProbeSdkCallback and the probe, so there the probe is what identifies the listener.
    bool Attach()
    {
        switch (m_eKind) {
        case REG_DEVICE_MANAGER:
            return m_pSite->DeviceManager()->AttachObserver(this) == 0;
        case REG_LOGIC_MANAGER:
            return m_pSite->LogicManager()->AttachObserver(this) == 0;
        case REG_SDK_MODULE:
            return Sdk()->RegisterMessageCallback(ProbeSdkCallback, m_pProbe) == 0;
        }
        return false;
    }
    // Undoes Attach with the same identity, the observer pointer or the callback and probe pair.
    // Called from another thread it may block until a running call has returned; called inside the
    // listener's own callback it has to come back at once. False means the listener was not
    // registered, though even then the call may have had to wait.
    bool Detach()
    {
        switch (m_eKind) {
        case REG_DEVICE_MANAGER:
            return m_pSite->DeviceManager()->DetachObserver(this) == 0;
        case REG_LOGIC_MANAGER:
            return m_pSite->LogicManager()->DetachObserver(this) == 0;
        case REG_SDK_MODULE:
            return Sdk()->UnregisterMessageCallback(ProbeSdkCallback, m_pProbe) == 0;
        }
        return false;
    }
    // Makes the service send one message to all its listeners.
    void Trigger()
    {
        switch (m_eKind) {
        case REG_DEVICE_MANAGER:
            // Sent with the notify flag set, so it arrives through NotifyEvent; postDeliversAsIs
            // covers both settings of that flag.
            m_pSite->DeviceManager()->Post(Sim::LogicNotifier::Message(4242, 1), true);
            break;
        case REG_LOGIC_MANAGER:
            // A state query serves as the trigger because it changes nothing and produces exactly
            // one message, its answer, as the "query open door" row of doorCommands shows.
            m_pSite->LogicManager()->QueryDoorState(10, 1);
            break;
        case REG_SDK_MODULE:
            Sdk()->SendMessage(Sim::SimSdkModule::MakeMessage(452));
            break;
        }
    }
    // Listeners still on the service's list. A detach takes the listener off before it waits, so
    // this can be 0 while the last call is still running.
    int Count() const
    {
        switch (m_eKind) {
        case REG_DEVICE_MANAGER:
            return m_pSite->DeviceManager()->ObserverCount();
        case REG_LOGIC_MANAGER:
            return m_pSite->LogicManager()->ObserverCount();
        case REG_SDK_MODULE:
            return Sdk()->CallbackCount();
        }
        return -1;
    }
    // Removals blocked at this moment behind a running call. Polling this for 1 is how the tests
    // know that the other thread is truly inside its wait and not merely slow to start.
    int WaitingDetaches() const
    {
        switch (m_eKind) {
        case REG_DEVICE_MANAGER:
            return m_pSite->DeviceManager()->WaitingDetaches();
        case REG_LOGIC_MANAGER:
            return m_pSite->LogicManager()->WaitingDetaches();
        case REG_SDK_MODULE:
            return Sdk()->WaitingUnregisters();
        }
        return -1;
    }

private:
    int Pass()
    {
        m_pProbe->Pass();
        return 0;
    }
    // Attach, Trigger and the counters all go through this getter, because they have to meet on
    // the callback list of one and the same module.
    Sim::SimSdkModule* Sdk() const { return m_pSite->SdkEntity()->Module(7); }

    Registrar_e m_eKind;
    SimSite* m_pSite;
    Probe* m_pProbe;
};

// Opens the probe and joins the thread however the test ends.
struct ThreadGuard
{
    // A failed check returns from the middle of the test function, so the clean-up has to sit in a
    // destructor. The thread starts while the second member is being initialised. Declare a guard
    // after everything its thread refers to, so that the join comes before those locals go.
    Probe& probe;
    std::thread thread;
    ~ThreadGuard()
    {
        // Open comes before join: the thread may be waiting in Detach for a call that is itself
        // held at the probe, and joining first would then wait for ever.
        probe.Open();
        if (thread.joinable())
            thread.join();
    }
};

// One expected logic message: its code, its result and the low byte of its state. For example,
// {1154, 3, 0} is an open command answered with result 3.
struct Reply_t
{
    int iCode;
    int iResult;
    int iState;
};

} // namespace

// The macro specialises a Qt template, so it stands at global scope, outside the unnamed
// namespace. addColumn and QFETCH would not compile for these two types without it; the other
// enums travel through the tables as int and need none.
Q_DECLARE_METATYPE(Registrar_e)
Q_DECLARE_METATYPE(QVector<Reply_t>)

class TestSim : public QObject
{
    Q_OBJECT

private slots:
    // The slots run in the order declared here, but none leans on an earlier one: a test that
    // needs a site builds its own. A slot with a partner ending in _data runs once for each row
    // the partner adds.
    void loaderRejects_data();
    void loaderRejects();
    void loaderReadsExactly_data();
    void loaderReadsExactly();
    void loaderReadsReadersAndMaps();
    void doorCamerasInIdentifierForm();
    void jsonIntegers_data();
    void jsonIntegers();
    void longGroupChain_data();
    void longGroupChain();
    void loadFileNamesTheFile();
    void loadFileLimits_data();
    void loadFileLimits();
    void demoHostExitsOnBadSite();
    void syntheticSite_data();
    void syntheticSite();

    void deviceQueries();
    void groupsAndRegions();
    void deviceObjects();
    void failureSwitches();

    void controlMessages_data();
    void controlMessages();
    void postDeliversAsIs_data();
    void postDeliversAsIs();
    void messagesKeepTheirOrder();

    void detachWaitsForRunningCallback_data();
    void detachWaitsForRunningCallback();
    void detachInsideCallback_data();
    void detachInsideCallback();
    void detachAgainWaitsForSelfRemovingCall_data();
    void detachAgainWaitsForSelfRemovingCall();
    void removalsInsideCallbacks_data();
    void removalsInsideCallbacks();
    void destroyWithDeliveriesUnderway();

    void doorCommands_data();
    void doorCommands();
    void logicBookkeeping();
    void accessRecordsInUserDatabase_data();
    void accessRecordsInUserDatabase();
    void accessRecordsSavedWhileFileBusy();
    void subControllers();
    void sdkMessages();
    void tarnManager();
};

// Each row is a site text and the whole error it must give: the file name, the path to the entry
// with indexes from 0, then the complaint. The full text is compared, so rewording a loader
// message means changing its rows here.
void TestSim::loaderRejects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("strError");

    const auto row = [](const char* szName, const char* szJson, const char* szError) {
        QTest::newRow(szName) << QByteArray(szJson) << QString::fromUtf8(szError);
    };
    row("not an object", "[1]", "bad.json: the site must be a JSON object");
    row("unknown top-level key", R"({"device": []})", "bad.json: unknown key 'device'");
    row("devices not an array", R"({"devices": {}})", "bad.json: 'devices' must be an array");
    row("device not an object", R"({"devices": [3]})", "bad.json: devices[0]: must be an object");
    row("device id missing", R"({"devices": [{"name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' is missing");
    row("device id text", R"({"devices": [{"id": "7", "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be an integer");
    row("device id fraction", R"({"devices": [{"id": 1.5, "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be an integer");
    // The upper end is the int64 maximum divided by 1000, because a derived channel id is the
    // device id times 1000 plus an offset below 1000.
    row("device id zero", R"({"devices": [{"id": 0, "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be between 1 and 9223372036854775");
    // The second holder is blamed and the first one named, so both places can be found from the
    // message. The rows for repeated channel ids, cards and e-maps follow the same pattern.
    row("device id twice",
        R"({"devices": [{"id": 7, "name": "A", "type": 12}, {"id": 7, "name": "B", "type": 1}]})",
        "bad.json: devices[1]: device id 7 is already used by devices[0]");
    row("device type", R"({"devices": [{"id": 7, "name": "A", "type": 3}]})",
        "bad.json: devices[0]: 'type' must be 12 (access control) or 1 (video)");
    row("empty name", R"({"devices": [{"id": 7, "name": "", "type": 12}]})",
        "bad.json: devices[0]: 'name' must not be empty");
    row("online not a bool", R"({"devices": [{"id": 7, "name": "A", "type": 12, "online": 1}]})",
        "bad.json: devices[0]: 'online' must be true or false");
    row("door number text",
        R"({"devices": [{"id": 7, "name": "A", "type": 12,
            "doors": [{"no": 1, "name": "D1"}, {"no": "2", "name": "D2"}]}]})",
        "bad.json: devices[0].doors[1]: 'no' must be an integer");
    row("door number twice",
        R"({"devices": [{"id": 7, "name": "A", "type": 12,
            "doors": [{"no": 1, "name": "D1"}, {"no": 1, "name": "D2"}]}]})",
        "bad.json: devices[0].doors[1]: number 1 is used twice in 'doors'");
    row("unknown door key",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "nmae": "D1"}]}]})",
        "bad.json: devices[0].doors[0]: unknown key 'nmae'");
    row("doors on a camera",
        R"({"devices": [{"id": 7, "name": "A", "type": 1, "doors": [{"no": 1, "name": "D1"}]}]})",
        "bad.json: devices[0]: 'doors' needs an access-control device (type 12)");
    // A door without 'channelId' gets device id * 1000 + 600 + number, so door 99 of device 7 is
    // 7699. Number 100 would give 7700 and leave the hundred that doors use, which is why larger
    // numbers need an explicit channel id.
    row("number too big for a derived id",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 100, "name": "D"}]}]})",
        "bad.json: devices[0].doors[0]: 'no' must be at most 99 when 'channelId' is not given");
    // Door 1 of device 7 derives 7 * 1000 + 600 + 1 = 7601, which the video channel of device 8
    // then claims explicitly. Given and derived ids share one space, across devices and kinds of
    // channel.
    row("channel id twice",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}]},
                        {"id": 8, "name": "B", "type": 1,
                         "videoChannels": [{"no": 1, "name": "V", "channelId": 7601}]}]})",
        "bad.json: devices[1].videoChannels[0]: channel id 7601 is already used by "
        "devices[0].doors[0]");
    row("sub-controller door unknown",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [5]}]}]})",
        "bad.json: devices[0].subControllers[0].doors[0]: 5 is not a door number of this device");
    // A door hangs on at most one sub-controller. The message names the earlier one by its number,
    // 1, and not by its index, 0.
    row("door on two sub-controllers",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [1]}, {"no": 2, "doors": [1]}]}]})",
        "bad.json: devices[0].subControllers[1].doors[0]: door 1 is already on sub-controller 1");
    row("group parent unknown", R"({"groups": [{"id": 1, "parent": 9, "name": "G"}]})",
        "bad.json: groups[0]: 'parent' 9 is not an id of 'groups'");
    // Both groups belong to the cycle; the one listed first is reported.
    row("group cycle",
        R"({"groups": [{"id": 1, "parent": 2, "name": "G1"}, {"id": 2, "parent": 1, "name": "G2"}]})",
        "bad.json: groups[0]: 'parent' makes a cycle");
    row("group member unknown", R"({"groups": [{"id": 1, "name": "G", "devices": [99]}]})",
        "bad.json: groups[0].devices[0]: 99 is not a device id");
    // Only door 1 exists, so 7601 resolves and the index in the message is 1, that of the entry
    // that does not.
    row("region member unknown",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}]}],
            "regions": [{"id": 1, "name": "R", "channels": [7601, 7602]}]})",
        "bad.json: regions[0].channels[1]: 7602 is not a channel id");
    // 7601 is a known channel but a door: the check is on the kind of channel, not just on whether
    // the id exists.
    row("door camera is a door",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}]}],
            "doorCameras": [{"door": 7601, "camera": 7601}]})",
        "bad.json: doorCameras[0]: 'camera' 7601 is not a video channel id");
    row("person id missing", R"({"persons": [{"name": "P"}]})",
        "bad.json: persons[0]: 'id' is missing");
    row("card held twice",
        R"({"persons": [{"id": "P1", "name": "A", "cards": ["C1"]},
                        {"id": "P2", "name": "B", "cards": ["C1"]}]})",
        "bad.json: persons[1].cards[0]: card 'C1' is already held by persons[0]");

    // Integers: a value that is not one and a value out of range are told apart, from the text.
    row("device id exponent fraction", R"({"devices": [{"id": 15e-1, "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be an integer");
    // One past the largest int64. It is still a whole number, so the complaint has to be about the
    // range and not about the type; the same holds for 1e400 in the next row, which not even a
    // double can hold.
    row("device id past int64",
        R"({"devices": [{"id": 9223372036854775808, "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be between 1 and 9223372036854775");
    row("device id huge exponent", R"({"devices": [{"id": 1e400, "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be between 1 and 9223372036854775");
    // Its derived channel ids would not fit in int64, whether or not it has channels yet.
    row("device id too big for derived ids",
        R"({"devices": [{"id": 9223372036854776, "name": "A", "type": 12}]})",
        "bad.json: devices[0]: 'id' must be between 1 and 9223372036854775");
    // 4294967308 is 2^32 + 12, so a cast to 32 bits ahead of the check would leave 12 and pass as
    // access control. The other rows that wrap use 4294967297, which is 2^32 + 1 and would turn
    // into 1.
    row("type wraps onto access control",
        R"({"devices": [{"id": 7, "name": "A", "type": 4294967308}]})",
        "bad.json: devices[0]: 'type' must be 12 (access control) or 1 (video)");
    row("type wraps onto video", R"({"devices": [{"id": 7, "name": "A", "type": 4294967297}]})",
        "bad.json: devices[0]: 'type' must be 12 (access control) or 1 (video)");
    row("door number out of range",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 10000, "name": "D"}]}]})",
        "bad.json: devices[0].doors[0]: 'no' must be between 1 and 9999");
    row("door number fraction",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1.5, "name": "D"}]}]})",
        "bad.json: devices[0].doors[0]: 'no' must be an integer");
    row("channel id past int64",
        R"({"devices": [{"id": 7, "name": "A", "type": 12,
            "doors": [{"no": 1, "name": "D", "channelId": 9223372036854775808}]}]})",
        "bad.json: devices[0].doors[0]: 'channelId' must be between 1 and 9223372036854775807");
    row("sub-controller door wraps onto a door",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [4294967297]}]}]})",
        "bad.json: devices[0].subControllers[0].doors[0]: must be between 1 and 9999");
    // 18446744073709551617 is 2^64 + 1 and would wrap to 1 in 64 bits. An array entry is
    // identified by its path alone, hence a message without a quoted key.
    row("group member past int64",
        R"({"groups": [{"id": 1, "name": "G", "devices": [18446744073709551617]}]})",
        "bad.json: groups[0].devices[0]: must be between 1 and 9223372036854775807");
    row("group member text", R"({"groups": [{"id": 1, "name": "G", "devices": ["7"]}]})",
        "bad.json: groups[0].devices[0]: must be an integer");
    // Read as doubles, both would be 2^53 and the binding would load.
    row("rounded id binds silently",
        R"({"devices": [{"id": 7, "name": "A", "type": 12,
                         "doors": [{"no": 1, "name": "D", "channelId": 9007199254740992}]},
                        {"id": 8, "name": "B", "type": 1, "videoChannels": [{"no": 1, "name": "V"}]}],
            "doorCameras": [{"door": 9007199254740993, "camera": 8101}]})",
        "bad.json: doorCameras[0]: 'door' 9007199254740993 is not a door channel id");

    // Keys.
    row("key twice", "{\"devices\": [{\"id\": 7, \"name\": \"A\",\n \"id\": 8, \"type\": 12}]}",
        "bad.json: line 2, column 2: the key 'id' is given twice in one object");
    row("key twice through an escape", R"({"groups": [], "\u0067roups": []})",
        "bad.json: line 1, column 16: the key 'groups' is given twice in one object");
    // The message writes control characters and U+202E, which reverses the text after it, as
    // escapes, so a key from the file cannot change how a terminal or log shows the line. The
    // doubled backslashes of the C++ literal are single ones in the message.
    row("unknown key with escapes", R"({"dev\u0000ices\n\u001b[2J\u202e": []})",
        "bad.json: unknown key 'dev\\u0000ices\\n\\u001b[2J\\u202e'");
    // After JSON has read the doubled backslash, the key is it's followed by one backslash. Quote
    // and backslash are both escaped in the message, so the quote that closes the key stays
    // recognisable.
    row("unknown key with a quote", R"({"it's\\": 1})", "bad.json: unknown key 'it\\'s\\\\'");
    row("person id escaped",
        R"({"persons": [{"id": "P\u001b", "name": "A"}, {"id": "P\u001b", "name": "B"}]})",
        "bad.json: persons[1]: person id 'P\\u001b' is used twice");

    // Names and strings.
    row("name only spaces", R"({"devices": [{"id": 7, "name": "   ", "type": 12}]})",
        "bad.json: devices[0]: 'name' must not be only spaces");
    // Blank is judged by Unicode: U+3000, the ideographic space, and a tab given by escape count
    // just as the plain space does.
    row("name only wide space and tab",
        R"({"devices": [{"id": 7, "name": "\u3000\t", "type": 12}]})",
        "bad.json: devices[0]: 'name' must not be only spaces");
    // Names are also handed out as plain char pointers, for example by GetDeviceName, where this
    // one would end after the A. The loader refuses such a name instead of letting it shrink.
    row("name holds a NUL", R"({"devices": [{"id": 7, "name": "A\u0000B", "type": 12}]})",
        "bad.json: devices[0]: 'name' must not hold a NUL character");
    row("door name only spaces",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": " "}]}]})",
        "bad.json: devices[0].doors[0]: 'name' must not be only spaces");
    row("group name holds a NUL", R"({"groups": [{"id": 1, "name": "\u0000"}]})",
        "bad.json: groups[0]: 'name' must not hold a NUL character");
    row("person id only spaces", R"({"persons": [{"id": " ", "name": "P"}]})",
        "bad.json: persons[0]: 'id' must not be only spaces");
    row("ip holds a NUL",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "ip": "10.0.0.1\u0000x"}]})",
        "bad.json: devices[0]: 'ip' must not hold a NUL character");
    // A card number is an array entry without a key of its own, and a NUL in it gets the general
    // message that a card number string is expected.
    row("card holds a NUL", R"({"persons": [{"id": "P1", "name": "A", "cards": ["C\u00001"]}]})",
        "bad.json: persons[0].cards[0]: must be a card number string");

    // Text that is not JSON as the site file needs it.
    row("nested too deeply", (QByteArray("{\"description\": ") + QByteArray(200, '[')).constData(),
        "bad.json: line 1, column 116: invalid JSON (nested too deeply)");
    // Columns count from 1: the text before the value takes 16, the quote is 17, the letters c, a
    // and f are 18 to 20, and the stray byte is 21. E9 opens a three-byte sequence that the
    // closing quote breaks off.
    row("not UTF-8", "{\"description\": \"caf\xE9\"}",
        "bad.json: line 1, column 21: invalid JSON (the text is not valid UTF-8)");
    // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids because a one-byte form
    // exists. It has to be refused and not turned into a slash.
    row("overlong UTF-8", "{\"description\": \"\xC0\xAF\"}",
        "bad.json: line 1, column 18: invalid JSON (the text is not valid UTF-8)");
    row("lone surrogate", R"({"description": "\ud800x"})",
        "bad.json: line 1, column 18: invalid JSON (a lone surrogate in a \\u escape)");
    row("raw control character", "{\"description\": \"a\tb\"}",
        "bad.json: line 1, column 19: invalid JSON (a control character in a string must be "
        "escaped)");
    row("leading zero", R"({"devices": [{"id": 07, "name": "A", "type": 12}]})",
        "bad.json: line 1, column 21: invalid JSON (a number must not start with 0)");
    row("trailing text", R"({} {})",
        "bad.json: line 1, column 4: invalid JSON (text after the end of the document)");

    // Readers, bidirection flags, e-maps.
    const char* const szAcs = R"("devices": [{"id": 7, "name": "A", "type": 12,
        "doors": [{"no": 1, "name": "D1"}, {"no": 2, "name": "D2"}]},
        {"id": 8, "name": "V", "type": 1, "videoChannels": [{"no": 1, "name": "C"}]}])";
    // Puts one section into a document that already has the devices of szAcs: doors 7601 and 7602
    // on device 7 and video channel 8101 on device 8. The siteRow rows use these derived ids, so a
    // changed device id or number there changes what they test.
    const auto site = [&](const char* szRest) {
        return QByteArray("{") + szAcs + ", " + szRest + "}";
    };
    const auto siteRow = [&](const char* szName, const char* szRest, const char* szError) {
        QTest::newRow(szName) << site(szRest) << QString::fromUtf8(szError);
    };
    row("bidirection on a camera",
        R"({"devices": [{"id": 8, "name": "V", "type": 1, "bidirection": true}]})",
        "bad.json: devices[0]: 'bidirection' needs an access-control device (type 12)");
    row("bidirection not a bool",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "bidirection": 1}]})",
        "bad.json: devices[0]: 'bidirection' must be true or false");
    row("sub-controller bidirection not a bool",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [1], "bidirection": "yes"}]}]})",
        "bad.json: devices[0].subControllers[0]: 'bidirection' must be true or false");
    row("sub-controller reader twice",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [1], "readers": [3, 4, 3]}]}]})",
        "bad.json: devices[0].subControllers[0].readers[2]: reader 3 is listed twice");
    row("sub-controller reader wraps onto a reader",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [1], "readers": [4294967297]}]}]})",
        "bad.json: devices[0].subControllers[0].readers[0]: must be between 1 and 9999");
    row("sub-controller reader fraction",
        R"({"devices": [{"id": 7, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}],
            "subControllers": [{"no": 1, "doors": [1], "readers": [1.5]}]}]})",
        "bad.json: devices[0].subControllers[0].readers[0]: must be an integer");
    // 8101 is a known channel but a video one, while 7603 in the next row is not known at all.
    // Both get the same message, since readers belong only to doors.
    siteRow("door readers on a camera", R"("doorReaders": [{"door": 8101}])",
            "bad.json: doorReaders[0]: 'door' 8101 is not a door channel id");
    siteRow("door readers of an unknown channel", R"("doorReaders": [{"door": 7603}])",
            "bad.json: doorReaders[0]: 'door' 7603 is not a door channel id");
    // The third entry is refused even though it differs from the first one for door 7601: entries
    // are neither merged nor does the later one win.
    siteRow("door readers twice",
            R"("doorReaders": [{"door": 7601}, {"door": 7602}, {"door": 7601, "enable": false}])",
            "bad.json: doorReaders[2]: door 7601 already has its readers");
    siteRow("door readers enable not a bool", R"("doorReaders": [{"door": 7601, "enable": 0}])",
            "bad.json: doorReaders[0]: 'enable' must be true or false");
    siteRow("door readers name holds a NUL",
            R"("doorReaders": [{"door": 7601, "exitReader": "Out\u0000"}])",
            "bad.json: doorReaders[0]: 'exitReader' must not hold a NUL character");
    siteRow("door readers unknown key", R"("doorReaders": [{"door": 7601, "enabled": true}])",
            "bad.json: doorReaders[0]: unknown key 'enabled'");
    siteRow("door readers door missing", R"("doorReaders": [{"enable": false}])",
            "bad.json: doorReaders[0]: 'door' is missing");
    siteRow("door readers door past int64", R"("doorReaders": [{"door": 9223372036854775808}])",
            "bad.json: doorReaders[0]: 'door' must be between 1 and 9223372036854775807");
    row("e-map id twice", R"({"emaps": [{"id": 1, "name": "M"}, {"id": 1, "name": "N"}]})",
        "bad.json: emaps[1]: e-map id 1 is already used by emaps[0]");
    row("e-map id zero", R"({"emaps": [{"id": 0, "name": "M"}]})",
        "bad.json: emaps[0]: 'id' must be between 1 and 9223372036854775807");
    row("e-map name blank", R"({"emaps": [{"id": 1, "name": " "}]})",
        "bad.json: emaps[0]: 'name' must not be only spaces");
    row("e-map file not a string", R"({"emaps": [{"id": 1, "name": "M", "file1": 3}]})",
        "bad.json: emaps[0]: 'file1' must be a string");
    row("e-map child unknown", R"({"emaps": [{"id": 1, "name": "M", "children": [2]}]})",
        "bad.json: emaps[0].children[0]: 2 is not an e-map id");
    row("e-map holds itself", R"({"emaps": [{"id": 1, "name": "M", "children": [1]}]})",
        "bad.json: emaps[0].children[0]: an e-map cannot hold itself");
    // An e-map has at most one parent, so the children form trees. The error falls on the second
    // holder in file order.
    row("e-map held twice",
        R"({"emaps": [{"id": 1, "name": "M", "children": [3]}, {"id": 2, "name": "N",
            "children": [3]}, {"id": 3, "name": "O"}]})",
        "bad.json: emaps[1].children[0]: e-map 3 is already held by emaps[0]");
    // E-map 5 stands first and lies outside the cycle, so the message has to point at emaps[1],
    // the first one that is part of it, and not at the start of the list.
    row("e-map cycle",
        R"({"emaps": [{"id": 5, "name": "M"}, {"id": 1, "name": "N", "children": [2]},
            {"id": 2, "name": "O", "children": [1]}]})",
        "bad.json: emaps[1]: 'children' make a cycle");
    row("e-map child past int64",
        R"({"emaps": [{"id": 1, "name": "M", "children": [9223372036854775808]}]})",
        "bad.json: emaps[0].children[0]: must be between 1 and 9223372036854775807");
    row("group e-map unknown", R"({"groups": [{"id": 1, "name": "G", "emaps": [4]}]})",
        "bad.json: groups[0].emaps[0]: 4 is not an e-map id");
    row("group e-map text",
        R"({"emaps": [{"id": 4, "name": "M"}], "groups": [{"id": 1, "name": "G", "emaps": ["4"]}]})",
        "bad.json: groups[0].emaps[0]: must be an integer");
    // An e-map may stand only once among the groups, and the last row says the same for the
    // regions, with the repeat inside one region. Once in each of the two trees is allowed, which
    // loaderReadsReadersAndMaps relies on.
    row("e-map in two groups",
        R"({"emaps": [{"id": 4, "name": "M"}], "groups": [{"id": 1, "name": "G", "emaps": [4]},
            {"id": 2, "name": "H", "emaps": [4]}]})",
        "bad.json: groups[1].emaps[0]: e-map 4 is already in groups[0]");
    row("e-map twice in a region",
        R"({"emaps": [{"id": 4, "name": "M"}], "regions": [{"id": 1, "name": "R", "emaps": [4, 4]}]})",
        "bad.json: regions[0].emaps[1]: e-map 4 is already in regions[0]");
}

void TestSim::loaderRejects()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, strError);

    // Filled in advance to show that a failed load writes its message: if the loader left the
    // string alone, the comparison would report this word.
    QString strGot = QStringLiteral("untouched");
    QVERIFY(!SimSite::LoadJson(json, QStringLiteral("bad.json"), &strGot));
    QCOMPARE(strGot, strError);
}

// Each row gives the device, channel and group ids that must come back, in file order. The values
// sit where reading through a double or a narrower integer would go wrong.
void TestSim::loaderReadsExactly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVector<qint64>>("vecDevices");
    QTest::addColumn<QVector<qint64>>("vecChannels");
    QTest::addColumn<QVector<qint64>>("vecGroups");

    // Neighbours past 2^53 are distinct ids, and so are the channel ids derived from them.
    QTest::newRow("ids past 2^53") << QByteArray(R"({"devices": [
               {"id": 9007199254740993, "name": "A", "type": 12, "doors": [{"no": 1, "name": "D"}]},
               {"id": 9007199254740992, "name": "B", "type": 12, "doors": [{"no": 1, "name": "D"}]}],
             "groups": [{"id": 9007199254740992, "name": "G1"},
                        {"id": 9007199254740993, "name": "G2", "parent": 9007199254740992,
                         "devices": [9007199254740993]}]})")
                                   << QVector<qint64>{9007199254740993, 9007199254740992}
                                   << QVector<qint64>{9007199254740993601, 9007199254740992601}
                                   << QVector<qint64>{9007199254740992, 9007199254740993};
    // 9223372036854775 * 1000 + 699 = 9223372036854775699, which stays 108 below the int64
    // maximum. The next device id up, ending in 776, would overflow with the multiplication alone.
    QTest::newRow("largest device id")
        << QByteArray(R"({"devices": [{"id": 9223372036854775, "name": "A", "type": 12,
               "doors": [{"no": 99, "name": "D"}], "alarmInputs": [{"no": 1, "name": "R"}]}]})")
        << QVector<qint64>{9223372036854775}
        << QVector<qint64>{9223372036854775699, 9223372036854775301} << QVector<qint64>{};
    // Spelling does not matter as long as the value is whole: 1e3 is 1000, 1.2e1 is type 12, 2.0
    // is door 2 and 10E-1 is group 1. Door 2 derives 1000 * 1000 + 600 + 2 = 1000602. A parent of
    // -1 marks a top-level group.
    QTest::newRow("exponent, fraction and int64 ends")
        << QByteArray(R"({"devices": [{"id": 1e3, "name": "A", "type": 1.2e1,
               "doors": [{"no": 2.0, "name": "D"},
                         {"no": 3, "name": "E", "channelId": 9223372036854775807}]}],
             "groups": [{"id": 10E-1, "parent": -1.0, "name": "G"}]})")
        << QVector<qint64>{1000} << QVector<qint64>{1000602, 9223372036854775807}
        << QVector<qint64>{1};
}

void TestSim::loaderReadsExactly()
{
    QFETCH(QByteArray, json);
    QFETCH(QVector<qint64>, vecDevices);
    QFETCH(QVector<qint64>, vecChannels);
    QFETCH(QVector<qint64>, vecGroups);

    SiteFixture fixture(json);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();
    std::vector<int64_t> vecIDs;
    QCOMPARE(pDevices->GetAllDeviceIDs(vecIDs), 0);
    QCOMPARE(QVector<qint64>(vecIDs.begin(), vecIDs.end()), vecDevices);
    std::vector<ChannelInfo_t> vecChannelInfos;
    QCOMPARE(pDevices->GetAllChannels(vecChannelInfos), 0);
    QVector<qint64> vecGotChannels;
    for (const ChannelInfo_t& stuChannel : vecChannelInfos)
        vecGotChannels.append(stuChannel.iChannelID);
    QCOMPARE(vecGotChannels, vecChannels);
    std::vector<GroupInfo_t> vecGroupInfos;
    QCOMPARE(pDevices->GetAllGroups(vecGroupInfos), 0);
    QVector<qint64> vecGotGroups;
    for (const GroupInfo_t& stuGroup : vecGroupInfos)
        vecGotGroups.append(stuGroup.iID);
    QCOMPARE(vecGotGroups, vecGroups);
    // Only the 2^53 row has two groups. Its second group names the first as parent and holds the
    // device ending in 993, so a link that lost its last digit would land on the neighbour ending
    // in 992.
    if (vecGroupInfos.size() == 2) {
        QCOMPARE(vecGroupInfos[1].iParentID, vecGroups[0]);
        QCOMPARE(vecGroupInfos[1].setMemberIDs, std::set<int64_t>{vecDevices[0]});
    }
}

// Loads one site with the optional sections and reads each back through the service that answers
// for it: e-maps through the device manager, bidirection and sub-controller readers through the
// tree extension, door readers through the user data.
void TestSim::loaderReadsReadersAndMaps()
{
    // The same e-map may show in the group tree and the region tree.
    SiteFixture fixture(QByteArray(R"({"devices": [
        {"id": 7, "name": "A", "type": 12, "bidirection": true,
         "doors": [{"no": 1, "name": "D1"}, {"no": 2, "name": "D2"}, {"no": 3, "name": "D3"}],
         "subControllers": [{"no": 1, "doors": [1, 2], "bidirection": true, "readers": [5, 2]},
                            {"no": 2, "doors": [3]}]},
        {"id": 8, "name": "B", "type": 12, "doors": [{"no": 1, "name": "E1"}]}],
      "emaps": [{"id": 9007199254740993, "name": "Floor", "file1": "a.png", "file2": "b.png",
                 "children": [2]},
                {"id": 2, "name": "Wing"}],
      "groups": [{"id": 1, "name": "G", "devices": [7, 8], "emaps": [9007199254740993, 2]}],
      "regions": [{"id": 1, "name": "R", "channels": [7601], "emaps": [2]}],
      "doorReaders": [{"door": 7601, "enable": false},
                      {"door": 7602, "enterIsIn": false, "enterReader": "In 2",
                       "exitReader": "Out 2"}]})"));
    SimSite* pSite = fixture.Site();
    Sim::SimDeviceManager* pDevices = pSite->DeviceManager();

    EmapInfo_t stuEmap;
    QCOMPARE(pDevices->GetEmapInfo(9007199254740993, stuEmap), 0);
    QCOMPARE(QString::fromStdString(stuEmap.strName), QStringLiteral("Floor"));
    QCOMPARE(QString::fromStdString(stuEmap.strFilePath1), QStringLiteral("a.png"));
    QCOMPARE(QString::fromStdString(stuEmap.strFilePath2), QStringLiteral("b.png"));
    QCOMPARE(stuEmap.setChildIDs, std::set<int64_t>{2});
    // This neighbour of the declared id was never given; finding it would mean that one of the two
    // had been rounded.
    QCOMPARE(pDevices->GetEmapInfo(9007199254740992, stuEmap), -1);
    std::vector<GroupInfo_t> vecGroups;
    QCOMPARE(pDevices->GetAllGroups(vecGroups), 0);
    QCOMPARE(vecGroups.size(), size_t(1));
    // setOtherIDs carries the e-maps placed in a group or region. Being a set, it compares sorted
    // and not in the file's order.
    QCOMPARE(vecGroups[0].setOtherIDs, (std::set<int64_t>{2, 9007199254740993}));
    std::vector<RegionInfo_t> vecRegions;
    QCOMPARE(pDevices->GetAllRegions(vecRegions), 0);
    QCOMPARE(vecRegions[0].setOtherIDs, std::set<int64_t>{2});

    Sim::SimTreeModelExpand* pTree = pSite->TreeModelExpand();
    QVERIFY(pTree->IsBidirectionDevice(7));
    QVERIFY(!pTree->IsBidirectionDevice(8));
    // The second argument is a door number, not a sub-controller number: door 2 sits on
    // sub-controller 1, which is bidirectional, and door 3 on sub-controller 2, which is not.
    QVERIFY(pTree->SubControlIsBidirection(7, 2));
    QVERIFY(!pTree->SubControlIsBidirection(7, 3));
    std::vector<int> vecReaders;
    QVERIFY(pTree->GetReadersOfSubControl(7, 1, vecReaders));
    QCOMPARE(vecReaders, (std::vector<int>{5, 2}));
    // Door 3 is on the sub-controller without 'readers'. The call succeeds all the same and has to
    // clear the 5 and 2 that the call before left in the vector.
    QVERIFY(pTree->GetReadersOfSubControl(7, 3, vecReaders));
    QVERIFY(vecReaders.empty());

    Sim::SimUserDataManager* pUsers = pSite->UserDataManager();
    KorvModel::_AcsReaderInfo info;
    QVERIFY(pUsers->GetDoorReaderByDoorID(7601, info));
    // The entry for door 7601 gives nothing but 'enable', so the checks after this one show the
    // defaults: bEnterIsIn is true and the reader name is empty.
    QVERIFY(!info.bEnable);
    QVERIFY(info.bEnterIsIn);
    QVERIFY(info.strEnterReader.isEmpty());
    QVERIFY(pUsers->GetDoorReaderByDoorID(7602, info));
    // The same object is filled again, so a true here shows that the default is written and the
    // false from door 7601 does not linger.
    QVERIFY(info.bEnable);
    QVERIFY(!info.bEnterIsIn);
    QCOMPARE(info.strEnterReader, QStringLiteral("In 2"));
    QCOMPARE(info.strExitReader, QStringLiteral("Out 2"));
    QVERIFY(!pUsers->GetDoorReaderByDoorID(7603, info));
}

// Door cameras as the user database answers them: in the identifier form, or any text stored.
void TestSim::doorCamerasInIdentifierForm()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimUserDataManager* pUsers = fixture.Site()->UserDataManager();
    // The first part is the device id and the last the door or channel number: door 10601 and its
    // camera 30101 from the site file appear as 10$1$0$1 and 30$1$0$1.
    QCOMPARE(pUsers->GetUidByDoorid(QStringLiteral("10$1$0$1")), QStringLiteral("30$1$0$1"));
    QVERIFY(pUsers->GetUidByDoorid(QStringLiteral("10$1$0$2")).isEmpty());
    // The camera text is stored as given, here with its last part left out, and comes back
    // unchanged; no check is made that it names a channel.
    pUsers->SetDoorCamera(QStringLiteral("10$1$0$2"), QStringLiteral("30$1$0"));
    QCOMPARE(pUsers->GetUidByDoorid(QStringLiteral("10$1$0$2")), QStringLiteral("30$1$0"));
    // An empty camera takes the binding away, here the one that came with the site file.
    pUsers->SetDoorCamera(QStringLiteral("10$1$0$1"), QString());
    QVERIFY(pUsers->GetUidByDoorid(QStringLiteral("10$1$0$1")).isEmpty());
}

void TestSim::jsonIntegers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("eResult");
    QTest::addColumn<qint64>("iValue");

    // Each row is named after its number, so a failure shows the text at once. iValue counts only
    // for the JSON_INTEGER rows; the others carry a 0 that is not compared.
    const auto row = [](const char* szText, Sim::JsonInteger_e eResult, qint64 iValue) {
        QTest::newRow(szText) << QByteArray(szText) << int(eResult) << iValue;
    };
    row("0", Sim::JSON_INTEGER, 0);
    row("-0", Sim::JSON_INTEGER, 0);
    row("0.000", Sim::JSON_INTEGER, 0);
    // A zero stays zero whatever the exponent, so an exponent too long for any integer type must
    // do no harm here, while 1e400 further down is out of range.
    row("0e999999999999999999999", Sim::JSON_INTEGER, 0);
    row("9007199254740993", Sim::JSON_INTEGER, 9007199254740993);
    row("-9007199254740993", Sim::JSON_INTEGER, -9007199254740993);
    row("9223372036854775807", Sim::JSON_INTEGER, std::numeric_limits<qint64>::max());
    row("-9223372036854775808", Sim::JSON_INTEGER, std::numeric_limits<qint64>::min());
    row("9223372036854775808", Sim::JSON_OUT_OF_RANGE, 0);
    row("-9223372036854775809", Sim::JSON_OUT_OF_RANGE, 0);
    // This is 2^64: digits summed up in 64 bits without an overflow check would leave 0 and look
    // like a valid result.
    row("18446744073709551616", Sim::JSON_OUT_OF_RANGE, 0);
    row("99999999999999999999", Sim::JSON_OUT_OF_RANGE, 0);
    row("1e18", Sim::JSON_INTEGER, 1000000000000000000);
    row("1e19", Sim::JSON_OUT_OF_RANGE, 0);
    row("1e400", Sim::JSON_OUT_OF_RANGE, 0);
    row("1E+2", Sim::JSON_INTEGER, 100);
    // The exponent moves the decimal point before the value is judged: 1.5e1 is 15 and 100e-2 is
    // 1, whereas 1.25e1 is 12.5 and counts as no integer.
    row("1.5e1", Sim::JSON_INTEGER, 15);
    row("100e-2", Sim::JSON_INTEGER, 1);
    row("9007199254740993.0", Sim::JSON_INTEGER, 9007199254740993);
    row("1.25e1", Sim::JSON_NOT_INTEGER, 0);
    row("0.5", Sim::JSON_NOT_INTEGER, 0);
    // As a double 1e-400 would become 0, and 9007199254740992.5 in the next row would lose its
    // half. Both would then pass as integers, so the decision has to come from the text.
    row("1e-400", Sim::JSON_NOT_INTEGER, 0);
    row("9007199254740992.5", Sim::JSON_NOT_INTEGER, 0);
}

void TestSim::jsonIntegers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, eResult);
    QFETCH(qint64, iValue);

    // A value that no row expects, so a result that was never written shows up in the comparison.
    int64_t iGot = -7;
    QCOMPARE(int(Sim::ReadJsonInteger(text, iGot)), eResult);
    if (eResult == Sim::JSON_INTEGER)
        QCOMPARE(qint64(iGot), iValue);
}

// eEnd says where group 1, the top of the chain, points: 0 to no parent, 1 back to the deepest
// group, 2 into a separate cycle of two. Group i of the chain stands at index 50000 - i, so
// groups[0] is group 50000, while groups[50000] is group 50001.
void TestSim::longGroupChain_data()
{
    QTest::addColumn<int>("eEnd");
    QTest::addColumn<QString>("strError");
    QTest::newRow("loads") << 0 << QString();
    QTest::newRow("closed into a cycle")
        << 1 << QStringLiteral("chain.json: groups[0]: 'parent' makes a cycle");
    QTest::newRow("into a cycle at its end")
        << 2 << QStringLiteral("chain.json: groups[50000]: 'parent' makes a cycle");
}

// 50,000 groups, each the parent of the next, listed deepest first; checking every chain up to
// the top took minutes.
void TestSim::longGroupChain()
{
    QFETCH(int, eEnd);
    QFETCH(QString, strError);

    constexpr int kGroups = 50000;
    QByteArray json = "{\"groups\": [";
    for (int i = kGroups; i >= 1; --i) {
        // Only group 1 depends on eEnd: its parent becomes -1, 50000 or 50001. Every other group
        // points to the id below its own, which comes later in the text, so parents cannot be
        // resolved while the groups are being read.
        const int iParent = i > 1 ? i - 1 : (eEnd == 1 ? kGroups : eEnd == 2 ? kGroups + 1 : -1);
        json += "{\"id\": " + QByteArray::number(i) +
                ", \"parent\": " + QByteArray::number(iParent) + ", \"name\": \"G\"},";
    }
    // Groups 50001 and 50002 are each other's parent. The 50,000 groups before them merely lead
    // into that cycle, so the error has to name index 50000, the first group that is part of it,
    // and not index 0.
    if (eEnd == 2) {
        json += "{\"id\": 50001, \"parent\": 50002, \"name\": \"C1\"},";
        json += "{\"id\": 50002, \"parent\": 50001, \"name\": \"C2\"},";
    }
    // Every group was written with a comma after it, and the last one would make the JSON invalid.
    json.chop(1);
    json += "]}";

    QString strGot;
    const std::unique_ptr<SimSite> pSite =
        SimSite::LoadJson(json, QStringLiteral("chain.json"), &strGot);
    QCOMPARE(strGot, strError);
    QCOMPARE(bool(pSite), strError.isEmpty());
    // The two cycle rows end here, as there is no site to look into.
    if (!pSite)
        return;
    GroupInfo_t stuGroup;
    QCOMPARE(pSite->DeviceManager()->GetGroupInfo(kGroups, stuGroup), 0);
    QCOMPARE(stuGroup.iParentID, int64_t(kGroups - 1));
    QVERIFY(stuGroup.setChildIDs.empty());
    QCOMPARE(pSite->DeviceManager()->GetGroupInfo(1, stuGroup), 0);
    QCOMPARE(stuGroup.iParentID, int64_t(-1));
    QCOMPARE(stuGroup.setChildIDs, std::set<int64_t>{2});
}

// Messages name the file without its directory, both when it cannot be opened and when its text
// does not parse.
void TestSim::loadFileNamesTheFile()
{
    QString strError;
    QVERIFY(!SimSite::LoadFile(QStringLiteral("/nonexistent/nosuch.json"), &strError));
    QVERIFY2(strError.startsWith(QStringLiteral("nosuch.json: cannot open the file")),
             qPrintable(strError));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("broken.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The comma before the closing brace in the third line of the text is what breaks it. The file
    // is closed before the load so that the buffered bytes have reached it.
    file.write("{\n  \"devices\": [\n    { \"id\": 1, }\n  ]\n}\n");
    file.close();
    QVERIFY(!SimSite::LoadFile(file.fileName(), &strError));
    QVERIFY2(strError.startsWith(QStringLiteral("broken.json: line 3, column ")),
             qPrintable(strError));
    QVERIFY2(strError.contains(QStringLiteral("invalid JSON")), qPrintable(strError));
}

// The kinds of path handed to the loader, from plain files around the size limit to special files
// whose reported size says nothing about how much can be read from them.
enum FileCase_e
{
    FILE_SPARSE_HUGE,
    FILE_JUST_OVER,
    FILE_AT_LIMIT,
    FILE_ENDLESS_DEVICE,
    FILE_READ_ERROR,
    FILE_DIRECTORY,
    FILE_PIPE,
};

void TestSim::loadFileLimits_data()
{
    QTest::addColumn<int>("eCase");
    QTest::addColumn<QString>("strError"); // how it starts; empty when the site loads

    const QString strTooLarge = QStringLiteral(": the file is larger than 64 MB, the limit for a "
                                               "site file");
    // Not a byte is read: 3 GB would not even fit a QByteArray.
    QTest::newRow("3 GB") << int(FILE_SPARSE_HUGE) << QStringLiteral("huge.json") + strTooLarge;
    QTest::newRow("one byte over")
        << int(FILE_JUST_OVER) << QStringLiteral("over.json") + strTooLarge;
    QTest::newRow("at the limit") << int(FILE_AT_LIMIT) << QString();
    QTest::newRow("/dev/zero") << int(FILE_ENDLESS_DEVICE) << QStringLiteral("zero") + strTooLarge;
    QTest::newRow("read error") << int(FILE_READ_ERROR)
                                << QStringLiteral("mem: cannot read the file (");
    QTest::newRow("directory") << int(FILE_DIRECTORY)
                               << QStringLiteral("sites: cannot open the file (");
    QTest::newRow("pipe") << int(FILE_PIPE) << QString();
}

void TestSim::loadFileLimits()
{
    QFETCH(int, eCase);
    QFETCH(QString, strError);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString strPath;
    std::thread writer;
    switch (eCase) {
    case FILE_SPARSE_HUGE:
    case FILE_JUST_OVER: {
        strPath = dir.filePath(eCase == FILE_SPARSE_HUGE ? "huge.json" : "over.json");
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing leaves a hole instead of data where the file system supports sparse files, so
        // the 3 GB take next to no space or time. The cast comes before the shift because 3 << 30
        // does not fit a 32-bit int.
        QVERIFY(
            file.resize(eCase == FILE_SPARSE_HUGE ? qint64(3) << 30 : Sim::kMaxSiteFileBytes + 1));
        break;
    }
    case FILE_AT_LIMIT: {
        strPath = dir.filePath("limit.json");
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Exactly as long as allowed and still valid JSON: an opening brace, blanks and a closing
        // brace make an empty site. The QFile ends with this block, which flushes it before the
        // load.
        QByteArray bytes(int(Sim::kMaxSiteFileBytes), ' ');
        bytes[0] = '{';
        bytes[int(Sim::kMaxSiteFileBytes) - 1] = '}';
        QCOMPARE(file.write(bytes), Sim::kMaxSiteFileBytes);
        break;
    }
    case FILE_ENDLESS_DEVICE:
        strPath = QStringLiteral("/dev/zero");
        break;
    case FILE_READ_ERROR:
        // Opens, but reading its first page fails.
        strPath = QStringLiteral("/proc/self/mem");
        break;
    case FILE_DIRECTORY:
        strPath = dir.filePath("sites");
        QVERIFY(QDir(dir.path()).mkdir("sites"));
        break;
    case FILE_PIPE:
        strPath = dir.filePath("site.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
        // Opening a FIFO for writing blocks until someone opens it for reading, so the writer
        // needs a thread of its own while the test thread reads in LoadFile.
        writer = std::thread([strPath] {
            QFile file(strPath);
            if (file.open(QIODevice::WriteOnly))
                file.write(kSmallSite);
        });
        break;
    }

    QString strGot = QStringLiteral("untouched");
    const std::unique_ptr<SimSite> pSite = SimSite::LoadFile(strPath, &strGot);
    // Joined before a check below can return from the function: destroying a std::thread that is
    // still joinable ends the program.
    if (writer.joinable())
        writer.join();
    QVERIFY2(strError.isEmpty() ? strGot.isEmpty() : strGot.startsWith(strError),
             qPrintable(strGot));
    QCOMPARE(bool(pSite), strError.isEmpty());
    // A pipe has no size to go by, so getting all four devices shows that the loader reads until
    // the stream ends.
    if (eCase == FILE_PIPE) {
        std::vector<int64_t> vecIDs;
        pSite->DeviceManager()->GetAllDeviceIDs(vecIDs);
        QCOMPARE(vecIDs, Ids({10, 5, 30, 40}));
    }
}

// The demo host says what is wrong with a site file and exits with status 1.
void TestSim::demoHostExitsOnBadSite()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("bad.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"id": 7, "name": "A", "type": 4294967308}]})");
    // The demo is another process and sees only what has been written out, so the file is closed
    // before it starts.
    file.close();

    QProcess demo;
    demo.start(QStringLiteral(PELMORA_DEMO_PATH), {QStringLiteral("--site"), file.fileName()});
    // The default limit of waitForFinished is 30 seconds; this allows two minutes. False also
    // covers a program that could not be started, and errorString then says so.
    QVERIFY2(demo.waitForFinished(120000), qPrintable(demo.errorString()));
    QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(demo.exitCode(), 1);
    const QStringList listLines =
        QString::fromLocal8Bit(demo.readAllStandardError()).split(QLatin1Char('\n'));
    // Looks for the one line instead of comparing all of stderr, which may carry other output as
    // well.
    QVERIFY2(listLines.contains(QStringLiteral(
                 "pelmora_demo: bad.json: devices[0]: 'type' must be 12 (access control) or 1 "
                 "(video)")),
             qPrintable(listLines.join(QLatin1Char('\n'))));
}

void TestSim::syntheticSite_data()
{
    QTest::addColumn<int>("nDevices");
    QTest::addColumn<int>("nDoors");
    QTest::newRow("small") << 3 << 2;
    QTest::newRow("bench size") << 500 << 4;
}

void TestSim::syntheticSite()
{
    QFETCH(int, nDevices);
    QFETCH(int, nDoors);
    // The generated text goes through the ordinary loader, so generator and loader are checked
    // together. The larger row makes 500 devices with 4 doors each, which is 2000 channels and
    // nothing besides.
    SiteFixture fixture(SimSite::MakeSiteJson(nDevices, nDoors), QStringLiteral("synthetic"));
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();

    std::vector<int64_t> vecIDs;
    pDevices->GetAllDeviceIDs(vecIDs);
    QCOMPARE(int(vecIDs.size()), nDevices);
    std::vector<ChannelInfo_t> vecChannels;
    pDevices->GetAllChannels(vecChannels);
    QCOMPARE(int(vecChannels.size()), nDevices * nDoors);
    for (int64_t iID : vecIDs) {
        QCOMPARE(pDevices->GetDeviceType(iID), int(DEVICE_TYPE_ACS));
        QVERIFY(pDevices->IsDeviceOnline(iID));
    }
    std::vector<GroupInfo_t> vecGroups;
    pDevices->GetAllGroups(vecGroups);
    QCOMPARE(vecGroups.size(), size_t(1));
    QCOMPARE(vecGroups[0].setMemberIDs, std::set<int64_t>(vecIDs.begin(), vecIDs.end()));
}

void TestSim::deviceQueries()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();

    std::vector<int64_t> vecIDs;
    QCOMPARE(pDevices->GetAllDeviceIDs(vecIDs), 0);
    // Ids come in the order of the file and are not sorted: 5 follows 10.
    QCOMPARE(vecIDs, Ids({10, 5, 30, 40}));

    DeviceInfo_t stuDevice;
    QCOMPARE(pDevices->GetDeviceInfo(10, stuDevice), 0);
    QCOMPARE(stuDevice.strName, std::string("Front"));
    QCOMPARE(stuDevice.strIP, std::string("10.0.0.10"));
    // Door 1 derives 10601 and the alarm input 10301, while door 2 carries its explicit 777. The
    // set sorts them; GetDeviceChannelIDs further down gives the doors first, in file order, and
    // then the alarm input.
    QCOMPARE(stuDevice.setChannelID, (std::set<int64_t>{777, 10301, 10601}));
    QCOMPARE(pDevices->GetDeviceInfo(99, stuDevice), -1);

    QCOMPARE(pDevices->GetDeviceChannelIDs(10, vecIDs), 0);
    QCOMPARE(vecIDs, Ids({10601, 777, 10301}));
    QCOMPARE(pDevices->GetDeviceChannelIDs(99, vecIDs), -1);

    ChannelInfo_t stuChannel;
    QCOMPARE(pDevices->GetChannelInfo(777, stuChannel), 0);
    QCOMPARE(stuChannel.iChannelID, int64_t(777));
    QCOMPARE(stuChannel.iUniqueID, int64_t(10));
    QCOMPARE(stuChannel.strName, std::string("Side"));
    QCOMPARE(stuChannel.iNo, 2);
    QCOMPARE(stuChannel.iType, int(UNIT_TYPE_DOOR));
    QCOMPARE(pDevices->GetChannelInfo(30101, stuChannel), 0);
    QCOMPARE(stuChannel.iType, int(UNIT_TYPE_VIDEO));
    QCOMPARE(stuChannel.iUniqueID, int64_t(30));
    QCOMPARE(pDevices->GetChannelInfo(10301, stuChannel), 0);
    QCOMPARE(stuChannel.iType, int(UNIT_TYPE_ALARM_IN));
    // 10602 is what door 2 would derive without a 'channelId'. The explicit 777 replaces the
    // derived id and does not come on top of it.
    QCOMPARE(pDevices->GetChannelInfo(10602, stuChannel), -1);

    std::vector<ChannelInfo_t> vecChannels;
    QCOMPARE(pDevices->GetAllChannels(vecChannels), 0);
    // Three channels on device 10, one each on 5 and 30, and three on 40.
    QCOMPARE(vecChannels.size(), size_t(8));
    QCOMPARE(vecChannels.front().iChannelID, int64_t(10601));
    QCOMPARE(vecChannels.back().iChannelID, int64_t(40603));

    QCOMPARE(pDevices->GetDeviceType(10), int(DEVICE_TYPE_ACS));
    QCOMPARE(pDevices->GetDeviceType(30), int(DEVICE_TYPE_VIDEO));
    // An unknown device gives 0 as its type and false as its online state, while the look-ups that
    // return a status give -1.
    QCOMPARE(pDevices->GetDeviceType(99), 0);
    QVERIFY(pDevices->IsDeviceOnline(10));
    QVERIFY(!pDevices->IsDeviceOnline(5));
    QVERIFY(!pDevices->IsDeviceOnline(99));
    // Here 2 is the state of a channel on an online device, 1 that of a channel on an offline one,
    // and -1 means there is no such channel.
    QCOMPARE(pDevices->GetChannelState(10, 1), 2);
    QCOMPARE(pDevices->GetChannelState(5, 1), 1);
    QCOMPARE(pDevices->GetChannelState(10, 9), -1);
    QCOMPARE(pDevices->RestartDevice(10), 0);
    QCOMPARE(pDevices->RestartDevice(5), -1);
    EmapInfo_t stuEmap;
    QCOMPARE(pDevices->GetEmapInfo(1, stuEmap), -1);

    QCOMPARE(fixture.Site()->CameraOfDoor(10601), int64_t(30101));
    QCOMPARE(fixture.Site()->CameraOfDoor(777), int64_t(0));
    // The device manager logs its calls as text with their arguments, so a test can check that a
    // look-up was really made.
    QVERIFY(pDevices->Calls().contains(QStringLiteral("GetChannelInfo(777)")));
}

// Reads the two trees as loaded, then changes them through the service. The later steps build on
// the earlier ones, so their order cannot be changed freely.
void TestSim::groupsAndRegions()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();

    GroupInfo_t stuGroup;
    QCOMPARE(pDevices->GetGroupInfo(1, stuGroup), 0);
    QCOMPARE(stuGroup.iParentID, int64_t(-1));
    QCOMPARE(stuGroup.strName, std::string("Top"));
    QCOMPARE(stuGroup.setChildIDs, std::set<int64_t>{2});
    QCOMPARE(stuGroup.setMemberIDs, std::set<int64_t>{10});
    QVERIFY(stuGroup.setOtherIDs.empty());
    QCOMPARE(pDevices->GetGroupInfo(9, stuGroup), -1);

    std::vector<int64_t> vecIDs;
    QCOMPARE(pDevices->GetChildGroupIDs(1, vecIDs), 0);
    QCOMPARE(vecIDs, Ids({2}));
    QCOMPARE(pDevices->GetGroupMemberIDs(2, vecIDs), 0);
    QCOMPARE(vecIDs, Ids({5, 30}));
    QCOMPARE(pDevices->GetGroupMemberIDs(9, vecIDs), -1);

    // Creation and removal.
    QCOMPARE(pDevices->CreateGroup(2, "New"), 0);
    // An unknown parent is refused, and so is an empty name in the next call, whose parent of -1
    // is that of a top-level group.
    QCOMPARE(pDevices->CreateGroup(9, "Orphan"), -1);
    QCOMPARE(pDevices->CreateGroup(-1, ""), -1);
    QCOMPARE(pDevices->GetChildGroupIDs(2, vecIDs), 0);
    QCOMPARE(vecIDs.size(), size_t(1));
    // CreateGroup returns a status and not the id, so the new id is read back as the only child of
    // group 2, which had none before.
    const int64_t iNewID = vecIDs.front();
    QCOMPARE(pDevices->RemoveGroup(1), -1); // still holds a group and a device
    QCOMPARE(pDevices->RemoveGroup(iNewID), 0);
    QCOMPARE(pDevices->GetGroupInfo(iNewID, stuGroup), -1);

    RegionInfo_t stuRegion;
    QCOMPARE(pDevices->GetRegionInfo(1, stuRegion), 0);
    QCOMPARE(stuRegion.setMemberIDs, (std::set<int64_t>{777, 10601}));
    QCOMPARE(pDevices->CreateRegion(1, "Sub"), 0);
    std::vector<RegionInfo_t> vecRegions;
    QCOMPARE(pDevices->GetAllRegions(vecRegions), 0);
    QCOMPARE(vecRegions.size(), size_t(2));
    QCOMPARE(vecRegions[1].iParentID, int64_t(1));

    // A removed device leaves its groups and its channels leave their regions.
    QVERIFY(pDevices->RemoveDevice(10));
    // Group 1 held only device 10, and region 1 only channels 10601 and 777 of that device. Both
    // end up empty but still exist, so the calls return 0.
    QCOMPARE(pDevices->GetGroupMemberIDs(1, vecIDs), 0);
    QVERIFY(vecIDs.empty());
    QCOMPARE(pDevices->GetRegionMemberIDs(1, vecIDs), 0);
    QVERIFY(vecIDs.empty());
}

// Device and channel objects are handed out to a caller who has to Release them.
// OutstandingObjects counts those not yet released, here the device and one channel; the null
// result for door 3 adds nothing to it.
void TestSim::deviceObjects()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();

    KorvLogic::IDevice* pDevice = pDevices->GetDevice(10);
    QVERIFY(pDevice);
    QCOMPARE(pDevice->GetType(), int(DEVICE_TYPE_ACS));
    QCOMPARE(QByteArray(pDevice->GetDeviceName()), QByteArray("Front"));
    QVERIFY(pDevice->GetOnlineStatus());
    QCOMPARE(pDevice->GetChannelCount(UNIT_TYPE_DOOR), 2);
    QCOMPARE(pDevice->GetChannelCount(UNIT_TYPE_ALARM_IN), 1);
    QCOMPARE(pDevice->GetChannelCount(UNIT_TYPE_VIDEO), 0);
    QCOMPARE(QByteArray(pDevice->GetModel()), QByteArray("AC-1"));
    QCOMPARE(QByteArray(pDevice->GetSerialNo()), QByteArray("S10"));
    QCOMPARE(QByteArray(pDevice->GetVersion()), QByteArray("1.2"));
    QCOMPARE(QByteArray(pDevice->GetVersionSuffix()), QByteArray("b7"));
    QVERIFY(!pDevice->GetChannel(UNIT_TYPE_DOOR, 3));

    KorvLogic::IChannel* pChannel = pDevice->GetChannel(UNIT_TYPE_DOOR, 2);
    QVERIFY(pChannel);
    QCOMPARE(pDevices->OutstandingObjects(), 2);
    // The object is a snapshot: a later rename does not reach it.
    QVERIFY(pDevices->RenameChannel(777, "Renamed"));
    QCOMPARE(QByteArray(pChannel->GetChannelName()), QByteArray("Side"));
    pChannel->Release();
    pDevice->Release();
    QCOMPARE(pDevices->OutstandingObjects(), 0);
    QVERIFY(!pDevices->GetDevice(99));
}

void TestSim::failureSwitches()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();
    DeviceInfo_t stuDevice;
    ChannelInfo_t stuChannel;

    // Each switch works for one id and one look-up, so device 5 and channel 10601 keep answering.
    // The device itself is unchanged, which makes it possible to see a failed look-up for an id
    // that exists.
    pDevices->SetFailGetDeviceInfo(10, true);
    pDevices->SetFailGetChannelInfo(777, true);
    QCOMPARE(pDevices->GetDeviceInfo(10, stuDevice), -1);
    QCOMPARE(pDevices->GetDeviceInfo(5, stuDevice), 0);
    QCOMPARE(pDevices->GetChannelInfo(777, stuChannel), -1);
    QCOMPARE(pDevices->GetChannelInfo(10601, stuChannel), 0);
    // Only the switched look-ups fail.
    QCOMPARE(pDevices->GetDeviceType(10), int(DEVICE_TYPE_ACS));

    pDevices->SetFailGetDeviceInfo(10, false);
    pDevices->SetFailGetChannelInfo(777, false);
    QCOMPARE(pDevices->GetDeviceInfo(10, stuDevice), 0);
    QCOMPARE(pDevices->GetChannelInfo(777, stuChannel), 0);
}

// The changes made through the device manager; each is expected to send one message to its
// observers.
enum ControlOp_e
{
    OP_OFFLINE,
    OP_ONLINE,
    OP_REMOVE,
    OP_RENAME,
    OP_UPDATE,
    OP_ADD,
};

// 1039 carries the online state in iNo, 0 for offline and 1 for online. 1040 serves an updated as
// well as an added device, 1020 a removed one and 1031 a renamed channel. The add row has target 0
// because the id is known only after the call.
void TestSim::controlMessages_data()
{
    QTest::addColumn<int>("eOp");
    QTest::addColumn<int64_t>("iTarget");
    QTest::addColumn<int>("iCode");
    QTest::addColumn<int>("iNo");
    QTest::addColumn<bool>("bNotifyEvent");
    // What an observer that looks the target up while handling the message must see.
    QTest::addColumn<QString>("strSeen");

    QTest::newRow("offline") << int(OP_OFFLINE) << int64_t(10) << 1039 << 0 << true << "offline";
    QTest::newRow("online") << int(OP_ONLINE) << int64_t(5) << 1039 << 1 << true << "online";
    QTest::newRow("remove") << int(OP_REMOVE) << int64_t(10) << 1020 << 0 << false << "gone";
    QTest::newRow("rename") << int(OP_RENAME) << int64_t(777) << 1031 << 0 << false
                            << "Salle de réunion Étoile";
    QTest::newRow("update") << int(OP_UPDATE) << int64_t(40) << 1040 << 0 << true << "online";
    QTest::newRow("add") << int(OP_ADD) << int64_t(0) << 1040 << 0 << true << "3 doors";
}

void TestSim::controlMessages()
{
    QFETCH(int, eOp);
    QFETCH(int64_t, iTarget);
    QFETCH(int, iCode);
    QFETCH(int, iNo);
    QFETCH(bool, bNotifyEvent);
    QFETCH(QString, strSeen);

    SiteFixture fixture(kSmallSite);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();
    RecordingObserver observer;
    std::mutex mutexSeen;
    QString strGotSeen;
    // Runs on the service's thread and asks the device manager right back, which has to work
    // without a deadlock and must already show the change. It goes by the id in the message, not
    // by iTarget, because in the add case the message may come before iTarget is filled in.
    observer.fnOnMessage = [&](const LogicNotifyMsg_t& stuMsg, bool) {
        QString strLook;
        ChannelInfo_t stuChannel;
        DeviceInfo_t stuDevice;
        if (stuMsg.iMsgType == LOGIC_MSG_CHANNEL_MODIFIED) {
            if (pDevices->GetChannelInfo(stuMsg.iID, stuChannel) == 0)
                strLook = QString::fromStdString(stuChannel.strName);
        } else if (pDevices->GetDeviceInfo(stuMsg.iID, stuDevice) != 0) {
            strLook = QStringLiteral("gone");
        } else if (eOp == OP_ADD) {
            strLook = QStringLiteral("%1 doors").arg(stuDevice.setChannelID.size());
        } else {
            strLook = pDevices->IsDeviceOnline(stuMsg.iID) ? "online" : "offline";
        }
        // The observer writes this on the service's thread and the test reads it on its own, hence
        // the lock on both sides.
        std::lock_guard<std::mutex> lock(mutexSeen);
        strGotSeen = strLook;
    };
    QCOMPARE(pDevices->AttachObserver(&observer), 0);
    // A second attach of the same observer is refused, so one change still brings one message, as
    // the count below requires.
    QCOMPARE(pDevices->AttachObserver(&observer), -1);

    switch (eOp) {
    case OP_OFFLINE:
        QVERIFY(pDevices->SetDeviceOnline(iTarget, false));
        break;
    case OP_ONLINE:
        QVERIFY(pDevices->SetDeviceOnline(iTarget, true));
        break;
    case OP_REMOVE:
        QVERIFY(pDevices->RemoveDevice(iTarget));
        break;
    case OP_RENAME:
        QVERIFY(pDevices->RenameChannel(iTarget, "Salle de réunion Étoile"));
        break;
    case OP_UPDATE:
        QVERIFY(pDevices->UpdateDevice(iTarget));
        break;
    case OP_ADD:
        // The service chooses the id of the new device; iTarget takes it over so that the common
        // checks below hold for this row too.
        iTarget = pDevices->AddAcsDevice("Added", 3, true);
        QVERIFY(iTarget > 0);
        QCOMPARE(pDevices->GetDeviceType(iTarget), int(DEVICE_TYPE_ACS));
        break;
    }

    QTRY_COMPARE(observer.Count(), 1);
    const RecordingObserver::Received_t stuGot = observer.Received().front();
    QCOMPARE(stuGot.stuMsg.iMsgType, iCode);
    QCOMPARE(stuGot.stuMsg.iID, iTarget);
    QCOMPARE(stuGot.stuMsg.iNo & 0xff, iNo);
    QCOMPARE(stuGot.stuMsg.iResult, 0);
    QCOMPARE(stuGot.bNotifyEvent, bNotifyEvent);
    QVERIFY(stuGot.pThread);
    // A callback must not run on the thread that made the change, or the observer would be entered
    // in the middle of a call such as SetDeviceOnline.
    QVERIFY(stuGot.pThread != QThread::currentThread());
    {
        std::lock_guard<std::mutex> lock(mutexSeen);
        QCOMPARE(strGotSeen, strSeen);
    }
    QCOMPARE(pDevices->DetachObserver(&observer), 0);
    QCOMPARE(pDevices->DetachObserver(&observer), -1);
}

void TestSim::postDeliversAsIs_data()
{
    QTest::addColumn<bool>("bNotifyEvent");
    QTest::newRow("ProcessMessage") << false;
    QTest::newRow("NotifyEvent") << true;
}

void TestSim::postDeliversAsIs()
{
    QFETCH(bool, bNotifyEvent);
    SiteFixture fixture(kSmallSite);
    RecordingObserver first;
    RecordingObserver second;
    fixture.DeviceManager()->AttachObserver(&first);
    fixture.DeviceManager()->AttachObserver(&second);

    // The fields hold values that narrowing or tidying on the way would change: 1 << 40 does not
    // fit in 32 bits, 0x1234 and 0x0101 are wider than a byte, and the id of -1 belongs to no
    // device.
    LogicNotifyMsg_t stuMsg;
    stuMsg.iSource = 3;
    stuMsg.iMsgType = 9999;
    stuMsg.iParam = -4;
    stuMsg.iResult = 17;
    stuMsg.iHandle = int64_t(1) << 40;
    stuMsg.iID = -1;
    stuMsg.iNo = 0x1234;
    stuMsg.iState = 0x0101;
    fixture.DeviceManager()->Post(stuMsg, bNotifyEvent);

    for (RecordingObserver* pObserver : {&first, &second}) {
        QTRY_COMPARE(pObserver->Count(), 1);
        const RecordingObserver::Received_t stuGot = pObserver->Received().front();
        QCOMPARE(stuGot.bNotifyEvent, bNotifyEvent);
        // Compared as raw bytes, so a difference in any field counts and a field added to the
        // struct later is covered without a new check.
        QVERIFY(std::memcmp(&stuGot.stuMsg, &stuMsg, sizeof(stuMsg)) == 0);
    }
    fixture.DeviceManager()->DetachObserver(&first);
    fixture.DeviceManager()->DetachObserver(&second);
}

void TestSim::messagesKeepTheirOrder()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimDeviceManager* pDevices = fixture.DeviceManager();
    RecordingObserver observer;
    pDevices->AttachObserver(&observer);
    // Four changes in a row must arrive in the order they were made. The first two messages share
    // the type 1039 and differ in iNo, 0 and then 1, so swapping them would be noticed.
    pDevices->SetDeviceOnline(10, false);
    pDevices->SetDeviceOnline(10, true);
    pDevices->RenameChannel(777, "Again");
    pDevices->UpdateDevice(10);
    QTRY_COMPARE(observer.Count(), 4);
    const QVector<RecordingObserver::Received_t> vecGot = observer.Received();
    QCOMPARE(vecGot[0].stuMsg.iMsgType, 1039);
    QCOMPARE(vecGot[0].stuMsg.iNo, 0);
    QCOMPARE(vecGot[1].stuMsg.iMsgType, 1039);
    QCOMPARE(vecGot[1].stuMsg.iNo, 1);
    QCOMPARE(vecGot[2].stuMsg.iMsgType, 1031);
    QCOMPARE(vecGot[3].stuMsg.iMsgType, 1040);
    pDevices->DetachObserver(&observer);
}

void TestSim::detachWaitsForRunningCallback_data()
{
    QTest::addColumn<Registrar_e>("eKind");
    QTest::newRow("device manager") << REG_DEVICE_MANAGER;
    QTest::newRow("logic manager") << REG_LOGIC_MANAGER;
    QTest::newRow("sdk module") << REG_SDK_MODULE;
}

// A Detach from another thread must not return while the listener is being called, since its
// caller may free the listener right afterwards. The test holds the call at the probe, starts
// Detach on a second thread, sees it waiting, opens the probe and only then sees it finish.
void TestSim::detachWaitsForRunningCallback()
{
    QFETCH(Registrar_e, eKind);
    SiteFixture fixture(kSmallSite);
    // A delay of one millisecond keeps the answer that Trigger asks for from holding up the test.
    fixture.Site()->SetReplyDelayMs(1);
    Probe probe;
    Listener listener(eKind, fixture.Site(), &probe);
    QVERIFY(listener.Attach());
    QVERIFY(!listener.Attach());

    // The gate closes before the trigger; the other way round the call could run through before it
    // is shut.
    probe.Close();
    listener.Trigger();
    QTRY_COMPARE(probe.iEntered.load(), 1);

    // Declared before the guard so that they outlive its thread, which writes to them even when a
    // check fails and the function returns early.
    std::atomic<bool> bDetached{false};
    std::atomic<bool> bDetachResult{false};
    ThreadGuard guard{probe, std::thread([&] {
                          bDetachResult = listener.Detach();
                          bDetached = true;
                      })};
    // The detach has taken the listener off the list and now waits for the running call.
    QTRY_COMPARE(listener.WaitingDetaches(), 1);
    QCOMPARE(listener.Count(), 0);
    // This says something only because the wait was seen first: otherwise a false could just mean
    // that the thread had not started yet.
    QVERIFY(!bDetached);
    QCOMPARE(probe.iReturned.load(), 0);

    probe.Open();
    QTRY_VERIFY(bDetached);
    QVERIFY(bDetachResult);
    QCOMPARE(probe.iReturned.load(), 1);

    // Nothing reaches it any more: another listener sees the next message, it does not.
    Probe otherProbe;
    Listener other(eKind, fixture.Site(), &otherProbe);
    QVERIFY(other.Attach());
    other.Trigger();
    // Waiting for the second listener proves that the message has gone round, which is what gives
    // the unchanged count of the first one its meaning.
    QTRY_COMPARE(otherProbe.iReturned.load(), 1);
    QCOMPARE(probe.iEntered.load(), 1);
    QVERIFY(other.Detach());
    QVERIFY(!listener.Detach());
}

void TestSim::detachInsideCallback_data()
{
    // Uses the same rows by calling their function directly, so a registry added there is tested
    // here too.
    detachWaitsForRunningCallback_data();
}

// A Detach made inside the listener's own call cannot wait for that call, as it would be waiting
// for itself. iReturned reaching 1 shows that Detach came back and Pass ran on to its end.
void TestSim::detachInsideCallback()
{
    QFETCH(Registrar_e, eKind);
    SiteFixture fixture(kSmallSite);
    fixture.Site()->SetReplyDelayMs(1);
    Probe probe;
    Listener listener(eKind, fixture.Site(), &probe);
    std::atomic<bool> bDetached{false};
    probe.fnInside = [&] { bDetached = listener.Detach(); };
    QVERIFY(listener.Attach());

    listener.Trigger();
    QTRY_COMPARE(probe.iReturned.load(), 1);
    QVERIFY(bDetached);
    QCOMPARE(listener.Count(), 0);
}

void TestSim::detachAgainWaitsForSelfRemovingCall_data()
{
    detachWaitsForRunningCallback_data();
}

// A listener takes itself off inside its call and goes on running; its owner's destructor
// removes it again and must not free it under that call.
void TestSim::detachAgainWaitsForSelfRemovingCall()
{
    QFETCH(Registrar_e, eKind);
    SiteFixture fixture(kSmallSite);
    fixture.Site()->SetReplyDelayMs(1);
    Probe probe;
    Listener listener(eKind, fixture.Site(), &probe);
    std::atomic<bool> bSelfDetached{false};
    probe.fnInside = [&] { bSelfDetached = listener.Detach(); };
    QVERIFY(listener.Attach());

    // With the gate shut, Pass runs fnInside first and then stops at its wait. The listener is
    // thus off the list while its call is still running.
    probe.Close();
    listener.Trigger();
    QTRY_VERIFY(bSelfDetached);
    QCOMPARE(listener.Count(), 0);

    std::atomic<bool> bDetached{false};
    // Both start values are wrong answers, a success and an impossible count, so they would fail
    // the checks if the thread did not overwrite them.
    std::atomic<bool> bDetachResult{true};
    std::atomic<int> iReturnedWhenDetached{-1};
    ThreadGuard guard{probe, std::thread([&] {
                          bDetachResult = listener.Detach();
                          // Taken right after Detach comes back, so a 1 proves that the held call
                          // had passed the gate by then. Reading the counter later on the test
                          // thread would prove nothing.
                          iReturnedWhenDetached = probe.iReturned.load();
                          bDetached = true;
                      })};
    QTRY_COMPARE(listener.WaitingDetaches(), 1);
    QVERIFY(!bDetached);

    probe.Open();
    QTRY_VERIFY(bDetached);
    QVERIFY(!bDetachResult); // it was no longer registered
    QCOMPARE(iReturnedWhenDetached.load(), 1);
}

enum CrossRemoval_e
{
    CROSS_SAME_LISTENER, // both threads call listener 1 and remove it
    CROSS_EACH_OTHER,    // A calls 1 and removes 2, B calls 2 and removes 1
    CROSS_OTHER_RUNNING, // A calls 1 and removes 2, which B is calling and does not remove
};

void TestSim::removalsInsideCallbacks_data()
{
    QTest::addColumn<int>("eCase");
    // Removals that returned while the listener they removed still ran on the other thread.
    QTest::addColumn<int>("iReturnedEarly");
    QTest::addColumn<int>("iLeft");
    // Each removal has to wait for the other thread's call of listener 1. The first one waits; if
    // the second waited too, neither call could end, so it returns early. Listener 2 is untouched,
    // which leaves one.
    QTest::newRow("both remove the listener both are calling")
        << int(CROSS_SAME_LISTENER) << 1 << 1;
    // Here the circle runs over two listeners: A waits for B's call of 2 while B would wait for
    // A's call of 1. Again one removal returns early, and both listeners are gone.
    QTest::newRow("each removes the listener the other is calling")
        << int(CROSS_EACH_OTHER) << 1 << 0;
    // B removes nothing, so no circle can close and A has to wait until B's call of listener 2 has
    // ended. No early return is allowed, and listener 1 is left.
    QTest::newRow("removes a listener another thread is calling")
        << int(CROSS_OTHER_RUNNING) << 0 << 1;
}

// Two delivery threads of one registry, each inside a call, remove listeners the other is
// calling. Nothing may deadlock; only the removal that would close a circle may skip its wait.
void TestSim::removalsInsideCallbacks()
{
    QFETCH(int, eCase);
    QFETCH(int, iReturnedEarly);
    QFETCH(int, iLeft);

    // Left alive if a thread hangs, so that the failure is reported rather than a crash.
    auto* pRegistry = new Sim::Registry<int>;
    QVERIFY(pRegistry->Add(1));
    QVERIFY(pRegistry->Add(2));

    // What one delivery thread does, with flags that the other thread and the test read. bInCall
    // is true from the start of the call until just before it returns, bRemoved once the removal
    // has come back, and bDone once the whole ForEach has.
    struct Side_t
    {
        int iCalls = 0;   // the listener this thread acts in
        int iRemoves = 0; // 0: removes nothing
        std::atomic<bool> bInCall{false};
        std::atomic<bool> bRemoved{false};
        std::atomic<bool> bDone{false};
    };
    Side_t sides[2];
    // Index 0 is thread A and index 1 is thread B of the cases in CrossRemoval_e.
    sides[0].iCalls = 1;
    sides[0].iRemoves = eCase == CROSS_SAME_LISTENER ? 1 : 2;
    sides[1].iCalls = eCase == CROSS_SAME_LISTENER ? 1 : 2;
    sides[1].iRemoves = eCase == CROSS_OTHER_RUNNING ? 0 : 1;

    std::atomic<int> iInside{0};
    std::atomic<bool> bReleaseB{false};
    std::atomic<int> iEarly{0};
    // Body of both threads. ForEach visits the listeners in turn and the thread acts only in the
    // one named by iCalls; the lambda plays the part of that listener's callback, with the removal
    // made from inside it.
    const auto run = [&](int iSide) {
        Side_t& me = sides[iSide];
        const Side_t& other = sides[1 - iSide];
        pRegistry->ForEach([&](int iItem) {
            if (iItem != me.iCalls)
                return;
            me.bInCall = true;
            ++iInside;
            // Neither thread goes on until both are inside their calls. Without this meeting point
            // one could finish before the other began, and the conflict under test would not
            // arise.
            while (iInside.load() < 2)
                std::this_thread::yield();
            if (me.iRemoves) {
                pRegistry->Remove(me.iRemoves);
                // bInCall is cleared before a call returns, so a removal that waited for the other
                // thread's call finds it false. If it is still true, Remove came back under a
                // running call of the very listener it removed.
                if (other.bInCall && other.iCalls == me.iRemoves)
                    ++iEarly;
                me.bRemoved = true;
            } else {
                while (!bReleaseB)
                    std::this_thread::yield();
            }
            me.bInCall = false;
        });
        me.bDone = true;
    };
    // Joins the threads, or leaves them (and the registry) be when they hang.
    struct Threads_t
    {
        Side_t* pSides;
        std::atomic<bool>* pReleaseB;
        Sim::Registry<int>* pRegistry;
        std::thread threads[2];
        ~Threads_t()
        {
            *pReleaseB = true;
            // Waits with a time limit instead of joining straight away, because a join on
            // deadlocked threads would hang the whole test run.
            const bool bDone =
                QTest::qWaitFor([this] { return pSides[0].bDone && pSides[1].bDone; });
            for (std::thread& thread : threads)
                bDone ? thread.join() : thread.detach();
            if (bDone)
                delete pRegistry;
        }
    } threads{sides, &bReleaseB, pRegistry, {std::thread(run, 0), std::thread(run, 1)}};

    if (eCase == CROSS_OTHER_RUNNING) {
        // A waits for B's call of listener 2 to end.
        QTRY_COMPARE(pRegistry->WaitingRemovals(), 1);
        // B is still held inside listener 2, so A's Remove must not have come back yet.
        QVERIFY(!sides[0].bRemoved);
        bReleaseB = true;
    }
    QTRY_VERIFY2(sides[0].bDone && sides[1].bDone, "removals inside callbacks deadlocked");
    QCOMPARE(iEarly.load(), iReturnedEarly);
    QCOMPARE(pRegistry->WaitingRemovals(), 0);
    QCOMPARE(pRegistry->Count(), iLeft);
}

// The site goes down while one callback runs and other messages are pending. The teardown has to
// let the running call finish, keep the services usable for it meanwhile and drop the rest.
void TestSim::destroyWithDeliveriesUnderway()
{
    // Held by pointer so that the test picks the moment of destruction; the probe and the
    // observers declared below outlive it on that path.
    auto pFixture = std::make_unique<SiteFixture>(kSmallSite);
    SimSite* pSite = pFixture->Site();
    pSite->SetReplyDelayMs(1);
    Probe probe;
    RecordingObserver deviceObserver;
    RecordingObserver logicObserver;
    // While the site goes down, the running callback keeps calling into other services.
    deviceObserver.fnOnMessage = [&](const LogicNotifyMsg_t&, bool) {
        probe.Pass();
        DeviceInfo_t stuInfo;
        // Repeated so that the callback is likely to be still calling into the services when the
        // teardown begins, right after the probe opens.
        for (int i = 0; i < 50; ++i) {
            pSite->LogicManager()->QueryDoorState(10, 1);
            pSite->DeviceManager()->GetDeviceInfo(10, stuInfo);
        }
    };
    pSite->DeviceManager()->AttachObserver(&deviceObserver);
    pSite->LogicManager()->AttachObserver(&logicObserver);

    probe.Close();
    pSite->DeviceManager()->UpdateDevice(10);
    QTRY_COMPARE(probe.iEntered.load(), 1);
    // These stay pending and are dropped.
    pSite->SetReplyDelayMs(60000);
    // One item each for the device manager, the logic manager, the tree extension and an SDK
    // module. With a delay of a minute none is expected to come due during the test.
    pSite->DeviceManager()->UpdateDevice(10);
    pSite->LogicManager()->OpenDoor(10, 1);
    pSite->TreeModelExpand()->SetSubControlOnline(40, 2, true);
    pSite->SdkEntity()->Module(101)->SendMessage(Sim::SimSdkModule::MakeMessage(11074));

    probe.Open();
    // Neither observer was detached, so the services go down with listeners still registered. Once
    // reset has returned, the held call must be over and no further one may start.
    pFixture.reset();
    QCOMPARE(probe.iReturned.load(), 1);
    // One call in all: the second UpdateDevice was never delivered.
    QCOMPARE(deviceObserver.Count(), 1);
}

// Result 0 is success, 1 an offline device, 2 an unknown device or door or one on no
// sub-controller, and 3 an offline sub-controller. 1154 and 1155 answer open and close, 1158
// reports a changed state, and 1157 answers the query that the test adds to every row.
void TestSim::doorCommands_data()
{
    QTest::addColumn<QString>("strCommand");
    QTest::addColumn<int64_t>("iDevice");
    QTest::addColumn<int>("iDoor");
    QTest::addColumn<int>("iReturn");
    // Everything the observer gets, the answer to the state query that follows included.
    QTest::addColumn<QVector<Reply_t>>("vecReplies");

    using R = QVector<Reply_t>;
    // Door 1 starts closed: the command is confirmed with result 0, the door reports state 1, and
    // the query that follows finds 1 as well.
    QTest::newRow("open") << "open" << int64_t(10) << 1 << 0
                          << R{{1154, 0, 0}, {1158, 0, 1}, {1157, 0, 1}};
    QTest::newRow("close open door")
        << "close" << int64_t(10) << 2 << 0 << R{{1155, 0, 0}, {1158, 0, 0}, {1157, 0, 0}};
    QTest::newRow("query open door") << "none" << int64_t(10) << 2 << 0 << R{{1157, 0, 1}};
    QTest::newRow("open offline") << "open" << int64_t(5) << 1 << 0
                                  << R{{1154, 1, 0}, {1157, 1, 0}};
    QTest::newRow("close offline")
        << "close" << int64_t(5) << 1 << 0 << R{{1155, 1, 0}, {1157, 1, 0}};
    QTest::newRow("open unknown device")
        << "open" << int64_t(99) << 1 << 0 << R{{1154, 2, 0}, {1157, 2, 0}};
    QTest::newRow("open unknown door")
        << "open" << int64_t(10) << 9 << 0 << R{{1154, 2, 0}, {1157, 2, 0}};
    QTest::newRow("open on online sub-controller")
        << "open" << int64_t(40) << 1 << 0 << R{{1154, 0, 0}, {1158, 0, 1}, {1157, 0, 1}};
    QTest::newRow("open on offline sub-controller")
        << "open" << int64_t(40) << 2 << 0 << R{{1154, 3, 0}, {1157, 3, 0}};
    QTest::newRow("open door on no sub-controller")
        << "open" << int64_t(40) << 3 << 0 << R{{1154, 2, 0}, {1157, 2, 0}};
    // Setting a mode sends no result message of its own. The two "always" modes bring a state
    // report, while "normal" leaves door 2 open and sends nothing, so in that row only the query's
    // answer remains.
    QTest::newRow("always open") << "always-open" << int64_t(10) << 1 << 0
                                 << R{{1158, 0, 1}, {1157, 0, 1}};
    QTest::newRow("always close") << "always-close" << int64_t(10) << 2 << 0
                                  << R{{1158, 0, 0}, {1157, 0, 0}};
    QTest::newRow("normal keeps state") << "normal" << int64_t(10) << 2 << 0 << R{{1157, 0, 1}};
    // The one row whose call does not return 0: a mode change for an offline device fails in the
    // call itself, whereas open and close return 0 and report the failure in a message.
    QTest::newRow("mode offline") << "always-open" << int64_t(5) << 1 << 1 << R{{1157, 1, 0}};
}

void TestSim::doorCommands()
{
    QFETCH(QString, strCommand);
    QFETCH(int64_t, iDevice);
    QFETCH(int, iDoor);
    QFETCH(int, iReturn);
    QFETCH(QVector<Reply_t>, vecReplies);

    SiteFixture fixture(kSmallSite);
    Sim::SimACSLogicManager* pLogic = fixture.LogicManager();
    RecordingObserver observer;
    QCOMPARE(pLogic->AttachObserver(&observer), 0);

    int iGot = -100;
    if (strCommand == QLatin1String("open"))
        iGot = pLogic->OpenDoor(iDevice, iDoor);
    else if (strCommand == QLatin1String("close"))
        iGot = pLogic->CloseDoor(iDevice, iDoor);
    else if (strCommand == QLatin1String("always-open"))
        iGot = pLogic->SetDoorMode(iDevice, iDoor, DOOR_MODE_ALWAYS_OPEN);
    else if (strCommand == QLatin1String("always-close"))
        iGot = pLogic->SetDoorMode(iDevice, iDoor, DOOR_MODE_ALWAYS_CLOSE);
    else if (strCommand == QLatin1String("normal"))
        iGot = pLogic->SetDoorMode(iDevice, iDoor, DOOR_MODE_NORMAL);
    else
        iGot = 0;
    QCOMPARE(iGot, iReturn);
    // Returns 0 even for an unknown or offline device, because the verdict comes in the answer.
    // Sending it in every row gives the test something to wait for even when the command brings no
    // message.
    QCOMPARE(pLogic->QueryDoorState(iDevice, iDoor), 0);

    // Answers come in the order they were caused, so the query's answer comes last.
    QTRY_VERIFY(!observer.OfType(LOGIC_MSG_DOOR_STATE).isEmpty());
    // Everything received is compared, so an extra message fails the row just as one too few does.
    const QVector<RecordingObserver::Received_t> vecGot = observer.Received();
    QCOMPARE(vecGot.size(), vecReplies.size());
    for (int i = 0; i < vecGot.size(); ++i) {
        const LogicNotifyMsg_t& stuMsg = vecGot[i].stuMsg;
        QCOMPARE(stuMsg.iMsgType, vecReplies[i].iCode);
        QCOMPARE(stuMsg.iID, iDevice);
        QCOMPARE(stuMsg.iNo, iDoor);
        QCOMPARE(stuMsg.iResult, vecReplies[i].iResult);
        QCOMPARE(stuMsg.iState & 0xff, vecReplies[i].iState);
        QVERIFY(!vecGot[i].bNotifyEvent);
        QVERIFY(vecGot[i].pThread != QThread::currentThread());
    }
    QCOMPARE(pLogic->DetachObserver(&observer), 0);
}

namespace {

// Records numbered from iFirst: the device id is the number, the other fields follow from it.
std::vector<AcsEventDbRecord_t> NumberedRecords(int iFirst, int nCount)
{
    std::vector<AcsEventDbRecord_t> vecRecords(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        AcsEventDbRecord_t& stuRecord = vecRecords[static_cast<size_t>(i)];
        // Record 8, for example, gets device 8, channel 1000000000008, card C8, direction 8 % 3 =
        // 2 and person type 4. The channel id lies beyond 32 bits and the name holds a two-byte
        // UTF-8 character, so narrowing or a wrong encoding would show in the row read back.
        const int iNo = iFirst + i;
        stuRecord.iUniqueID = iNo;
        stuRecord.iChannelID = 1000000000000LL + iNo;
        stuRecord.strCardNo = "C" + std::to_string(iNo);
        stuRecord.strPersonName = "Zo\xc3\xab " + std::to_string(iNo);
        stuRecord.iDirection = iNo % 3;
        stuRecord.iPersonType = iNo % 2 ? -1 : 4;
    }
    return vecRecords;
}

// The access-record table as a plain connection of the test reads it, oldest first.
QStringList ReadAccessRecordTable(const QString& strPath)
{
    QStringList listRows;
    {
        // Connection and query live in a block of their own because Qt wants every object that
        // uses a connection gone before removeDatabase is called for it.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("readback"));
        db.setDatabaseName(strPath);
        // An error comes back as a single row of text, so the comparison in the test fails and
        // shows the reason.
        if (!db.open())
            return {QStringLiteral("cannot open: ") + db.lastError().text()};
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT device_id, channel_id, card_no, person_name, "
                                       "direction, person_type FROM access_records ORDER BY id")))
            return {QStringLiteral("cannot read: ") + query.lastError().text()};
        while (query.next()) {
            QStringList listCells;
            for (int i = 0; i < 6; ++i)
                listCells << query.value(i).toString();
            listRows << listCells.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("readback"));
    return listRows;
}

// The same records as text, in the column order that ReadAccessRecordTable selects. Record 8
// becomes 8|1000000000008|C8|Zoë 8|2|4.
QStringList ExpectedRows(int iFirst, int nCount)
{
    QStringList listRows;
    for (const AcsEventDbRecord_t& stuRecord : NumberedRecords(iFirst, nCount)) {
        listRows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(stuRecord.iUniqueID)
                        .arg(stuRecord.iChannelID)
                        .arg(QString::fromStdString(stuRecord.strCardNo),
                             QString::fromStdString(stuRecord.strPersonName))
                        .arg(stuRecord.iDirection)
                        .arg(stuRecord.iPersonType);
    }
    return listRows;
}

} // namespace

// An iKept of 0 leaves the store's own limit alone. iFirstKept is the number of the oldest record
// expected to remain.
void TestSim::accessRecordsInUserDatabase_data()
{
    QTest::addColumn<QVector<int>>("vecBatches");
    QTest::addColumn<int>("iKept");
    QTest::addColumn<int>("iFirstKept");

    QTest::newRow("one batch") << QVector<int>{3} << 0 << 1;
    QTest::newRow("batches in the order saved") << QVector<int>{2, 1, 4} << 0 << 1;
    QTest::newRow("an empty batch between") << QVector<int>{2, 0, 2} << 0 << 1;
    // Three batches of 4 number the records 1 to 12, and keeping 5 leaves 8 to 12. In the next row
    // 2 + 9 = 11 records with 3 kept leave 9 to 11, so the cut falls inside a single batch.
    QTest::newRow("only the newest kept") << QVector<int>{4, 4, 4} << 5 << 8;
    QTest::newRow("a batch larger than what is kept") << QVector<int>{2, 9} << 3 << 9;
}

// Saved batches land in the user database's file, whatever thread writes them, and a test
// connection reads them back as they were handed over.
void TestSim::accessRecordsInUserDatabase()
{
    QFETCH(QVector<int>, vecBatches);
    QFETCH(int, iKept);
    QFETCH(int, iFirstKept);

    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("users.db"));
    SiteFixture fixture(kSmallSite);
    QString strError;
    QVERIFY2(fixture.Site()->UseUserDatabaseFile(strPath, &strError), qPrintable(strError));
    Sim::SimACSLogicManager* pLogic = fixture.LogicManager();
    if (iKept > 0)
        pLogic->RecordStore().SetKeptRecords(static_cast<size_t>(iKept));

    int iNext = 1;
    for (const int nCount : vecBatches) {
        // Numbers run on from batch to batch, so a swapped batch or a cut in the wrong place can
        // be read from the device ids.
        std::vector<AcsEventDbRecord_t> vecRecords = NumberedRecords(iNext, nCount);
        iNext += nCount;
        QCOMPARE(pLogic->SaveAccessRecords(vecRecords), 0);
        // The service takes the batch as it is; the caller keeps nothing of it.
        QVERIFY(vecRecords.empty());
    }
    // iNext is one past the last number handed out: 13 - 8 = 5 for three batches of four with five
    // kept.
    const int nKept = iNext - iFirstKept;
    // The count is taken before the table is opened, and neither check is retried, so the test
    // relies on this call having settled the writes that were still on their way.
    QCOMPARE(int(pLogic->SavedRecordCount()), nKept);
    QCOMPARE(ReadAccessRecordTable(strPath), ExpectedRows(iFirstKept, nKept));
    const std::vector<AcsEventDbRecord_t> vecSaved = pLogic->SavedRecords();
    QCOMPARE(int(vecSaved.size()), nKept);
    if (nKept > 0) {
        QCOMPARE(vecSaved.front().strPersonName,
                 NumberedRecords(iFirstKept, 1).front().strPersonName);
        QCOMPARE(vecSaved.back().iUniqueID, int64_t(iNext - 1));
    }
    // The user database lives on beside the table.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        db.setDatabaseName(strPath);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("1"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    // Clearing reports how many records went and has to empty the table in the file as well, not
    // only what the manager gives back.
    QCOMPARE(int(pLogic->ClearSavedRecords()), nKept);
    QVERIFY(ReadAccessRecordTable(strPath).isEmpty());
}

// Saving does not wait for the file: while another connection holds it, the call returns with
// the batch taken, and the records are written once the file is free.
void TestSim::accessRecordsSavedWhileFileBusy()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("users.db"));
    SiteFixture fixture(kSmallSite);
    QString strError;
    QVERIFY2(fixture.Site()->UseUserDatabaseFile(strPath, &strError), qPrintable(strError));
    Sim::SimACSLogicManager* pLogic = fixture.LogicManager();
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(strPath);
        QVERIFY(db.open());
        QSqlQuery hold(db);
        // BEGIN IMMEDIATE takes SQLite's write lock at once and does not wait for the first
        // change, so no other connection can write until the COMMIT.
        QVERIFY2(hold.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(hold.lastError().text()));
        QVERIFY(hold.exec(QStringLiteral("DELETE FROM access_records")));
        std::vector<AcsEventDbRecord_t> vecRecords = NumberedRecords(1, 5);
        QCOMPARE(pLogic->SaveAccessRecords(vecRecords), 0);
        QVERIFY(vecRecords.empty());
        // The batch has left the caller but cannot be in the file while the lock is held, so it
        // has to be pending.
        QCOMPARE(pLogic->RecordStore().PendingBatches(), 1);
        QVERIFY(hold.exec(QStringLiteral("COMMIT")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    // The holder has committed and closed its connection, so the pending batch can go in now.
    // Checked without a retry, the count has to include it the first time.
    QCOMPARE(int(pLogic->SavedRecordCount()), 5);
    QCOMPARE(ReadAccessRecordTable(strPath), ExpectedRows(1, 5));
}

void TestSim::logicBookkeeping()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimACSLogicManager* pLogic = fixture.LogicManager();

    std::vector<AcsEventDbRecord_t> vecRecords(2);
    vecRecords[0].iUniqueID = 10;
    vecRecords[0].strCardNo = "C1";
    vecRecords[1].iUniqueID = 5;
    QCOMPARE(pLogic->SaveAccessRecords(vecRecords), 0);
    // The save emptied the vector, so this adds one blank record. With the two saved before, that
    // makes three in the store.
    vecRecords.resize(1);
    QCOMPARE(pLogic->SaveAccessRecords(vecRecords), 0);
    const std::vector<AcsEventDbRecord_t> vecSaved = pLogic->SavedRecords();
    QCOMPARE(vecSaved.size(), size_t(3));
    QCOMPARE(vecSaved[0].strCardNo, std::string("C1"));
    QCOMPARE(vecSaved[1].iUniqueID, int64_t(5));

    // The unmonitored list as a text table: row 0 the column names, column 1 the device id.
    QCOMPARE(pLogic->AddUnmonitoredDevice(10), 0);
    QCOMPARE(pLogic->AddUnmonitoredDevice(5), 0);
    // Adding a device that is already listed reports success but adds no second row, hence the two
    // rows below.
    QCOMPARE(pLogic->AddUnmonitoredDevice(10), 0);
    int iRows = -1;
    int iColumns = -1;
    char** ppTable = pLogic->QueryUnmonitoredDevices(&iRows, &iColumns);
    QVERIFY(ppTable);
    QCOMPARE(iRows, 2);
    QVERIFY(iColumns >= 2);
    for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        QVERIFY(ppTable[iColumn] && *ppTable[iColumn]);
    // The table is one flat array of cells, row by row, and iRows leaves the header out. Data row
    // r starts at r * iColumns, so with two columns the id of the first device would stand at
    // index 3.
    QCOMPARE(QByteArray(ppTable[1 * iColumns + 1]), QByteArray("10"));
    QCOMPARE(QByteArray(ppTable[2 * iColumns + 1]), QByteArray("5"));
    QCOMPARE(pLogic->RemoveUnmonitoredDevice(10), 0);
    QCOMPARE(pLogic->RemoveUnmonitoredDevice(10), -1);
    ppTable = pLogic->QueryUnmonitoredDevices(&iRows, &iColumns);
    QCOMPARE(iRows, 1);
    QCOMPARE(QByteArray(ppTable[1 * iColumns + 1]), QByteArray("5"));

    // Filled on purpose: a query that finds nothing succeeds and has to clear what the caller's
    // vectors held.
    std::vector<int> vecIndexes{1};
    std::vector<std::string> vecPaths{"x"};
    QCOMPARE(pLogic->QueryEventPictures(30101, 0, "1700000000", vecIndexes, vecPaths), 0);
    QVERIFY(vecIndexes.empty() && vecPaths.empty());

    RecordingObserver observer;
    pLogic->AttachObserver(&observer);
    QCOMPARE(pLogic->SetSubControlName(40, 1, "Gate Side"), 0);
    // Naming an unknown sub-controller, or one on a device that has none, still returns 0; the
    // failure comes in the result of the message. Messages keep the order of the calls, so the
    // first one belongs to the valid name.
    QCOMPARE(pLogic->SetSubControlName(40, 9, "Nowhere"), 0);
    QCOMPARE(pLogic->SetSubControlName(10, 1, "No sub-controllers"), 0);
    QTRY_COMPARE(observer.Count(), 3);
    const QVector<LogicNotifyMsg_t> vecNamed = observer.OfType(LOGIC_MSG_SUBCONTROL_NAME_SET);
    QCOMPARE(vecNamed.size(), 3);
    QCOMPARE(vecNamed[0].iResult, 0);
    QVERIFY(vecNamed[1].iResult != 0);
    QVERIFY(vecNamed[2].iResult != 0);
    QCOMPARE(pLogic->SubControlName(40, 1), std::string("Gate Side"));
    QCOMPARE(pLogic->SubControlName(40, 9), std::string());
    pLogic->DetachObserver(&observer);

    QVERIFY(pLogic->Calls().contains(QStringLiteral("SetSubControlName(40,1,\"Gate Side\")")));
}

void TestSim::subControllers()
{
    SiteFixture fixture(kSmallSite);
    fixture.Site()->SetReplyDelayMs(1);
    Sim::SimTreeModelExpand* pTree = fixture.Site()->TreeModelExpand();

    QVERIFY(pTree->DeviceIsInExpandList(40));
    QVERIFY(!pTree->DeviceIsInExpandList(10));
    QVERIFY(pTree->IsExitsDoor(40, 1));
    QVERIFY(pTree->IsExitsDoor(40, 2));
    QVERIFY(!pTree->IsExitsDoor(40, 3));
    QCOMPARE(pTree->GetSubControlNo(40, 2), 2);
    QCOMPARE(pTree->GetSubControlNo(40, 3), -1);
    QVERIFY(pTree->GetSubControlStatus(40, 1));
    QVERIFY(!pTree->GetSubControlStatus(40, 2));
    QVERIFY(!pTree->GetSubControlStatus(40, 9));
    QVERIFY(!pTree->SetSubControlOnline(40, 9, true));

    // Emitted on the extension's thread; a receiver on this thread gets it queued.
    std::mutex mutexEmits;
    QVector<QPair<int64_t, QThread*>> vecEmits;
    // A direct connection runs the lambda on the thread that emits, which is how the test learns
    // which thread that is. vecEmits is therefore shared between threads and locked.
    connect(
        pTree, &KorvModel::ACSTreeModelExpand::SignalRefreshDeviceStatusItem, pTree,
        [&](int64_t iUniqueID) {
            std::lock_guard<std::mutex> lock(mutexEmits);
            vecEmits.append({iUniqueID, QThread::currentThread()});
        },
        Qt::DirectConnection);
    // A receiver of its own queues the signal, so it names the argument type as its owner would.
    if (QMetaType::type("int64_t") == QMetaType::UnknownType)
        qRegisterMetaType<int64_t>("int64_t");
    // The receiver lives on the test thread, so the signal is queued to this thread and the vector
    // needs no lock. QTRY_COMPARE below runs the event loop that delivers it.
    QVector<int64_t> vecQueued;
    QObject receiver;
    connect(pTree, &KorvModel::ACSTreeModelExpand::SignalRefreshDeviceStatusItem, &receiver,
            [&](int64_t iUniqueID) { vecQueued.append(iUniqueID); });

    QVERIFY(pTree->SetSubControlOnline(40, 2, true));
    QVERIFY(pTree->GetSubControlStatus(40, 2));
    QTRY_COMPARE(vecQueued, QVector<int64_t>{40});
    {
        std::lock_guard<std::mutex> lock(mutexEmits);
        QCOMPARE(vecEmits.size(), 1);
        QCOMPARE(vecEmits[0].first, int64_t(40));
        QVERIFY(vecEmits[0].second != QThread::currentThread());
    }

    // The door behind the sub-controller now answers commands.
    RecordingObserver observer;
    fixture.LogicManager()->AttachObserver(&observer);
    // The same command gets result 3 in doorCommands, where sub-controller 2 is still offline.
    fixture.LogicManager()->OpenDoor(40, 2);
    QTRY_COMPARE(observer.OfType(LOGIC_MSG_DOOR_STATE_CHANGED).size(), 1);
    QCOMPARE(observer.OfType(LOGIC_MSG_OPEN_DOOR_RESULT).front().iResult, 0);
    fixture.LogicManager()->DetachObserver(&observer);
}

namespace {
// What one callback saw. iCalls goes up last, after the other fields are written, so a test that
// reads 1 can take the lock and find them filled.
struct SdkCatch_t
{
    std::mutex mutex;
    QByteArray bytes;
    ISdkModule* pModule = nullptr;
    QThread* pThread = nullptr;
    std::atomic<int> iCalls{0};
};

int CatchSdkMessage(ISdkModule* pModule, const MirrSdkMsg_t* pMsg, void* pUser)
{
    auto* pCatch = static_cast<SdkCatch_t*>(pUser);
    {
        std::lock_guard<std::mutex> lock(pCatch->mutex);
        // Copied because the test looks at the message after the callback has returned. uSize has
        // to cover header and payload together, or the comparison with the bytes sent would fail.
        pCatch->bytes = QByteArray(reinterpret_cast<const char*>(pMsg), int(pMsg->uSize));
        pCatch->pModule = pModule;
        pCatch->pThread = QThread::currentThread();
    }
    ++pCatch->iCalls;
    return 0;
}
} // namespace

void TestSim::sdkMessages()
{
    SiteFixture fixture(kSmallSite);
    Sim::SimSdkEntity* pSdk = fixture.Site()->SdkEntity();
    ISdkModule* pModule = pSdk->GetSdkModule(7);
    QVERIFY(pModule);
    QVERIFY(pSdk->GetSdkModule(101));
    QVERIFY(pSdk->GetSdkModule(101) != pModule);
    // An id without a module gives null, while 7 and 101 give two distinct modules.
    QVERIFY(!pSdk->GetSdkModule(5));
    QCOMPARE(static_cast<ISdkModule*>(pSdk->Module(7)), pModule);

    SdkCatch_t first;
    SdkCatch_t second;
    QCOMPARE(pModule->RegisterMessageCallback(CatchSdkMessage, &first), 0);
    // A registration is the pair of function and user pointer: the same pair is refused, the same
    // function with another pointer is accepted, and a null function is refused.
    QCOMPARE(pModule->RegisterMessageCallback(CatchSdkMessage, &first), -1);
    QCOMPARE(pModule->RegisterMessageCallback(CatchSdkMessage, &second), 0);
    QCOMPARE(pModule->RegisterMessageCallback(nullptr, &second), -1);
    QCOMPARE(pSdk->Module(7)->CallbackCount(), 2);

    const QByteArray message = Sim::SimSdkModule::MakeMessage(452, QByteArray("payload"));
    pSdk->Module(7)->SendMessage(message);
    for (SdkCatch_t* pCatch : {&first, &second}) {
        QTRY_COMPARE(pCatch->iCalls.load(), 1);
        std::lock_guard<std::mutex> lock(pCatch->mutex);
        QCOMPARE(pCatch->bytes, message);
        QCOMPARE(reinterpret_cast<const MirrSdkMsg_t*>(pCatch->bytes.constData())->iMsgType, 452);
        QCOMPARE(pCatch->pModule, pModule);
        QVERIFY(pCatch->pThread != QThread::currentThread());
    }
    QCOMPARE(pModule->UnregisterMessageCallback(CatchSdkMessage, &first), 0);
    QCOMPARE(pModule->UnregisterMessageCallback(CatchSdkMessage, &first), -1);
    QCOMPARE(pModule->UnregisterMessageCallback(CatchSdkMessage, &second), 0);
    QCOMPARE(pSdk->Module(7)->CallbackCount(), 0);
}

void TestSim::tarnManager()
{
    SiteFixture fixture(kSmallSite);
    SimSite* pSite = fixture.Site();
    const SiteFixture::ManagerList& list = fixture.Managers();
    QCOMPARE(list.size(), size_t(3));
    QCOMPARE(list[0]->GetResourceName(), std::string("TarnPluginManager"));
    // The manager is identified by its resource name and by a cast; the loop makes sure that no
    // other entry in the list would pass for it in either way.
    auto* pTarn = dynamic_cast<LumPluginAPI::ITarnManager*>(list[0]);
    QVERIFY(pTarn);
    for (size_t i = 1; i < list.size(); ++i) {
        QVERIFY(list[i]->GetResourceName() != "TarnPluginManager");
        QVERIFY(!dynamic_cast<LumPluginAPI::ITarnManager*>(list[i]));
    }

    // The casts turn each object into the interface that the getter returns before the pointers
    // are compared, since a base class may lie at another address than the whole object.
    QCOMPARE(pTarn->GetDeviceManager(),
             static_cast<KorvLogic::IDeviceManager*>(pSite->DeviceManager()));
    QCOMPARE(pTarn->GetACSLogicManager(), static_cast<IACSLogicManager*>(pSite->LogicManager()));
    QCOMPARE(pTarn->GetMirrSDKEntity(), static_cast<MirrSdk::IMirrSDKEntity*>(pSite->SdkEntity()));
    QCOMPARE(pTarn->GetACSTreeModelExpand(),
             static_cast<KorvModel::ACSTreeModelExpand*>(pSite->TreeModelExpand()));
    QCOMPARE(pTarn->GetACSUserDataManager(),
             static_cast<KorvModel::ACSUserDataManager*>(pSite->UserDataManager()));
    QCOMPARE(pTarn->GetRealStreamComponent(),
             static_cast<Vexa::IRealStreamComponent*>(&pSite->Media()->realStream));
    QCOMPARE(pTarn->GetRecordComponent(), static_cast<IRecordComponent*>(&pSite->Media()->record));
    QCOMPARE(pTarn->GetWndSplitInfo(), &pSite->Video()->splitInfo);
    QCOMPARE(pTarn->GetPresetManager(), static_cast<IPresetManager*>(&pSite->Video()->presets));
    QVERIFY(!pTarn->GetMainWindow());

    QObject mainWindow;
    pSite->TarnManager()->SetMainWindow(&mainWindow);
    QCOMPARE(pTarn->GetMainWindow(), &mainWindow);

    // Services are switched off by the name of their getter. The getter then returns null although
    // the object still exists, the other getters are not affected, and switching back restores it.
    pSite->TarnManager()->SetServiceMissing("GetDeviceManager", true);
    pSite->TarnManager()->SetServiceMissing("GetMainWindow", true);
    QVERIFY(!pTarn->GetDeviceManager());
    QVERIFY(!pTarn->GetMainWindow());
    QVERIFY(pTarn->GetACSLogicManager());
    pSite->TarnManager()->SetServiceMissing("GetDeviceManager", false);
    QVERIFY(pTarn->GetDeviceManager());
    // The warning has to be announced before the call that causes it; Qt Test also fails the test
    // if the message does not come.
    QTest::ignoreMessage(QtWarningMsg, "SimTarnManager: no getter named GetNothing");
    QVERIFY(!pSite->TarnManager()->SetServiceMissing("GetNothing", true));
}

// Supplies main with the application object, whose event loop the QTRY macros and the queued
// signals need. The moc file is included below because the Q_OBJECT class is defined in this
// source file, so its meta-object code has to be compiled together with it.
QTEST_MAIN(TestSim)
#include "tst_sim.moc"
