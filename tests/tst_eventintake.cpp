/*
 * Tests how an access event travels from a host thread to the page's list line. MakeEvent turns an
 * EventSpec_t into an event with a raw payload, Deliver hands it to AlarmEventManager from a
 * separate thread, and the Recorder gathers on the GUI thread what the page sends back. The test
 * functions share one page built on the site in k_szSite, so init() empties the Recorder and the
 * alarm linkage first, and tests that change other settings put them back. Further tests call the
 * AcsEventPayload functions directly or check the simulator that makes the events.
 */
#include "ConsoleFixture.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/AcsEventPayload.h"
#include "ACSMainControl/eventpopup/EventLinkVideo.h"
#include "SysCommon/AlarmEventManager.h"
#include "UICommonMdl/QCommon.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVerifyRequests.h"

#include <QDateTime>
#include <QLabel>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Alpha: doors Front (1, enter reader is "in") and Back (2, enter reader is "out"), alarm input
// Input (1), video channel Cam (1). Quad: four doors, no alarm inputs. Octo: four doors, eight
// alarm inputs. Duo: one door with an entry and an exit reader. Sub: door 1 on a two-way
// sub-controller, door 2 on a one-way one, door 3 on none. Lens: a video device.
const char k_szSite[] = R"({
  "devices": [
    { "id": 1001, "name": "Alpha", "type": 12,
      "doors": [ { "no": 1, "name": "Front" }, { "no": 2, "name": "Back" } ],
      "videoChannels": [ { "no": 1, "name": "Cam" } ],
      "alarmInputs": [ { "no": 1, "name": "Input" } ] },
    { "id": 1002, "name": "Quad", "type": 12,
      "doors": [ { "no": 1, "name": "Q1" }, { "no": 2, "name": "Q2" },
                 { "no": 3, "name": "Q3" }, { "no": 4, "name": "Q4" } ] },
    { "id": 1003, "name": "Octo", "type": 12,
      "doors": [ { "no": 1, "name": "O1" }, { "no": 2, "name": "O2" },
                 { "no": 3, "name": "O3" }, { "no": 4, "name": "O4" } ],
      "alarmInputs": [ { "no": 1, "name": "I1" }, { "no": 2, "name": "I2" },
                       { "no": 3, "name": "I3" }, { "no": 4, "name": "I4" },
                       { "no": 5, "name": "I5" }, { "no": 6, "name": "I6" },
                       { "no": 7, "name": "I7" }, { "no": 8, "name": "I8" } ] },
    { "id": 1004, "name": "Duo", "type": 12, "bidirection": true,
      "doors": [ { "no": 1, "name": "D1" } ] },
    { "id": 1005, "name": "Sub", "type": 12,
      "doors": [ { "no": 1, "name": "S1" }, { "no": 2, "name": "S2" }, { "no": 3, "name": "S3" } ],
      "subControllers": [
        { "no": 1, "doors": [1], "bidirection": true, "readers": [1, 2] },
        { "no": 2, "doors": [2], "readers": [3] } ] },
    { "id": 2001, "name": "Lens", "type": 1,
      "videoChannels": [ { "no": 1, "name": "Lens Cam" } ] }
  ],
  "persons": [
    { "id": "7", "name": "N", "cards": ["CARD0001"] },
    { "id": "U1", "name": "Una", "cards": [] },
    { "id": "D1", "name": "Dan", "cards": ["DURESS01", "CALM0001"] },
    { "id": "B1", "name": "Bob", "cards": ["BLACK001"] }
  ],
  "doorReaders": [
    { "door": 1001601, "enable": true, "enterIsIn": true },
    { "door": 1001602, "enable": true, "enterIsIn": false }
  ]
})";

constexpr int64_t k_iAlpha = 1001;
// Person codes here follow the order of "persons" in k_szSite, counted from 1: N is 1, Una 2, Dan
// 3, Bob 4. Adding a person anywhere but at the end shifts this value and the 4 used in
// initTestCase.
constexpr uint32_t k_nUna = 2;

// The defaults describe a new event at Alpha's door 1 with reader "1", no card, no user and a
// whole payload, so a test sets only what it is about. Unit type 6 goes with doors and 3 with
// alarm inputs; status 2 marks an event that has ended.
struct EventSpec_t
{
    int iEventType = 0;
    int64_t iDevice = k_iAlpha;
    int iUnitType = 6;
    int iNo = 1;
    int iStatus = 0;
    QString strCard;
    QString strUserID;
    QString strReader = QStringLiteral("1");
    float fTemperature = 0.0f;
    int iUnit = 0;
    // Bytes of the raw payload to keep. A smaller value plays a device that sends less, and the
    // fields that no longer fit whole must come out empty.
    int iPayloadSize = Sim::SimAlarmEvents::k_iPayloadSize;
    int64_t nUtcTime = 1700000000;
};

// Builds the whole payload first and cuts it afterwards, so that a shortened event differs from a
// full one in nothing but its length.
AlarmEvent_t MakeEvent(const EventSpec_t& stuSpec)
{
    Sim::SimAccessEvent_t stuSim;
    stuSim.iEventType = stuSpec.iEventType;
    stuSim.iDeviceID = stuSpec.iDevice;
    stuSim.iUnitType = stuSpec.iUnitType;
    stuSim.iNo = stuSpec.iNo;
    stuSim.iStatus = stuSpec.iStatus;
    stuSim.strCardNo = stuSpec.strCard.toStdString();
    stuSim.strUserID = stuSpec.strUserID.toStdString();
    stuSim.strReaderID = stuSpec.strReader.toStdString();
    stuSim.fTemperature = stuSpec.fTemperature;
    stuSim.iTemperatureUnit = stuSpec.iUnit;
    stuSim.nUtcTime = stuSpec.nUtcTime;
    AlarmEvent_t stuEvent = Sim::SimAlarmEvents::MakeEvent(stuSim);
    // QByteArray::truncate does nothing when the size is not below the present one, so the default
    // leaves the payload whole.
    stuEvent.baRawData.truncate(stuSpec.iPayloadSize);
    return stuEvent;
}

// What the page sent, in the order it reached the GUI thread; written and read there only.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Uses the string form of connect, which matches signatures by their text and finds argument
    // types by name at run time. The connections are queued, so the slots run in the thread the
    // Recorder lives in, whichever thread the page emits from.
    explicit Recorder(ACSMainControl* pPage)
    {
        connect(pPage, SIGNAL(SignalLoadDoorEventInfo(EventListInfo_t&)), this,
                SLOT(OnLine(EventListInfo_t&)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalSetDoorStateResult(int, int64_t, bool, DoorType_e)), this,
                SLOT(OnState(int, int64_t, bool, DoorType_e)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalOpenStatusChanged(int64_t, bool)), this,
                SLOT(OnOpenStatus(int64_t, bool)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalLinkAlwaysOpenOrClose(int64_t, int, int)), this,
                SLOT(OnLink(int64_t, int, int)), Qt::QueuedConnection);
    }

    // Also sets the mark counter back to 0. Deliver compares that counter with the value it read
    // at its start, so Clear belongs before a Deliver and not inside its wait.
    void Clear()
    {
        vecLines.clear();
        listStates.clear();
        listOpen.clear();
        listLinks.clear();
        iMarks = 0;
    }

    // Copies of the lines, in order of arrival. Tests use both size() and front(), so they check
    // the size first: front() on an empty vector is undefined.
    QVector<EventListInfo_t> vecLines;
    QStringList listStates;
    QStringList listOpen;
    QStringList listLinks;
    // Number of Mark calls received since the last Clear; Deliver waits on it.
    int iMarks = 0;

public slots:
    // The parameter is a non-const reference because the text must equal the signal's. Qt strips
    // const references from a signature but keeps this one, so the queued argument is looked up
    // under the name "EventListInfo_t&". The reference points to Qt's own copy, which ends with
    // the call, hence the append by value.
    void OnLine(EventListInfo_t& stuLine) { vecLines.append(stuLine); }
    // Gives "device/door:state" and adds "!" when bScroll is false. An expected text such as
    // "1001/1:2" therefore also checks that the page asked for scrolling.
    void OnState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType)
    {
        listStates.append(QStringLiteral("%1/%2:%3%4")
                              .arg(iUniqueID)
                              .arg(iNo)
                              .arg(static_cast<int>(eType))
                              .arg(bScroll ? "" : "!"));
    }
    // Gives "channel:1" for open and "channel:0" for closed, for example "1001601:1".
    void OnOpenStatus(int64_t iChannelID, bool bOpen)
    {
        listOpen.append(QStringLiteral("%1:%2").arg(iChannelID).arg(bOpen ? 1 : 0));
    }
    // Gives "device/door:status", where the linkage tests expect status 1 for always open and 2
    // for always closed.
    void OnLink(int64_t iUniqueID, int iNo, int iStatus)
    {
        listLinks.append(QStringLiteral("%1/%2:%3").arg(iUniqueID).arg(iNo).arg(iStatus));
    }
    // Called by name through invokeMethod, so it has to stay a slot or become invokable.
    void Mark() { ++iMarks; }
};

