/*
 * Builds the ACSMainControl page through a ConsoleFixture and checks from outside how it is set
 * up, shown, laid out, painted and taken down. Anything the page reads while being built, such as
 * the skin, the unmonitored devices or a missing service, has to be set on the fixture before
 * BuildPage. The helpers at the top read listener counts and call logs from the simulated
 * services, so a test can compare the host before and after a step. One test leaves the page out
 * and feeds ParseUnmonitoredDevices with hand-made tables.
 */
#include "ConsoleFixture.h"

#include "ACSMainControl/EventListItemDelegate.h"
#include "ACSMainControl/UnmonitoredDevices.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "LumGUI/LumCheckBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumGUI/LumTableView.h"
#include "SysCommon/AlarmEventManager.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "sim/SimMedia.h"
#include "sim/SimUserDataManager.h"

#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolBar>
#include <QtTest>
#include <vector>

namespace {

// Collects every warning Qt's connect gives while installed.
class ConnectWarningCatcher
{
public:
    // Takes over Qt's message output for as long as the object lives. Messages are not passed on
    // to the handler that was there before, so nothing is printed meanwhile.
    ConnectWarningCatcher()
    {
        // The list outlives each catcher, so it is emptied before the handler goes in; otherwise
        // warnings of an earlier catcher would count against this one.
        s_listWarnings.clear();
        m_pPrevious = qInstallMessageHandler(&ConnectWarningCatcher::Handler);
    }
    // Puts back the handler found at construction. Nested catchers would therefore have to end in
    // the reverse order of their creation, which scoping gives for free.
    ~ConnectWarningCatcher() { qInstallMessageHandler(m_pPrevious); }
    QStringList Warnings() const { return s_listWarnings; }

private:
    // Keeps a message only if it is above debug and info level and its text holds one of four
    // markers. A warning about a missing slot in a connect call is kept, while one about a font is
    // dropped.
    static void Handler(QtMsgType eType, const QMessageLogContext&, const QString& strMsg)
    {
        if (eType != QtDebugMsg && eType != QtInfoMsg &&
            (strMsg.contains(QLatin1String("QObject::connect")) ||
             strMsg.contains(QLatin1String("No such signal")) ||
             strMsg.contains(QLatin1String("No such slot")) ||
             strMsg.contains(QLatin1String("QMetaObject"))))
            s_listWarnings.append(strMsg);
    }

    // Static because a Qt message handler is a plain function pointer and brings no object with
    // it. Two catchers alive at once would share this list.
    static QStringList s_listWarnings;
    QtMessageHandler m_pPrevious = nullptr;
};
QStringList ConnectWarningCatcher::s_listWarnings;

// Matches by prefix, so the caller decides how strict it is: "StopRecord(" with the bracket counts
// only calls of exactly that name, while "StopRecord" would also count longer names that begin
// with it.
int CountCalls(const QStringList& listCalls, const QString& strPrefix)
{
    int iCount = 0;
    for (const QString& strCall : listCalls) {
        if (strCall.startsWith(strPrefix))
            ++iCount;
    }
    return iCount;
}

// A snapshot by value: one taken before a step keeps its numbers while the live counts move on.
struct Registrations_t
{
    // Registrations fills these fields by position. Changing their order here without changing it
    // there would swap counts without a compile error, since they are all int.
    int iDeviceObservers = 0;
    int iLogicObservers = 0;
    int iStreamListeners = 0;
    int iRecordListeners = 0;
    int iAlarmListeners = 0;
};

// Four counts come from the given site, but the alarm count comes from
// AlarmEventManager::Instance(), which is not tied to that site. A listener left over from an
// earlier page would show up in it.
Registrations_t Registrations(Sim::SimSite* pSite)
{
    return {pSite->DeviceManager()->ObserverCount(), pSite->LogicManager()->ObserverCount(),
            pSite->Media()->realStream.ListenerCount(), pSite->Media()->record.ListenerCount(),
            AlarmEventManager::Instance()->ListenerCount()};
}

// Gives 0 both for a board without doors and when the view has no current board, so callers cannot
// tell the two apart.
int BoardDoorCount(ACSMainControl* pPage)
{
    EntranceGuardGraphics* pBoard =
        pPage->GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
    return pBoard ? pBoard->GetEntranceGuards().size() : 0;
}

} // namespace

