#include "ConsoleFixture.h"

#include "ACSMainControl/DoorStateRules.h"
#include "ACSMainControl/EventRecords.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuard.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvLogic/DeviceTypes.h"
#include "LumGUI/LumMessageBox.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "kest/DLog.h"
#include "sim/LogicNotifier.h"
#include "sim/SimUserDataManager.h"

#include <QStandardItemModel>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int64_t kBigChannel = (int64_t(1) << 32) + 601;

// Device 1: doors 1..3 (door 2 open when asked), device 2: doors 1, 2, video device 3 with
// camera 1, all in group 1; region 1 holds doors 1..3 of device 1.
QByteArray SiteJson(bool bDeviceOneOnline, bool bDoorTwoOpen)
{
    const QString strOnline = bDeviceOneOnline ? QStringLiteral("true") : QStringLiteral("false");
    const QString strOpen = bDoorTwoOpen ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral(
               R"({"devices":[
{"id":1,"name":"Gate","type":12,"online":%1,"doors":[{"no":1,"name":"Main"},
 {"no":2,"name":"Side","open":%2},{"no":3,"name":"Back"}]},
{"id":2,"name":"Yard","type":12,"doors":[{"no":1,"name":"North"},{"no":2,"name":"South"}]},
{"id":3,"name":"Cam","type":1,"videoChannels":[{"no":1,"name":"Cam 1"}]}],
"groups":[{"id":1,"parent":-1,"name":"HQ","devices":[1,2,3]}],
"regions":[{"id":1,"parent":-1,"name":"Campus","channels":[1601,1602,1603]}]})")
        .arg(strOnline, strOpen)
        .toUtf8();
}

int CountCalls(const QStringList& listCalls, const QString& strPrefix)
{
    int iCount = 0;
    for (const QString& strCall : listCalls)
        iCount += strCall.startsWith(strPrefix) ? 1 : 0;
    return iCount;
}

// Door states and lines as the GUI thread receives them through queued connections, so that
// the test reads them on the thread that writes them.
class PageRecorder : public QObject
{
    Q_OBJECT

public:
    struct State_t
    {
        int iNo = 0;
        qint64 iDevice = 0;
        int eType = 0;
    };

    explicit PageRecorder(ACSMainControl* pPage)
    {
        connect(pPage, SIGNAL(SignalSetDoorStateResult(int, int64_t, bool, DoorType_e)), this,
                SLOT(OnState(int, int64_t, bool, DoorType_e)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalLoadDoorEventInfo(EventListInfo_t&)), this,
                SLOT(OnLine(EventListInfo_t&)), Qt::QueuedConnection);
    }

    // -1 when the door got no state.
    int LastState(qint64 iDevice, int iNo) const
    {
        for (int i = vecStates.size() - 1; i >= 0; --i) {
            if (vecStates[i].iDevice == iDevice && vecStates[i].iNo == iNo)
                return vecStates[i].eType;
        }
        return -1;
    }
    int CountStates(qint64 iDevice, int iNo) const
    {
        int iCount = 0;
        for (const State_t& stu : vecStates)
            iCount += stu.iDevice == iDevice && stu.iNo == iNo ? 1 : 0;
        return iCount;
    }
    void Clear()
    {
        vecStates.clear();
        vecLines.clear();
    }

    QVector<State_t> vecStates;
    QVector<EventListInfo_t> vecLines;

public slots:
    void OnState(int iNo, int64_t iUniqueID, bool, DoorType_e eType)
    {
        vecStates.append({iNo, iUniqueID, eType});
    }
    void OnLine(EventListInfo_t& stuLine) { vecLines.append(stuLine); }
};

// A built page over the inline site, its recorder, and the first door-state sweep settled so
// that later states come from what a test does.
class DoorStateSite
{
public:
    explicit DoorStateSite(bool bDeviceOneOnline = true, bool bDoorTwoOpen = false,
                           const std::vector<std::string>& vecMissing = {},
                           const std::vector<int64_t>& vecStopped = {})
        : m_fixture(SiteJson(bDeviceOneOnline, bDoorTwoOpen))
    {
        Site()->SetReplyDelayMs(1);
        for (const std::string& strGetter : vecMissing)
            m_fixture.SetServiceMissing(strGetter);
        for (int64_t iDevice : vecStopped)
            Site()->LogicManager()->AddUnmonitoredDevice(iDevice);
        // Observers run in the order they attached: the page first, then this one.
        m_fixture.BuildPage();
        Site()->LogicManager()->AttachObserver(&m_logic);
        m_pRecorder = std::make_unique<PageRecorder>(Page());
    }
    ~DoorStateSite() { Site()->LogicManager()->DetachObserver(&m_logic); }