// Fails the test on a queued argument Qt cannot copy.
QtMessageHandler g_previousHandler = nullptr;
// Atomic because Qt calls the message handler in whichever thread prints the message, and these
// tests emit from host threads.
std::atomic<int> g_iQueueWarnings{0};
// Only counts; the failure itself comes from the comparisons with 0 in queuedFromHostThread and
// cleanupTestCase. Messages are passed on to the previous handler, so the test log stays complete.
void QueueWarningHandler(QtMsgType eType, const QMessageLogContext& context, const QString& str)
{
    if (str.contains(QLatin1String("Cannot queue arguments")))
        ++g_iQueueWarnings;
    if (g_previousHandler)
        g_previousHandler(eType, context, str);
}

// Attached after the page, so the device manager's thread has handed a message to the page
// (and all it keeps) once the probe has it.
class MessageProbe : public KorvLogic::IKorvLogicObserver
{
public:
    // Runs in the thread that reports the message while Count is called from the test's thread, so
    // both take the mutex.
    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecSeen.push_back({stuMsg.iMsgType, stuMsg.iID});
        return 0;
    }
    // Feeds the same list, so Count finds a message whichever of the two calls brought it.
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override { return ProcessMessage(stuMsg); }
    // Counts instead of answering yes or no, because a change and its undoing are reported with
    // the same type and id. A caller compares the count before and after.
    int Count(int iMsgType, int64_t iID)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(
            std::count(m_vecSeen.begin(), m_vecSeen.end(), std::make_pair(iMsgType, iID)));
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, int64_t>> m_vecSeen;
};

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot named like another
// with "_data" at its end fills the table for it. The site, the page and the recorder last from
// initTestCase to cleanupTestCase, so a setting left changed by one test is seen by those after
// it.
class TestEventIntake : public QObject
{
    Q_OBJECT

private:
    struct Page_t
    {
        // Declared first and so destroyed last: the recorder goes before the site and its page.
        ConsoleFixture fixture{QByteArray(k_szSite)};
        // Comes from the fixture; Page_t does not delete it.
        ACSMainControl* pPage = nullptr;
        std::unique_ptr<Recorder> pRecorder;
        Page_t()
        {
            // The order matters: the page has to exist before it can be detached from the logic
            // manager and before the recorder can connect to its signals.
            pPage = fixture.BuildPage();
            // Door-state answers to the page's own queries would mix with the events' states.
            fixture.Site()->LogicManager()->DetachObserver(pPage);
            pRecorder = std::make_unique<Recorder>(pPage);
        }
        Sim::SimUserDataManager* Users() const { return fixture.Site()->UserDataManager(); }
    };

    // Sends the events from a host thread through the alarm-event manager and waits until all
    // that the page sent for them has arrived.
    static void Deliver(Recorder& recorder, const QVector<AlarmEvent_t>& vecEvents)
    {
        // Read before the thread starts, so that the wait is for one more mark than there was,
        // whatever earlier deliveries left.
        const int iMarks = recorder.iMarks;
        // The events are captured by value and the recorder by reference. The reference stays
        // valid because the thread is joined below, before this function returns.
        std::thread thread([&recorder, vecEvents] {
            for (const AlarmEvent_t& stuEvent : vecEvents)
                AlarmEventManager::Instance()->DispatchEvent(stuEvent);
            // Posted from the same thread, after the last dispatch. Qt delivers calls posted by
            // one thread to one receiver in their order, so once the mark arrives, everything
            // posted to the recorder during the dispatches has arrived too.
            QMetaObject::invokeMethod(&recorder, "Mark", Qt::QueuedConnection);
        });
        // The GUI thread is blocked here, so dispatching an event must not wait for it, or the
        // join would not end. The queued calls run afterwards, in the event loop that the next
        // line spins.
        thread.join();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.iMarks, iMarks + 1, 10000);
    }

    std::unique_ptr<Page_t> m_pPage;

private slots:
    void initTestCase()
    {
        // Installed before the page is built, so that warnings from its construction count as
        // well.
        g_previousHandler = qInstallMessageHandler(QueueWarningHandler);
        m_pPage = std::make_unique<Page_t>();
        // Blacklisted Bob, Dan's first card is a duress card.
        QVERIFY(m_pPage->Users()->SetPersonCardType(4, CARD_TYPE_BLACKLIST));
        // The duress mark belongs to the card, not to its holder: Dan's other card CALM0001 stays
        // an ordinary one, and intake has a row for each.
        QVERIFY(m_pPage->Users()->SetCardDuress(QStringLiteral("DURESS01"), true));
    }
    void cleanupTestCase()
    {
        // The page goes while the counting handler is still in place. The comparison stands last
        // because a failing QCOMPARE returns at once, and the old handler has to be back by then.
        m_pPage.reset();
        qInstallMessageHandler(g_previousHandler);
        QCOMPARE(g_iQueueWarnings.load(), 0);
    }
    // Runs before each test function and, for functions with a table, before each of its rows.
    void init()
    {
        m_pPage->pRecorder->Clear();
        // An empty list removes the door links that a row of linkage has set; the next call does
        // the same for the window layout of linkedFlag. Otherwise a later external alarm would
        // still move doors or set the linked flag.
        AlarmSchemeManager::Instance()->SetLinkChannels(ACS_EVENT_EXTERNAL_ALARM, {});
        AlarmSchemeManager::Instance()->SetLinkLayout(ACS_EVENT_EXTERNAL_ALARM, LinkLayout_t(),
                                                      false);
    }

    void intake_data();
    void intake();
    void personKeptByUserID();
    void remoteOpenAfterAllOpen();
    void deviceAndEventTimes();
    void linkage_data();
    void linkage();
    void linkedFlag();
    void direction_data();
    void direction();
    void directionRule_data();
    void directionRule();
    void temperatureText_data();
    void temperatureText();
    void payload_data();
    void payload();
    void sourceID_data();
    void sourceID();
    void parseInt64_data();
    void parseInt64();
    void queuedFromHostThread();
    void sourceNameAfterChange_data();
    void sourceNameAfterChange();
    void popupTakesOnlyRequests();
    void simPayloadLayout();
    void simStreamCoversEveryFamily();
    void simThreadDelivers();
};