// Needed before the type can be a QTest column. The macro specialises a Qt template and so stands
// at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(std::vector<int64_t>)

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order of declaration. A slot ending in _data is not a test of
    // its own: it fills the table for the slot of the same name, which then runs once per row.
    void formBeforeSetUp();
    void setUp();
    void boardStyleBySkin_data();
    void boardStyleBySkin();
    void pageSheetBySkin_data();
    void pageSheetBySkin();
    void unmonitoredTable_data();
    void unmonitoredTable();
    void unmonitoredFromLogicService();
    void eventDelegateOwnedByTable();
    void secondInitRegistersNothingTwice();
    void destroyLeavesHostEmpty();
    void missingServices_data();
    void missingServices();
    void doorStatesAfterInitAndShow();
    void firstShowLayout_data();
    void firstShowLayout();
    void separatorLines();
    void subControlAnswerReachesHost_data();
    void subControlAnswerReachesHost();
};

// BuildPage(false) leaves out the set-up, so these values are what the form alone brings. They are
// the starting point against which setUp shows what the set-up changes.
void TestConsole::formBeforeSetUp()
{
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage(false);
    auto* pStack = fixture.Find<QStackedWidget>("MainControlStackedWidget");
    // QVERIFY returns from the test on failure, so a missing stack is reported here instead of
    // being dereferenced below.
    QVERIFY(pStack);
    QCOMPARE(pStack->count(), 2);
    QCOMPARE(pStack->widget(0), fixture.Find<EntranceGuardWidget>("pEntranceGuardWidget"));
    QCOMPARE(pStack->widget(1), fixture.Find<QRealPlayCtrlWithPageBar>("wgtRealPlayCtrl"));
    // The form leaves the video page current; set-up turns to the board.
    QCOMPARE(pStack->currentIndex(), 1);
    QCOMPARE(pPage->size(), QSize(1122, 794));
    QCOMPARE(pPage->windowTitle(), QString("Form"));
    auto* pInfo = fixture.Find<QWidget>("InfoWidget");
    QCOMPARE(pInfo->maximumWidth(), 330);
    QCOMPARE(fixture.Find<QWidget>("tableEventInfoList")->minimumHeight(), 220);
    QCOMPARE(fixture.Find<QLabel>("lblID")->text(), QString(" ID:"));
    QCOMPARE(fixture.Find<QWidget>("wgtDevTreeCtrl")->minimumSize(), QSize(200, 680));
}