    // Waits for the answers of the sweep the page asks for after set-up, then forgets them.
    bool SettleStartSweep(int nQueries)
    {
        if (!QTest::qWaitFor(
                [&] { return m_logic.OfType(LOGIC_MSG_DOOR_STATE).size() >= nQueries; }))
            return false;
        QCoreApplication::processEvents();
        m_pRecorder->Clear();
        m_logic.Clear();
        Site()->LogicManager()->ClearCalls();
        return true;
    }

    ACSMainControl* Page() const { return m_fixture.Page(); }
    Sim::SimSite* Site() const { return m_fixture.Site(); }
    PageRecorder& Recorder() const { return *m_pRecorder; }
    RecordingObserver& LogicMessages() { return m_logic; }
    ConsoleFixture& Fixture() { return m_fixture; }

private:
    ConsoleFixture m_fixture;
    RecordingObserver m_logic;
    std::unique_ptr<PageRecorder> m_pRecorder;
};

enum Source_e
{
    SOURCE_TOGGLE,
    SOURCE_COMING_ONLINE,
    SOURCE_GOING_OFFLINE,
    SOURCE_SHOW_ALL,
};

} // namespace

Q_DECLARE_METATYPE(Source_e)
Q_DECLARE_METATYPE(DoorFact_e)

class TestDoorState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doorStateChoice_data();
    void doorStateChoice();
    void deviceOfflineLines();
    void offlineLineOncePerStretchFromTwoServices();
    void videoDeviceOffline();
    void tilesFollowTheirDeviceOnline();
    void deviceUpdatedAsksDoorStates();
    void addedDeviceJoinsBoard();
    void addedDeviceAfterTreeSwitch();
    void deletedDevice_data();
    void deletedDevice();
    void deletedDeviceInRegionView();
    void openDoorList();
    void addDoorReaderRefusesWideIds();
    void disabledDoorLeavesBoard();
    void showAllDoorsEnablesBindings();
    void reboot_data();
    void reboot();
    void sweepFollowsTreeMode();
    void regionSweepPerVisibleChannel();
    void missingServices_data();
    void missingServices();
    void toggleWithoutLogicServiceUsesRecords();
    void monitorRaceWithHostThreads();
    void statesBeforeOfflineStayBefore_data();
    void statesBeforeOfflineStayBefore();
};

void TestDoorState::init()
{
    LumGUI::LumMessageBox::SetAnswerHook({});
}

void TestDoorState::cleanup()
{
    LumGUI::LumMessageBox::SetAnswerHook({});
}

void TestDoorState::doorStateChoice_data()
{
    QTest::addColumn<Source_e>("eSource");
    QTest::addColumn<DoorFact_e>("eFact");
    QTest::addColumn<bool>("bStopped");
    QTest::addColumn<int>("iExpected");

    const struct
    {
        Source_e e;
        const char* sz;
    } arrSources[] = {{SOURCE_TOGGLE, "toggle"},
                      {SOURCE_COMING_ONLINE, "coming online"},
                      {SOURCE_GOING_OFFLINE, "going offline"},
                      {SOURCE_SHOW_ALL, "show all"}};
    const struct
    {
        DoorFact_e e;
        const char* sz;
        bool bStopped;
        int iExpected;
    } arrFacts[] = {{DOOR_FACT_OPEN, "open", false, DOOR_OPEN},
                    {DOOR_FACT_OPEN, "open", true, DOOR_OPEN_STOPPED},
                    {DOOR_FACT_CLOSED, "closed", false, DOOR_CLOSE},
                    {DOOR_FACT_CLOSED, "closed", true, DOOR_CLOSE_STOPPED},
                    {DOOR_FACT_OFFLINE, "offline", false, DOOR_OFFLINE},
                    {DOOR_FACT_OFFLINE, "offline", true, DOOR_OFFLINE_STOPPED}};
    for (const auto& stuSource : arrSources) {
        for (const auto& stuFact : arrFacts) {
            QTest::addRow("%s, %s, %s", stuSource.sz, stuFact.sz,
                          stuFact.bStopped ? "stopped" : "monitored")
                << stuSource.e << stuFact.e << stuFact.bStopped << stuFact.iExpected;
        }
    }
}

