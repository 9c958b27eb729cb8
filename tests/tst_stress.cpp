// Teardown under load: door boards are built, commanded and deleted on the GUI thread while
// host threads deliver device removals, channel renames, device updates and tree refreshes as
// fast as the GUI thread takes them, and listeners come and go, one of them removing itself.
// Every notification is counted on its way, from the host's delivery to the board's thread.

#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "KorvLogic/DeviceTypes.h"
#include "KorvLogic/IKorvLogicObserver.h"
#include "KorvLogic/LogicNotifyMsg.h"
#include "shell/HostManagers.h"
#include "sim/LogicNotifier.h"
#include "sim/Registry.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimTreeModelExpand.h"
#include "sim/SiteFile.h"

#include <QDeadlineTimer>
#include <QGraphicsScene>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Sanitizers slow everything down several times; fewer boards keep the run short there.
#ifdef PELMORA_SANITIZE
constexpr int kBoards = 6;
#else
constexpr int kBoards = 12;
#endif
constexpr int kStepsPerBoard = 8;
constexpr int kDevices = 300;
constexpr int kDoorsPerDevice = 2;
// Host threads hold back while this many notifications wait for the board's thread.
constexpr qint64 kBacklog = 250;

using Count = std::atomic<qint64>;

struct ListenerStats_t
{
    Count iCalls{0};
    Count iCallsAfterRemoval{0};   // calls begun after a removal of the listener had returned
    Count iRunningAfterRemoval{0}; // calls still running when a GUI-thread removal returned
    Count iRemovalsThatWaited{0};  // GUI-thread removals begun while a call was running
};

// One board's life as the host side and the board's thread count it.
struct BoardRecord_t
{
    // Attached and counted, and not yet being deleted.
    std::atomic<bool> bStable{false};
    std::atomic<bool> bDeleted{false};
    Count iCovered{0};   // sends that ran entirely while the board was stable
    Count iMissed{0};    // of those, sends that did not reach the board
    Count iDelivered{0}; // calls of the board's observer
    Count iRelevant{0};  // of those, messages the board passes on to its thread
    Count iEmitted{0};   // the board's hand-overs to its thread
    Count iTreeSent{0};  // tree refreshes sent while the board was counted
    Count iTreeEmitted{0};
    Count iArrived{0};
    Count iDropped{0};
    Count iArrivedAfterDeletion{0};
};

// Stands for one hand-over to the board's thread: it either runs there or is dropped with the
// board, and says which when it goes.
struct HandOver_t
{
    std::shared_ptr<BoardRecord_t> pRecord;
    bool bRan = false;
    ~HandOver_t()
    {
        if (!bRan)
            ++pRecord->iDropped;
    }
};

void HandToBoard(EntranceGuardGraphics* pBoard, const std::shared_ptr<BoardRecord_t>& pRecord)
{
    auto pHandOver = std::make_shared<HandOver_t>();
    pHandOver->pRecord = pRecord;
    QMetaObject::invokeMethod(
        pBoard,
        [pHandOver] {
            pHandOver->bRan = true;
            ++pHandOver->pRecord->iArrived;
            if (pHandOver->pRecord->bDeleted)
                ++pHandOver->pRecord->iArrivedAfterDeletion;
        },
        Qt::QueuedConnection);
}

bool BoardPassesOn(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent)
{
    if (bNotifyEvent)
        return stuMsg.iMsgType == LOGIC_MSG_DEVICE_UPDATED;
    return stuMsg.iResult == 0 && (stuMsg.iMsgType == LOGIC_MSG_DEVICE_DELETED ||
                                   stuMsg.iMsgType == LOGIC_MSG_CHANNEL_MODIFIED);
}

// One attachment of an observer; kept until the end, so a late call is counted, not a crash.
struct Attachment_t
{
    KorvLogic::IKorvLogicObserver* pObserver = nullptr;
    ListenerStats_t* pStats = nullptr;
    std::shared_ptr<BoardRecord_t> pBoard;
    std::atomic<int> iInCall{0};
    std::atomic<bool> bRemoved{false};

    void Call(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent)
    {
        if (bRemoved)
            ++pStats->iCallsAfterRemoval;
        ++iInCall;
        ++pStats->iCalls;
        if (pBoard) {
            ++pBoard->iDelivered;
            if (BoardPassesOn(stuMsg, bNotifyEvent))
                ++pBoard->iRelevant;
        }
        if (bNotifyEvent)
            pObserver->NotifyEvent(stuMsg);
        else
            pObserver->ProcessMessage(stuMsg);
        --iInCall;
    }
};

