/*
 * Checks which door commands a console page sends and what lines, tile states and notices it emits
 * for the answers, over a small simulated site. A test gives a command through the page; the
 * simulated logic service notes the call and, while told to hold, keeps its answer until the test
 * releases it, or the test delivers a message of its own from another thread. The page's signals
 * are queued to a Recorder on the GUI thread, so posted events must be processed before the trace
 * is compared. The service must be told to hold before the page is built, since the page queries
 * its doors soon after set-up.
 */
#include "ConsoleFixture.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvModel/DeviceTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMessageBox.h"

#include <QDateTime>
#include <QStandardItem>
#include <QtTest>
#include <algorithm>
#include <thread>

namespace {

// Alpha (1001): doors Front (1) and Back (2), a camera numbered 1 and an alarm input numbered 2.
// Beta (1002): doors Gate (1) and Dock (2). Gamma (1003): door Side (1). Group "Lobby" holds all
// three; region "Campus" Alpha's Front door and Beta's Gate.
const char k_szSite[] = R"({
  "devices": [
    { "id": 1001, "name": "Alpha", "type": 12, "online": true,
      "doors": [ { "no": 1, "name": "Front" }, { "no": 2, "name": "Back" } ],
      "videoChannels": [ { "no": 1, "name": "Cam" } ],
      "alarmInputs": [ { "no": 2, "name": "Input" } ] },
    { "id": 1002, "name": "Beta", "type": 12, "online": true,
      "doors": [ { "no": 1, "name": "Gate" }, { "no": 2, "name": "Dock" } ] },
    { "id": 1003, "name": "Gamma", "type": 12, "online": true,
      "doors": [ { "no": 1, "name": "Side" } ] }
  ],
  "groups": [ { "id": 1, "parent": -1, "name": "Lobby", "devices": [1001, 1002, 1003] } ],
  "regions": [ { "id": 1, "parent": -1, "name": "Campus", "channels": [1001601, 1002601] } ]
})";

// These must match the ids in k_szSite. A door's channel id follows from them: device id times
// 1000, plus 600, plus the door number, so Alpha's Back door is 1001602. Alpha's camera is
// 1001101.
constexpr int64_t k_iAlpha = 1001;
constexpr int64_t k_iBeta = 1002;
constexpr int64_t k_iGamma = 1003;

// Builds a message with each used field set. The defaults of 0 suit results that carry neither a
// state nor a parameter.
LogicNotifyMsg_t Message(int iMsgType, int64_t iID, int iNo, int iResult, int iState = 0,
                         int iParam = 0)
{
    LogicNotifyMsg_t stuMsg;
    stuMsg.iMsgType = iMsgType;
    stuMsg.iID = iID;
    stuMsg.iNo = iNo;
    stuMsg.iResult = iResult;
    stuMsg.iState = iState;
    stuMsg.iParam = iParam;
    return stuMsg;
}

// Delivers the message from a thread of its own, as the host does.
void DeliverFromThread(ACSMainControl* pPage, const LogicNotifyMsg_t& stuMsg)
{
    // The message is captured by value and the thread is joined, so ProcessMessage() has returned
    // when this function does. What the page emitted is by then only queued; the caller still has
    // to process posted events to see it.
    std::thread thread([pPage, stuMsg] { pPage->ProcessMessage(stuMsg); });
    thread.join();
}

} // namespace

// What the page emitted, in the order it reached the GUI thread; written and read there only.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // The signatures are matched as text when the test runs, and queued arguments are copied, so
    // each type must be known to QMetaType under the name written here. A mismatch gives only a
    // warning, and then that kind of entry is missing from the trace.
    explicit Recorder(ACSMainControl* pPage)
    {
        // Queued even for signals emitted on the GUI thread. With a direct call such a signal
        // would be noted at once and overtake earlier ones from other threads that still wait in
        // the queue.
        connect(pPage, SIGNAL(SignalLoadDoorEventInfo(EventListInfo_t&)), this,
                SLOT(OnLine(EventListInfo_t&)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalSetDoorStateResult(int, int64_t, bool, DoorType_e)), this,
                SLOT(OnState(int, int64_t, bool, DoorType_e)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalOpenStatusChanged(int64_t, bool)), this,
                SLOT(OnOpenStatus(int64_t, bool)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(sgnNotification(QString, QString, int)), this,
                SLOT(OnNotification(QString, QString, int)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalDelDevResponse(int, int64_t)), this,
                SLOT(OnDelDev(int, int64_t)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalInsertEmap(qlonglong, qlonglong)), this,
                SLOT(OnInsertEmap(qlonglong, qlonglong)), Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalDelEmap(qlonglong)), this, SLOT(OnDelEmap(qlonglong)),
                Qt::QueuedConnection);
        connect(pPage, SIGNAL(SignalModifyEmap(qlonglong)), this, SLOT(OnModifyEmap(qlonglong)),
                Qt::QueuedConnection);
    }

    // Holds every kind of signal as text, in order of arrival. The vector beside it holds the
    // event lines alone, for tests that must not depend on the tile states in between.
    QStringList listTrace;
    QVector<EventListInfo_t> vecLines;

    // A command line as "type|text|level|source|device|channel|door|device time?|event time?".
    static QString LineText(const EventListInfo_t& stuLine)
    {
        return QStringLiteral("line %1|%2|%3|%4|%5|%6|%7|%8|%9")
            .arg(stuLine.iEventType)
            .arg(stuLine.strDescription)
            .arg(stuLine.iLevel)
            .arg(stuLine.strDoorName)
            .arg(stuLine.iUniqueID)
            .arg(stuLine.iChannelID)
            .arg(stuLine.iNo)
            .arg(stuLine.strDeviceTime.isEmpty() ? "-" : "T")
            .arg(stuLine.strEventTime.isEmpty() ? "-" : "T");
    }