// Checks the page after full set-up and first show: the board is in front, the event table has its
// three headers and no rows, and the texts, check boxes and video grid have their starting state.
void TestConsole::setUp()
{
    ConsoleFixture fixture;
    ACSMainControl* pPage = nullptr;
    {
        // The block covers both building and first exposure. A connect written with SIGNAL and
        // SLOT text fails only at run time and only with a warning, so catching the warnings is
        // how a misspelt signature is noticed.
        ConnectWarningCatcher catcher;
        pPage = fixture.BuildPage();
        pPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(pPage));
        // The collected texts are handed over as the failure message because the catcher has kept
        // them from being printed.
        QVERIFY2(catcher.Warnings().isEmpty(), qPrintable(catcher.Warnings().join('\n')));
    }
    auto* pStack = fixture.Find<QStackedWidget>("MainControlStackedWidget");
    QCOMPARE(pStack->currentWidget(), pPage->GetEntranceGuardWidget());
    QCOMPARE(pPage->GetEntranceGuardWidget(),
             fixture.Find<EntranceGuardWidget>("pEntranceGuardWidget"));
    auto* pTable = fixture.Find<LumGUI::LumTableView>("tableEventInfoList");
    QAbstractItemModel* pModel = pTable->model();
    QVERIFY(pModel);
    QCOMPARE(pModel->columnCount(), 3);
    QCOMPARE(pModel->rowCount(), 0);
    QCOMPARE(pModel->headerData(0, Qt::Horizontal).toString(), QString("Time"));
    QCOMPARE(pModel->headerData(1, Qt::Horizontal).toString(), QString("Event"));
    QCOMPARE(pModel->headerData(2, Qt::Horizontal).toString(), QString("Event detail"));
    QVERIFY(fixture.Find<LumGUI::LumCheckBox>("checkBoxAll")->isChecked());
    // Checking "All" checks the three level boxes with it.
    for (const char* szBox : {"checkBoxAlarm", "checkBoxAbnormal", "checkBoxNormal"})
        QVERIFY(fixture.Find<LumGUI::LumCheckBox>(szBox)->isChecked());
    // isHidden asks for the widget's own hidden state. Unlike a test for not being visible, it
    // does not come true merely because a parent is hidden.
    QVERIFY(fixture.Find<QWidget>("wgtOperate")->isHidden());
    QVERIFY(fixture.Find<QWidget>("wgtSplitBar")->isHidden());
    QVERIFY(fixture.Find<QWidget>("btnTreeChange")->isHidden());
    QCOMPARE(fixture.Find<QLabel>("lblTree")->text(), QString("Group Tree"));
    QCOMPARE(fixture.Find<QPushButton>("btnAlwaysOpen")->text(), QString("Click Always Open"));
    QCOMPARE(fixture.Find<QPushButton>("btnAlwaysClose")->text(), QString("Click Always Close"));
    QCOMPARE(fixture.Find<QPushButton>("btnAlwaysReset")->text(), QString("Get Right"));
    QCOMPARE(fixture.Find<QPushButton>("btnList")->text(), QString("   List"));
    QVERIFY(fixture.Find<QPushButton>("btnList")->isChecked());
    QVERIFY(!fixture.Find<QPushButton>("btnWindow")->isChecked());
    QCOMPARE(fixture.Find<QWidget>("btnShow")->toolTip(), QString("Hide"));
    QCOMPARE(pPage->objectName(), QString("ACSMainControl"));
    // The grid is split into four windows and reports to the page.
    QRealPlayCtrl* pGrid = pPage->GetRealPlayCtrl();
    QCOMPARE(pGrid->GetSmartWndSplitNum(), 4);
    QCOMPARE(pGrid->GetParentDlg(), pPage);
    QCOMPARE(pGrid->Listeners().size(), 1);
    QVERIFY(!pGrid->m_bAutoOpenSound);
    QVERIFY(pGrid->m_bAcceptDrop);
    QVERIFY(pGrid->HasComponents());
    // The cast is not checked at run time. It holds only while the grid the page returns is really
    // a QRealPlayCtrlWithPageBar.
    QVERIFY(static_cast<QRealPlayCtrlWithPageBar*>(pGrid)->GetSliceBar());
    // The door bindings were loaded once, by the constructor.
    QCOMPARE(fixture.Site()->UserDataManager()->InitCount(), 1);
}

// The light style is expected whenever the skin name contains "white", in upper or lower case and
// at any place: "THEMEWHITE" and "whiteblue" are light, "whit" lacks the last letter and stays
// dark. The styles are compared as whole strings, so even a changed space fails.
void TestConsole::boardStyleBySkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("style");
    const QString strDark = "background-color:rgb(29, 31, 35); border:1px solid #3A3E43;";
    const QString strLight = "background-color:#f1f1f1; border:1px solid #cccccc;";
    QTest::newRow("theme1") << "theme1" << strDark;
    QTest::newRow("themeWhite") << "themeWhite" << strLight;
    QTest::newRow("upper case") << "THEMEWHITE" << strLight;
    QTest::newRow("lower case") << "whiteblue" << strLight;
    QTest::newRow("no white") << "whit" << strDark;
}

void TestConsole::boardStyleBySkin()
{
    QFETCH(QString, skin);
    QFETCH(QString, style);
    ConsoleFixture fixture;
    // Comes before BuildPage, because the style is read from the finished page with no skin change
    // in between.
    LumGUI::SetSkinVersion(skin);
    ACSMainControl* pPage = fixture.BuildPage();
    QCOMPARE(pPage->GetEntranceGuardWidget()->styleSheet(), style);
}