// The site's device manager, delivering on whichever host thread sends, so that several threads
// call the observers at once. A board joins the deliveries once its counters are connected.
class StressDeviceManager : public Sim::SimDeviceManager
{
public:
    using SimDeviceManager::SimDeviceManager;

    ~StressDeviceManager() override { Shutdown(); }

    void SetStats(KorvLogic::IKorvLogicObserver* pObserver, ListenerStats_t* pStats)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapStats[pObserver] = pStats;
    }
    // The next observer to attach is a board; it receives nothing until Arm.
    void ExpectBoard(std::shared_ptr<BoardRecord_t> pRecord, ListenerStats_t* pStats)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pExpected = std::move(pRecord);
        m_pExpectedStats = pStats;
    }
    void Arm(KorvLogic::IKorvLogicObserver* pObserver)
    {
        Attachment_t* pAttachment = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            pAttachment = m_mapCurrent.at(pObserver);
        }
        m_registry.Add(pAttachment);
    }

    int AttachObserver(KorvLogic::IKorvLogicObserver* pObserver) override
    {
        Attachment_t* pAttachment = nullptr;
        bool bArmed = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_mapCurrent.find(pObserver);
            if (it != m_mapCurrent.end() && !it->second->bRemoved)
                return -1;
            m_vecAll.push_back(std::make_unique<Attachment_t>());
            pAttachment = m_vecAll.back().get();
            pAttachment->pObserver = pObserver;
            if (m_pExpected) {
                pAttachment->pBoard = std::move(m_pExpected);
                pAttachment->pStats = m_pExpectedStats;
                m_pExpected.reset();
                bArmed = false;
            } else {
                pAttachment->pStats = m_mapStats.at(pObserver);
            }
            m_mapCurrent[pObserver] = pAttachment;
        }
        if (bArmed)
            m_registry.Add(pAttachment);
        return 0;
    }

    int DetachObserver(KorvLogic::IKorvLogicObserver* pObserver) override
    {
        Attachment_t* pAttachment = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_mapCurrent.find(pObserver);
            if (it == m_mapCurrent.end())
                return -1;
            pAttachment = it->second;
        }
        const bool bOnGuiThread = QThread::currentThread() == qApp->thread();
        if (bOnGuiThread && pAttachment->iInCall > 0)
            ++pAttachment->pStats->iRemovalsThatWaited;
        // Not under the lock: the removal may wait for a call that detaches in turn.
        const bool bFound = m_registry.Remove(pAttachment);
        pAttachment->bRemoved = true;
        if (bOnGuiThread && pAttachment->iInCall > 0)
            ++pAttachment->pStats->iRunningAfterRemoval;
        return bFound ? 0 : -1;
    }

    bool IsAttached(KorvLogic::IKorvLogicObserver* pObserver)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapCurrent.find(pObserver);
        return it != m_mapCurrent.end() && !it->second->bRemoved;
    }

    // Delivers on the calling thread; true when the board of pWatch was called.
    bool Send(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent, const BoardRecord_t* pWatch)
    {
        bool bReached = false;
        m_registry.ForEach([&](Attachment_t* pAttachment) {
            pAttachment->Call(stuMsg, bNotifyEvent);
            if (pWatch && pAttachment->pBoard.get() == pWatch)
                bReached = true;
        });
        return bReached;
    }

private:
    std::mutex m_mutex;
    std::map<KorvLogic::IKorvLogicObserver*, Attachment_t*> m_mapCurrent;
    std::map<KorvLogic::IKorvLogicObserver*, ListenerStats_t*> m_mapStats;
    std::vector<std::unique_ptr<Attachment_t>> m_vecAll;
    std::shared_ptr<BoardRecord_t> m_pExpected;
    ListenerStats_t* m_pExpectedStats = nullptr;
    Sim::Registry<Attachment_t*> m_registry;
};

class QuietObserver : public KorvLogic::IKorvLogicObserver
{
public:
    int ProcessMessage(const LogicNotifyMsg_t&) override { return 0; }
    int NotifyEvent(const LogicNotifyMsg_t&) override { return 0; }
};