public slots:
    // Takes a plain reference because the signal is declared with one; the line is copied into the
    // vector, so later use does not depend on the queued argument.
    void OnLine(EventListInfo_t& stuLine)
    {
        vecLines.append(stuLine);
        listTrace.append(LineText(stuLine));
    }
    // Written as door, device, scroll flag as 1 or 0, and the state's number: "state 1 1001 1 4"
    // is door 1 of Alpha. The door comes before the device here, unlike in the line text.
    void OnState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType)
    {
        listTrace.append(QStringLiteral("state %1 %2 %3 %4")
                             .arg(iNo)
                             .arg(iUniqueID)
                             .arg(bScroll)
                             .arg(static_cast<int>(eType)));
    }
    // The first number is a channel id, not a device id: Alpha's Front door appears as 1001601.
    void OnOpenStatus(int64_t iChannelID, bool bOpen)
    {
        listTrace.append(QStringLiteral("open %1 %2").arg(iChannelID).arg(bOpen));
    }
    void OnNotification(QString strTitle, QString strText, int eType)
    {
        listTrace.append(QStringLiteral("note %1|%2|%3").arg(strTitle, strText).arg(eType));
    }
    void OnDelDev(int iResult, int64_t iDevID)
    {
        listTrace.append(QStringLiteral("del %1 %2").arg(iResult).arg(iDevID));
    }
    void OnInsertEmap(qlonglong iMapId, qlonglong iMission)
    {
        listTrace.append(QStringLiteral("emap+ %1 %2").arg(iMapId).arg(iMission));
    }
    void OnDelEmap(qlonglong iMapId) { listTrace.append(QStringLiteral("emap- %1").arg(iMapId)); }
    void OnModifyEmap(qlonglong iMapId)
    {
        listTrace.append(QStringLiteral("emap~ %1").arg(iMapId));
    }
};

// Answers the page's message boxes and keeps what they asked.
struct BoxAnswers
{
    // The hook is shared by all message boxes and keeps a pointer to this object. So only one
    // BoxAnswers may exist at a time, and it must neither be copied nor moved while it is in use.
    explicit BoxAnswers(int iAnswer)
    {
        LumGUI::LumMessageBox::SetAnswerHook(
            [this, iAnswer](const QString& strTitle, const QString& strText, int iButtons) {
                // Noted as title, text and the button set in its numeric form, so a test sees the
                // order of the questions and which buttons were offered.
                listAsked.append(QStringLiteral("%1|%2|%3").arg(strTitle, strText).arg(iButtons));
                return iAnswer;
            });
    }
    // Takes the hook away again, since a box opened later would otherwise write into an object
    // that no longer exists.
    ~BoxAnswers() { LumGUI::LumMessageBox::SetAnswerHook(nullptr); }
    QStringList listAsked;
};

class TestDoorCommands : public QObject
{
    Q_OBJECT

private:
    // A page over the small site; the logic service holds its answers back so that only what a
    // test delivers reaches the page.
    struct Console
    {
        // The order counts. The device is marked as unmonitored and the answers are held before
        // the page is built, so the page meets both from its first moment. The recorder is
        // connected, and the call list emptied, only after the first sweep, so neither holds
        // anything the test did not cause.
        explicit Console(bool bAlphaStopped = false) : fixture(QByteArray(k_szSite))
        {
            if (bAlphaStopped)
                fixture.Site()->LogicManager()->AddUnmonitoredDevice(k_iAlpha);
            Logic()->SetHoldAnswers(true);
            fixture.Site()->SetReplyDelayMs(0);
            pPage = fixture.BuildPage();
            SettleFirstSweep();
            pRecorder.reset(new Recorder(pPage));
            Logic()->ClearCalls();
        }
        Sim::SimACSLogicManager* Logic() const { return fixture.Site()->LogicManager(); }
        // The page asks every shown door for its state 100 ms after set-up; its answers must not
        // mix with what a test holds and releases, so they are let through before it starts.
        void SettleFirstSweep()
        {
            // Five is the number of doors in k_szSite: two each for Alpha and Beta and one for
            // Gamma. A door added there changes both waits. A failing check returns from this
            // method only, and the test that built the Console goes on.
            QTRY_COMPARE(Logic()->Calls().filter(QStringLiteral("QueryDoorState")).size(), 5);
            EntranceGuardGraphics* pBoard =
                pPage->GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
            QVERIFY(pBoard);
            // The board's count is a running total, so it is read before the release and only the
            // growth is compared. Waiting for the tiles, and not just for the release, shows that
            // the answers have passed through the page.
            const int nBefore = pBoard->GetStateCount();
            Logic()->ReleaseAnswers();
            QTRY_COMPARE(pBoard->GetStateCount() - nBefore, 5);
        }
        Sim::SimDeviceManager* Devices() const { return fixture.Site()->DeviceManager(); }
        // The page puts this name as the source on the lines of a successful "All Close"; a test
        // that expects "Lobby" there has to set it first.
        void SetMenuNodeName(const QString& strName) { pPage->m_strMenuNodeName = strName; }
        // Ticks the channel in the tree's model, where the mode commands look for their doors. An
        // id the tree does not show fails here instead of leaving the test with an empty
        // selection.
        void Check(int64_t iChannelID)
        {
            auto* pModel =
                qobject_cast<KorvModel::DeviceTreeModel*>(pPage->GroupTreeCtrl()->model());
            QVERIFY(pModel);
            QStandardItem* pItem = pModel->GetItem(TREE_NODE_CHANNEL, iChannelID);
            QVERIFY2(pItem, qPrintable(QString::number(iChannelID)));
            pItem->setCheckState(Qt::Checked);
        }
        // Covers everything since the constructor emptied the call list, so the calls of several
        // commands in one test add up.
        QStringList ModeCalls() const
        {
            QStringList list = Logic()->Calls().filter(QStringLiteral("SetDoorMode"));
            return list;
        }

        // Members are destroyed from the last to the first: the recorder goes before the fixture.
        // The page pointer is a plain one and deletes nothing.
        ConsoleFixture fixture;
        ACSMainControl* pPage = nullptr;
        std::unique_ptr<Recorder> pRecorder;
    };

private slots:
    void processMessage_data();
    void processMessage();
    void resultsKeepTheirCommandAfterAnUnrelatedLine();
    void sendResultThenLaterResult_data();
    void sendResultThenLaterResult();
    void allCloseCommandsEachDoorOnce();
    void twoServicesSendingAtOnce();
    void deviceGoingOfflineDuringAllClose();
    void modeCommandOverTwoDevices();
    void modeCommandCancelled();
    void modeCommandWithoutSelection_data();
    void modeCommandWithoutSelection();
    void modeCommandReportsOnlyWhatWasSent();
    void tileClick();
    void allOpenOfGroupSkipsOfflineDevices();
    void allOpenOfRegionSendsOnlyDoors();
    void missingServices();
    void simFailsChosenDoorsAndReleasesInOrder();
};