// One row holds an event and everything the page must send for it. An empty expectation is checked
// too: a row with empty states fails when a tile state arrives.
void TestEventIntake::intake_data()
{
    QTest::addColumn<int>("iEventType");
    QTest::addColumn<qint64>("iDevice");
    QTest::addColumn<int>("iUnitType");
    QTest::addColumn<int>("iNo");
    QTest::addColumn<int>("iStatus");
    QTest::addColumn<bool>("bStopped");
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<QString>("strUserID");
    QTest::addColumn<int>("iPayloadSize");
    // Expected: tile states "device/door:state", open notices, then the line ("-": none).
    QTest::addColumn<QString>("strStates");
    QTest::addColumn<QString>("strOpen");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("iLevel");
    QTest::addColumn<QString>("strSource");
    QTest::addColumn<QString>("strCardNo");
    QTest::addColumn<bool>("bPersonEvent");

    const int iFull = Sim::SimAlarmEvents::k_iPayloadSize;
    const QString e;
    // Takes its arguments in the order of the columns above and streams them in that order. The
    // parameter types must be the column types exactly, since Qt Test checks them at run time;
    // that is why the device is a qint64.
    auto row = [&](const char* szName, int iCode, qint64 iDevice, int iUnit, int iNo, int iStatus,
                   bool bStopped, const QString& strCard, const QString& strUser, int iSize,
                   const QString& strStates, const QString& strOpen, const QString& strText,
                   int iLevel, const QString& strSource, const QString& strCardNo, bool bPerson) {
        QTest::newRow(szName) << iCode << iDevice << iUnit << iNo << iStatus << bStopped << strCard
                              << strUser << iSize << strStates << strOpen << strText << iLevel
                              << strSource << strCardNo << bPerson;
    };
    // Device type.
    row("video device", 104, 2001, 6, 1, 0, false, e, e, iFull, e, e, "-", 0, e, e, false);
    // 4242 is not in the site. Even with a card that N holds, no line is made, so the device is
    // judged before the person.
    row("unknown device", 108, 4242, 6, 1, 0, false, "CARD0001", e, iFull, e, e, "-", 0, e, e,
        false);
    // Door open and closed, monitored and stopped.
    row("open", 104, k_iAlpha, 6, 1, 0, false, e, e, iFull, "1001/1:2", "1001601:1", "Door Open", 2,
        "Alpha/Front", e, false);
    // Stopping the monitor changes only the tile state, here 1 instead of 2, and 5 instead of 4
    // for a closed door. The open notice and the line stay the same.
    row("open stopped", 104, k_iAlpha, 6, 1, 0, true, e, e, iFull, "1001/1:1", "1001601:1",
        "Door Open", 2, "Alpha/Front", e, false);
    // Door channels are numbered device times 1000 plus 600 plus the door number: device 1001 and
    // door 2 give 1001602.
    row("closed", 105, k_iAlpha, 6, 2, 0, false, e, e, iFull, "1001/2:4", "1001602:0", "Door Close",
        2, "Alpha/Back", e, false);
    row("closed stopped", 105, k_iAlpha, 6, 2, 0, true, e, e, iFull, "1001/2:5", "1001602:0",
        "Door Close", 2, "Alpha/Back", e, false);
    // Alpha has no door 9. The tile state still goes out with the number from the event, but
    // without a channel there is no open notice, and the source falls back to the device's name.
    row("open of an unknown door", 104, k_iAlpha, 6, 9, 0, false, e, e, iFull, "1001/9:2", e,
        "Door Open", 2, "Alpha", e, false);
    // Ended events: only chassis intrusion and cut line go on, back to closed, no line.
    row("ended open", 104, k_iAlpha, 6, 1, 2, false, e, e, iFull, e, e, "-", 0, e, e, false);
    row("ended card", 108, k_iAlpha, 6, 1, 2, false, "CARD0001", e, iFull, e, e, "-", 0, e, e,
        false);
    // Two states in this order for one event: first 13 as for the new alarm, then the closed
    // state. In the other order the tile would be left in alarm.
    row("ended cut line", 143, k_iAlpha, 3, 1, 2, false, e, e, iFull, "1001/1:13,1001/1:4", e, "-",
        0, e, e, false);
    row("ended cut line stopped", 143, k_iAlpha, 3, 1, 2, true, e, e, iFull, "1001/1:13,1001/1:5",
        e, "-", 0, e, e, false);
    row("ended chassis", 22, k_iAlpha, 6, 1, 2, false, e, e, iFull, "1001/1:13,1001/1:4", e, "-", 0,
        e, e, false);
    // New alarms.
    row("cut line", 143, k_iAlpha, 3, 1, 0, false, e, e, iFull, "1001/1:13", e, "Cut Line Alarm", 0,
        "Alpha/Input", e, false);
    // Alarm input 1 sends its state under number 1, in the same form as door 1; the unit type
    // shows only in the source name.
    row("external alarm", 2, k_iAlpha, 3, 1, 0, false, e, e, iFull, "1001/1:13", e,
        "External Alarm", 0, "Alpha/Input", e, false);
    row("chassis", 22, k_iAlpha, 6, 1, 0, false, e, e, iFull, "1001/1:13", e, "Chassis Intruded", 0,
        "Alpha/Front", e, false);
    row("door not closed", 101, k_iAlpha, 6, 1, 0, false, e, e, iFull, "1001/1:13", e,
        "Door Not Close", 0, "Alpha/Front", e, false);
    row("malicious card", 167, k_iAlpha, 6, 1, 0, false, "CARD0001", e, iFull, "1001/1:13", e,
        "Malicious opening card", 0, "Alpha/Front", e, false);
    // Codes without a text make no line.
    row("no text", 50, k_iAlpha, 6, 1, 0, false, e, e, iFull, e, e, "-", 0, e, e, false);
    row("no text 144", 144, k_iAlpha, 6, 1, 0, false, "CARD0001", e, iFull, e, e, "-", 0, e, e,
        false);
    // Persons: by card, by user ID, duress, blacklist, none.
    row("card known", 108, k_iAlpha, 6, 1, 0, false, "CARD0001", e, iFull, e, e,
        "N(7 Normal User) Card Open", 2, "Alpha/Front In", "CARD0001", true);
    // Front and Back differ in enterIsIn in the site's doorReaders, so the same card and reader
    // give "In" at door 1 and "Out" at door 2.
    row("card known, out door", 108, k_iAlpha, 6, 2, 0, false, "CARD0001", e, iFull, e, e,
        "N(7 Normal User) Card Open", 2, "Alpha/Back Out", "CARD0001", true);
    // This card number counts as no card: it appears neither in the text nor in the card column.
    // The line is still a person event, as that flag follows the event code and not whether a
    // person was found.
    row("card of eight zeros", 108, k_iAlpha, 6, 1, 0, false, "00000000", e, iFull, e, e,
        "Card Open", 2, "Alpha/Front", e, true);
    row("card too short", 108, k_iAlpha, 6, 1, 0, false, "AB12", e, iFull, e, e, "Card Open", 2,
        "Alpha/Front", e, true);
    // A well-formed number that nobody holds stands in the text in place of a person. The source
    // gets no direction, because that is added only with a known person.
    row("card unknown", 108, k_iAlpha, 6, 1, 0, false, "ABCD1234", e, iFull, e, e,
        "ABCD1234 Card Open", 2, "Alpha/Front", "ABCD1234", true);
    row("user id", 147, k_iAlpha, 6, 1, 0, false, e, "U1", iFull, e, e,
        "Una(U1 Normal User) Face Recognition Unlock", 2, "Alpha/Front In", e, true);
    // The event names only user "7". The card in the line is the one the site lists for N, whereas
    // Una in the row before has none and leaves the column empty.
    row("user id, card taken from the person", 150, k_iAlpha, 6, 1, 0, false, e, "7", iFull, e, e,
        "N(7 Normal User) UserID + Password to unlock", 2, "Alpha/Front In", "CARD0001", true);
    row("user id unknown", 147, k_iAlpha, 6, 1, 0, false, e, "X9", iFull, e, e,
        "Face Recognition Unlock", 2, "Alpha/Front", e, true);
    row("duress card", 108, k_iAlpha, 6, 1, 0, false, "DURESS01", e, iFull, e, e,
        "Dan(D1 Normal User(Intimidate Card) ) Card Open", 2, "Alpha/Front In", "DURESS01", true);
    row("same person, calm card", 108, k_iAlpha, 6, 1, 0, false, "CALM0001", e, iFull, e, e,
        "Dan(D1 Normal User) Card Open", 2, "Alpha/Front In", "CALM0001", true);
    // The level drops from the usual 2 of an opening to 0, the level of alarms, yet no state 13 is
    // sent for the tile.
    row("blacklist: level 0, no alarm tile", 108, k_iAlpha, 6, 1, 0, false, "BLACK001", e, iFull, e,
        e, "Bob(B1 Blacklist User) Card Open", 0, "Alpha/Front In", "BLACK001", true);
    row("no grant, nobody", 120, k_iAlpha, 6, 1, 0, false, e, e, iFull, e, e, "No Grant", 1,
        "Alpha/Front", e, true);
    // The code is changed to 120 in the line itself, which intake() checks. The text is that of
    // 120, but the source ends in a blank instead of a direction.
    row("122 reads as 120", 122, k_iAlpha, 6, 1, 0, false, "CARD0001", e, iFull, e, e,
        "N(7 Normal User) No Grant", 1, "Alpha/Front ", "CARD0001", true);
    // Card-only codes: no direction, so the source ends in a blank.
    row("repeat enter", 102, k_iAlpha, 6, 1, 0, false, "CARD0001", e, iFull, e, e,
        "N(7 Normal User) Repeat Enter", 1, "Alpha/Front ", "CARD0001", false);
    // The card is unknown here, so the source has no blank at its end; the blank goes with a
    // person who was found.
    row("duress code", 103, k_iAlpha, 6, 1, 0, false, "ABCD1234", e, iFull, "1001/1:13", e,
        "ABCD1234 Duress", 0, "Alpha/Front", "ABCD1234", false);
    row("remote open", 106, k_iAlpha, 6, 1, 0, false, e, e, iFull, e, e, "Remote Open", 2,
        "Alpha/Front", e, false);
    // Short and empty payloads give empty fields.
    row("payload without the card", 108, k_iAlpha, 6, 1, 0, false, "CARD0001", e, 0x3F, e, e,
        "Card Open", 2, "Alpha/Front", e, true);
    // The card field takes the 32 bytes from 0x20 to 0x3F. With 0x3F bytes its last one is missing
    // and the whole field is dropped, though "CARD0001" itself would fit; with 0x40 it is read.
    // The user ID lies behind the cut and plays no part.
    row("payload up to the card", 108, k_iAlpha, 6, 1, 0, false, "CARD0001", "U1", 0x40, e, e,
        "N(7 Normal User) Card Open", 2, "Alpha/Front In", "CARD0001", true);
    // The user ID fills 0xA0 to 0xBF, so 0xBF bytes are one too few and Una is not found.
    row("payload without the user id", 147, k_iAlpha, 6, 1, 0, false, e, "U1", 0xBF, e, e,
        "Face Recognition Unlock", 2, "Alpha/Front", e, true);
    // Code, device and door do not come from the payload, so the line and its source are still
    // made.
    row("empty payload", 108, k_iAlpha, 6, 1, 0, false, "CARD0001", e, 0, e, e, "Card Open", 2,
        "Alpha/Front", e, true);
}