// Whatever makes the page look at a device again, a door ends up showing what it really is:
// an always-open door is not shown closed, and an offline device's doors do not look online.
void TestDoorState::doorStateChoice()
{
    QFETCH(Source_e, eSource);
    QFETCH(DoorFact_e, eFact);
    QFETCH(bool, bStopped);
    QFETCH(int, iExpected);
    QCOMPARE(int(ChooseDoorState(eFact, bStopped)), iExpected);

    const bool bOnline = eFact != DOOR_FACT_OFFLINE;
    // The toggle itself changes the stopped state, so it starts from the other one.
    const bool bStartStopped = eSource == SOURCE_TOGGLE ? !bStopped : bStopped;
    DoorStateSite site(bOnline, eFact == DOOR_FACT_OPEN, {},
                       bStartStopped ? std::vector<int64_t>{1} : std::vector<int64_t>{});
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    Sim::SimDeviceManager* pDevices = site.Site()->DeviceManager();
    if (eSource == SOURCE_SHOW_ALL) {
        // Door 2 is disabled: "Show All Door" enables it.
        site.Site()->UserDataManager()->SetDoorEnable(Sim::DefaultChannelID(1, 6, 2), false);
        site.Site()->UserDataManager()->SetDoorEnable(Sim::DefaultChannelID(1, 6, 1), true);
    }

    switch (eSource) {
    case SOURCE_TOGGLE:
        pPage->ToggleRealTimeMonitor(1);
        QCOMPARE(pPage->IsMonitorStopped(1), bStopped);
        break;
    case SOURCE_COMING_ONLINE:
    case SOURCE_GOING_OFFLINE: {
        // From the device manager's thread. The message's word decides, even where the device
        // has already changed again (a stale message); the message that tells the change
        // follows it and leaves the doors as the device is.
        const bool bSaysOnline = eSource == SOURCE_COMING_ONLINE;
        pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, bSaysOnline), true);
        if (bSaysOnline == bOnline)
            break;
        if (bSaysOnline) {
            QTRY_VERIFY(site.Site()->LogicManager()->Calls().contains(
                QStringLiteral("QueryDoorState(1,2)")));
        } else {
            QTRY_COMPARE(site.Recorder().LastState(1, 2),
                         int(ChooseDoorState(DOOR_FACT_OFFLINE, bStopped)));
            site.Recorder().Clear();
        }
        pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, bOnline), true);
        break;
    }
    case SOURCE_SHOW_ALL:
        pPage->ShowAllDoorsOfDevice(1);
        break;
    }
    QTRY_COMPARE(site.Recorder().LastState(1, 2), iExpected);
    const int iClosed =
        int(ChooseDoorState(bOnline ? DOOR_FACT_CLOSED : DOOR_FACT_OFFLINE, bStopped));
    QTRY_COMPARE(site.Recorder().LastState(1, 1), iClosed);
    QCOMPARE(pPage->IsMonitorStopped(1), bStopped);
    // Online doors were asked, not guessed: every state came from an answer.
    if (bOnline) {
        QCOMPARE(site.Recorder().CountStates(1, 2), 1);
        QVERIFY(
            site.Site()->LogicManager()->Calls().contains(QStringLiteral("QueryDoorState(1,2)")));
    }
    // The device's other doors and devices are left alone.
    QCOMPARE(site.Recorder().LastState(2, 1), -1);
}

void TestDoorState::deviceOfflineLines()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    Sim::SimDeviceManager* pDevices = site.Site()->DeviceManager();
    kest::ClearRecentLogLines();
    QVERIFY(pDevices->SetDeviceOnline(1, false));
    QTRY_COMPARE(site.Recorder().vecLines.size(), 1);
    const EventListInfo_t stuLine = site.Recorder().vecLines.front();
    QCOMPARE(qint64(stuLine.iUniqueID), qint64(1));
    QCOMPARE(stuLine.iEventType, int(ACS_EVENT_DEVICE_OFFLINE));
    QCOMPARE(stuLine.strDoorName, QStringLiteral("Gate"));
    QCOMPARE(stuLine.strDescription, QStringLiteral("Device Offline"));
    QCOMPARE(stuLine.iLevel, 1);
    QVERIFY(!stuLine.bPersonEvent);
    QVERIFY(QDateTime::fromString(stuLine.strEventTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                .isValid());
    QCOMPARE(stuLine.strDeviceTime, stuLine.strEventTime);
    QVERIFY(site.Page()->OfflineDevices().count(1));
    bool bLogged = false;
    for (const kest::LogLine_t& stuLog : kest::RecentLogLines())
        bLogged |= stuLog.strText == "NotifyEvent Access Control Offline  strName = Gate" &&
                   stuLog.strFunction == "ACSMainControl::NotifyEvent";
    QVERIFY(bLogged);
    QTRY_COMPARE(site.Recorder().LastState(1, 3), int(DOOR_OFFLINE));

    // A second offline message of the same stretch makes no line; online then offline does.
    pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, 0), true);
    QVERIFY(pDevices->SetDeviceOnline(1, true));
    QTRY_VERIFY(!site.Page()->OfflineDevices().count(1));
    QCOMPARE(site.Recorder().vecLines.size(), 1);
    QVERIFY(pDevices->SetDeviceOnline(1, false));
    QTRY_COMPARE(site.Recorder().vecLines.size(), 2);

    // Only the low byte of iNo tells online: 0x100 is offline, nothing new for device 1.
    pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, 0x100), true);
    // A video device going offline makes no line; an unknown device neither.
    pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 3, 0), true);
    pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 99, 0), true);
    // A marker behind them: once its line is in, the others have been handled.
    pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 2, 0), true);
    QTRY_COMPARE(site.Recorder().vecLines.size(), 3);
    QCOMPARE(qint64(site.Recorder().vecLines.last().iUniqueID), qint64(2));
}