// Crosses a monitored and an unmonitored device with the command sent before the message. The line
// rows show that monitoring does not change the texts; the state rows show that it does change the
// tile's state.
void TestDoorCommands::processMessage_data()
{
    QTest::addColumn<int>("iMsgType");
    QTest::addColumn<int>("iResult");
    QTest::addColumn<int>("iKind"); // the command sent before: DoorCommandKind_e
    QTest::addColumn<bool>("bStopped");
    QTest::addColumn<qlonglong>("iID");
    QTest::addColumn<int>("iState");
    QTest::addColumn<QStringList>("listExpected");

    const QString strFront = QStringLiteral("Alpha/Front|1001|1001601|1|T|-");
    const auto fnLine = [&](int iType, const QString& strText, int iLevel,
                            const QString& strSource = QString()) {
        const QString strTail =
            strSource.isEmpty() ? strFront : strSource + QStringLiteral("|1001|1001601|1|T|-");
        return QStringLiteral("line %1|%2|%3|").arg(iType).arg(strText).arg(iLevel) + strTail;
    };
    const int A = DOOR_COMMAND_ALL, S = DOOR_COMMAND_SINGLE, N = DOOR_COMMAND_NONE;

    for (const bool bStopped : {false, true}) {
        const char* szStop = bStopped ? " stopped" : "";
        for (const int iKind : {A, S, N}) {
            const QString strKind = QString::number(iKind);
            // A successful open writes no line from its result, whichever command came before;
            // only the failed one does.
            QTest::addRow("open ok kind %d%s", iKind, szStop)
                << 1154 << 0 << iKind << bStopped << 1001LL << 0 << QStringList();
            // A failure names the door itself even after a command for all doors, so the line
            // tells which of them did not obey.
            QTest::addRow("open failed kind %d%s", iKind, szStop)
                << 1154 << 5 << iKind << bStopped << 1001LL << 0
                << QStringList{fnLine(10003, "Open Door Failed", 1)};
            QTest::addRow("close failed kind %d%s", iKind, szStop)
                << 1155 << 1 << iKind << bStopped << 1001LL << 0
                << QStringList{fnLine(10001, "Close Door Failed", 1)};
            // The one result whose text depends on the command before it: after "All" it names the
            // menu node, and after a single command or none it names the door and says "Remote
            // Close".
            QTest::addRow("close ok kind %d%s", iKind, szStop)
                << 1155 << 0 << iKind << bStopped << 1001LL << 0
                << QStringList{iKind == A ? fnLine(10004, "Manage Close All Doors ", 2, "Lobby")
                                          : fnLine(10005, "Remote Close", 2)};
            // A message with device id -1 is dropped without a line, even when it reports a
            // failure.
            QTest::addRow("open failed id -1 kind %d%s", iKind, szStop)
                << 1154 << 5 << iKind << bStopped << -1LL << 0 << QStringList();
            QTest::addRow("close ok id -1 kind %d%s", iKind, szStop)
                << 1155 << 0 << iKind << bStopped << -1LL << 0 << QStringList();
        }
        const int iOpen = bStopped ? DOOR_OPEN_STOPPED : DOOR_OPEN;
        const int iClosed = bStopped ? DOOR_CLOSE_STOPPED : DOOR_CLOSE;
        const auto fnState = [](int iState) {
            return QStringLiteral("state 1 1001 1 %1").arg(iState);
        };
        // For 1157 only state 1 is open; 0 and 2 both count as closed. An unmonitored device gets
        // the stopped form of either.
        QTest::addRow("1157 state 1%s", szStop)
            << 1157 << 0 << N << bStopped << 1001LL << 1 << QStringList{fnState(iOpen)};
        QTest::addRow("1157 state 0%s", szStop)
            << 1157 << 0 << N << bStopped << 1001LL << 0 << QStringList{fnState(iClosed)};
        QTest::addRow("1157 state 2%s", szStop)
            << 1157 << 0 << N << bStopped << 1001LL << 2 << QStringList{fnState(iClosed)};
        // State 7 is the exception: the tile gets the plain closed state even on an unmonitored
        // device.
        QTest::addRow("1157 state 7%s", szStop)
            << 1157 << 0 << N << bStopped << 1001LL << 7 << QStringList{fnState(DOOR_CLOSE)};
        // A result other than 0 means the state was not obtained, so the tile is left alone
        // although the message carries a 1.
        QTest::addRow("1157 failed%s", szStop)
            << 1157 << 1 << N << bStopped << 1001LL << 1 << QStringList();
        QTest::addRow("1157 id -1%s", szStop)
            << 1157 << 0 << N << bStopped << -1LL << 1 << QStringList();
        // Only the low byte of the state counts: 0x101 is open, 0x100 closed.
        QTest::addRow("1158 open%s", szStop) << 1158 << 0 << N << bStopped << 1001LL << 0x101
                                             << QStringList{"open 1001601 1", fnState(iOpen)};
        // A 1158 message gives two signals in a fixed order: first the open status by channel id,
        // then the tile's state by door and device.
        QTest::addRow("1158 closed%s", szStop) << 1158 << 0 << N << bStopped << 1001LL << 0x100
                                               << QStringList{"open 1001601 0", fnState(iClosed)};
        QTest::addRow("1158 failed%s", szStop)
            << 1158 << 3 << N << bStopped << 1001LL << 1 << QStringList();
        QTest::addRow("1158 id -1%s", szStop)
            << 1158 << 0 << N << bStopped << -1LL << 1 << QStringList();
    }
    // The two notices differ in their text alone; the last number is 1 for success and failure
    // alike.
    QTest::newRow("1182 ok") << 1182 << 0 << N << false << 1001LL << 0
                             << QStringList{"note Prompt|Successfully to modify sub control "
                                            "name!|1"};
    QTest::newRow("1182 failed") << 1182 << 4 << N << false << 1001LL << 0
                                 << QStringList{"note Prompt|Failed to modify sub control name!|1"};
    QTest::newRow("1020") << 1020 << 3 << N << false << 1001LL << 0 << QStringList{"del 3 1001"};
    // The 9 is the parameter that processMessage() puts into each message it delivers. Of the
    // three e-map messages, only this one passes it on.
    QTest::newRow("1034") << 1034 << 0 << N << false << 7LL << 0 << QStringList{"emap+ 7 9"};
    QTest::newRow("1035") << 1035 << 0 << N << false << 7LL << 0 << QStringList{"emap- 7"};
    QTest::newRow("1036") << 1036 << 0 << N << false << 7LL << 0 << QStringList{"emap~ 7"};
    QTest::newRow("1031 is not ours") << 1031 << 0 << N << false << 1001LL << 0 << QStringList();
    QTest::newRow("1039 is not ours") << 1039 << 0 << N << false << 1001LL << 1 << QStringList();
    QTest::newRow("1183 outside") << 1183 << 0 << N << false << 1001LL << 0 << QStringList();
}