// Runs one row: sets the monitor as the row wants it, sends the event, puts the monitor back and
// then compares.
void TestEventIntake::intake()
{
    QFETCH(int, iEventType);
    QFETCH(qint64, iDevice);
    QFETCH(int, iUnitType);
    QFETCH(int, iNo);
    QFETCH(int, iStatus);
    QFETCH(bool, bStopped);
    QFETCH(QString, strCard);
    QFETCH(QString, strUserID);
    QFETCH(int, iPayloadSize);
    QFETCH(QString, strStates);
    QFETCH(QString, strOpen);
    QFETCH(QString, strText);
    QFETCH(int, iLevel);
    QFETCH(QString, strSource);
    QFETCH(QString, strCardNo);
    QFETCH(bool, bPersonEvent);

    ACSMainControl* pPage = m_pPage->pPage;
    // The page offers a toggle, not a setter, so the present state is asked first. For devices not
    // on the site the rows expect "not stopped", which needs no toggle.
    if (bStopped != pPage->IsMonitorStopped(iDevice))
        pPage->ToggleRealTimeMonitor(iDevice);
    QCOMPARE(pPage->IsMonitorStopped(iDevice), bStopped);
    Recorder& recorder = *m_pPage->pRecorder;
    recorder.Clear();

    EventSpec_t stuSpec;
    stuSpec.iEventType = iEventType;
    stuSpec.iDevice = iDevice;
    stuSpec.iUnitType = iUnitType;
    stuSpec.iNo = iNo;
    stuSpec.iStatus = iStatus;
    stuSpec.strCard = strCard;
    stuSpec.strUserID = strUserID;
    stuSpec.iPayloadSize = iPayloadSize;
    Deliver(recorder, {MakeEvent(stuSpec)});
    // Done before the comparisons, because a failing one returns and would leave Alpha stopped for
    // the rows that follow.
    if (bStopped)
        pPage->ToggleRealTimeMonitor(iDevice);

    QCOMPARE(recorder.listStates.join(QLatin1Char(',')), strStates);
    QCOMPARE(recorder.listOpen.join(QLatin1Char(',')), strOpen);
    // Rows without a line end here; the columns after strText hold only placeholders for them.
    if (strText == QLatin1String("-")) {
        QCOMPARE(recorder.vecLines.size(), 0);
        return;
    }
    QCOMPARE(recorder.vecLines.size(), 1);
    const EventListInfo_t& stuLine = recorder.vecLines.front();
    QCOMPARE(stuLine.strDescription, strText);
    QCOMPARE(stuLine.iLevel, iLevel);
    QCOMPARE(stuLine.strDoorName, strSource);
    QCOMPARE(stuLine.strCardNo, strCardNo);
    QCOMPARE(stuLine.bPersonEvent, bPersonEvent);
    QCOMPARE(stuLine.iUniqueID, iDevice);
    QCOMPARE(stuLine.iNo, iNo);
    QCOMPARE(stuLine.iEventType, iEventType == 122 ? 120 : iEventType);
    // The line has to keep the source ID of the event unchanged, in the form device$unit
    // type$0$number, for example "1001$6$0$1".
    QCOMPARE(QString::fromStdString(stuLine.strSourceID),
             Sim::SimAlarmEvents::SourceID(iDevice, iUnitType, iNo));
    QCOMPARE(stuLine.iSeq, 0);
}

// A person known by user ID only, with a card nobody holds: the line carries the person, and
// the page's access record and its panel find the person again from the line.
void TestEventIntake::personKeptByUserID()
{
    Recorder& recorder = *m_pPage->pRecorder;
    ACSMainControl* pPage = m_pPage->pPage;
    Sim::SimACSLogicManager* pLogic = m_pPage->fixture.Site()->LogicManager();
    // Makes the page hand over the records it still holds from earlier tests, so that the next
    // call can drop them. Without this they would turn up in the second update below, and the
    // count of one would fail.
    pPage->OnUpdateACSDataDB();
    pLogic->ClearSavedRecords();
    QLabel* pIDText = m_pPage->fixture.Find<QLabel>("lblIDText");
    QLabel* pNameText = m_pPage->fixture.Find<QLabel>("lblNameText");
    QVERIFY(pIDText && pNameText);
    // Emptied so that the wait below cannot be met by a "U1" shown for an earlier event.
    pIDText->clear();
    EventSpec_t stuSpec;
    stuSpec.iEventType = ACS_EVENT_CARD_OPEN;
    // No person in the site holds this card, so the search by card fails and only the user ID can
    // lead to Una.
    stuSpec.strCard = QStringLiteral("ZZZZ9999");
    stuSpec.strUserID = QStringLiteral("U1");
    Deliver(recorder, {MakeEvent(stuSpec)});
    // The panel may be filled later than the line arrives, so this waits; the other labels are
    // compared only once the ID is there.
    QTRY_COMPARE(pIDText->text(), QStringLiteral("U1"));
    QCOMPARE(pNameText->text(), QStringLiteral("Una"));
    QCOMPARE(m_pPage->fixture.Find<QLabel>("lblTelText")->text(), QStringLiteral("ZZZZ9999"));
    // Pushes the new record to the logic manager, where SavedRecords can read it.
    pPage->OnUpdateACSDataDB();
    const std::vector<AcsEventDbRecord_t> vecSaved = pLogic->SavedRecords();
    QCOMPARE(vecSaved.size(), size_t(1));
    QCOMPARE(vecSaved.front().strPersonID, std::string("U1"));
    QCOMPARE(vecSaved.front().strPersonName, std::string("Una"));
    QCOMPARE(vecSaved.front().strCardNo, std::string("ZZZZ9999"));
    QCOMPARE(recorder.vecLines.size(), 1);
    // A copy, as the recorder is cleared further down.
    const EventListInfo_t stuLine = recorder.vecLines.front();
    QCOMPARE(stuLine.strDescription, QStringLiteral("Una(U1 Normal User) Card Open"));
    QCOMPARE(stuLine.strCardNo, QStringLiteral("ZZZZ9999"));
    QCOMPARE(stuLine.nPersonCode, k_nUna);
    _PERSON stuPerson;
    // The card in the line would not find anybody, so the person has to come from what else the
    // line carries, such as the person code checked above.
    QVERIFY(AcsEventPayload::PersonOfLine(m_pPage->Users(), stuLine, stuPerson));
    QCOMPARE(stuPerson.strPersonID, QStringLiteral("U1"));
    const AcsEventDbRecord_t stuRecord = EventRecords::AccessRecordFromLine(stuLine, &stuPerson);
    QCOMPARE(stuRecord.strPersonID, std::string("U1"));
    QCOMPARE(stuRecord.strPersonName, std::string("Una"));

    // A person found by card carries its code too.
    recorder.Clear();
    stuSpec.strCard = QStringLiteral("CARD0001");
    // Without the user ID the person can be found by the card alone.
    stuSpec.strUserID.clear();
    Deliver(recorder, {MakeEvent(stuSpec)});
    QCOMPARE(recorder.vecLines.size(), 1);
    QCOMPARE(recorder.vecLines.front().nPersonCode, 1u);
}

// A device's remote open after an "All Open" of a group names the group as its source.
void TestEventIntake::remoteOpenAfterAllOpen()
{
    ACSMainControl* pPage = m_pPage->pPage;
    // The menu node's name is what the page takes as the group's name when the command is given.
    pPage->SetMenuNodeName(QStringLiteral("Lobby"));
    pPage->OpenDoorsOfDevices({k_iAlpha});
    // The command was given for the device, and the page must have noted it for door 2 as well.
    // The event below uses that door.
    QCOMPARE(pPage->OpenCommandKindOf(k_iAlpha, 2), static_cast<int>(DOOR_COMMAND_ALL));
    Recorder& recorder = *m_pPage->pRecorder;
    EventSpec_t stuSpec;
    stuSpec.iEventType = ACS_EVENT_REMOTE_OPEN;
    stuSpec.iNo = 2;
    Deliver(recorder, {MakeEvent(stuSpec)});
    QCOMPARE(recorder.vecLines.size(), 1);
    QCOMPARE(recorder.vecLines.front().strDescription, QStringLiteral("Manage Open All Doors"));
    // Without the preceding command the line would read "Remote Open" from "Alpha/Back"; both text
    // and source change. The name is cleared afterwards because the page is shared.
    QCOMPARE(recorder.vecLines.front().strDoorName, QStringLiteral("Lobby"));
    pPage->SetMenuNodeName(QString());
}

void TestEventIntake::deviceAndEventTimes()
{
    Recorder& recorder = *m_pPage->pRecorder;
    // Gives Alpha an offset of one hour for its device time. The card-type line must include it
    // and the alarm line must not.
    QCommon::SetDeviceUTCTime(k_iAlpha, 3600);
    EventSpec_t stuCard;
    stuCard.iEventType = ACS_EVENT_DOOR_OPEN;
    // Only the low 32 bits count.
    stuCard.nUtcTime = (int64_t(1) << 32) + 1700000000;
    EventSpec_t stuAlarm = stuCard;
    stuAlarm.iEventType = ACS_EVENT_EXTERNAL_ALARM;
    stuAlarm.iUnitType = 3;
    AlarmEvent_t stuEvent = MakeEvent(stuCard);
    // The event time comes from the event and not from the payload. It is given in UTC and shown
    // in local time, and the 999 milliseconds are dropped, not rounded up to the next second.
    stuEvent.dtEventTime = QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8, 999), Qt::UTC);
    Deliver(recorder, {stuEvent, MakeEvent(stuAlarm)});
    // Set back before the comparisons, so that a failure does not carry the offset into later
    // tests.
    QCommon::SetDeviceUTCTime(k_iAlpha, 0);
    QCOMPARE(recorder.vecLines.size(), 2);
    const QString strFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    QCOMPARE(recorder.vecLines[0].strDeviceTime,
             QDateTime::fromSecsSinceEpoch(1700003600).toString(strFormat));
    QCOMPARE(
        recorder.vecLines[0].strEventTime,
        QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8), Qt::UTC).toLocalTime().toString(strFormat));
    QCOMPARE(recorder.vecLines[1].strDeviceTime,
             QDateTime::fromSecsSinceEpoch(1700000000).toString(strFormat));
}