void TestDoorState::offlineLineOncePerStretchFromTwoServices()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    // Both services report the same devices at the same moment, from their own threads.
    for (int i = 0; i < 50; ++i) {
        const LogicNotifyMsg_t stuMsg =
            Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1 + i % 2, 0);
        site.Site()->DeviceManager()->Post(stuMsg, true);
        site.Site()->LogicManager()->PostNotifyEvent(stuMsg);
    }
    QTRY_COMPARE(site.Recorder().vecLines.size(), 2);
    QTRY_COMPARE(site.Page()->OfflineDevices(), (std::set<int64_t>{1, 2}));
    // Nothing further is on its way: a marker after them is the next line.
    site.Site()->DeviceManager()->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, 1),
                                       true);
    site.Site()->LogicManager()->PostNotifyEvent(
        Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, 1));
    QTRY_VERIFY(!site.Page()->OfflineDevices().count(1));
    QCOMPARE(site.Recorder().vecLines.size(), 2);
}

// A tile takes the online flag when it is built: one built while its device was away must
// come back online with the device, and its tiles leave with it.
void TestDoorState::tilesFollowTheirDeviceOnline()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    Sim::SimDeviceManager* pDevices = site.Site()->DeviceManager();
    EntranceGuardWidget* pWidget = site.Page()->GetEntranceGuardWidget();
    EntranceGuardGraphics* pBoard = pWidget->GetGraphicsView()->CurrentGraphics();
    QVERIFY(pBoard->FindEntranceGuard(1, 3));
    QVERIFY(pBoard->FindEntranceGuard(1, 3)->IsOnline());

    QVERIFY(pDevices->SetDeviceOnline(1, false));
    QTRY_VERIFY(!pBoard->FindEntranceGuard(1, 3)->IsOnline());
    pWidget->ShowDoors({1, 2}, true);
    QVERIFY(!pBoard->FindEntranceGuard(1, 3)->IsOnline());
    QVERIFY(pBoard->FindEntranceGuard(2, 1)->IsOnline());

    QVERIFY(pDevices->SetDeviceOnline(1, true));
    QTRY_VERIFY(pBoard->FindEntranceGuard(1, 3)->IsOnline());
    QVERIFY(pBoard->FindEntranceGuard(2, 1)->IsOnline());
}

void TestDoorState::videoDeviceOffline()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    QRealPlayCtrl* pGrid = site.Page()->GetRealPlayCtrl();
    pGrid->PlayChannelInWnd(0, "3$1$0$1");
    pGrid->PlayChannelInWnd(1, "2$1$0$1");
    pGrid->UpdateLocalRecState(0, 1);
    QSignalSpy spyStop(site.Page(), SIGNAL(SignalStopRecord(int)));
    QVERIFY(site.Site()->DeviceManager()->SetDeviceOnline(3, false));
    QTRY_VERIFY(pGrid->DeviceCalls().contains(QStringLiteral("CloseVideoByDevID(3,2)")));
    QCOMPARE(spyStop.count(), 1);
    QCOMPARE(spyStop.at(0).at(0).toInt(), 0);
    Play_Wnd_Info stuInfo;
    pGrid->GetWndInfoByIndex(0, stuInfo);
    QVERIFY(stuInfo.strChannelID.empty());
    pGrid->GetWndInfoByIndex(1, stuInfo);
    QCOMPARE(stuInfo.strChannelID, std::string("2$1$0$1"));
    QVERIFY(site.Recorder().vecLines.isEmpty());

    QVERIFY(site.Site()->DeviceManager()->SetDeviceOnline(3, true));
    QTRY_VERIFY(pGrid->DeviceCalls().contains(QStringLiteral("ReOpenByDevId(3)")));
    QVERIFY(site.Recorder().vecStates.isEmpty());
}

void TestDoorState::deviceUpdatedAsksDoorStates()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    QVERIFY(site.Site()->DeviceManager()->UpdateDevice(2));
    QTRY_COMPARE(
        CountCalls(site.Site()->LogicManager()->Calls(), QStringLiteral("QueryDoorState(2,")), 2);
    QTRY_COMPARE(site.Recorder().LastState(2, 2), int(DOOR_CLOSE));
    QVERIFY(site.Site()->DeviceManager()->UpdateDevice(3));
    site.Site()->DeviceManager()->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, 99),
                                       true);
    QVERIFY(site.Site()->DeviceManager()->UpdateDevice(1));
    QTRY_COMPARE(
        CountCalls(site.Site()->LogicManager()->Calls(), QStringLiteral("QueryDoorState(1,")), 3);
    QCOMPARE(CountCalls(site.Site()->LogicManager()->Calls(), QStringLiteral("QueryDoorState(")),
             5);
}