// Sends the command that belongs to the row, then delivers one hand-made message and compares all
// that the page emits for it. The service's own answer stays held and so cannot mix in.
void TestDoorCommands::processMessage()
{
    QFETCH(int, iMsgType);
    QFETCH(int, iResult);
    QFETCH(int, iKind);
    QFETCH(bool, bStopped);
    QFETCH(qlonglong, iID);
    QFETCH(int, iState);
    QFETCH(QStringList, listExpected);

    Console c(bStopped);
    c.SetMenuNodeName(QStringLiteral("Lobby"));
    // Picks the command that fits the message: opening before a 1154, closing otherwise. Rows with
    // kind none send nothing, so their message arrives with no command before it.
    const bool bOpen = iMsgType == LOGIC_MSG_OPEN_DOOR_RESULT;
    if (iKind == DOOR_COMMAND_ALL)
        bOpen ? c.pPage->OpenDoorsOfDevices({k_iAlpha}) : c.pPage->CloseDoorsOfDevices({k_iAlpha});
    else if (iKind == DOOR_COMMAND_SINGLE)
        bOpen ? c.pPage->OnOpenDoor(1, k_iAlpha) : c.pPage->OnCloseDoor(1, k_iAlpha);
    // The list taking a line in between changes none of the texts.
    c.pPage->ResetDoorCommandContext();

    // Whatever the command itself queued is delivered and thrown away first, so the trace
    // afterwards belongs to the delivered message alone.
    QCoreApplication::sendPostedEvents();
    c.pRecorder->listTrace.clear();
    DeliverFromThread(c.pPage, Message(iMsgType, iID, 1, iResult, iState, 9));
    // The delivering thread has ended, so all it caused is already in the queue and one pass
    // suffices. That is also why the rows expecting nothing need no waiting time.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(c.pRecorder->listTrace, listExpected);
}

void TestDoorCommands::resultsKeepTheirCommandAfterAnUnrelatedLine()
{
    Console c;
    c.SetMenuNodeName(QStringLiteral("Lobby"));
    // Gives four closes, two doors each for Alpha and Beta. With the two single closes that
    // follow, six answers are held, and Alpha's Front door waits for two of them.
    c.pPage->CloseDoorsOfDevices({k_iAlpha, k_iBeta});
    // A single close of a door that still waits for its "All Close" result.
    c.pPage->OnCloseDoor(1, k_iAlpha);
    c.pPage->OnCloseDoor(1, k_iGamma);
    c.pPage->ResetDoorCommandContext();
    // With the context back at none, the page cannot name a result after the latest command; it
    // has to remember the kind for each command it sent.
    QCOMPARE(c.pPage->DoorCommandContext(), int(DOOR_COMMAND_NONE));
    QCOMPARE(c.Logic()->ReleaseAnswers(), 6);

    QTRY_COMPARE(c.pRecorder->vecLines.size(), 6);
    QStringList listLines;
    for (const EventListInfo_t& stuLine : c.pRecorder->vecLines)
        listLines.append(QStringLiteral("%1 %2 %3")
                             .arg(stuLine.strDoorName)
                             .arg(stuLine.iUniqueID)
                             .arg(stuLine.iNo) +
                         "|" + stuLine.strDescription);
    // Alpha's Front door appears twice and in the order sent: its first result belongs to "All
    // Close" and its second to the single close.
    QCOMPARE(
        listLines,
        (QStringList{"Lobby 1001 1|Manage Close All Doors ", "Lobby 1001 2|Manage Close All Doors ",
                     "Lobby 1002 1|Manage Close All Doors ", "Lobby 1002 2|Manage Close All Doors ",
                     "Alpha/Front 1001 1|Remote Close", "Gamma/Side 1003 1|Remote Close"}));
}

void TestDoorCommands::sendResultThenLaterResult_data()
{
    // A command to Alpha's Front door, taken or refused by the service, then the next result
    // the service sends for that door (-1: none; a result of another client's command when the
    // page's own was refused).
    QTest::addColumn<bool>("bOpen");
    QTest::addColumn<int>("iKind");
    QTest::addColumn<bool>("bRefused");
    QTest::addColumn<int>("iLater");
    QTest::addColumn<QStringList>("listExpected");
    QTest::addColumn<int>("iOpenKind"); // what names the device's remote-open event afterwards

    // The part of each line that is the same in all rows; only the source before it varies between
    // the door's name and the menu node.
    const QString strTail = QStringLiteral("|1001|1001601|1|T|-");
    const QString strOpenFailed = "line 10003|Open Door Failed|1|Alpha/Front" + strTail;
    const QString strCloseFailed = "line 10001|Close Door Failed|1|Alpha/Front" + strTail;
    const QString strAllClosed = "line 10004|Manage Close All Doors |2|Lobby" + strTail;
    const QString strRemoteClose = "line 10005|Remote Close|2|Alpha/Front" + strTail;
    const int A = DOOR_COMMAND_ALL, S = DOOR_COMMAND_SINGLE, N = DOOR_COMMAND_NONE;
    const int F = Sim::SimACSLogicManager::kResultDoorFailed;

    for (const int iKind : {S, A}) {
        const char* szKind = iKind == A ? "all" : "single";
        // The kind of a taken open stays remembered whether its result is good, bad or missing, so
        // the last column repeats the command's kind in these three rows.
        QTest::addRow("%s open taken, ok", szKind)
            << true << iKind << false << 0 << QStringList() << iKind;
        QTest::addRow("%s open taken, failed", szKind)
            << true << iKind << false << F << QStringList{strOpenFailed} << iKind;
        QTest::addRow("%s open taken, no answer", szKind)
            << true << iKind << false << -1 << QStringList() << iKind;
        // A refusal is reported at once, from the return of the call, and leaves no kind behind. A
        // failure that arrives later is another client's and gives a second line.
        QTest::addRow("%s open refused", szKind)
            << true << iKind << true << -1 << QStringList{strOpenFailed} << N;
        QTest::addRow("%s open refused, later failed", szKind)
            << true << iKind << true << F << QStringList{strOpenFailed, strOpenFailed} << N;
        // Closing never sets the remembered kind of an open, so the last column is none in all the
        // close rows.
        QTest::addRow("%s close taken, ok", szKind)
            << false << iKind << false << 0
            << QStringList{iKind == A ? strAllClosed : strRemoteClose} << N;
        QTest::addRow("%s close taken, failed", szKind)
            << false << iKind << false << F << QStringList{strCloseFailed} << N;
        QTest::addRow("%s close refused", szKind)
            << false << iKind << true << -1 << QStringList{strCloseFailed} << N;
        // The refused command is not what the next result answers.
        QTest::addRow("%s close refused, later ok", szKind)
            << false << iKind << true << 0 << QStringList{strCloseFailed, strRemoteClose} << N;
        QTest::addRow("%s close refused, later failed", szKind)
            << false << iKind << true << F << QStringList{strCloseFailed, strCloseFailed} << N;
    }
}