// Channel IDs here are device times 1000 plus a base plus the number: 600 for doors, 300 for alarm
// inputs and 100 for cameras. So 1002603 is door 3 of device 1002, and 1001301, 1001101 and
// 1001601 all end in number 1.
void TestEventIntake::linkage_data()
{
    QTest::addColumn<QStringList>("listChannels");
    QTest::addColumn<QString>("strLinks");
    QTest::newRow("door, always open") << QStringList{"1001601"} << "1001/1:1";
    QTest::newRow("two doors, in list order")
        << QStringList{"1002603", "1001602"} << "1002/3:1,1001/2:1";
    // Door channels only: an alarm input or a camera numbered 1 must not move door 1.
    QTest::newRow("alarm input") << QStringList{"1001301"} << "";
    QTest::newRow("video channel") << QStringList{"1001101"} << "";
    QTest::newRow("unknown channel") << QStringList{"999"} << "";
    QTest::newRow("not a number") << QStringList{"1001601x"} << "";
    // Above the largest 64-bit value, so it must be refused and not wrap round to some other
    // channel.
    QTest::newRow("out of range") << QStringList{"99999999999999999999"} << "";
    QTest::newRow("sub-controller door") << QStringList{"1005601"} << "1005/1:1";
    // Sub has sub-controllers, and door 3 belongs to none of them, so no link is sent although the
    // channel exists.
    QTest::newRow("door on no sub-controller") << QStringList{"1005603"} << "";
}

void TestEventIntake::linkage()
{
    QFETCH(QStringList, listChannels);
    QFETCH(QString, strLinks);
    // Each row runs with both actions, since the expected text in the table is written for opening
    // only.
    for (const bool bOpen : {true, false}) {
        QList<LinkDoorAction_t> listActions;
        for (const QString& strChannel : listChannels)
            listActions.append({strChannel, bOpen});
        AlarmSchemeManager::Instance()->SetLinkChannels(ACS_EVENT_EXTERNAL_ALARM, listActions);
        Recorder& recorder = *m_pPage->pRecorder;
        recorder.Clear();
        EventSpec_t stuSpec;
        stuSpec.iEventType = ACS_EVENT_EXTERNAL_ALARM;
        stuSpec.iUnitType = 3;
        Deliver(recorder, {MakeEvent(stuSpec)});
        // For closing, ":1" becomes ":2", so "1001/1:1" turns into "1001/1:2". Only the status
        // follows a colon; the door number follows a slash and is left alone.
        QString strExpected = strLinks;
        if (!bOpen)
            strExpected.replace(QLatin1String(":1"), QLatin1String(":2"));
        QCOMPARE(recorder.listLinks.join(QLatin1Char(',')), strExpected);
        // The alarm itself gets its line whether or not a door was moved.
        QCOMPARE(recorder.vecLines.size(), 1);
    }
}

// The flag needs both an enabled layout and a linked window in it; the three cases leave out
// neither, one and the other.
void TestEventIntake::linkedFlag()
{
    Recorder& recorder = *m_pPage->pRecorder;
    EventSpec_t stuSpec;
    stuSpec.iEventType = ACS_EVENT_EXTERNAL_ALARM;
    stuSpec.iUnitType = 3;
    LinkLayout_t stuLayout;
    // One window under key 0 is enough; the loop changes its bLinked in place.
    stuLayout.mapChannel.insert(0, LinkChannel_t());
    struct Case_t
    {
        bool bLinkedWindow;
        bool bEnabled;
        bool bExpected;
    };
    for (const Case_t& c :
         {Case_t{true, true, true}, Case_t{true, false, false}, Case_t{false, true, false}}) {
        stuLayout.mapChannel[0].bLinked = c.bLinkedWindow;
        AlarmSchemeManager::Instance()->SetLinkLayout(ACS_EVENT_EXTERNAL_ALARM, stuLayout,
                                                      c.bEnabled);
        recorder.Clear();
        Deliver(recorder, {MakeEvent(stuSpec)});
        QCOMPARE(recorder.vecLines.size(), 1);
        QCOMPARE(recorder.vecLines.front().bLinked, c.bExpected);
    }
}

// Direction 1 is in and 2 is out. These rows go the whole way through the page, so door, alarm
// input and sub-controller data are those of k_szSite.
void TestEventIntake::direction_data()
{
    QTest::addColumn<qint64>("iDevice");
    QTest::addColumn<int>("iNo");
    QTest::addColumn<QString>("strReader");
    QTest::addColumn<int>("iDirection");
    // Four doors, no alarm inputs: rule A whatever the reader.
    QTest::newRow("quad reader 2") << qint64(1002) << 1 << "2" << 1;
    // Four doors, eight alarm inputs: odd readers in, even out, others out.
    QTest::newRow("octo reader 1") << qint64(1003) << 1 << "1" << 1;
    QTest::newRow("octo reader 8") << qint64(1003) << 1 << "8" << 2;
    // Octo's readers end at 8. Reader 9 is odd but outside that range, so it gives out, as a
    // missing reader does.
    QTest::newRow("octo reader 9") << qint64(1003) << 1 << "9" << 2;
    QTest::newRow("octo no reader") << qint64(1003) << 1 << "" << 2;
    // Two-way doors: odd in, even (0 too) out.
    QTest::newRow("two-way reader 1") << qint64(1004) << 1 << "1" << 1;
    QTest::newRow("two-way reader 2") << qint64(1004) << 1 << "2" << 2;
    QTest::newRow("two-way no reader") << qint64(1004) << 1 << "" << 2;
    // A reader text that is not a number counts as 0, which is even.
    QTest::newRow("two-way bad reader") << qint64(1004) << 1 << "x1" << 2;
    // Sub-controllers decide for their doors.
    QTest::newRow("two-way sub-controller") << qint64(1005) << 1 << "2" << 2;
    // Reader 2 means out at door 1 and in at door 2: the sub-controller that owns the door decides
    // whether the reader number matters at all.
    QTest::newRow("one-way sub-controller") << qint64(1005) << 2 << "2" << 1;
    // One-way doors follow the binding.
    QTest::newRow("one-way, enter is in") << qint64(k_iAlpha) << 1 << "2" << 1;
    // Reader 1 would mean in at a two-way door. Here the number is ignored and the binding of
    // Back, enterIsIn false, decides.
    QTest::newRow("one-way, enter is out") << qint64(k_iAlpha) << 2 << "1" << 2;
}

void TestEventIntake::direction()
{
    QFETCH(qint64, iDevice);
    QFETCH(int, iNo);
    QFETCH(QString, strReader);
    QFETCH(int, iDirection);
    Recorder& recorder = *m_pPage->pRecorder;
    EventSpec_t stuSpec;
    stuSpec.iEventType = ACS_EVENT_CARD_OPEN;
    stuSpec.iDevice = iDevice;
    stuSpec.iNo = iNo;
    stuSpec.strReader = strReader;
    // A known card is needed, as the source name gets " In" or " Out" only together with a person.
    stuSpec.strCard = QStringLiteral("CARD0001");
    Deliver(recorder, {MakeEvent(stuSpec)});
    QCOMPARE(recorder.vecLines.size(), 1);
    QCOMPARE(recorder.vecLines.front().iDirection, iDirection);
    QVERIFY(recorder.vecLines.front().strDoorName.endsWith(iDirection == 1 ? " In" : " Out"));
}

// Calls the rule without a page, which allows mixes of values that the site does not offer. The
// columns are the fields of DirectionInput_t followed by the expected direction.
void TestEventIntake::directionRule_data()
{
    QTest::addColumn<bool>("bKnown");
    QTest::addColumn<bool>("bEnterIsIn");
    QTest::addColumn<bool>("bObject");
    QTest::addColumn<int>("iDoors");
    QTest::addColumn<int>("iInputs");
    QTest::addColumn<bool>("bTwoWay");
    QTest::addColumn<int>("iReader");
    QTest::addColumn<int>("iDirection");
    // An unknown device gives out, even with four doors, reader 1 and enterIsIn true.
    QTest::newRow("device unknown") << false << true << true << 4 << 0 << false << 1 << 2;
    QTest::newRow("4 doors 0 inputs, enter out")
        << true << false << true << 4 << 0 << true << 1 << 2;
    QTest::newRow("4 doors 8 inputs, reader 3")
        << true << true << true << 4 << 8 << false << 3 << 1;
    // The binding turns the odd and even rule round: with enterIsIn false, odd readers mean out
    // and even ones in, so reader 6 gives 1.
    QTest::newRow("4 doors 8 inputs, reader 6, enter out")
        << true << false << true << 4 << 8 << false << 6 << 1;
    // Four doors with an input count that is neither 0 nor 8 give out, although reader 1 and
    // enterIsIn true would otherwise suggest in.
    QTest::newRow("4 doors 2 inputs") << true << true << true << 4 << 2 << false << 1 << 2;
    QTest::newRow("no object, two-way, reader 3, enter out")
        << true << false << false << 4 << 8 << true << 3 << 2;
    QTest::newRow("2 doors, one-way, enter out")
        << true << false << true << 2 << 0 << false << 2 << 2;
    // -1 has to count as odd. In C++ -1 % 2 is -1, so a test for a remainder equal to 1 would miss
    // it, while one for unequal to 0 holds.
    QTest::newRow("two-way, reader -1") << true << true << true << 2 << 0 << true << -1 << 1;
}