void TestConsole::pageSheetBySkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("file");
    QTest::newRow("theme1") << "theme1"
                            << "./Skin/theme1/Pelmora/ACSMainControl.css";
    QTest::newRow("themeWhite") << "themeWhite"
                                << "./Skin/themeWhite/Pelmora/ACSMainControl.css";
    // A skin without its own sheet falls back to the dark one.
    QTest::newRow("unknown skin") << "themeNone"
                                  << "./Skin/theme1/Pelmora/ACSMainControl.css";
}

void TestConsole::pageSheetBySkin()
{
    QFETCH(QString, skin);
    QFETCH(QString, file);
    // The path is relative to the working directory. Opening the sheet first turns a wrong
    // directory into a clear message instead of a puzzling difference between two style sheets.
    QFile sheet(file);
    QVERIFY2(sheet.open(QIODevice::ReadOnly), "run from the repository root");
    ConsoleFixture fixture;
    LumGUI::SetSkinVersion(skin);
    ACSMainControl* pPage = fixture.BuildPage();
    QCOMPARE(pPage->styleSheet(), QString::fromUtf8(sheet.readAll()));
}

// The cells form one flat list: a header row first, then the data rows. The row count leaves the
// header out, so a table of 2 rows and 3 columns has 9 cells, and the id of data row r (from 1) is
// at index 3 * r + 1, here 4 and 7.
void TestConsole::unmonitoredTable_data()
{
    QTest::addColumn<QList<QByteArray>>("cells"); // "<null>" stands for a null cell
    QTest::addColumn<bool>("nullTable");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<std::vector<int64_t>>("expected");

    const QByteArray null = "<null>";
    // 4294967301 is 2^32 + 5. Reading the id through a 32-bit type would give 5.
    QTest::newRow("2x3") << QList<QByteArray>{"RowID", "DeviceID", "Name",       "1",   "17",
                                              "Gate",  "2",        "4294967301", "Hall"}
                         << false << 2 << 3 << std::vector<int64_t>{17, 4294967301LL};
    QTest::newRow("zero rows") << QList<QByteArray>{"RowID", "DeviceID"} << false << 0 << 2
                               << std::vector<int64_t>{};
    // Column 1 does not exist: nothing may be read beyond the one column.
    QTest::newRow("one column") << QList<QByteArray>{"DeviceID", "17", "18"} << false << 2 << 1
                                << std::vector<int64_t>{};
    // Three rows and two columns are claimed although there is no table, so the pointer has to be
    // tested and not just the counts.
    QTest::newRow("null table") << QList<QByteArray>{} << true << 3 << 2 << std::vector<int64_t>{};
    // A negative row count with a valid table must give an empty result, not a huge count after a
    // conversion to unsigned.
    QTest::newRow("negative size")
        << QList<QByteArray>{"RowID", "DeviceID"} << false << -1 << 2 << std::vector<int64_t>{};
    // Seven rows hold ids that must be refused: null, empty, letters, negative, a leading space, a
    // trailing letter, and 2^63, which is one more than int64_t can hold. The valid 42 comes last,
    // which proves that a bad cell skips its own row and does not end the reading.
    QTest::newRow("bad cells") << QList<QByteArray>{"RowID", "DeviceID", "1", null,
                                                    "2",     "",         "3", "abc",
                                                    "4",     "-5",       "5", " 12",
                                                    "6",     "12x",      "7", "9223372036854775808",
                                                    "8",     "42"}
                               << false << 8 << 2 << std::vector<int64_t>{42};
    // The counterpart to the overflow cell above: INT64_MAX itself is still accepted, so the limit
    // is exact.
    QTest::newRow("largest id") << QList<QByteArray>{"RowID", "DeviceID", "1",
                                                     "9223372036854775807"}
                                << false << 1 << 2 << std::vector<int64_t>{INT64_MAX};
}