void TestDoorCommands::sendResultThenLaterResult()
{
    QFETCH(bool, bOpen);
    QFETCH(int, iKind);
    QFETCH(bool, bRefused);
    QFETCH(int, iLater);
    QFETCH(QStringList, listExpected);
    QFETCH(int, iOpenKind);

    Console c;
    c.SetMenuNodeName(QStringLiteral("Lobby"));
    // Has to be set before the command, because the refusal is the service's immediate answer to
    // the call and not something that arrives later.
    c.Logic()->SetDoorRefuses(k_iAlpha, 1, bRefused);
    if (iKind == DOOR_COMMAND_ALL)
        bOpen ? c.pPage->OpenDoorsOfDevices({k_iAlpha}) : c.pPage->CloseDoorsOfDevices({k_iAlpha});
    else
        bOpen ? c.pPage->OnOpenDoor(1, k_iAlpha) : c.pPage->OnCloseDoor(1, k_iAlpha);
    // The pattern picks calls for door 1, and a refused call is noted like a taken one. The held
    // answers below tell them apart: a refused single command leaves 0, a refused "All" leaves 1
    // for the Back door, and a taken "All" leaves 2.
    QCOMPARE(c.Logic()->Calls().filter(QStringLiteral(",1)")).size(), 1);
    // Only what the service took waits for an answer (Alpha's Back door gets one with "All").
    QCOMPARE(c.Logic()->HeldAnswers(), (bRefused ? 0 : 1) + (iKind == DOOR_COMMAND_ALL ? 1 : 0));
    // The later result is made by hand and the held ones are never released, so a row can combine
    // a refused command with a good result, which the service would not send for it.
    if (iLater >= 0)
        DeliverFromThread(c.pPage,
                          Message(bOpen ? LOGIC_MSG_OPEN_DOOR_RESULT : LOGIC_MSG_CLOSE_DOOR_RESULT,
                                  k_iAlpha, 1, iLater));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(c.pRecorder->listTrace.filter(QStringLiteral("line ")), listExpected);
    QCOMPARE(c.pPage->OpenCommandKindOf(k_iAlpha, 1), iOpenKind);
}

void TestDoorCommands::allCloseCommandsEachDoorOnce()
{
    // Alpha sits in both sub-groups of Site and its Front door in both sub-regions of Campus.
    const char szSite[] = R"({
      "devices": [
        { "id": 1001, "name": "Alpha", "type": 12, "online": true,
          "doors": [ { "no": 1, "name": "Front" }, { "no": 2, "name": "Back" } ] },
        { "id": 1002, "name": "Beta", "type": 12, "online": true,
          "doors": [ { "no": 1, "name": "Gate" } ] },
        { "id": 1003, "name": "Gamma", "type": 12, "online": true,
          "doors": [ { "no": 1, "name": "Side" } ] }
      ],
      "groups": [ { "id": 1, "parent": -1, "name": "Site", "devices": [] },
                  { "id": 2, "parent": 1, "name": "East", "devices": [1002, 1001] },
                  { "id": 3, "parent": 1, "name": "West", "devices": [1001, 1003] } ],
      "regions": [ { "id": 1, "parent": -1, "name": "Campus", "channels": [] },
                   { "id": 2, "parent": 1, "name": "North", "channels": [1002601, 1001601] },
                   { "id": 3, "parent": 1, "name": "South", "channels": [1001601, 1003601] } ]
    })";
    // Built without Console, whose first sweep is settled against the five doors of the other
    // site.
    ConsoleFixture fixture{QByteArray(szSite)};
    Sim::SimACSLogicManager* pLogic = fixture.Site()->LogicManager();
    pLogic->SetHoldAnswers(true);
    ACSMainControl* pPage = fixture.BuildPage();

    std::vector<int64_t> vecDevices;
    QCOMPARE(pPage->GetDevicesOfGroup(1, vecDevices), 0);
    // The page's own list keeps the repetition: the members of both sub-groups follow each other,
    // so 1001 stands in it twice. Dropping the second is left to the command.
    QCOMPARE(vecDevices, (std::vector<int64_t>{1001, 1002, 1001, 1003}));
    pLogic->ClearCalls();
    pPage->CloseDoorsOfDevices(QVector<int64_t>(vecDevices.begin(), vecDevices.end()));
    // "Door(" matches OpenDoor and CloseDoor but not QueryDoorState or SetDoorMode. Commanding the
    // list as it stands would give six calls, because Alpha's two doors would be closed twice.
    QCOMPARE(pLogic->Calls().filter("Door("),
             (QStringList{"CloseDoor(1001,1)", "CloseDoor(1001,2)", "CloseDoor(1002,1)",
                          "CloseDoor(1003,1)"}));

    std::vector<int64_t> vecChannels;
    QCOMPARE(pPage->GetMembersOfRegion(1, vecChannels), 0);
    QCOMPARE(vecChannels, (std::vector<int64_t>{1001601, 1002601, 1001601, 1003601}));
    pLogic->ClearCalls();
    // A region lists doors and not devices, so Alpha's Back door gets no command although its
    // Front door does, and that one only once.
    pPage->OpenDoorsOfChannels(QVector<int64_t>(vecChannels.begin(), vecChannels.end()));
    QCOMPARE(pLogic->Calls().filter("Door("),
             (QStringList{"OpenDoor(1001,1)", "OpenDoor(1002,1)", "OpenDoor(1003,1)"}));
}

void TestDoorCommands::twoServicesSendingAtOnce()
{
    Console c;
    c.SetMenuNodeName(QStringLiteral("Lobby"));
    c.pPage->CloseDoorsOfDevices({k_iAlpha, k_iBeta, k_iGamma});
    c.pPage->OnOpenDoor(2, k_iAlpha);
    // Set after the commands were given and before the release: a held command meets the door as
    // it is when carried out, so both the close and the open of the Back door fail.
    c.Logic()->SetDoorFails(k_iAlpha, 2, true);
    // The device manager's thread sends e-map changes while the logic thread sends results.
    constexpr int nEmaps = 200;
    // The thread uses the console by reference and must be joined before it goes. No check may
    // stand between here and join(): a failing one returns at once, and destroying a running
    // std::thread ends the whole program.
    std::thread sender([&c] {
        for (int i = 0; i < nEmaps; ++i)
            c.Devices()->Post(Message(LOGIC_MSG_EMAP_MODIFIED, i, 0, 0), false);
    });
    c.Logic()->ReleaseAnswers();
    sender.join();

    // Waits for each service's messages separately, since nothing fixes how the two streams mix in
    // the trace.
    QTRY_COMPARE(c.pRecorder->listTrace.filter("emap~").size(), nEmaps);
    QTRY_COMPARE(c.pRecorder->vecLines.size(), 6);
    QStringList listLines;
    for (const EventListInfo_t& stuLine : c.pRecorder->vecLines)
        listLines.append(QStringLiteral("%1 %2 %3|%4")
                             .arg(stuLine.strDoorName)
                             .arg(stuLine.iUniqueID)
                             .arg(stuLine.iNo)
                             .arg(stuLine.strDescription));
    // The results come in the order the commands were sent. The Back door's failures name the door
    // and not "Lobby", and its open, sent last, comes last.
    QCOMPARE(listLines,
             (QStringList{
                 "Lobby 1001 1|Manage Close All Doors ", "Alpha/Back 1001 2|Close Door Failed",
                 "Lobby 1002 1|Manage Close All Doors ", "Lobby 1002 2|Manage Close All Doors ",
                 "Lobby 1003 1|Manage Close All Doors ", "Alpha/Back 1001 2|Open Door Failed"}));
    // Each service's messages keep their order.
    QStringList listEmaps = c.pRecorder->listTrace.filter("emap~");
    for (int i = 0; i < nEmaps; ++i)
        QCOMPARE(listEmaps.at(i), QStringLiteral("emap~ %1").arg(i));
}