void TestDoorState::addedDeviceJoinsBoard()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    QCOMPARE(pPage->ShownDevices(), (QVector<int64_t>{1, 2}));
    // Device 2 is taken off the list; when it comes online it is shown again.
    emit pPage->SignalDelDevResponse(0, 2);
    QTRY_COMPARE(pPage->ShownDevices(), (QVector<int64_t>{1}));
    QVERIFY(site.Site()->DeviceManager()->SetDeviceOnline(2, false));
    QVERIFY(site.Site()->DeviceManager()->SetDeviceOnline(2, true));
    QTRY_COMPARE(pPage->ShownDevices(), (QVector<int64_t>{1, 2}));
    EntranceGuardGraphics* pBoard =
        pPage->GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
    QTRY_COMPARE(pBoard->GetEntranceGuards().size(), 5);
    // Once more online: already shown, not added twice.
    QVERIFY(site.Site()->DeviceManager()->SetDeviceOnline(2, true));
    emit pPage->SignalAddDevResponse(0, 2);
    emit pPage->SignalAddDevResponse(3, 7);
    QCoreApplication::processEvents();
    QCOMPARE(pPage->ShownDevices(), (QVector<int64_t>{1, 2}));
}

// The ids shown stay what they are after the trees are switched; a device event then reads them
// as what they are.
void TestDoorState::addedDeviceAfterTreeSwitch()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    emit pPage->SignalDelDevResponse(0, 2);
    QTRY_COMPARE(pPage->ShownDevices(), (QVector<int64_t>{1}));
    pPage->OnChangeTreeModel();
    QVERIFY(pPage->IsRegionTreeShown());
    QCOMPARE(pPage->ShownIdsKind(), ACSMainControl::ShownIds_e::Devices);
    emit pPage->SignalAddDevResponse(0, 2);
    QTRY_COMPARE(pPage->ShownDevices(), (QVector<int64_t>{1, 2}));
    EntranceGuardGraphics* pBoard =
        pPage->GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
    // Read as devices: all five doors; read as channel ids 1 and 2 there would be none.
    QCOMPARE(pBoard->GetEntranceGuards().size(), 5);

    // A region shown: channel ids; a device coming online is not mixed into them.
    QStandardItemModel* pModel =
        qobject_cast<QStandardItemModel*>(pPage->RegionTreeCtrl()->model());
    QVERIFY(pModel);
    pPage->OnRegionTreeClick(pModel->index(0, 0), 1);
    QCOMPARE(pPage->ShownIdsKind(), ACSMainControl::ShownIds_e::Channels);
    const QVector<int64_t> vecRegion{1601, 1602, 1603};
    QCOMPARE(pPage->ShownDevices(), vecRegion);
    emit pPage->SignalAddDevResponse(0, 2);
    QCoreApplication::processEvents();
    QCOMPARE(pPage->ShownDevices(), vecRegion);
    QCOMPARE(pBoard->GetEntranceGuards().size(), 3);
}

void TestDoorState::deletedDevice_data()
{
    QTest::addColumn<int>("iResult");
    QTest::newRow("deleted") << 0;
    QTest::newRow("deletion failed") << 7;
}

// A deletion that failed keeps the device's recordings and videos.
void TestDoorState::deletedDevice()
{
    QFETCH(int, iResult);
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    QRealPlayCtrl* pGrid = pPage->GetRealPlayCtrl();
    pGrid->PlayChannelInWnd(2, "2$1$0$1");
    pGrid->UpdateLocalRecState(2, 1);
    QSignalSpy spyStop(pPage, SIGNAL(SignalStopRecord(int)));
    emit pPage->SignalDelDevResponse(iResult, 2);
    QCoreApplication::processEvents();
    Play_Wnd_Info stuInfo;
    pGrid->GetWndInfoByIndex(2, stuInfo);
    if (iResult == 0) {
        QCOMPARE(pPage->ShownDevices(), (QVector<int64_t>{1}));
        QCOMPARE(spyStop.count(), 1);
        QVERIFY(pGrid->DeviceCalls().contains(QStringLiteral("CloseVideoByDevID(2,0)")));
        QVERIFY(stuInfo.strChannelID.empty());
    } else {
        QCOMPARE(pPage->ShownDevices(), (QVector<int64_t>{1, 2}));
        QCOMPARE(spyStop.count(), 0);
        QVERIFY(pGrid->DeviceCalls().isEmpty());
        QCOMPARE(stuInfo.strChannelID, std::string("2$1$0$1"));
    }
}