void TestConsole::unmonitoredTable()
{
    QFETCH(QList<QByteArray>, cells);
    QFETCH(bool, nullTable);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(std::vector<int64_t>, expected);

    // Each cell its own allocation, so that a read past the table is caught by the sanitizer.
    std::vector<std::unique_ptr<char[]>> vecStorage;
    std::vector<const char*> vecTable;
    for (const QByteArray& baCell : cells) {
        // A marker is used in the data because the cells are compared by content here; it becomes
        // a real null pointer without any storage of its own.
        if (baCell == "<null>") {
            vecTable.push_back(nullptr);
            continue;
        }
        // One byte more than the text for the closing zero that qstrcpy writes.
        vecStorage.emplace_back(new char[baCell.size() + 1]);
        qstrcpy(vecStorage.back().get(), baCell.constData());
        // The pointer stays valid when vecStorage grows, since growing moves the unique_ptr
        // objects but not the arrays they own.
        vecTable.push_back(vecStorage.back().get());
    }
    std::unique_ptr<const char*[]> pExact(new const char*[vecTable.size() + 1]);
    std::copy(vecTable.begin(), vecTable.end(), pExact.get());
    const std::vector<int64_t> vecIDs =
        ParseUnmonitoredDevices(nullTable ? nullptr : pExact.get(), rows, columns);
    QCOMPARE(vecIDs, expected);
}

// Follows the ids the whole way from the logic service through the page's own query. Both are
// added before the page exists, and the second needs more than 32 bits.
void TestConsole::unmonitoredFromLogicService()
{
    ConsoleFixture fixture;
    fixture.Site()->LogicManager()->AddUnmonitoredDevice(17);
    fixture.Site()->LogicManager()->AddUnmonitoredDevice((int64_t(1) << 32) + 5);
    ACSMainControl* pPage = fixture.BuildPage();
    // The braces are wrapped in parentheses because the preprocessor would otherwise split the
    // macro's argument at the comma inside them.
    QCOMPARE(pPage->UnmonitoredDevices(), (std::vector<int64_t>{17, (int64_t(1) << 32) + 5}));
}

void TestConsole::eventDelegateOwnedByTable()
{
    ConsoleFixture fixture;
    fixture.BuildPage();
    auto* pTable = fixture.Find<LumGUI::LumTableView>("tableEventInfoList");
    // A QPointer turns null when its object is destroyed, which lets the test look at the delegate
    // after the page has gone.
    QPointer<QAbstractItemDelegate> pDelegate = pTable->itemDelegate();
    QVERIFY(qobject_cast<EventListItemDelegate*>(pDelegate.data()));
    // An item view does not take ownership of a delegate set on it. Having the table as parent is
    // what gets the delegate deleted with the page.
    QCOMPARE(pDelegate->parent(), pTable);
    fixture.DestroyPage();
    QVERIFY(pDelegate.isNull());
}

// Calls Init again with the same managers and expects each listener count, and the number of
// queries for unmonitored devices, to stay as they were.
void TestConsole::secondInitRegistersNothingTwice()
{
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage();
    const Registrations_t stuFirst = Registrations(fixture.Site());
    // The page, its board, its door-channel cache and its two tree models observe the device
    // manager; the page and its event pop-up listen to alarms; the page alone everything else.
    QCOMPARE(stuFirst.iDeviceObservers, 5);
    QCOMPARE(stuFirst.iLogicObservers, 1);
    QCOMPARE(stuFirst.iStreamListeners, 1);
    QCOMPARE(stuFirst.iRecordListeners, 1);
    QCOMPARE(stuFirst.iAlarmListeners, 2);
    // A copy of the log as it stands after the first Init. Later calls are added to the service's
    // log and not to this list.
    const QStringList listLogicCalls = fixture.Site()->LogicManager()->Calls();

    pPage->Init(&fixture.SiteData().Managers());
    const Registrations_t stuSecond = Registrations(fixture.Site());
    QCOMPARE(stuSecond.iDeviceObservers, stuFirst.iDeviceObservers);
    QCOMPARE(stuSecond.iLogicObservers, stuFirst.iLogicObservers);
    QCOMPARE(stuSecond.iStreamListeners, stuFirst.iStreamListeners);
    QCOMPARE(stuSecond.iRecordListeners, stuFirst.iRecordListeners);
    QCOMPARE(stuSecond.iAlarmListeners, stuFirst.iAlarmListeners);
    QCOMPARE(pPage->GetRealPlayCtrl()->Listeners().size(), 1);
    QCOMPARE(CountCalls(fixture.Site()->LogicManager()->Calls(), "QueryUnmonitoredDevices"),
             CountCalls(listLogicCalls, "QueryUnmonitoredDevices"));
}