// Takes itself off every fifth call and goes on working a little inside that call.
class SelfRemovingObserver : public KorvLogic::IKorvLogicObserver
{
public:
    explicit SelfRemovingObserver(StressDeviceManager* pDevices) : m_pDevices(pDevices) {}
    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override { return Handle(stuMsg); }
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override { return Handle(stuMsg); }

    Count iSelfRemovals{0};

private:
    int Handle(const LogicNotifyMsg_t& stuMsg)
    {
        if (++m_iCalls % 5 != 0)
            return 0;
        if (m_pDevices->DetachObserver(this) == 0)
            ++iSelfRemovals;
        for (int i = 0; i < 200; ++i)
            m_pDevices->GetChannelState(stuMsg.iID, 1);
        return 0;
    }

    StressDeviceManager* m_pDevices;
    Count m_iCalls{0};
};

enum Sender_e
{
    SEND_REMOVALS,
    SEND_RENAMES,
    SEND_UPDATES,
    SEND_TREE,
    SEND_TREE_UNGATED, // not held off while a board is built or deleted, and not counted
    SENDERS
};

// Set on the sender whose tree refreshes race the boards' deletion uncounted.
thread_local bool t_bUncounted = false;

class Stress
{
public:
    explicit Stress(const Sim::SimSiteData_t& stuSite)
        : m_devices(stuSite), m_tree(stuSite), m_selfRemover(&m_devices)
    {
        m_devices.SetCallLogEnabled(false);
        m_devices.SetReplyDelayMs(0);
        for (const Sim::SimDevice_t& stuDevice : stuSite.vecDevices)
            m_vecLive.push_back(stuDevice.iID);
        for (QuietObserver& observer : m_quiet)
            m_devices.SetStats(&observer, &m_listenerStats);
        m_devices.SetStats(&m_selfRemover, &m_listenerStats);
        g_HostManagerTable.m_pDeviceManager = &m_devices;
        g_HostManagerTable.m_pACSTreeModelExpand = &m_tree;
    }
    ~Stress()
    {
        StopHosts();
        g_HostManagerTable.m_pDeviceManager = nullptr;
        g_HostManagerTable.m_pACSTreeModelExpand = nullptr;
    }

    void StartHosts()
    {
        for (int i = 0; i < SENDERS; ++i)
            m_vecThreads.emplace_back([this, i] { RunHost(static_cast<Sender_e>(i)); });
    }
    void StopHosts()
    {
        m_bStop = true;
        for (std::thread& thread : m_vecThreads)
            thread.join();
        m_vecThreads.clear();
    }

    void Run(ACSGraphicsView* pView)
    {
        QRandomGenerator rng(20240611);
        for (int iBoard = 0; iBoard < kBoards; ++iBoard) {
            EntranceGuardGraphics* pBoard = BuildBoard(pView);
            for (int iStep = 0; iStep < kStepsPerBoard; ++iStep) {
                Command(pBoard, rng);
                ToggleListeners(rng);
                // The last step leaves the hand-overs in flight for the deletion.
                if (iStep + 1 < kStepsPerBoard)
                    QCoreApplication::processEvents();
            }
            DeleteBoard(pBoard);
        }
        for (QuietObserver& observer : m_quiet)
            m_devices.DetachObserver(&observer);
        m_devices.DetachObserver(&m_selfRemover);
    }