void TestDoorState::deletedDeviceInRegionView()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    pPage->OnChangeTreeModel();
    QStandardItemModel* pModel =
        qobject_cast<QStandardItemModel*>(pPage->RegionTreeCtrl()->model());
    pPage->OnRegionTreeClick(pModel->index(0, 0), 1);
    QCOMPARE(pPage->ShownDevices(), (QVector<int64_t>{1601, 1602, 1603}));
    // Device 1's id is no channel id of the list; its channels leave with it.
    QVERIFY(site.Site()->DeviceManager()->RemoveDevice(1));
    emit pPage->SignalDelDevResponse(0, 1);
    QTRY_VERIFY(pPage->ShownDevices().isEmpty());
}

void TestDoorState::openDoorList()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    emit pPage->SignalOpenStatusChanged(1602, true);
    emit pPage->SignalOpenStatusChanged(1602, true);
    emit pPage->SignalOpenStatusChanged(2601, true);
    QCOMPARE(pPage->OpenDoors(), (std::vector<int64_t>{1602, 2601}));
    emit pPage->SignalOpenStatusChanged(1602, false);
    emit pPage->SignalOpenStatusChanged(1603, false);
    QCOMPARE(pPage->OpenDoors(), (std::vector<int64_t>{2601}));
    // A door opened at the device reaches the list from the logic service's thread.
    QVERIFY(site.Site()->LogicManager()->SetDoorOpen(1, 3, true));
    QTRY_COMPARE(pPage->OpenDoors(), (std::vector<int64_t>{2601, 1603}));
    // A burst from a host thread is taken on the GUI thread, in the order it was sent.
    std::thread thread([pPage] {
        emit pPage->SignalOpenStatusChanged(1604, true);
        emit pPage->SignalOpenStatusChanged(2601, false);
        emit pPage->SignalOpenStatusChanged(1604, false);
        emit pPage->SignalOpenStatusChanged(2601, true);
        emit pPage->SignalOpenStatusChanged(1604, true);
    });
    thread.join();
    QCOMPARE(pPage->OpenDoors(), (std::vector<int64_t>{2601, 1603}));
    QTRY_COMPARE(pPage->OpenDoors(), (std::vector<int64_t>{1603, 2601, 1604}));
}

void TestDoorState::addDoorReaderRefusesWideIds()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    Sim::SimUserDataManager* pUsers = site.Site()->UserDataManager();
    pUsers->ClearCalls();
    KorvModel::_AcsReaderInfo info;
    // 2^32 + 601 would be stored as door 601.
    QVERIFY(!pPage->AddDoorReader(kBigChannel, info));
    QVERIFY(!pPage->AddDoorReader(-1, info));
    QCOMPARE(CountCalls(pUsers->Calls(), QStringLiteral("AddDoorReader")), 0);
    KorvModel::_AcsReaderInfo stored;
    QVERIFY(!pUsers->GetDoorReaderByDoorID(601, stored));
    QVERIFY(pPage->AddDoorReader(0xffffffffLL, info));
    QVERIFY(pPage->AddDoorReader(1601, info));
    QCOMPARE(CountCalls(pUsers->Calls(), QStringLiteral("AddDoorReader(")), 2);
}

void TestDoorState::disabledDoorLeavesBoard()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    KorvModel::_AcsReaderInfo info;
    info.bEnable = false;
    QVERIFY(pPage->AddDoorReader(2601, info));
    QTRY_COMPARE(site.Recorder().LastState(2, 1), int(DOOR_DISABLED));
    // An enabled binding stored does not disable the door.
    info.bEnable = true;
    QVERIFY(pPage->AddDoorReader(2602, info));
    emit pPage->SignalRefreshMainControl(424242);
    QCoreApplication::processEvents();
    QCOMPARE(site.Recorder().vecStates.size(), 1);
}

void TestDoorState::showAllDoorsEnablesBindings()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    Sim::SimUserDataManager* pUsers = site.Site()->UserDataManager();
    pUsers->SetDoorEnable(1602, false);
    pUsers->ClearCalls();
    pPage->ShowAllDoorsOfDevice(1);
    QCOMPARE(CountCalls(pUsers->Calls(), QStringLiteral("AddDoorReader(1602,1)")), 1);
    QCOMPARE(CountCalls(pUsers->Calls(), QStringLiteral("AddDoorReader(")), 1);
    KorvModel::_AcsReaderInfo stored;
    QVERIFY(pUsers->GetDoorReaderByDoorID(1602, stored));
    QVERIFY(stored.bEnable);
    QTRY_COMPARE(site.Recorder().LastState(1, 2), int(DOOR_CLOSE));
    // Not disabled again by the store of the enabled binding.
    QCoreApplication::processEvents();
    for (const PageRecorder::State_t& stu : site.Recorder().vecStates)
        QVERIFY(stu.eType != DOOR_DISABLED);
}