void TestEventIntake::directionRule()
{
    AcsEventPayload::DirectionInput_t stuIn;
    QFETCH(bool, bKnown);
    QFETCH(bool, bEnterIsIn);
    QFETCH(bool, bObject);
    QFETCH(int, iDoors);
    QFETCH(int, iInputs);
    QFETCH(bool, bTwoWay);
    QFETCH(int, iReader);
    QFETCH(int, iDirection);
    stuIn.bDeviceKnown = bKnown;
    stuIn.bEnterIsIn = bEnterIsIn;
    stuIn.bDeviceObject = bObject;
    stuIn.iDoorUnits = iDoors;
    stuIn.iAlarmInputs = iInputs;
    stuIn.bTwoWay = bTwoWay;
    stuIn.iReaderNo = iReader;
    QCOMPARE(AcsEventPayload::DirectionOf(stuIn), iDirection);
}

// Units 0, 1 and 2 select the sign after the number. With another unit the number is left out as
// well, so that no value appears without its unit.
void TestEventIntake::temperatureText_data()
{
    QTest::addColumn<int>("iUnit");
    QTest::addColumn<int>("iPayloadSize");
    QTest::addColumn<QString>("strText");
    QTest::newRow("celsius") << 0 << 0xF0 << QStringLiteral("Temperature High Alarm37.5\u00B0C");
    QTest::newRow("fahrenheit") << 1 << 0xF0 << QStringLiteral("Temperature High Alarm37.5\u00B0F");
    QTest::newRow("kelvin") << 2 << 0xF0 << QStringLiteral("Temperature High Alarm37.5K");
    QTest::newRow("unit 5") << 5 << 0xF0 << QStringLiteral("Temperature High Alarm");
    QTest::newRow("unit -1") << -1 << 0xF0 << QStringLiteral("Temperature High Alarm");
    // The unit takes the four bytes from 0xEC to 0xEF. With 0xEF bytes it is incomplete and reads
    // as -1, which leaves the text bare although the temperature itself is whole.
    QTest::newRow("payload without the unit")
        << 0 << 0xEF << QStringLiteral("Temperature High Alarm");
}

void TestEventIntake::temperatureText()
{
    QFETCH(int, iUnit);
    QFETCH(int, iPayloadSize);
    QFETCH(QString, strText);
    Recorder& recorder = *m_pPage->pRecorder;
    EventSpec_t stuSpec;
    stuSpec.iEventType = ACS_EVENT_TEMPERATURE_HIGH_ALARM;
    // 37.5 is exact in a float, so the text cannot vary by rounding.
    stuSpec.fTemperature = 37.5f;
    stuSpec.iUnit = iUnit;
    stuSpec.iPayloadSize = iPayloadSize;
    Deliver(recorder, {MakeEvent(stuSpec)});
    QCOMPARE(recorder.vecLines.size(), 1);
    QCOMPARE(recorder.vecLines.front().strDescription, strText);
    QCOMPARE(recorder.vecLines.front().iLevel, 0);
    QCOMPARE(recorder.listStates, QStringList{"1001/1:13"});
}

// Offsets used below: card type at 0x1C (4 bytes), card at 0x20, reader at 0x80 and user at 0xA0
// (32 bytes each), temperature at 0xE8 and unit at 0xEC (4 bytes each), 0xF0 bytes in all.
// strFields lists them in that order, joined by "|".
void TestEventIntake::payload_data()
{
    QTest::addColumn<QByteArray>("baPayload");
    QTest::addColumn<bool>("bComplete");
    QTest::addColumn<QString>("strFields");

    QByteArray baFull(0xF0, '\0');
    // Sets the lowest byte of a little-endian number; the other three stay 0, so the card type
    // reads as 5. The unit below is set in the same way.
    baFull[0x1C] = 5;
    baFull.replace(0x20, 8, "CARD0001");
    baFull.replace(0x80, 2, "12");
    baFull.replace(0xA0, 2, "U1");
    const float fTemp = 36.6f;
    baFull.replace(0xE8, 4, QByteArray(reinterpret_cast<const char*>(&fTemp), 4));
    baFull[0xEC] = 1;
    QTest::newRow("whole") << baFull << true << "5|CARD0001|12|U1|36.6|1";
    // Bytes behind the known layout are ignored, and the payload still counts as complete.
    QTest::newRow("longer") << baFull + QByteArray(100, 'x') << true << "5|CARD0001|12|U1|36.6|1";
    // "-" stands for a card type or temperature that was not there, which differs from a real 0; a
    // missing unit is -1.
    QTest::newRow("empty") << QByteArray() << false << "-||||-|-1";
    // 0x20 bytes hold the card type to its last byte at 0x1F and nothing of the card.
    QTest::newRow("up to the card type") << baFull.left(0x20) << false << "5||||-|-1";
    QTest::newRow("one byte short of the card") << baFull.left(0x3F) << false << "5||||-|-1";
    QTest::newRow("one byte short of the unit")
        << baFull.left(0xEF) << false << "5|CARD0001|12|U1|36.6|-1";
    // A field that fills all 32 bytes keeps 31 of them and stays inside its field.
    QByteArray baUnterminated = baFull;
    baUnterminated.replace(0x20, 32, QByteArray(32, 'A'));
    QTest::newRow("unterminated card")
        << baUnterminated << true << "5|" + QString(31, 'A') + "|12|U1|36.6|1";
    // 0xC0 bytes end exactly with the user ID. The card type is present and 0, hence "0" and not
    // "-".
    QByteArray baLastField(0xC0, '\0');
    // No terminator follows before the end of the payload, so a read that searches for one would
    // leave the buffer.
    baLastField.replace(0xA0, 32, QByteArray(32, 'B'));
    QTest::newRow("unterminated user at the end")
        << baLastField << false << "0|||" + QString(31, 'B') + "|-|-1";
}

void TestEventIntake::payload()
{
    QFETCH(QByteArray, baPayload);
    QFETCH(bool, bComplete);
    QFETCH(QString, strFields);
    // A copy without spare bytes behind it, so that a read past the end is caught.
    std::unique_ptr<char[]> pExact(new char[static_cast<size_t>(baPayload.size()) + 1]);
    std::memcpy(pExact.get(), baPayload.constData(), static_cast<size_t>(baPayload.size()));
    AcsRawEventData_t stuRaw;
    // The result only says whether the payload was complete. The fields that were there are filled
    // in either case, so they are compared after a false too.
    QCOMPARE(AcsEventPayload::Decode(pExact.get(), static_cast<size_t>(baPayload.size()), stuRaw),
             bComplete);
    const QString strGot =
        QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(stuRaw.bHasCardType ? QString::number(stuRaw.nCardType) : QStringLiteral("-"))
            .arg(QString::fromLatin1(stuRaw.szCardNo))
            .arg(QString::fromLatin1(stuRaw.szReaderID))
            .arg(QString::fromLatin1(stuRaw.szUserID))
            .arg(stuRaw.bHasTemperature
                     ? QString::number(static_cast<double>(stuRaw.fTemperature), 'f', 1)
                     : QStringLiteral("-"))
            .arg(stuRaw.iTemperatureUnit);
    QCOMPARE(strGot, strFields);
}

// The form is device$unit type$0$door. Reading goes from left to right and stops at the first part
// that does not fit: what was read before counts, and the door is 0 unless everything up to it was
// good.
void TestEventIntake::sourceID_data()
{
    QTest::addColumn<QByteArray>("baSource");
    QTest::addColumn<qint64>("iDevice");
    QTest::addColumn<int>("iDoor");
    QTest::newRow("door") << QByteArray("1001$6$0$2") << qint64(1001) << 2;
    // Blanks and a sign are accepted before each number.
    QTest::newRow("signed and blanks") << QByteArray(" -5$ +6$0$ -3") << qint64(-5) << -3;
    QTest::newRow("big device") << QByteArray("9223372036854775807$6$0$1")
                                << qint64(9223372036854775807LL) << 1;
    QTest::newRow("device only") << QByteArray("1001") << qint64(1001) << 0;
    QTest::newRow("door missing") << QByteArray("1001$6$0$") << qint64(1001) << 0;
    QTest::newRow("wrong separator") << QByteArray("1001#6#0#2") << qint64(1001) << 0;
    QTest::newRow("no device") << QByteArray("x$6$0$2") << qint64(0) << 0;
    QTest::newRow("empty") << QByteArray() << qint64(0) << 0;
    // One more than the largest 64-bit value. The device becomes 0, and the door stays 0 even
    // though a valid 1 follows.
    QTest::newRow("device out of range")
        << QByteArray("9223372036854775808$6$0$1") << qint64(0) << 0;
    QTest::newRow("door out of range") << QByteArray("1001$6$0$2147483648") << qint64(1001) << 0;
    // The unit type is not returned, yet it must fit its type: otherwise reading stops there and
    // the door is not reached.
    QTest::newRow("unit type out of range")
        << QByteArray("1001$99999999999$0$2") << qint64(1001) << 0;
    // The length is given because the constructor would otherwise end at the zero byte. The 11
    // bytes include "$0$2" behind it, which must not be read, so the door is 0.
    QTest::newRow("stops at a terminator") << QByteArray("1001$6\0$0$2", 11) << qint64(1001) << 0;
    QTest::newRow("text after the door") << QByteArray("1001$6$0$2$x") << qint64(1001) << 2;
    QTest::newRow("only a sign") << QByteArray("-") << qint64(0) << 0;
}