    StressDeviceManager m_devices;
    Sim::SimTreeModelExpand m_tree;
    QuietObserver m_quiet[2];
    SelfRemovingObserver m_selfRemover;
    ListenerStats_t m_listenerStats;
    ListenerStats_t m_boardStats;
    std::vector<std::shared_ptr<BoardRecord_t>> m_vecRecords;
    Count m_iSent[SENDERS] = {};

private:
    EntranceGuardGraphics* BuildBoard(ACSGraphicsView* pView)
    {
        auto pRecord = std::make_shared<BoardRecord_t>();
        m_vecRecords.push_back(pRecord);
        std::lock_guard<std::mutex> gate(m_mutexGate);
        m_devices.ExpectBoard(pRecord, &m_boardStats);
        auto* pBoard = new EntranceGuardGraphics(pView);
        pBoard->SetGeometryInfo(GraphicsGeometry_t{QRectF(0, 0, 1, 1), true});
        pView->scene()->addItem(pBoard);
        // Counted where the board hands a message to its thread, right after its own hand-over.
        const auto emitted = [pBoard, pRecord](int64_t) {
            ++pRecord->iEmitted;
            HandToBoard(pBoard, pRecord);
        };
        QObject::connect(pBoard, &EntranceGuardGraphics::SignalRemoveDevice, pBoard, emitted,
                         Qt::DirectConnection);
        QObject::connect(pBoard, &EntranceGuardGraphics::SignalModifyChannel, pBoard, emitted,
                         Qt::DirectConnection);
        QObject::connect(pBoard, &EntranceGuardGraphics::SignalUpdateDeviceFinshed, pBoard, emitted,
                         Qt::DirectConnection);
        // Held by an object that outlives the board and cut before it goes: Qt cannot make a
        // functor connection safe against its receiver dying during a direct call on another
        // thread.
        m_connTree = QObject::connect(
            &m_tree, &KorvModel::ACSTreeModelExpand::SignalRefreshDeviceStatusItem, &m_context,
            [pBoard, pRecord](int64_t) {
                if (t_bUncounted)
                    return;
                ++pRecord->iTreeEmitted;
                HandToBoard(pBoard, pRecord);
            },
            Qt::DirectConnection);
        m_devices.Arm(pBoard);
        pRecord->bStable = true;
        SetCurrent(pRecord);
        return pBoard;
    }

    void DeleteBoard(EntranceGuardGraphics* pBoard)
    {
        std::shared_ptr<BoardRecord_t> pRecord = Current();
        {
            std::lock_guard<std::mutex> gate(m_mutexGate);
            pRecord->bStable = false;
            SetCurrent(nullptr);
            QObject::disconnect(m_connTree);
            m_bDeleting = true;
            delete pBoard;
            m_bDeleting = false;
        }
        pRecord->bDeleted = true;
    }

    void Command(EntranceGuardGraphics* pBoard, QRandomGenerator& rng)
    {
        const std::vector<int64_t> vecLive = Live();
        const auto anyDevice = [&] { return vecLive.at(rng.bounded(int(vecLive.size()))); };
        const auto anyDoor = [&] { return 1 + rng.bounded(kDoorsPerDevice); };
        QVector<int64_t> vecShow;
        const bool bDevices = rng.bounded(4) != 0;
        const int nShow = 40 + rng.bounded(80);
        for (int i = 0; i < nShow; ++i) {
            const int64_t iDevice = anyDevice();
            vecShow.append(bDevices ? iDevice
                                    : Sim::DefaultChannelID(iDevice, UNIT_TYPE_DOOR, anyDoor()));
        }
        pBoard->ShowDoors(vecShow, bDevices);
        static const DoorType_e s_aStates[] = {
            DOOR_OPEN,         DOOR_CLOSE,         DOOR_OFFLINE,        DOOR_ALARM,
            DOOR_OPEN_STOPPED, DOOR_CLOSE_STOPPED, DOOR_OFFLINE_STOPPED};
        for (int i = 0; i < 20; ++i)
            pBoard->SetDoorState(anyDoor(), anyDevice(), false,
                                 s_aStates[rng.bounded(int(std::size(s_aStates)))]);
        const int64_t iShown = vecShow.at(rng.bounded(vecShow.size()));
        pBoard->SetDoorState(anyDoor(), iShown, true, DOOR_LOCATE);
        if (rng.bounded(3) == 0)
            pBoard->SetDoorState(anyDoor(), iShown, false, DOOR_DISABLED);
        pBoard->FlushLayout();
    }

    void ToggleListeners(QRandomGenerator& rng)
    {
        for (QuietObserver& observer : m_quiet) {
            if (rng.bounded(2) != 0)
                continue;
            if (m_devices.IsAttached(&observer))
                m_devices.DetachObserver(&observer);
            else
                m_devices.AttachObserver(&observer);
        }
        // Catch the self-removal as it happens and remove it again, as an owner would before
        // freeing it, while its call is likely still running.
        // The host threads do not hold back meanwhile, the GUI thread draining nothing.
        m_bCatching = true;
        m_devices.AttachObserver(&m_selfRemover);
        const QDeadlineTimer deadline(50);
        while (m_devices.IsAttached(&m_selfRemover) && !deadline.hasExpired())
            std::this_thread::yield();
        m_devices.DetachObserver(&m_selfRemover);
        m_bCatching = false;
    }