void TestDoorState::reboot_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bRestart");
    QTest::newRow("OK") << int(LumGUI::LumMessageBox::BUTTON_OK) << true;
    QTest::newRow("Cancel") << int(LumGUI::LumMessageBox::BUTTON_CANCEL) << false;
    QTest::newRow("closed") << 0 << false;
}

void TestDoorState::reboot()
{
    QFETCH(int, iAnswer);
    QFETCH(bool, bRestart);
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    QString strAsked;
    int iButtons = 0;
    LumGUI::LumMessageBox::SetAnswerHook([&](const QString&, const QString& strText, int iB) {
        strAsked = strText;
        iButtons = iB;
        return iAnswer;
    });
    site.Site()->DeviceManager()->ClearCalls();
    site.Page()->RebootDevice(2);
    QCOMPARE(strAsked, QStringLiteral("Are you sure to reboot this device?"));
    QCOMPARE(iButtons,
             int(LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL));
    QCOMPARE(site.Site()->DeviceManager()->Calls().contains(QStringLiteral("RestartDevice(2)")),
             bRestart);
}

// The page hidden: the group tree widget is not visible, yet group mode asks the group tree.
void TestDoorState::sweepFollowsTreeMode()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    QVERIFY(!pPage->isVisible());
    QVERIFY(!pPage->IsRegionTreeShown());
    pPage->OnGetDoorStatus();
    const QStringList listCalls = site.Site()->LogicManager()->Calls();
    QCOMPARE(CountCalls(listCalls, QStringLiteral("QueryDoorState(")), 5);
    QCOMPARE(CountCalls(listCalls, QStringLiteral("QueryDoorState(2,")), 2);
}

void TestDoorState::regionSweepPerVisibleChannel()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    pPage->OnChangeTreeModel();
    pPage->OnGetDoorStatus();
    const QStringList listCalls = site.Site()->LogicManager()->Calls();
    // Device 1 has three visible channels: its three doors are asked three times each.
    QCOMPARE(CountCalls(listCalls, QStringLiteral("QueryDoorState(1,")), 9);
    QCOMPARE(CountCalls(listCalls, QStringLiteral("QueryDoorState(2,")), 0);
}

void TestDoorState::missingServices_data()
{
    QTest::addColumn<QString>("strGetter");
    QTest::newRow("device manager") << QStringLiteral("GetDeviceManager");
    QTest::newRow("logic service") << QStringLiteral("GetACSLogicManager");
    QTest::newRow("user database") << QStringLiteral("GetACSUserDataManager");
}

// No service is called through a null pointer, in any handler of this area.
void TestDoorState::missingServices()
{
    QFETCH(QString, strGetter);
    DoorStateSite site(true, false, {strGetter.toStdString()});
    ACSMainControl* pPage = site.Page();
    LumGUI::LumMessageBox::SetAnswerHook(
        [](const QString&, const QString&, int) { return int(LumGUI::LumMessageBox::BUTTON_OK); });
    for (const int iNo : {0, 1}) {
        pPage->NotifyEvent(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, iNo));
        pPage->NotifyEvent(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 3, iNo));
    }
    pPage->NotifyEvent(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, 1));
    pPage->OnDeviceStatusChanged(1, false);
    pPage->OnDeviceStatusChanged(1, true);
    pPage->OnDeviceStatusChanged(3, false);
    pPage->ToggleRealTimeMonitor(1);
    pPage->ToggleRealTimeMonitor(1);
    pPage->ShowAllDoorsOfDevice(1);
    pPage->RebootDevice(1);
    KorvModel::_AcsReaderInfo info;
    info.bEnable = false;
    pPage->AddDoorReader(1601, info);
    pPage->OnRefreshDoorEnable(1601);
    pPage->OnDealWithAddDevResponse(0, 2);
    pPage->OnDealWithDelDevResponse(0, 2);
    pPage->OnGetDoorStatus();
    pPage->SetDeviceDoorsState(1, DOOR_CLOSE);
    QCoreApplication::processEvents();
    QVERIFY(!pPage->IsMonitorStopped(1));
    // Lines need a device manager to tell an access device from others.
    const int nLines = site.Recorder().vecLines.size();
    QCOMPARE(nLines, strGetter == QLatin1String("GetDeviceManager") ? 0 : 1);
}