void TestConsole::destroyLeavesHostEmpty()
{
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage();
    pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(pPage));
    Sim::SimMediaServices* pMedia = fixture.Site()->Media();
    // The logs are emptied after the page is shown, so the counts further down belong to the
    // destruction alone.
    pMedia->record.ClearCalls();
    pMedia->realStream.ClearCalls();
    fixture.Site()->LogicManager()->ClearCalls();

    // The page pointer must not be used from here on; what follows asks the site, which is still
    // there.
    fixture.DestroyPage();
    const Registrations_t stu = Registrations(fixture.Site());
    QCOMPARE(stu.iDeviceObservers, 0);
    QCOMPARE(stu.iLogicObservers, 0);
    QCOMPARE(stu.iStreamListeners, 0);
    QCOMPARE(stu.iRecordListeners, 0);
    QCOMPARE(stu.iAlarmListeners, 0);
    // Every one of the 64 windows is stopped, also those that never recorded.
    QCOMPARE(CountCalls(pMedia->record.Calls(), "StopRecord("), 64);
    QCOMPARE(CountCalls(pMedia->realStream.Calls(), "CloseStream("), 64);
    // The recordings stop before the listeners go.
    const QStringList listRecordCalls = pMedia->record.Calls();
    // Together with the 64 counted stops, this being the last entry proves that each stop came
    // before it.
    QCOMPARE(listRecordCalls.last(), QString("RemoveListener()"));
    const QStringList listLogic = fixture.Site()->LogicManager()->Calls();
    // indexOf gives -1 for a missing entry, and -1 would pass the comparison on the next line. So
    // the presence of the cancel is checked on its own first.
    QVERIFY(listLogic.indexOf("CancelHandle(0)") >= 0);
    QVERIFY(listLogic.indexOf("CancelHandle(0)") < listLogic.indexOf("ReleaseHandle(0)"));
    // No access record was queued: nothing is handed over.
    QCOMPARE(CountCalls(listLogic, "SaveAccessRecords"), 0);
}

// One row for each of the 18 getters, so a failure names the service that was missing, and a last
// row with none of them available.
void TestConsole::missingServices_data()
{
    QTest::addColumn<QStringList>("missing");
    const QStringList listGetters{
        "GetMirrSDKEntity",     "GetDeviceManager",       "GetACSLogicManager",
        "GetStreamTypeManager", "GetACSTreeModelExpand",  "GetACSUserDataManager",
        "GetRenderComponent",   "GetRealStreamComponent", "GetTalkStreamComponent",
        "GetRecordComponent",   "GetRecordService",       "GetIvsDrawComponent",
        "GetPlaybackComponent", "GetQueryComponent",      "GetPresetManager",
        "GetWndSplitInfo",      "GetPicAccessCtrl",       "GetMainWindow"};
    for (const QString& strGetter : listGetters)
        QTest::newRow(qPrintable(strGetter)) << QStringList{strGetter};
    QTest::newRow("all") << listGetters;
}

void TestConsole::missingServices()
{
    QFETCH(QStringList, missing);
    ConsoleFixture fixture;
    // Set before the page is built, so that Init already meets the gap.
    for (const QString& strGetter : missing)
        fixture.SetServiceMissing(strGetter.toStdString());
    ACSMainControl* pPage = fixture.BuildPage();
    pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(pPage));
    pPage->resize(1400, 900);
    // Calls the slot by name. The page lives in this thread, so it runs at once, and the result is
    // false if no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(pPage, "OnGetDoorStatus"));
    fixture.DestroyPage();
    const Registrations_t stu = Registrations(fixture.Site());
    // The counts cannot be negative, so a sum of zero means that each of them is zero.
    QCOMPARE(stu.iDeviceObservers + stu.iLogicObservers + stu.iStreamListeners +
                 stu.iRecordListeners + stu.iAlarmListeners,
             0);
}