void TestDoorCommands::deviceGoingOfflineDuringAllClose()
{
    Console c;
    c.SetMenuNodeName(QStringLiteral("Lobby"));
    c.pPage->CloseDoorsOfDevices({k_iAlpha, k_iBeta});
    QCOMPARE(c.Logic()->HeldAnswers(), 4);
    // Lets just Alpha's Front door close and waits for its line, so that result has passed before
    // Beta goes offline. The other three are carried out afterwards.
    QCOMPARE(c.Logic()->ReleaseAnswers(1), 1);
    QTRY_COMPARE(c.pRecorder->vecLines.size(), 1);
    QVERIFY(c.Devices()->SetDeviceOnline(k_iBeta, false));
    c.Logic()->ReleaseAnswers();

    // The four results, and the device's own offline line from the device manager's thread,
    // whose place among Beta's results depends on the two threads.
    QTRY_COMPARE(c.pRecorder->vecLines.size(), 5);
    QStringList listLines;
    for (const EventListInfo_t& stuLine : c.pRecorder->vecLines)
        listLines.append(QStringLiteral("%1 %2|%3|%4")
                             .arg(stuLine.iUniqueID)
                             .arg(stuLine.iNo)
                             .arg(stuLine.strDoorName, stuLine.strDescription));
    QCOMPARE(listLines.filter(QStringLiteral("Device Offline")),
             QStringList{"1002 0|Beta|Device Offline"});
    // With the offline line taken out, what remains is the logic thread's output alone and has a
    // fixed order that can be compared as a whole.
    listLines.removeAll(QStringLiteral("1002 0|Beta|Device Offline"));
    QCOMPARE(
        listLines,
        (QStringList{"1001 1|Lobby|Manage Close All Doors ", "1001 2|Lobby|Manage Close All Doors ",
                     "1002 1|Beta/Gate|Close Door Failed", "1002 2|Beta/Dock|Close Door Failed"}));
    // Only the doors that closed get a state from the results; Beta's tiles get theirs from
    // the offline handling alone.
    QTRY_COMPARE(c.pRecorder->listTrace.filter("state").size(), 4);
    // Of the four states, two are Alpha's, one for each door that closed; the other two belong to
    // Beta. The failed closes add none.
    QCOMPARE(c.pRecorder->listTrace.filter("state 1 1001").size() +
                 c.pRecorder->listTrace.filter("state 2 1001").size(),
             2);
    // The blanks around the number matter: they match the device id as a field of its own and not
    // the beginning of a channel id such as 1001601.
    QCOMPARE(c.pRecorder->listTrace.filter(" 1001 "),
             (QStringList{"state 1 1001 1 4", "state 2 1001 1 4"}));
    for (const QString& strState : c.pRecorder->listTrace.filter(" 1002 "))
        QVERIFY2(strState.endsWith(QLatin1String(" 7")) || strState.endsWith(QLatin1String(" 6")),
                 qPrintable(strState));
}