void TestEventIntake::sourceID()
{
    QFETCH(QByteArray, baSource);
    QFETCH(qint64, iDevice);
    QFETCH(int, iDoor);
    std::unique_ptr<char[]> pExact(new char[static_cast<size_t>(baSource.size()) + 1]);
    std::memcpy(pExact.get(), baSource.constData(), static_cast<size_t>(baSource.size()));
    // -7 is expected by no row, so an output that the parser leaves untouched shows up, also where
    // it finds nothing.
    int64_t iGotDevice = -7;
    int iGotDoor = -7;
    AcsEventPayload::ParseSourceID(pExact.get(), static_cast<size_t>(baSource.size()), iGotDevice,
                                   iGotDoor);
    QCOMPARE(static_cast<qint64>(iGotDevice), iDevice);
    QCOMPARE(iGotDoor, iDoor);
}

// Unlike a source ID, the whole text has to be one decimal number. Blanks around it are allowed,
// but trailing text, a hex prefix or a value outside 64 bits makes it fail.
void TestEventIntake::parseInt64_data()
{
    QTest::addColumn<QByteArray>("baText");
    QTest::addColumn<bool>("bOk");
    QTest::addColumn<qint64>("iValue");
    QTest::newRow("plain") << QByteArray("1001601") << true << qint64(1001601);
    QTest::newRow("blanks") << QByteArray(" 12 ") << true << qint64(12);
    // The smallest value has no positive counterpart in 64 bits, so a parser that reads the digits
    // first and negates afterwards would overflow here.
    QTest::newRow("smallest") << QByteArray("-9223372036854775808") << true
                              << qint64(std::numeric_limits<qint64>::min());
    QTest::newRow("too big") << QByteArray("9223372036854775808") << false << qint64(0);
    QTest::newRow("trailing text") << QByteArray("12x") << false << qint64(0);
    QTest::newRow("empty") << QByteArray() << false << qint64(0);
    QTest::newRow("hex") << QByteArray("0x10") << false << qint64(0);
}

void TestEventIntake::parseInt64()
{
    QFETCH(QByteArray, baText);
    QFETCH(bool, bOk);
    QFETCH(qint64, iValue);
    int64_t iGot = 0;
    QCOMPARE(AcsEventPayload::ParseInt64(baText, iGot), bOk);
    QCOMPARE(static_cast<qint64>(iGot), iValue);
}