void TestConsole::doorStatesAfterInitAndShow()
{
    ConsoleFixture fixture;
    Sim::SimACSLogicManager* pLogic = fixture.Site()->LogicManager();
    ACSMainControl* pPage = fixture.BuildPage();
    // Without a device on the board there is no door to ask for, and waiting for the first query
    // below would just time out.
    if (pPage->ShownDevices().isEmpty())
        QSKIP("the device trees have put no device on the board");
    // Reads the log afresh each time. The log is never emptied in this test, so the numbers add
    // up: with three doors it would be 3 after Init, 6 after the first show and 9 after the
    // second.
    const auto fnQueries = [&] { return CountCalls(pLogic->Calls(), "QueryDoorState("); };
    // Once 100 ms after Init, while the page is not shown yet; one sweep asks for every door.
    QTRY_VERIFY(fnQueries() > 0);
    const int iDoors = fnQueries();
    // An upper bound and not an equality: a sweep may ask for fewer doors than the board holds,
    // but not for the same door twice over the whole board.
    QVERIFY(iDoors <= BoardDoorCount(pPage));
    pPage->show();
    QTRY_COMPARE(fnQueries(), 2 * iDoors);
    // Hiding and showing again has to start another sweep, so the query is tied to each show and
    // not just to the first one.
    pPage->hide();
    pPage->show();
    QTRY_COMPARE(fnQueries(), 3 * iDoors);
}

void TestConsole::firstShowLayout_data()
{
    QTest::addColumn<bool>("bInHost");
    QTest::addColumn<QSize>("size");
    QTest::newRow("page alone") << false << QSize(1400, 850);
    QTest::newRow("in a host window's stack") << true << QSize(1440, 820);
}

// The trees lie over the form's tree area and the event columns follow the width rule as soon
// as the page is first shown, before any later resize.
void TestConsole::firstShowLayout()
{
    QFETCH(bool, bInHost);
    QFETCH(QSize, size);
    // The window goes after the fixture, which deletes the page.
    QMainWindow window;
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage();
    if (bInHost) {
        window.addToolBar(QStringLiteral("Modules"))->addAction(QStringLiteral("ACS Monitor"));
        auto* pStack = new QStackedWidget(&window);
        window.setCentralWidget(pStack);
        // addWidget makes the stack the page's parent. Were the window destroyed first, it would
        // delete the page under the fixture.
        pStack->addWidget(pPage);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    } else {
        pPage->resize(size);
        pPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(pPage));
    }
    auto* pArea = fixture.Find<QWidget>("wgtDevTreeCtrl");
    auto* pEvents = fixture.Find<QWidget>("wgtEventList");
    auto* pInfo = fixture.Find<QWidget>("InfoWidget");
    auto* pTable = fixture.Find<LumGUI::LumTableView>("tableEventInfoList");
    QVERIFY(pArea && pEvents && pInfo && pTable);
    // The area fills the column below the tree bar down to the page's bottom.
    const QRect rcArea(pArea->mapTo(pPage, QPoint(0, 0)), pArea->size());
    // QRect::bottom() is top + height - 1, so an area reaching the page's last pixel row ends at
    // height - 1.
    QCOMPARE(rcArea.bottom(), pPage->height() - 1);
    // 680 is the minimum height the form gives the area; being larger shows that the layout has
    // already stretched it.
    QVERIFY(rcArea.height() > 680);
    // One pixel is left free on the left, two on the right and two below: an area of 200 x 700 at
    // x = 0 gives trees of 197 x 698 at x = 1.
    const QRect rcTree(rcArea.left() + 1, rcArea.top(), rcArea.width() - 3, rcArea.height() - 2);
    QCOMPARE(pPage->GroupTreeCtrl()->geometry(), rcTree);
    QCOMPARE(pPage->RegionTreeCtrl()->geometry(), rcTree);
    // Both text columns share evenly what the panel and 270 pixels leave over. An event list 1400
    // wide with a panel of 330 gives (1400 - 330 - 270) / 2 = 400.
    const int iColumn = (pEvents->width() - pInfo->width() - 270) / 2;
    QVERIFY(iColumn > 160);
    QCOMPARE(pTable->columnWidth(1), iColumn);
    QCOMPARE(pTable->columnWidth(2), iColumn);
    // One pixel left of where the event list's layout (margin 2) puts it, also after later
    // resizes that leave the event list's size alone.
    const QRect rcTable = pTable->geometry();
    QCOMPARE(rcTable.left(), 1);
    const int iHeight = pPage->height();
    // Only the height changes, so the width rule must give the same columns as before.
    if (bInHost)
        window.resize(size + QSize(0, 10));
    else
        pPage->resize(size + QSize(0, 10));
    // In the host case the new size reaches the page through the window's layout, so the test
    // waits for it instead of expecting it at once.
    QTRY_COMPARE(pPage->height(), iHeight + 10);
    QCOMPARE(pTable->geometry().left(), rcTable.left());
    QCOMPARE(pTable->columnWidth(1), iColumn);
}