void TestDoorCommands::modeCommandOverTwoDevices()
{
    Console c;
    BoxAnswers answers(LumGUI::LumMessageBox::BUTTON_OK);
    // Two doors of one device and one of another are ticked, so the test can tell lines written
    // per device from lines written per door.
    c.Check(1001601);
    c.Check(1001101); // Alpha's camera, numbered 1 like the Front door
    c.Check(1001602);
    c.Check(1002601);
    const QDateTime dtBefore = QDateTime::currentDateTime();
    c.pPage->OnAlwaysOpen();
    QCOMPARE(answers.listAsked, QStringList{"Prompt|Are you sure to keep door always open?|9216"});
    // The camera is left out: had its number been taken for a door's, the Front door would get a
    // second command.
    QCOMPARE(c.ModeCalls(), (QStringList{"SetDoorMode(1001,1,1)", "SetDoorMode(1001,2,1)",
                                         "SetDoorMode(1002,1,1)"}));

    // One summary line for the whole command and one line for each device, not for each of the
    // three doors.
    QTRY_COMPARE(c.pRecorder->vecLines.size(), 3);
    const QVector<EventListInfo_t>& vecLines = c.pRecorder->vecLines;
    QCOMPARE(Recorder::LineText(vecLines.at(0)),
             QStringLiteral("line 20001|Manage NO of All Doors|0|Selected ACS Control|0|0|0|T|T"));
    const QDateTime dtSummary =
        QDateTime::fromString(vecLines.at(0).strDeviceTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(dtSummary.isValid());
    // The clock may move on to the next second between reading it here and writing the summary, so
    // a difference of one second is allowed.
    QVERIFY(qAbs(dtSummary.secsTo(dtBefore)) <= 1);
    QCOMPARE(vecLines.at(0).strEventTime, vecLines.at(0).strDeviceTime);
    // Alpha's first door is at position 0, Beta's at position 2.
    const struct
    {
        // Each device's line is dated by the position of its first door in the selection, plus
        // one, in seconds after the summary. Alpha starts at 0 and gets 1; its second door takes
        // position 1, so Beta starts at 2 and gets 3.
        int64_t iDevice;
        int64_t iChannel;
        int iNo;
        int iSeconds;
    } expected[] = {{k_iAlpha, 1001601, 1, 1}, {k_iBeta, 1002601, 1, 3}};
    for (int i = 0; i < 2; ++i) {
        // Skips the summary, which stands at index 0.
        const EventListInfo_t& stuLine = vecLines.at(i + 1);
        QCOMPARE(stuLine.iEventType, int(ACS_EVENT_MANAGE_ALWAYS_OPEN));
        QCOMPARE(stuLine.strDescription, QStringLiteral("Manage NO of All Doors"));
        QCOMPARE(stuLine.iLevel, 0);
        QCOMPARE(stuLine.strDoorName, QStringLiteral("Selected ACS Control"));
        QCOMPARE(stuLine.iUniqueID, expected[i].iDevice);
        QCOMPARE(stuLine.iChannelID, expected[i].iChannel);
        QCOMPARE(stuLine.iNo, expected[i].iNo);
        QCOMPARE(stuLine.strDeviceTime,
                 dtSummary.addSecs(expected[i].iSeconds).toString("yyyy-MM-dd hh:mm:ss"));
        QCOMPARE(stuLine.strEventTime, stuLine.strDeviceTime);
    }
}

void TestDoorCommands::modeCommandCancelled()
{
    Console c;
    BoxAnswers answers(LumGUI::LumMessageBox::BUTTON_CANCEL);
    c.Check(1001601);
    // Each of the two commands has to ask its own question, and cancelling the first must not stop
    // the second from asking.
    c.pPage->OnAlwaysClose();
    c.pPage->OnDoorReset();
    QCOMPARE(answers.listAsked, (QStringList{"Prompt|Are you sure to keep door always close?|9216",
                                             "Prompt|Are you sure to Reset door status?|9216"}));
    // There is nothing to wait for when no line is expected, so the queue is emptied once; a line
    // written in spite of the cancel would be in it.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(c.ModeCalls(), QStringList());
    QCOMPARE(c.pRecorder->vecLines.size(), 0);
}

void TestDoorCommands::modeCommandWithoutSelection_data()
{
    QTest::addColumn<QVector<qlonglong>>("vecChecked");
    QTest::newRow("nothing checked") << QVector<qlonglong>();
    // A camera can be ticked in the tree but is no door, so the command has to treat this like an
    // empty selection.
    QTest::newRow("only a camera checked") << QVector<qlonglong>{1001101};
}

void TestDoorCommands::modeCommandWithoutSelection()
{
    QFETCH(QVector<qlonglong>, vecChecked);
    Console c;
    BoxAnswers answers(LumGUI::LumMessageBox::BUTTON_OK);
    for (qlonglong iChannel : vecChecked)
        c.Check(iChannel);
    c.pPage->OnAlwaysOpen();
    // The only box shown is the hint. The selection is checked before the page asks for a
    // confirmation, so the user does not confirm a command that has no target.
    QCOMPARE(answers.listAsked, QStringList{"Prompt|Please select door first.|16384"});
    QCoreApplication::sendPostedEvents();
    QCOMPARE(c.ModeCalls(), QStringList());
    QCOMPARE(c.pRecorder->vecLines.size(), 0);
}

void TestDoorCommands::modeCommandReportsOnlyWhatWasSent()
{
    Console c;
    BoxAnswers answers(LumGUI::LumMessageBox::BUTTON_OK);
    c.Check(1001601);
    c.Check(1002601);
    // The host refuses Alpha's door: Alpha gets no line, Beta's line keeps its position.
    c.Logic()->SetDoorFails(k_iAlpha, 1, true);
    c.pPage->OnDoorReset();
    // The summary and Beta's line. The refused door is passed over without a line of its own.
    QTRY_COMPARE(c.pRecorder->vecLines.size(), 2);
    QCOMPARE(c.pRecorder->vecLines.at(0).iUniqueID, 0);
    QCOMPARE(c.pRecorder->vecLines.at(0).iEventType, int(ACS_EVENT_MANAGE_RESET));
    QCOMPARE(c.pRecorder->vecLines.at(1).iUniqueID, k_iBeta);
    const QDateTime dtSummary =
        QDateTime::fromString(c.pRecorder->vecLines.at(0).strDeviceTime, "yyyy-MM-dd hh:mm:ss");
    // Beta's door is at position 1 of the selection and gets 1 + 1 = 2 seconds, although nothing
    // was sent for position 0. Counting only the accepted doors would give 1.
    QCOMPARE(c.pRecorder->vecLines.at(1).strDeviceTime,
             dtSummary.addSecs(2).toString("yyyy-MM-dd hh:mm:ss"));

    // Nothing could be sent: no summary either.
    c.pRecorder->vecLines.clear();
    c.Logic()->SetDoorFails(k_iBeta, 1, true);
    c.pPage->OnDoorReset();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(c.pRecorder->vecLines.size(), 0);
    // Two commands with two doors each: the list also holds the calls that the service refused,
    // which shows that the page did try each door.
    QCOMPARE(c.ModeCalls().size(), 4);
}

void TestDoorCommands::tileClick()
{
    Console c;
    {
        // The inner block gives the lock back before the click, so a lock the page takes for
        // itself there cannot wait for this one.
        kest::DLockGuard lock(c.pPage->m_mutexOpenDoor);
        c.pPage->m_vecOpenDoors.push_back(1001602);
    }
    c.pPage->OnACSClicked(2, k_iAlpha);
    QCoreApplication::sendPostedEvents();
    // A click gives two states one after the other for the same tile, both with the scroll flag 0,
    // while the states caused by results carry 1.
    QCOMPARE(c.pRecorder->listTrace, (QStringList{"state 2 1001 0 2", "state 2 1001 0 11"}));
    auto* pModel = qobject_cast<KorvModel::DeviceTreeModel*>(c.pPage->GroupTreeCtrl()->model());
    // The click also moves the tree's current entry to the clicked door.
    QCOMPARE(c.pPage->GroupTreeCtrl()->currentIndex(),
             pModel->GetItem(TREE_NODE_CHANNEL, 1001602)->index());

    // An offline device's door is still selected, but gets no state. The offline handling's
    // own tile states and its line come from host threads: wait for both first.
    c.pRecorder->listTrace.clear();
    QVERIFY(c.Devices()->SetDeviceOnline(k_iBeta, false));
    QTRY_VERIFY(!c.pRecorder->listTrace.filter(QStringLiteral(" 1002 ")).isEmpty() &&
                !c.pRecorder->listTrace.filter(QStringLiteral("Device Offline")).isEmpty());
    c.pRecorder->listTrace.clear();
    c.pPage->OnACSClicked(1, k_iBeta);
    QCoreApplication::sendPostedEvents();
    // Joined into one text so that a failure prints the entries that should not be there, not
    // merely a differing count.
    QCOMPARE(c.pRecorder->listTrace.join(QLatin1Char(';')), QString());
    QCOMPARE(c.pPage->GroupTreeCtrl()->currentIndex(),
             pModel->GetItem(TREE_NODE_CHANNEL, 1002601)->index());
}

void TestDoorCommands::allOpenOfGroupSkipsOfflineDevices()
{
    Console c;
    QVERIFY(c.Devices()->SetDeviceOnline(k_iBeta, false));
    c.pPage->OpenDoorsOfDevices({k_iAlpha, k_iBeta, k_iGamma});
    QCOMPARE(c.pPage->DoorCommandContext(), int(DOOR_COMMAND_ALL));
    // Alpha's camera and alarm input share door numbers but are not doors.
    QCOMPARE(c.Logic()->Calls().filter("Door("),
             (QStringList{"OpenDoor(1001,1)", "OpenDoor(1001,2)", "OpenDoor(1003,1)"}));
    // The remembered kind is the one of the latest open for that door: "all" gives way to "single"
    // once the door is opened by itself. A door of the skipped device has none, since nothing was
    // sent to it.
    QCOMPARE(c.pPage->OpenCommandKindOf(k_iAlpha, 1), int(DOOR_COMMAND_ALL));
    c.pPage->OnOpenDoor(1, k_iAlpha);
    QCOMPARE(c.pPage->OpenCommandKindOf(k_iAlpha, 1), int(DOOR_COMMAND_SINGLE));
    QCOMPARE(c.pPage->OpenCommandKindOf(k_iBeta, 1), int(DOOR_COMMAND_NONE));
}

void TestDoorCommands::allOpenOfRegionSendsOnlyDoors()
{
    Console c;
    QVERIFY(c.Devices()->SetDeviceOnline(k_iBeta, false));
    // The list mixes two doors, Alpha's camera, a further Alpha channel that is no door, and an id
    // that belongs to nothing. Beta is offline, yet its door gets its command: going by channels
    // does not pass over offline devices as going by devices does.
    c.pPage->CloseDoorsOfChannels({1001601, 1001101, 1001302, 1002601, 999});
    QCOMPARE(c.Logic()->Calls().filter("Door("),
             (QStringList{"CloseDoor(1001,1)", "CloseDoor(1002,1)"}));
}

void TestDoorCommands::missingServices()
{
    // Takes one service away at a time, with a new page each time, because the page has to be
    // built with the service already missing.
    for (const char* szGetter : {"GetACSLogicManager", "GetDeviceManager"}) {
        ConsoleFixture fixture{QByteArray(k_szSite)};
        fixture.SetServiceMissing(szGetter);
        ACSMainControl* pPage = fixture.BuildPage();
        // Keeps a question from the mode command from stopping the test at a box nobody answers.
        BoxAnswers answers(LumGUI::LumMessageBox::BUTTON_OK);
        pPage->OnOpenDoor(1, k_iAlpha);
        pPage->OnCloseDoor(1, k_iAlpha);
        pPage->OpenDoorsOfDevices({k_iAlpha});
        pPage->CloseDoorsOfChannels({1001601});
        pPage->OnLinkAlwaysOpenOrClose(k_iAlpha, 1, 1);
        pPage->OnACSClicked(1, k_iAlpha);
        pPage->OnAlwaysOpen();
        // The messages are delivered as well, so the handling of results also has to cope with the
        // missing service.
        for (const int iCode : {1154, 1155, 1157, 1158})
            DeliverFromThread(pPage, Message(iCode, k_iAlpha, 1, 0, 1));
        QCoreApplication::sendPostedEvents();
        // Without a device manager the commands that name their door still go out.
        const QStringList listExpected =
            QByteArray(szGetter) == "GetDeviceManager"
                ? QStringList{"OpenDoor(1001,1)", "CloseDoor(1001,1)", "SetDoorMode(1001,1,1)"}
                : QStringList();
        // The pattern is wider than "Door(" elsewhere: it also matches mode commands and state
        // queries. The commands for device or channel lists, and the mode command on the
        // selection, need the device manager to find their doors and send nothing without it.
        QCOMPARE(fixture.Site()->LogicManager()->Calls().filter("Door"), listExpected);
    }
}

void TestDoorCommands::simFailsChosenDoorsAndReleasesInOrder()
{
    SiteFixture site{QByteArray(k_szSite)};
    RecordingObserver observer;
    Sim::SimACSLogicManager* pLogic = site.LogicManager();
    pLogic->AttachObserver(&observer);
    // Checks the simulation by itself, without a page, since the other tests build on how it fails
    // and holds commands.
    pLogic->SetDoorFails(k_iBeta, 2, true);
    pLogic->SetHoldAnswers(true);
    pLogic->CloseDoor(k_iBeta, 2);
    pLogic->OpenDoor(k_iAlpha, 1);
    pLogic->QueryDoorState(k_iAlpha, 2);
    QCOMPARE(pLogic->HeldAnswers(), 3);
    QCOMPARE(pLogic->IsDoorOpen(k_iAlpha, 1), false); // carried out only when released
    // Two released commands give three messages: the failed close sends its result only, while the
    // successful open sends its result and then the new state. The query released next brings the
    // total to four.
    QCOMPARE(pLogic->ReleaseAnswers(2), 2);
    QTRY_COMPARE(observer.Count(), 3);
    QCOMPARE(pLogic->ReleaseAnswers(), 1);
    QTRY_COMPARE(observer.Count(), 4);
    const QVector<RecordingObserver::Received_t> vec = observer.Received();
    QStringList listGot;
    for (const auto& stuReceived : vec)
        listGot.append(QStringLiteral("%1 %2/%3 r%4 s%5")
                           .arg(stuReceived.stuMsg.iMsgType)
                           .arg(stuReceived.stuMsg.iID)
                           .arg(stuReceived.stuMsg.iNo)
                           .arg(stuReceived.stuMsg.iResult)
                           .arg(stuReceived.stuMsg.iState));
    // Reads as type, device/door, result and state: "1155 1002/2 r5 s0" is the failed close of
    // Beta's door 2. The close was sent first and so is answered first.
    QCOMPARE(listGot, (QStringList{"1155 1002/2 r5 s0", "1154 1001/1 r0 s0", "1158 1001/1 r0 s1",
                                   "1157 1001/2 r0 s0"}));
    // The messages reach an observer on a thread other than the test's own, which is why the
    // Recorder takes the page's signals through the queue.
    QVERIFY(vec.at(0).pThread != QThread::currentThread());
    // A mode command reports its failure as the return value of the call, even while answers are
    // held.
    QCOMPARE(pLogic->SetDoorMode(k_iBeta, 2, DOOR_MODE_ALWAYS_OPEN),
             int(Sim::SimACSLogicManager::kResultDoorFailed));
    // The observer is declared after the site and destroyed before it, so it has to be detached
    // here or the service would keep a pointer to an object that is gone.
    pLogic->DetachObserver(&observer);
}

QTEST_MAIN(TestDoorCommands)
#include "tst_doorcommands.moc"