// Lines from a host thread reach a slot connected queued by the signature's name; any "Cannot
// queue arguments" warning fails the test case (checked at its end).
void TestEventIntake::queuedFromHostThread()
{
    Recorder& recorder = *m_pPage->pRecorder;
    QVector<AlarmEvent_t> vecEvents;
    // One second apart, so the last event can be told from the others: 1700000000 + 49 is the time
    // expected below.
    for (int i = 0; i < 50; ++i) {
        EventSpec_t stuSpec;
        stuSpec.iEventType = ACS_EVENT_CARD_OPEN;
        stuSpec.strCard = QStringLiteral("CARD0001");
        stuSpec.nUtcTime = 1700000000 + i;
        vecEvents.append(MakeEvent(stuSpec));
    }
    Deliver(recorder, vecEvents);
    // All fifty must arrive one by one, without any being merged or lost.
    QCOMPARE(recorder.vecLines.size(), 50);
    QCOMPARE(recorder.vecLines.back().strDescription, QStringLiteral("N(7 Normal User) Card Open"));
    QCOMPARE(recorder.vecLines.back().strDeviceTime,
             QDateTime::fromSecsSinceEpoch(1700000049).toString("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(g_iQueueWarnings.load(), 0);
}

// strChange is the key into the table of changes in the test function. iChannelAfter is the
// channel the line must name after the change, 0 when none has that number any more.
void TestEventIntake::sourceNameAfterChange_data()
{
    QTest::addColumn<int>("iEventType");
    QTest::addColumn<int>("iUnitType");
    QTest::addColumn<int>("iNo");
    QTest::addColumn<QString>("strChange");
    QTest::addColumn<QString>("strBefore");
    QTest::addColumn<QString>("strAfter");
    QTest::addColumn<qint64>("iChannelAfter");

    const qint64 iFront = Sim::DefaultChannelID(k_iAlpha, UNIT_TYPE_DOOR, 1);
    const qint64 iInput = Sim::DefaultChannelID(k_iAlpha, UNIT_TYPE_ALARM_IN, 1);
    QTest::newRow("door renamed") << 104 << 6 << 1 << "door name"
                                  << "Alpha/Front"
                                  << "Alpha/Front Hall" << iFront;
    QTest::newRow("device renamed") << 105 << 6 << 1 << "device name"
                                    << "Alpha/Front"
                                    << "Alpha Two/Front" << iFront;
    // Before the change there is no door 3, so the source is "Alpha" alone. Afterwards number 3
    // leads to Front, whose channel ID stays 1001601 although it was made from number 1.
    QTest::newRow("door renumbered: its new number finds it") << 104 << 6 << 3 << "door number"
                                                              << "Alpha"
                                                              << "Alpha/Front" << iFront;
    QTest::newRow("door renumbered: its old number finds none") << 104 << 6 << 1 << "door number"
                                                                << "Alpha/Front"
                                                                << "Alpha" << qint64(0);
    QTest::newRow("alarm input renamed") << 2 << 3 << 1 << "input name"
                                         << "Alpha/Input"
                                         << "Alpha/Input B" << iInput;
    QTest::newRow("device updated, nothing changed")
        << 104 << 6 << 2 << "update"
        << "Alpha/Back"
        << "Alpha/Back" << qint64(Sim::DefaultChannelID(k_iAlpha, UNIT_TYPE_DOOR, 2));
}

// The page keeps the source names it read; an event right after the device manager reported a
// change shows the new name.
void TestEventIntake::sourceNameAfterChange()
{
    QFETCH(int, iEventType);
    QFETCH(int, iUnitType);
    QFETCH(int, iNo);
    QFETCH(QString, strChange);
    QFETCH(QString, strBefore);
    QFETCH(QString, strAfter);
    QFETCH(qint64, iChannelAfter);

    Sim::SimDeviceManager* pDevices = m_pPage->fixture.Site()->DeviceManager();
    Recorder& recorder = *m_pPage->pRecorder;
    MessageProbe probe;
    QCOMPARE(pDevices->AttachObserver(&probe), 0);
    // Detaches the probe on each way out, including the early return of a failing check. It is
    // declared after the probe and so is destroyed first, while the probe still exists.
    const std::unique_ptr<MessageProbe, std::function<void(MessageProbe*)>> pDetach(
        &probe, [pDevices](MessageProbe* p) { pDevices->DetachObserver(p); });
    const int64_t iFront = Sim::DefaultChannelID(k_iAlpha, UNIT_TYPE_DOOR, 1);
    const int64_t iInput = Sim::DefaultChannelID(k_iAlpha, UNIT_TYPE_ALARM_IN, 1);
    // Each change with its undoing, the message it is reported by and the id that message names.
    struct Change_t
    {
        // Both report success as true. SetDeviceName returns 0 for success, which is why its
        // lambdas compare with 0.
        std::function<bool()> fnDo;
        std::function<bool()> fnUndo;
        int iMsgType;
        int64_t iID;
    };
    const QMap<QString, Change_t> mapChanges = {
        {"door name",
         {[&] { return pDevices->RenameChannel(iFront, "Front Hall"); },
          [&] { return pDevices->RenameChannel(iFront, "Front"); }, LOGIC_MSG_CHANNEL_MODIFIED,
          iFront}},
        {"device name",
         {[&] { return pDevices->SetDeviceName(k_iAlpha, "Alpha Two") == 0; },
          [&] { return pDevices->SetDeviceName(k_iAlpha, "Alpha") == 0; }, LOGIC_MSG_DEVICE_UPDATED,
          k_iAlpha}},
        {"door number",
         {[&] { return pDevices->RenumberChannel(iFront, 3); },
          [&] { return pDevices->RenumberChannel(iFront, 1); }, LOGIC_MSG_CHANNEL_MODIFIED,
          iFront}},
        {"input name",
         {[&] { return pDevices->RenameChannel(iInput, "Input B"); },
          [&] { return pDevices->RenameChannel(iInput, "Input"); }, LOGIC_MSG_CHANNEL_MODIFIED,
          iInput}},
        {"update",
         {[&] { return pDevices->UpdateDevice(k_iAlpha); },
          [&] { return pDevices->UpdateDevice(k_iAlpha); }, LOGIC_MSG_DEVICE_UPDATED, k_iAlpha}},
    };
    // A key that is missing would give an empty entry, whose std::function throws when it is
    // called.
    QVERIFY(mapChanges.contains(strChange));
    const Change_t& stuChange = mapChanges[strChange];
    // Makes a change and waits until its message has come. Its checks return only from this
    // lambda, so the test goes on after a failure unless it asks.
    auto apply = [&](const std::function<bool()>& fn) {
        // Counted before the change, so that the wait needs a new message and is not met by one
        // from an earlier step.
        const int iSeen = probe.Count(stuChange.iMsgType, stuChange.iID);
        QVERIFY(fn());
        QTRY_VERIFY_WITH_TIMEOUT(probe.Count(stuChange.iMsgType, stuChange.iID) > iSeen, 10000);
    };
    EventSpec_t stuSpec;
    stuSpec.iEventType = iEventType;
    stuSpec.iUnitType = iUnitType;
    stuSpec.iNo = iNo;
    QString strName;
    qint64 iChannel = -1;
    // Sends the event and keeps the name and channel of its line; each call overwrites what the
    // last one kept.
    auto lineOf = [&] {
        recorder.Clear();
        Deliver(recorder, {MakeEvent(stuSpec)});
        QCOMPARE(recorder.vecLines.size(), 1);
        strName = recorder.vecLines.front().strDoorName;
        iChannel = recorder.vecLines.front().iChannelID;
    };

    // Twice before: the second look-up is answered from what the first read.
    for (int i = 0; i < 2; ++i) {
        lineOf();
        QCOMPARE(strName, strBefore);
    }
    apply(stuChange.fnDo);
    // A failed change ends the test here, as the lambda's own return does not.
    if (QTest::currentTestFailed())
        return;
    lineOf();
    // Copied now, because the names are compared after the undoing and lineOf is called again
    // later.
    const QString strGot = strName;
    const qint64 iGotChannel = iChannel;
    // Undone before comparing, so that a failure leaves the site as the other tests know it.
    apply(stuChange.fnUndo);
    QCOMPARE(strGot, strAfter);
    QCOMPARE(iGotChannel, iChannelAfter);
    // The undoing is a change as well and must also replace the name the page has kept.
    lineOf();
    QCOMPARE(strName, strBefore);
}

// Of a mixed stream from a host thread the pop-up carries across only the verification
// requests (here the devices' end notices, which open nothing).
void TestEventIntake::popupTakesOnlyRequests()
{
    EventLinkVideo* pPopup = m_pPage->pPage->GetEventLinkVideo();
    QVERIFY(pPopup);
    // QSignalSpy records directly in the emitting thread. Deliver joins the host thread before it
    // returns, so its entries can be read afterwards without a lock.
    QSignalSpy spy(pPopup, SIGNAL(SignalEventOccur(AlarmEvent_t)));
    QVERIFY(spy.isValid());
    QVector<AlarmEvent_t> vecEvents;
    // Each access event is followed by one request, so eight events go in and exactly four may
    // come through the pop-up.
    for (const int iCode : {ACS_EVENT_DOOR_OPEN, ACS_EVENT_CARD_OPEN, ACS_EVENT_EXTERNAL_ALARM,
                            ACS_EVENT_DOOR_CLOSE}) {
        EventSpec_t stuSpec;
        stuSpec.iEventType = iCode;
        stuSpec.iUnitType = iCode == ACS_EVENT_EXTERNAL_ALARM ? 3 : 6;
        stuSpec.strCard = QStringLiteral("CARD0001");
        vecEvents.append(MakeEvent(stuSpec));
        Sim::SimVerifyRequest_t stuRequest;
        stuRequest.iDeviceID = k_iAlpha;
        stuRequest.iNo = 1;
        // Status 2 marks the request as ended, so no window is opened that the test would have to
        // close.
        stuRequest.iStatus = 2;
        vecEvents.append(Sim::SimVerifyRequests::MakeRequest(stuRequest));
    }
    Recorder& recorder = *m_pPage->pRecorder;
    recorder.Clear();
    Deliver(recorder, vecEvents);
    QCOMPARE(spy.count(), 4);
    for (const QList<QVariant>& listArgs : qAsConst(spy))
        QCOMPARE(listArgs.at(0).value<AlarmEvent_t>().iEventType,
                 int(ACS_EVENT_IGNORE_REMOTE_VERIFICATION));
    // The page itself still took every access event.
    QStringList listTexts;
    for (const EventListInfo_t& stuLine : qAsConst(recorder.vecLines))
        listTexts.append(stuLine.strDescription);
    // Searched as part of a line, since the card event's text begins with the person: "N(7 Normal
    // User) Card Open".
    for (const char* szText : {"Door Open", "Card Open", "External Alarm", "Door Close"})
        QVERIFY2(!listTexts.filter(QLatin1String(szText)).isEmpty(), szText);
}

// Checks the simulator's builder against fixed offsets as well as against the decoder. Reading
// back alone would not notice an error that both shared.
void TestEventIntake::simPayloadLayout()
{
    Sim::SimAccessEvent_t stuSim;
    // Four different bytes, so that a wrong byte order shows.
    stuSim.nCardType = 0x01020304;
    stuSim.strCardNo = "CARD0001";
    stuSim.strReaderID = "3";
    // The accented letter takes two bytes in UTF-8, which must pass through the payload unchanged;
    // the text is therefore read back with fromUtf8.
    stuSim.strUserID = "U\xC3\xA9"; // "Ué"
    stuSim.fTemperature = -1.5f;
    stuSim.iTemperatureUnit = 2;
    const QByteArray ba = Sim::SimAlarmEvents::BuildPayload(stuSim);
    QCOMPARE(ba.size(), 0xF0);
    // Little-endian card type at 0x1C.
    QCOMPARE(ba.mid(0x1C, 4), QByteArray("\x04\x03\x02\x01", 4));
    QCOMPARE(ba.mid(0x20, 9), QByteArray("CARD0001\0", 9));
    AcsRawEventData_t stuRaw;
    QVERIFY(AcsEventPayload::Decode(ba, stuRaw));
    QCOMPARE(stuRaw.nCardType, 0x01020304u);
    QCOMPARE(QString::fromUtf8(stuRaw.szUserID), QStringLiteral("U\u00E9"));
    QCOMPARE(AcsEventPayload::ReaderNumber(stuRaw.szReaderID), 3);
    QCOMPARE(stuRaw.fTemperature, -1.5f);
    QCOMPARE(stuRaw.iTemperatureUnit, 2);
    // A text must leave room for its terminator.
    stuSim.strCardNo = std::string(31, '1');
    // 31 characters and the terminator fill the 32 bytes of the field. With 32 characters the
    // builder returns an empty payload instead of cutting the number short.
    QCOMPARE(Sim::SimAlarmEvents::BuildPayload(stuSim).size(), 0xF0);
    stuSim.strCardNo = std::string(32, '1');
    QVERIFY(Sim::SimAlarmEvents::BuildPayload(stuSim).isEmpty());
}

void TestEventIntake::simStreamCoversEveryFamily()
{
    Sim::SimSiteData_t stuData;
    QString strError;
    // Loads the demo site instead of k_szSite, because the stream is made from the devices and
    // persons of its own site.
    const auto pSite = Sim::SimSite::LoadFile(SiteFixture::DemoSitePath(), &strError);
    QVERIFY2(pSite, qPrintable(strError));
    std::set<int> setCodes;
    bool bEnded = false;
    bool bUserOnly = false;
    bool bTemperature = false;
    // Goes through two full rounds by number, without starting the simulator's thread, so the
    // outcome does not depend on timing.
    for (uint64_t n = 0; n < 2 * Sim::SimAlarmEvents::k_iRoundSize; ++n) {
        const Sim::SimAccessEvent_t stuEvent = pSite->AlarmEvents()->StreamEvent(n);
        QVERIFY(stuEvent.iDeviceID != 0);
        QVERIFY(!Sim::SimAlarmEvents::BuildPayload(stuEvent).isEmpty());
        setCodes.insert(stuEvent.iEventType);
        bEnded = bEnded || stuEvent.iStatus == 2;
        // A user ID without a card is the one case where the page has to find the person by ID, so
        // the stream must contain it.
        bUserOnly = bUserOnly || (stuEvent.strCardNo.empty() && !stuEvent.strUserID.empty());
        bTemperature = bTemperature || stuEvent.iEventType == 181;
    }
    // Door states, alarms, card, remote, button, duress and card-only codes.
    for (const int iCode : {2, 22, 101, 102, 103, 104, 105, 106, 108, 110, 120, 143})
        QVERIFY2(setCodes.count(iCode), qPrintable(QString::number(iCode)));
    QVERIFY(bEnded);
    QVERIFY(bUserOnly);
    QVERIFY(bTemperature);
}

void TestEventIntake::simThreadDelivers()
{
    Recorder& recorder = *m_pPage->pRecorder;
    Sim::SimAlarmEvents* pEvents = m_pPage->fixture.Site()->AlarmEvents();
    // From here the simulator's own thread sends the events and Deliver is not used, so the test
    // waits on the number of lines instead of a mark.
    pEvents->Start(200);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.vecLines.size() >= 20, 10000);
    pEvents->Stop();
    QVERIFY(!pEvents->IsRunning());
    // Read after Stop, when the thread no longer adds to it. Some events make no line, so the
    // number sent may be above the number of lines but not below the 20 waited for.
    const uint64_t nSent = pEvents->SentCount();
    QVERIFY(nSent >= 20);
}

// Creates the QApplication that the page's widgets need. The include below brings in the moc code
// for Recorder and TestEventIntake, whose Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(TestEventIntake)
#include "tst_eventintake.moc"