// The separator lines take the rectangles of the board stack and the panel relative to their
// parents, as drawn on the page itself.
void TestConsole::separatorLines()
{
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage();
    pPage->resize(1122, 794);
    pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(pPage));
    QImage image(pPage->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // The flags leave out DrawChildren, so the child widgets do not cover the lines the page draws
    // itself.
    pPage->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRgb rgbPen = QColor(58, 62, 67).rgb();
    const QRect rcStack = fixture.Find<QWidget>("MainControlStackedWidget")->geometry();
    const QRect rcInfo = fixture.Find<QWidget>("InfoWidget")->geometry();
    // Keeps the sampled column inside the image. right() is left + width - 1, so right() + 2 is
    // the second column outside the stack.
    QVERIFY(rcStack.right() + 2 < pPage->width());
    QCOMPARE(image.pixel(rcStack.left(), rcStack.bottom() + 1), rgbPen);
    QCOMPARE(image.pixel(rcStack.right() + 2, rcStack.bottom() + 1), rgbPen);
    // The row is held to the last one of the image: at a page height of 794 that is 793, which
    // applies as soon as the stack's bottom is beyond 530.
    QCOMPARE(
        image.pixel(rcStack.right() + 2, std::min(rcStack.bottom() + 263, pPage->height() - 1)),
        rgbPen);
    QCOMPARE(image.pixel(rcInfo.left(), rcInfo.top()), rgbPen);
    QCOMPARE(image.pixel(rcInfo.right() + 1, rcInfo.bottom()), rgbPen);
}

// Both rows make the same call and differ only in the sub-controller number: 1 is renamed, 9 does
// not exist and must bring the failure text.
void TestConsole::subControlAnswerReachesHost_data()
{
    QTest::addColumn<int>("iSubControl");
    QTest::addColumn<QString>("strText");
    QTest::newRow("renamed") << 1 << QStringLiteral("Successfully to modify sub control name!");
    QTest::newRow("no such sub-controller")
        << 9 << QStringLiteral("Failed to modify sub control name!");
}

// The answer comes on the logic service's thread; the host's notification area takes a text
// notification, whose title the host does not show.
void TestConsole::subControlAnswerReachesHost()
{
    QFETCH(int, iSubControl);
    QFETCH(QString, strText);
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage();
    // Installed before the request, because an emission that comes earlier than the spy would not
    // be counted.
    QSignalSpy spy(pPage, SIGNAL(sgnNotification(QString, QString, int)));
    LumGUI::LumMessageNotify* pNotify = LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
    // The notification area is a single shared object. It is emptied here too because a failed
    // check in an earlier row would have returned before the Clear at the end.
    pNotify->Clear();
    fixture.Site()->LogicManager()->SetSubControlName(1010, iSubControl, "Dock side");
    // Waits with the event loop running, since an answer from another thread reaches the page
    // through it.
    QTRY_COMPARE(pNotify->Entries().size(), 1);
    const LumGUI::LumMessageNotify::Entry stuEntry = pNotify->Entries().first();
    QCOMPARE(int(stuEntry.eKind), int(LumGUI::LumMessageNotify::Text));
    QCOMPARE(stuEntry.strText, strText);
    QCOMPARE(spy.size(), 1);
    // The title travels in the signal although the notification entry is checked for its text
    // alone. The title and the third argument are the same for success and failure.
    QCOMPARE(spy.first().at(0).toString(), QStringLiteral("Prompt"));
    QCOMPARE(spy.first().at(2).toInt(), 1);
    pNotify->Clear();
}

// The test class with Q_OBJECT is defined in this source file, so its moc code is included after
// it.
QTEST_MAIN(TestConsole)
#include "tst_console.moc"