// With no logic service to ask, the page's own open-door records decide.
void TestDoorState::toggleWithoutLogicServiceUsesRecords()
{
    DoorStateSite site(true, false, {"GetACSLogicManager"});
    ACSMainControl* pPage = site.Page();
    emit pPage->SignalOpenStatusChanged(1602, true);
    pPage->ToggleRealTimeMonitor(1);
    QTRY_COMPARE(site.Recorder().LastState(1, 2), int(DOOR_OPEN_STOPPED));
    QTRY_COMPARE(site.Recorder().LastState(1, 1), int(DOOR_CLOSE_STOPPED));
    pPage->ToggleRealTimeMonitor(1);
    QTRY_COMPARE(site.Recorder().LastState(1, 2), int(DOOR_OPEN));
    QTRY_COMPARE(site.Recorder().LastState(1, 3), int(DOOR_CLOSE));
}

// The GUI thread toggles monitoring while both services deliver door states and device
// messages that read the stopped list: every answer uses a list that is whole.
void TestDoorState::monitorRaceWithHostThreads()
{
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    Sim::SimACSLogicManager* pLogic = site.Site()->LogicManager();
    Sim::SimDeviceManager* pDevices = site.Site()->DeviceManager();
    const int nRounds = 200;
    for (int i = 0; i < nRounds; ++i) {
        pLogic->QueryDoorState(1, 1 + i % 3);
        pLogic->QueryDoorState(2, 1 + i % 2);
        pDevices->Post(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 2, i % 2), true);
        pPage->ToggleRealTimeMonitor(1);
        pPage->ToggleRealTimeMonitor(2);
        pPage->ToggleRealTimeMonitor(2);
        if (i % 16 == 0)
            QCoreApplication::processEvents();
    }
    // Each round: two queries of its own, the toggles ask 3 + 2 + 2 doors, every other round
    // device 2 comes online and its 2 doors are asked.
    QTRY_COMPARE(site.LogicMessages().OfType(LOGIC_MSG_DOOR_STATE).size(), 10 * nRounds);
    // An even number of toggles: monitored again, in the page and in the service.
    QVERIFY(!pPage->IsMonitorStopped(1));
    QVERIFY(!pPage->IsMonitorStopped(2));
    QVERIFY(pLogic->UnmonitoredDevices().empty());
    // A query now is answered with the monitored state.
    site.Recorder().Clear();
    pLogic->QueryDoorState(1, 1);
    QTRY_COMPARE(site.Recorder().LastState(1, 1), int(DOOR_CLOSE));
}

QTEST_MAIN(TestDoorState)
void TestDoorState::statesBeforeOfflineStayBefore_data()
{
    QTest::addColumn<int>("nStates");
    QTest::newRow("one state") << 1;
    // Far more than one turn of the event loop takes: the hand-over delivers them in slices.
    QTest::newRow("a long stream") << 400000;
}

// A host thread streams lines and open states of a door and then reports its device offline:
// however the page splits the stream over turns of the event loop, the offline state comes last.
void TestDoorState::statesBeforeOfflineStayBefore()
{
    QFETCH(int, nStates);
    DoorStateSite site;
    QVERIFY(site.SettleStartSweep(5));
    ACSMainControl* pPage = site.Page();
    EntranceGuardGraphics* pBoard =
        pPage->GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
    QVERIFY(pBoard->FindEntranceGuard(1, 3));

    std::atomic<bool> bDone{false};
    std::thread host([&] {
        EventListInfo_t stuLine;
        stuLine.iUniqueID = 1;
        stuLine.iNo = 3;
        stuLine.iEventType = ACS_EVENT_CARD_OPEN;
        stuLine.iLevel = 2;
        stuLine.strDescription = QStringLiteral("Card Open");
        // Lines take the page longer than states: the stream outlasts many turns of the loop.
        for (int i = 1; i <= nStates; ++i) {
            if (i % 8 == 0)
                emit pPage->SignalLoadDoorEventInfo(stuLine);
            else
                emit pPage->SignalSetDoorStateResult(3, 1, false, DOOR_OPEN);
        }
        emit pPage->SignalSetDoorStateResult(3, 1, false, DOOR_OPEN);
        pPage->NotifyEvent(Sim::LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, 1, 0));
        bDone = true;
    });
    // The GUI thread takes deliveries while the host still sends.
    QTRY_VERIFY_WITH_TIMEOUT(bDone.load(), 60000);
    host.join();
    QTRY_COMPARE_WITH_TIMEOUT(pBoard->FindEntranceGuard(1, 3)->GetState(),
                              int(TILE_MONITOR_OFFLINE), 60000);
    // Whatever was still queued goes now; none of it may come after the offline state.
    pPage->FinishHandOver();
    QCoreApplication::processEvents();
    QCOMPARE(pBoard->FindEntranceGuard(1, 3)->GetState(), int(TILE_MONITOR_OFFLINE));
}

#include "tst_doorstate.moc"