    void RunHost(Sender_e eKind)
    {
        t_bUncounted = eKind == SEND_TREE_UNGATED;
        std::mt19937 rng(1000 + eKind);
        int iRenames = 0;
        while (!m_bStop) {
            std::shared_ptr<BoardRecord_t> pRecord = Current();
            HoldBack(pRecord);
            const int64_t iDevice = AnyLive(rng);
            switch (eKind) {
            case SEND_REMOVALS: {
                if (!m_devices.RemoveDevice(iDevice))
                    break;
                const int64_t iAdded = m_devices.AddAcsDevice("Added", kDoorsPerDevice, true);
                ReplaceLive(iDevice, iAdded);
                Send(pRecord, Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_DELETED, iDevice), false,
                     eKind);
                Send(pRecord, Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, iAdded), true,
                     eKind);
                break;
            }
            case SEND_RENAMES: {
                const int iNo = 1 + int(rng() % kDoorsPerDevice);
                const int64_t iChannel = Sim::DefaultChannelID(iDevice, UNIT_TYPE_DOOR, iNo);
                m_devices.RenameChannel(iChannel, "Door " + std::to_string(++iRenames));
                Send(pRecord, Sim::LogicNotifier::Message(LOGIC_MSG_CHANNEL_MODIFIED, iChannel),
                     false, eKind);
                break;
            }
            case SEND_UPDATES:
                Send(pRecord, Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, iDevice), true,
                     eKind);
                break;
            case SEND_TREE: {
                std::lock_guard<std::mutex> gate(m_mutexGate);
                emit m_tree.SignalRefreshDeviceStatusItem(iDevice);
                ++m_iSent[eKind];
                if (std::shared_ptr<BoardRecord_t> pCounted = Current())
                    ++pCounted->iTreeSent;
                break;
            }
            case SEND_TREE_UNGATED:
                // Lands on a board being deleted: nothing of its queued call may outlive the
                // board. Outside a deletion it keeps to the pace of the counted sender, which is
                // held back.
                if (!m_bDeleting && m_iSent[SEND_TREE_UNGATED] >= m_iSent[SEND_TREE]) {
                    std::this_thread::yield();
                    break;
                }
                emit m_tree.SignalRefreshDeviceStatusItem(iDevice);
                ++m_iSent[eKind];
                break;
            case SENDERS:
                break;
            }
        }
    }

    void Send(const std::shared_ptr<BoardRecord_t>& pRecord, const LogicNotifyMsg_t& stuMsg,
              bool bNotifyEvent, Sender_e eKind)
    {
        const bool bStableBefore = pRecord && pRecord->bStable;
        const bool bReached = m_devices.Send(stuMsg, bNotifyEvent, pRecord.get());
        ++m_iSent[eKind];
        if (bStableBefore && pRecord->bStable) {
            ++pRecord->iCovered;
            if (!bReached)
                ++pRecord->iMissed;
        }
    }

    // Keeps the board's thread from falling ever further behind.
    void HoldBack(const std::shared_ptr<BoardRecord_t>& pRecord)
    {
        while (!m_bStop && !m_bCatching && pRecord && pRecord->bStable &&
               pRecord->iEmitted + pRecord->iTreeEmitted - pRecord->iArrived - pRecord->iDropped >
                   kBacklog)
            std::this_thread::yield();
    }

    std::shared_ptr<BoardRecord_t> Current()
    {
        std::lock_guard<std::mutex> lock(m_mutexCurrent);
        return m_pCurrent;
    }
    void SetCurrent(std::shared_ptr<BoardRecord_t> pRecord)
    {
        std::lock_guard<std::mutex> lock(m_mutexCurrent);
        m_pCurrent = std::move(pRecord);
    }
    std::vector<int64_t> Live()
    {
        std::lock_guard<std::mutex> lock(m_mutexLive);
        return m_vecLive;
    }
    int64_t AnyLive(std::mt19937& rng)
    {
        std::lock_guard<std::mutex> lock(m_mutexLive);
        return m_vecLive.at(rng() % m_vecLive.size());
    }
    void ReplaceLive(int64_t iOld, int64_t iNew)
    {
        std::lock_guard<std::mutex> lock(m_mutexLive);
        std::replace(m_vecLive.begin(), m_vecLive.end(), iOld, iNew);
    }

    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bCatching{false};
    std::atomic<bool> m_bDeleting{false};
    QObject m_context;
    QMetaObject::Connection m_connTree;
    std::vector<std::thread> m_vecThreads;
    // Held while a tree refresh is sent and while a board is built or deleted, so that each
    // refresh is counted against exactly the board that was connected to it.
    std::mutex m_mutexGate;
    std::mutex m_mutexCurrent;
    std::shared_ptr<BoardRecord_t> m_pCurrent;
    std::mutex m_mutexLive;
    std::vector<int64_t> m_vecLive;
};

} // namespace

class TestStress : public QObject
{
    Q_OBJECT

private slots:
    void boardTeardownUnderLoad();
};

void TestStress::boardTeardownUnderLoad()
{
    Sim::SimSiteData_t stuSite;
    QString strError;
    QVERIFY2(Sim::ParseSiteJson(Sim::MakeSyntheticSiteJson(kDevices, kDoorsPerDevice),
                                QStringLiteral("stress.json"), stuSite, &strError),
             qPrintable(strError));
    Stress stress(stuSite);

    QWidget window;
    window.resize(1200, 800);
    auto* pView = new ACSGraphicsView(&window);
    pView->resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    stress.StartHosts();
    stress.Run(pView);
    stress.StopHosts();
    QCoreApplication::processEvents();

    qint64 iCovered = 0, iMissed = 0, iDelivered = 0, iEmitted = 0, iTreeEmitted = 0, iArrived = 0,
           iDropped = 0, iLate = 0;
    for (const std::shared_ptr<BoardRecord_t>& pRecord : stress.m_vecRecords) {
        QVERIFY(pRecord->bDeleted);
        // Every notification sent while the board was attached reached it ...
        QCOMPARE(pRecord->iMissed.load(), 0);
        // ... and each it passed on arrived on its thread or was dropped with it.
        QCOMPARE(pRecord->iEmitted.load(), pRecord->iRelevant.load());
        QCOMPARE(pRecord->iTreeEmitted.load(), pRecord->iTreeSent.load());
        QCOMPARE(pRecord->iArrived + pRecord->iDropped, pRecord->iEmitted + pRecord->iTreeEmitted);
        QCOMPARE(pRecord->iArrivedAfterDeletion.load(), 0);
        iCovered += pRecord->iCovered;
        iMissed += pRecord->iMissed;
        iDelivered += pRecord->iDelivered;
        iEmitted += pRecord->iEmitted;
        iTreeEmitted += pRecord->iTreeEmitted;
        iArrived += pRecord->iArrived;
        iDropped += pRecord->iDropped;
        iLate += pRecord->iArrivedAfterDeletion;
    }
    for (const ListenerStats_t* pStats : {&stress.m_boardStats, &stress.m_listenerStats}) {
        QCOMPARE(pStats->iCallsAfterRemoval.load(), 0);
        QCOMPARE(pStats->iRunningAfterRemoval.load(), 0);
    }
    QVERIFY(iDelivered > 0);

    qInfo(
        "STRESS boards=%d sent: removals+adds=%lld renames=%lld updates=%lld tree=%lld+%lld | "
        "to boards: delivered=%lld covered=%lld missed=%lld | handed to the board's thread: "
        "%lld (+%lld tree) arrived=%lld dropped-with-board=%lld after-deletion=%lld | "
        "listeners: calls=%lld self-removals=%lld removals-that-waited=%lld "
        "calls-after-removal=%lld running-after-removal=%lld",
        int(stress.m_vecRecords.size()), qint64(stress.m_iSent[SEND_REMOVALS]),
        qint64(stress.m_iSent[SEND_RENAMES]), qint64(stress.m_iSent[SEND_UPDATES]),
        qint64(stress.m_iSent[SEND_TREE]), qint64(stress.m_iSent[SEND_TREE_UNGATED]), iDelivered,
        iCovered, iMissed, iEmitted, iTreeEmitted, iArrived, iDropped, iLate,
        qint64(stress.m_listenerStats.iCalls), qint64(stress.m_selfRemover.iSelfRemovals),
        qint64(stress.m_listenerStats.iRemovalsThatWaited +
               stress.m_boardStats.iRemovalsThatWaited),
        qint64(stress.m_listenerStats.iCallsAfterRemoval + stress.m_boardStats.iCallsAfterRemoval),
        qint64(stress.m_listenerStats.iRunningAfterRemoval +
               stress.m_boardStats.iRunningAfterRemoval));
}

QTEST_MAIN(TestStress)
#include "tst_stress.moc"
