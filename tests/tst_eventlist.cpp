/*
 * Drives the event list of the access-control page in a simulated site and checks what it shows,
 * what it keeps and what it stores. Most tests build a fresh page, send lines through its signal
 * or feed it alarm events, let the event loop deliver them, and then compare three views: the
 * table's model (newest on top), the page's own stored lines (oldest first, at most 100) and the
 * records saved by the logic manager, which are not capped. Numbering runs over the lines the page
 * has taken, so sequence numbers link the three views. Later tests send from other threads, some
 * while the page is being destroyed. Skin, notifications and the log of sent messages are shared
 * by the whole process, so tests set, clear or restore them around their checks.
 */
#include "ConsoleFixture.h"
#include "TextInk.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/ChunkQueue.h"
#include "ACSMainControl/EventListRules.h"
#include "ACSMainControl/eventpopup/LinkEventInfo.h"
#include "LumGUI/LumCheckBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumGUI/LumTableView.h"
#include "LumGUI/PixmapButtonEx.h"
#include "SysCommon/AlarmEventManager.h"
#include "SysCommon/UserRoleCommon.h"
#include "UICommonMdl/QCommon.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimTarnManager.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVerifyRequests.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>
#include <atomic>
#include <map>
#include <thread>

namespace {

// Alpha (1001) with doors Front and Back; Beta (1002), whose monitoring is stopped.
const char k_szSite[] = R"({
  "devices": [
    { "id": 1001, "name": "Alpha", "type": 12, "online": true, "ip": "10.0.0.1",
      "model": "AC-400",
      "doors": [ { "no": 1, "name": "Front" }, { "no": 2, "name": "Back" } ] },
    { "id": 1002, "name": "Beta", "type": 12, "online": true,
      "doors": [ { "no": 1, "name": "Gate" } ] }
  ],
  "groups": [ { "id": 1, "parent": -1, "name": "Lobby", "devices": [1001, 1002] } ]
})";

// Both ids must match the devices in k_szSite: lines and door commands are addressed by them.
constexpr int64_t k_iAlpha = 1001;
constexpr int64_t k_iBeta = 1002;

// Builds a line of door 1 of Alpha. Only the door's name follows strDoor; iUniqueID and iNo stay
// at Alpha and 1, so a test that needs another device or door number has to overwrite those fields
// itself. Device time and event time are the same fixed text, which lets tests compare it
// literally.
EventListInfo_t Line(int iLevel, const QString& strText, const QString& strDoor = "Alpha/Front",
                     int iEventType = 104)
{
    EventListInfo_t stuLine;
    stuLine.iUniqueID = k_iAlpha;
    stuLine.iNo = 1;
    stuLine.iEventType = iEventType;
    stuLine.iLevel = iLevel;
    stuLine.strDoorName = strDoor;
    stuLine.strDescription = strText;
    stuLine.strDeviceTime = QStringLiteral("2026-03-01 08:00:00");
    stuLine.strEventTime = stuLine.strDeviceTime;
    return stuLine;
}

// The host's main window as far as the page can tell: it keeps the messages it is sent.
class MainWindow : public QObject
{
public:
    // Each entry is {message, first parameter, second parameter}, in order of arrival.
    QList<QVector<int>> listMessages;

protected:
    bool event(QEvent* pEvent) override
    {
        // The type check has to come first: only an event of this type may be cast to
        // HostMessageEvent.
        if (pEvent->type() == QCommon::HostMessageEvent::EventType()) {
            const auto* pMessage = static_cast<QCommon::HostMessageEvent*>(pEvent);
            listMessages.append({pMessage->m_iMessage, pMessage->m_iParam1, pMessage->m_iParam2});
            return true;
        }
        // Other events go on to QObject, which needs them for things such as queued calls and
        // timers.
        return QObject::event(pEvent);
    }
};

// Warnings of Qt's queued connections while installed.
class QueueWarningCatcher
{
public:
    // A Qt message handler is process-wide, so the previous one is kept and put back by the
    // destructor. While this one is installed, messages are not passed on; the matching ones are
    // collected and the rest are dropped.
    QueueWarningCatcher() { m_pPrevious = qInstallMessageHandler(&QueueWarningCatcher::Handler); }
    ~QueueWarningCatcher() { qInstallMessageHandler(m_pPrevious); }
    // Static because Qt takes a plain function as its handler. The list therefore outlives a
    // catcher, and a test clears it before installing one.
    static QStringList s_listWarnings;

private:
    static void Handler(QtMsgType eType, const QMessageLogContext&, const QString& strMsg)
    {
        // Qt reports an argument type it cannot copy into a queued call with "Cannot queue
        // arguments of type ...". Debug output is left out, so a debug print with the same words
        // does not count.
        if (eType != QtDebugMsg && (strMsg.contains(QLatin1String("Cannot queue")) ||
                                    strMsg.contains(QLatin1String("QObject::connect"))))
            s_listWarnings.append(strMsg);
    }
    QtMessageHandler m_pPrevious = nullptr;
};
QStringList QueueWarningCatcher::s_listWarnings;

// Texts of the notifications now held by the shared LumMessageNotify. Page_t clears that instance,
// so the result covers what was shown since the page was built.
QStringList NotificationTexts()
{
    QStringList list;
    for (const auto& stuEntry :
         LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Entries())
        list.append(stuEntry.strText);
    return list;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name, which then runs once
// per row. The column names and types given to addColumn must agree with the QFETCH lines that
// read them.
class TestEventList : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of its definition because RunWhileClicking takes a reference to it.
    struct Page_t;
    static void RunWhileClicking(const Page_t& page, std::vector<std::thread>& vecThreads,
                                 std::atomic<int>& iRunning);

    // One page in its simulated site, with the helpers the tests share. The page and its model
    // belong to the fixture: after fixture.DestroyPage() the pointers pPage and pModel must not be
    // used, nor Send, RowTexts or SavedRecords, which go through them.
    struct Page_t
    {
        ConsoleFixture fixture{QByteArray(k_szSite)};
        ACSMainControl* pPage = nullptr;
        QStandardItemModel* pModel = nullptr;
        // Watches the model during the whole test: a row insertion or removal signalled
        // inconsistently fails the running test even if the final rows look right.
        std::unique_ptr<QAbstractItemModelTester> pTester;
        MainWindow mainWindow;

        // The main window and the unmonitored device are set before BuildPage, so the site is
        // complete when the page is created. With bMainWindow false the site is left without a
        // main window, as the "no main window" row of linkButtonRights needs.
        explicit Page_t(bool bMainWindow = true)
        {
            if (bMainWindow)
                fixture.Site()->TarnManager()->SetMainWindow(&mainWindow);
            fixture.Site()->LogicManager()->AddUnmonitoredDevice(k_iBeta);
            pPage = fixture.BuildPage();
            pModel = qobject_cast<QStandardItemModel*>(Table()->model());
            pTester = std::make_unique<QAbstractItemModelTester>(
                pModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The notification list is shared by the whole process and may still hold entries from
            // an earlier test.
            LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Clear();
            // Delivers what building the page has posted, so a test starts with an idle page.
            QCoreApplication::processEvents();
        }
        // The tester goes before the fixture destroys the model it is attached to.
        ~Page_t() { pTester.reset(); }
        LumGUI::LumTableView* Table() const
        {
            return fixture.Find<LumGUI::LumTableView>("tableEventInfoList");
        }
        LumGUI::LumCheckBox* Box(const char* szName) const
        {
            return fixture.Find<LumGUI::LumCheckBox>(szName);
        }
        // Emits the lines as the producers do and waits until the page has taken them all.
        void Send(const QVector<EventListInfo_t>& vecLines)
        {
            for (EventListInfo_t stuLine : vecLines)
                emit pPage->SignalLoadDoorEventInfo(stuLine);
            // Two steps: the event loop first delivers what is queued, then ApplyPendingEventLines
            // takes the lines still waiting in the page. With an empty vector, Send is just this
            // flush; ignoreMatching uses it that way.
            QCoreApplication::processEvents();
            pPage->ApplyPendingEventLines();
        }
        void Send(const EventListInfo_t& stuLine) { Send(QVector<EventListInfo_t>{stuLine}); }
        QStringList RowTexts() const
        {
            QStringList list;
            // Column 2 holds the description. Row 0 is the newest line, so the texts come newest
            // first.
            for (int i = 0; i < pModel->rowCount(); ++i)
                list.append(pModel->item(i, 2)->text());
            return list;
        }
        std::vector<AcsEventDbRecord_t> SavedRecords()
        {
            // Makes the page hand its pending records to the logic manager before they are read.
            // The manager's list keeps growing, so the result covers the page's whole life:
            // the101stLine reads 101 records, then 1000 after 899 more lines.
            pPage->OnUpdateACSDataDB();
            return fixture.Site()->LogicManager()->SavedRecords();
        }
    };

private slots:
    // Asks Qt to assume 96 dpi whatever the screen reports, since some tests measure text and
    // cells in pixels.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi); }

    void rowsOfLines_data();
    void rowsOfLines();
    void selectedRowReadable_data();
    void selectedRowReadable();
    void longLineOneLine_data();
    void longLineOneLine();
    void the101stLine();
    void filterStateMachine_data();
    void filterStateMachine();
    void filterRebuildKeepsOrder();
    void hiddenOldestRemovesNoRow();
    void lockKeepsRecords();
    void clearRestartsNumbers();
    void unmonitoredAndModeLines();
    void showHide();
    void ignoreMatching_data();
    void ignoreMatching();
    void linkButtonRights_data();
    void linkButtonRights();
    void queuedFromHostThread();
    void recordsQueuedAtShutdown();
    void recordsOfEventsTakenAtShutdown();
    void stressFromHostThreads();
    void stressThroughAlarmListener();
};

// The colour does not follow from the level alone. At level 0, type 101 is red and type 103 is
// magenta; at level 2 the colour depends on the skin. selectedRowReadable_data reuses these rows,
// so a row added here runs there too.
void TestEventList::rowsOfLines_data()
{
    QTest::addColumn<int>("iLevel");
    QTest::addColumn<int>("iEventType");
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("alarm") << 0 << 101 << "theme1" << QColor(Qt::red);
    QTest::newRow("duress") << 0 << 103 << "theme1" << QColor(255, 0, 255);
    QTest::newRow("abnormal") << 1 << 120 << "theme1" << QColor(214, 107, 0);
    QTest::newRow("normal dark") << 2 << 104 << "theme1" << QColor(221, 221, 221);
    QTest::newRow("normal light") << 2 << 104 << "themeWhite" << QColor(0x4A, 0x4A, 0x4A);
}

void TestEventList::rowsOfLines()
{
    QFETCH(int, iLevel);
    QFETCH(int, iEventType);
    QFETCH(QString, strSkin);
    QFETCH(QColor, colour);
    Page_t page;
    // The skin is set before the lines are sent, so the rows are created under the skin whose
    // colours are expected.
    LumGUI::SetSkinVersion(strSkin);
    EventListInfo_t stuLine = Line(iLevel, "text", "Alpha/Front", iEventType);
    stuLine.strCardNo = "ABCD1234";
    stuLine.nPersonCode = 7;
    stuLine.bPersonEvent = true;
    stuLine.strPicturePath = "/pictures/1.jpg";
    // An earlier line makes the order visible: the line under test must land in row 0 and carry
    // sequence number 2.
    page.Send(Line(2, "first"));
    page.Send(stuLine);
    QCOMPARE(page.pModel->rowCount(), 2);
    QCOMPARE(page.pModel->item(0, 0)->text(), stuLine.strDeviceTime);
    QCOMPARE(page.pModel->item(0, 1)->text(), QString("Alpha/Front"));
    QCOMPARE(page.pModel->item(0, 2)->text(), QString("text"));
    // The three visible columns share the level colour, are centred and cannot be edited.
    for (int i = 0; i < 3; ++i) {
        QStandardItem* pItem = page.pModel->item(0, i);
        QCOMPARE(pItem->foreground().color(), colour);
        QVERIFY(!pItem->isEditable());
        QCOMPARE(pItem->textAlignment(), Qt::AlignCenter);
    }
    // The line's data hangs on the item of column 0, under the EVENT_ROLE_ values; code that
    // starts from another cell has to go to column 0 of that row.
    QStandardItem* pFirst = page.pModel->item(0, 0);
    QCOMPARE(pFirst->data(EVENT_ROLE_SEQ).toInt(), 2);
    QCOMPARE(pFirst->data(EVENT_ROLE_PERSON).toBool(), true);
    QCOMPARE(pFirst->data(EVENT_ROLE_DEVICE_ID).toLongLong(), k_iAlpha);
    QCOMPARE(pFirst->data(EVENT_ROLE_CARD).toString(), QString("ABCD1234"));
    QCOMPARE(pFirst->data(EVENT_ROLE_PERSON_CODE).toUInt(), 7u);
    QCOMPARE(pFirst->data(EVENT_ROLE_PICTURE).toString(), QString("/pictures/1.jpg"));
    // A new line becomes the current row without a click.
    QCOMPARE(page.Table()->currentIndex().row(), 0);
    // The skin outlives this page, so the one the other tests start from is put back.
    LumGUI::SetSkinVersion("theme1");
}

void TestEventList::selectedRowReadable_data()
{
    // Takes over the five rows of rowsOfLines and adds the alarm, duress and abnormal colours
    // under the light skin, which that table has only under the dark one.
    rowsOfLines_data();
    QTest::newRow("alarm light") << 0 << 101 << "themeWhite" << QColor(Qt::red);
    QTest::newRow("duress light") << 0 << 103 << "themeWhite" << QColor(255, 0, 255);
    QTest::newRow("abnormal light") << 1 << 120 << "themeWhite" << QColor(214, 107, 0);
}

// The selected line is the one the panel describes: the dark skin keeps its level colour on
// the dark highlight; the light skin paints a light highlight and a shade of the level colour
// that reads at 4.5:1 at least.
void TestEventList::selectedRowReadable()
{
    QFETCH(int, iLevel);
    QFETCH(int, iEventType);
    QFETCH(QString, strSkin);
    QFETCH(QColor, colour);
    const bool bWhite = strSkin == QLatin1String("themeWhite");
    LumGUI::SetSkinVersion(strSkin);
    Page_t page;
    page.Send(Line(iLevel, "text", "Alpha/Front", iEventType));
    // The expected colours come from EventListRules. They are checked on their own first, then the
    // highlight is compared with what the table really paints.
    const QColor colorHighlight = EventListRules::SelectedRowHighlight(bWhite);
    const QColor colorText = EventListRules::SelectedRowText(colour, bWhite);
    if (bWhite) {
        QVERIFY2(EventListRules::ContrastRatio(colorText, colorHighlight) >= 4.5,
                 qPrintable(colorText.name()));
        // The light skin may change the shade but not the hue, so a red alarm line still reads as
        // red when selected.
        QCOMPARE(colorText.hue(), colour.hue());
    } else {
        QCOMPARE(colorHighlight, QColor(35, 38, 42));
        QCOMPARE(colorText, colour);
    }
    LumGUI::LumTableView* pTable = page.Table();
    pTable->resize(800, 300);
    // Nothing has been clicked: the row is selected because its line was the last to arrive.
    QVERIFY(pTable->selectionModel()->isRowSelected(0, QModelIndex()));
    const QImage image = pTable->viewport()->grab().toImage();
    const QRect rcCell = pTable->visualRect(page.pModel->index(0, 0));
    // The pixel is taken two pixels inside the left edge at mid-height. The text is centred in the
    // cell, so this spot shows the highlight and not a letter.
    QCOMPARE(QColor(image.pixel(rcCell.left() + 2, rcCell.center().y())), colorHighlight);
    LumGUI::SetSkinVersion("theme1");
}

void TestEventList::longLineOneLine_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bNarrow"); // the column only 60 % as wide as the text
    // A row with room for two lines, as a taller default row gives; still one line is drawn.
    QTest::addColumn<bool>("bTallRow");
    // Contains spaces, so a view that wraps at words would break it. The last row of the table
    // uses one word without spaces, which cannot be broken that way and would be clipped instead.
    const QString strWrapping = "Priya Nair(P0016 Normal User) Ignore Remote Verification";
    QTest::newRow("fits") << "theme1"
                          << "Door Open" << false << false;
    QTest::newRow("fits, tall row") << "theme1"
                                    << "Door Open" << false << true;
    QTest::newRow("wraps, dark") << "theme1" << strWrapping << true << false;
    QTest::newRow("wraps, light") << "themeWhite" << strWrapping << true << false;
    QTest::newRow("wraps, tall row, dark") << "theme1" << strWrapping << true << true;
    QTest::newRow("wraps, tall row, light") << "themeWhite" << strWrapping << true << true;
    QTest::newRow("one long word")
        << "theme1"
        << "RemoteVerificationFailedConsoleNotAuthorized" << true << true;
}

// Rows are one line high: a detail longer than its column is drawn on one line, ending in an
// ellipsis inside the cell (never wrapped onto two lines cut at top and bottom, nor clipped at
// the cell's edge); the tool tip shows the whole line.
void TestEventList::longLineOneLine()
{
    QFETCH(QString, strSkin);
    QFETCH(QString, strText);
    QFETCH(bool, bNarrow);
    QFETCH(bool, bTallRow);
    LumGUI::SetSkinVersion(strSkin);
    Page_t page;
    page.Send(Line(2, strText));
    // Laid out as the operator sees it before the column is narrowed: the page sets its
    // columns' widths on its first layout.
    page.pPage->resize(1440, 900);
    // The page has to be exposed before its columns are changed. If the first layout ran
    // afterwards, it would replace the width set below.
    page.pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.pPage));
    LumGUI::LumTableView* pTable = page.Table();
    const QFontMetrics metrics = pTable->fontMetrics();
    // Three fifths of the text's width: a text 300 pixels wide gets a column of 180, too narrow
    // for one line but wide enough for two.
    if (bNarrow)
        pTable->setColumnWidth(2, metrics.horizontalAdvance(strText) * 3 / 5);
    // Room for two lines plus two pixels. With a font height of 15 the row is 32 pixels high, so a
    // wrapped text would fit and show up as ink taller than one line.
    if (bTallRow)
        pTable->setRowHeight(0, 2 * metrics.height() + 2);
    const QModelIndex index = page.pModel->index(0, 2);
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), strText);

    const QImage image = pTable->viewport()->grab().toImage();
    const QRect rcCell = pTable->visualRect(index);
    // The cell's most frequent colour is passed as its background. That works for both skins and
    // for the highlight of the selected row without naming a colour here.
    const QRect rcInk = InkBounds(image, rcCell, DominantColour(image, rcCell));
    // The numbers of both rectangles go into the failure message, as a failed pixel check says
    // little without them.
    const QString strInk = QString("ink %1,%2 %3x%4 in cell %5,%6 %7x%8")
                               .arg(rcInk.x())
                               .arg(rcInk.y())
                               .arg(rcInk.width())
                               .arg(rcInk.height())
                               .arg(rcCell.x())
                               .arg(rcCell.y())
                               .arg(rcCell.width())
                               .arg(rcCell.height());
    QVERIFY2(!rcInk.isEmpty(), qPrintable(strInk));
    // Two wrapped lines would make the ink taller than one line of the font.
    QVERIFY2(rcInk.height() <= metrics.height(), qPrintable(strInk));
    // QRect's bottom() and right() name the last pixel inside the rectangle. With strict
    // comparisons at least one free pixel must remain on each side, so text cut off at an edge is
    // noticed.
    QVERIFY2(rcInk.top() > rcCell.top() && rcInk.bottom() < rcCell.bottom(), qPrintable(strInk));
    QVERIFY2(rcInk.left() > rcCell.left() && rcInk.right() < rcCell.right(), qPrintable(strInk));

    QWidget* pViewport = pTable->viewport();
    // The help event is sent straight to the viewport, with the position in both viewport and
    // screen coordinates, so the test does not depend on the real mouse or the hover delay.
    QHelpEvent event(QEvent::ToolTip, rcCell.center(), pViewport->mapToGlobal(rcCell.center()));
    QApplication::sendEvent(pViewport, &event);
    QTRY_COMPARE(QToolTip::text(), strText);
    // QToolTip's text is shared by the application; a tip left open could satisfy the check of the
    // next row.
    QToolTip::hideText();
    LumGUI::SetSkinVersion("theme1");
}

void TestEventList::the101stLine()
{
    Page_t page;
    // The text of each line is its number, so a row shows at once which line it is. The levels go
    // round 1, 2, 0, and all three are shown by default.
    QVector<EventListInfo_t> vecLines;
    for (int i = 1; i <= 101; ++i)
        vecLines.append(Line(i % 3, QString::number(i)));
    page.Send(vecLines.mid(0, 100));
    QCOMPARE(page.pModel->rowCount(), 100);
    page.Send(vecLines.at(100));
    QCOMPARE(page.pModel->rowCount(), 100);
    QCOMPARE(page.pPage->StoredEventLines().size(), 100);
    QCOMPARE(page.pPage->StoredEventLines().first().strDescription, QString("2"));
    QCOMPARE(page.pModel->item(0, 2)->text(), QString("101"));
    QCOMPARE(page.pModel->item(0, 0)->data(EVENT_ROLE_SEQ).toInt(), 101);
    QCOMPARE(page.pModel->item(99, 2)->text(), QString("2"));
    // Every line taken is stored, in order, numbered from 1.
    const std::vector<AcsEventDbRecord_t> vecRecords = page.SavedRecords();
    QCOMPARE(int(vecRecords.size()), 101);

    // A burst far above the cap ends the same as line by line: the newest 100, newest on top.
    QVector<EventListInfo_t> vecBurst;
    // 899 lines in one go, so most of the burst itself has to be dropped again.
    for (int i = 102; i <= 1000; ++i)
        vecBurst.append(Line(i % 3, QString::number(i)));
    page.Send(vecBurst);
    QCOMPARE(page.pModel->rowCount(), 100);
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(page.pModel->item(i, 2)->text(), QString::number(1000 - i));
        QCOMPARE(page.pPage->StoredEventLines().at(i).iSeq, 901 + i);
    }
    // 101 records from before and 899 from the burst: the cap applies to the list, not to what is
    // stored.
    QCOMPARE(int(page.SavedRecords().size()), 1000);
}

void TestEventList::filterStateMachine_data()
{
    // Clicks on the boxes (a = All, l = Alarm, b = Abnormal, n = Normal), then the states of
    // All, Alarm, Abnormal and Normal.
    QTest::addColumn<QString>("strClicks");
    // One digit per box, 1 for checked. "alb" goes from 1111 to 0000 (All off), then 0100 (Alarm
    // on), then 0110 (Abnormal on). In "alnb" the third single box completes the set, so All turns
    // on as well and the result is 1111.
    QTest::addColumn<QString>("strStates");
    QTest::newRow("start") << ""
                           << "1111";
    QTest::newRow("uncheck abnormal") << "b"
                                      << "0101";
    QTest::newRow("recheck abnormal") << "bb"
                                      << "1111";
    QTest::newRow("uncheck all") << "a"
                                 << "0000";
    QTest::newRow("check all") << "aa"
                               << "1111";
    QTest::newRow("three one by one") << "alb"
                                      << "0110";
    QTest::newRow("third completes all") << "alnb"
                                         << "1111";
    QTest::newRow("two off") << "ln"
                             << "0010";
}

void TestEventList::filterStateMachine()
{
    QFETCH(QString, strClicks);
    QFETCH(QString, strStates);
    Page_t page;
    const std::map<QChar, const char*> mapBoxes{{'a', "checkBoxAll"},
                                                {'l', "checkBoxAlarm"},
                                                {'b', "checkBoxAbnormal"},
                                                {'n', "checkBoxNormal"}};
    // The lines are sent before the clicks, so the rows must come from rebuilding the table out of
    // the stored lines. Level 7 belongs to none of the boxes.
    page.Send({Line(0, "alarm"), Line(1, "abnormal"), Line(2, "normal"), Line(7, "other")});
    for (const QChar c : strClicks)
        page.Box(mapBoxes.at(c))->click();
    QString strActual;
    for (const char* szBox : {"checkBoxAll", "checkBoxAlarm", "checkBoxAbnormal", "checkBoxNormal"})
        strActual += page.Box(szBox)->isChecked() ? '1' : '0';
    QCOMPARE(strActual, strStates);
    // The rows follow the boxes once the refresh has run; a level of its own is never shown.
    QStringList listExpected;
    // Expected rows are added from the last line sent to the first, because the newest is on top.
    // Index 3 is Normal, 2 Abnormal and 1 Alarm; index 0, All, decides no row by itself.
    if (strStates[3] == '1')
        listExpected << "normal";
    if (strStates[2] == '1')
        listExpected << "abnormal";
    if (strStates[1] == '1')
        listExpected << "alarm";
    // Retried because the refresh runs from the event loop and not inside the click.
    QTRY_COMPARE(page.RowTexts(), listExpected);
    // Filtering hides rows only. All four lines stay stored, the one of level 7 included.
    QCOMPARE(page.pPage->StoredEventLines().size(), 4);
}

void TestEventList::filterRebuildKeepsOrder()
{
    Page_t page;
    // After these two clicks only Alarm is left checked, and All has been cleared with the first
    // box that went off.
    page.Box("checkBoxNormal")->click();
    page.Box("checkBoxAbnormal")->click();
    QCOMPARE(page.Box("checkBoxAll")->isChecked(), false);
    QCOMPARE(page.Box("checkBoxAlarm")->isChecked(), true);
    page.Send({Line(0, "a1"), Line(2, "n1"), Line(0, "a2")});
    QCOMPARE(page.RowTexts(), QStringList({"a2", "a1"}));
    // "n1" has no row but is stored, which is what lets it come back later.
    QCOMPARE(page.pPage->StoredEventLines().size(), 3);
    // Drops the selection made when "a2" arrived. Otherwise the check at the end could not tell an
    // old selection from one made by the rebuild.
    page.Table()->clearSelection();
    page.Table()->setCurrentIndex(QModelIndex());
    page.Box("checkBoxNormal")->click();
    // "n1" returns to its place by arrival, between the two alarms, and not on top as a new line
    // would.
    QTRY_COMPARE(page.RowTexts(), QStringList({"a2", "n1", "a1"}));
    // The rebuild selects nothing.
    QVERIFY(!page.Table()->selectionModel()->hasSelection());
}

void TestEventList::hiddenOldestRemovesNoRow()
{
    Page_t page;
    page.Box("checkBoxNormal")->click();
    // One hidden line and 99 visible ones fill the store with exactly 100 lines but give only 99
    // rows.
    QVector<EventListInfo_t> vecLines{Line(2, "hidden")};
    for (int i = 0; i < 99; ++i)
        vecLines.append(Line(0, QString("a%1").arg(i)));
    page.Send(vecLines);
    QCOMPARE(page.pModel->rowCount(), 99);
    // The 101st line pushes out the oldest stored line, which is the hidden one. No row may go
    // with it: 99 rows become 100, and "a0" stays at the bottom. Removing the last row whenever a
    // line is pushed out would lose "a0" here.
    page.Send(Line(0, "new"));
    QCOMPARE(page.pModel->rowCount(), 100);
    QCOMPARE(page.pModel->item(99, 2)->text(), QString("a0"));
    QCOMPARE(page.pPage->StoredEventLines().first().strDescription, QString("a0"));
}

void TestEventList::lockKeepsRecords()
{
    Page_t page;
    auto* pLock = page.fixture.Find<PixmapButtonEx>("btnLockInfo");
    QCOMPARE(pLock->toolTip(), QString("Lock"));
    page.Send(Line(2, "before"));
    // Kept as an image before the click, for comparison with the picture of the locked state.
    const QImage imageUnlocked = pLock->Picture(0).toImage();
    pLock->click();
    QCOMPARE(pLock->toolTip(), QString("Unlock"));
    QVERIFY(!pLock->Picture(0).isNull());
    QVERIFY(pLock->Picture(0).toImage() != imageUnlocked);
    QVERIFY(page.pPage->IsEventListLocked());
    // While the list is locked, new lines enter neither the table nor the stored list, and
    // unlocking does not bring them in later.
    page.Send({Line(2, "locked 1"), Line(0, "locked 2")});
    QCOMPARE(page.RowTexts(), QStringList({"before"}));
    QCOMPARE(page.pPage->StoredEventLines().size(), 1);
    pLock->click();
    QCOMPARE(pLock->toolTip(), QString("Lock"));
    page.Send(Line(2, "after"));
    QCOMPARE(page.RowTexts(), QStringList({"after", "before"}));
    // Numbering and storage go on while locked.
    QCOMPARE(page.pModel->item(0, 0)->data(EVENT_ROLE_SEQ).toInt(), 4);
    const std::vector<AcsEventDbRecord_t> vecRecords = page.SavedRecords();
    // The two lines that were never shown have records too.
    QCOMPARE(int(vecRecords.size()), 4);
}

void TestEventList::clearRestartsNumbers()
{
    Page_t page;
    page.Send({Line(2, "one"), Line(2, "two")});
    auto* pName = page.fixture.Find<QLabel>("lblNameText");
    // Set by hand so that the check for an empty label proves the button cleared it; the lines
    // sent here carry no person.
    pName->setText("someone");
    page.fixture.Find<QPushButton>("btnDelete")->click();
    QCOMPARE(page.pModel->rowCount(), 0);
    QVERIFY(page.pPage->StoredEventLines().isEmpty());
    QVERIFY(pName->text().isEmpty());
    page.Send(Line(2, "three"));
    // Numbering starts again at 1, so a sequence number is unique only between two clears.
    QCOMPARE(page.pModel->item(0, 0)->data(EVENT_ROLE_SEQ).toInt(), 1);
    // Two records from before the clearing and one after it: clearing the list deletes no records
    // and loses none that were still pending.
    QCOMPARE(int(page.SavedRecords().size()), 3);
}

void TestEventList::unmonitoredAndModeLines()
{
    Page_t page;
    // Set to something other than none, so the reset can be seen. The line of the stopped device
    // resets the context although the line itself is dropped.
    page.pPage->m_iDoorCommandContext = DOOR_COMMAND_ALL;
    EventListInfo_t stuStopped = Line(2, "stopped");
    // Page_t registers Beta as unmonitored. Its line gets neither a row nor a record.
    stuStopped.iUniqueID = k_iBeta;
    page.Send(stuStopped);
    QCOMPARE(page.pPage->DoorCommandContext(), int(DOOR_COMMAND_NONE));
    QCOMPARE(page.pModel->rowCount(), 0);
    QVERIFY(page.SavedRecords().empty());

    // A mode change gives one line for a device and one summary, told apart by iUniqueID 0 in the
    // summary. Only the summary is shown, but both are stored.
    EventListInfo_t stuDevice = Line(0, "per device", "Alpha", ACS_EVENT_MANAGE_ALWAYS_OPEN);
    EventListInfo_t stuSummary = stuDevice;
    stuSummary.iUniqueID = 0;
    stuSummary.strDescription = "summary";
    page.Send({stuDevice, stuSummary});
    QCOMPARE(page.RowTexts(), QStringList({"summary"}));
    QCOMPARE(int(page.SavedRecords().size()), 2);
}

void TestEventList::showHide()
{
    Page_t page;
    auto* pShow = page.fixture.Find<PixmapButtonEx>("btnShow");
    auto* pList = page.fixture.Find<QWidget>("wgtEventList");
    page.pPage->show();
    // A widget counts as visible only when its parents are shown too, so the page has to be on
    // screen before isVisible() means anything.
    QVERIFY(QTest::qWaitForWindowExposed(page.pPage));
    QVERIFY(pList->isVisible());
    const QImage imageHide = pShow->Picture(0).toImage();
    pShow->click();
    QCOMPARE(pShow->toolTip(), QString("Show"));
    QCOMPARE(pShow->Picture(0).size(), QSize(94, 14));
    QVERIFY(pShow->Picture(0).toImage() != imageHide);
    QVERIFY(!pList->isVisible());
    pShow->click();
    QCOMPARE(pShow->toolTip(), QString("Hide"));
    QVERIFY(pList->isVisible());
}

void TestEventList::ignoreMatching_data()
{
    // The ignore carries its request: the failure record is that request's, whatever the list
    // shows.
    QTest::addColumn<QString>("strCase");
    // Only the "none" row uses Back, which is door 2; the others use door 1.
    QTest::addColumn<QString>("strDoor"); // door of the ignored request
    // Fifteen seconds after the request's own 08:00:00, in each row, whatever happened to the
    // request's line.
    QTest::addColumn<QString>("strTime"); // the failure line's device time
    QTest::addColumn<QString>("strCard");
    QTest::newRow("match") << "match"
                           << "Alpha/Front"
                           << "2026-03-01 08:00:15"
                           << "CARD0001";
    QTest::newRow("none") << "none"
                          << "Alpha/Back"
                          << "2026-03-01 08:00:15"
                          << "CARD0001";
    QTest::newRow("locked") << "locked"
                            << "Alpha/Front"
                            << "2026-03-01 08:00:15"
                            << "CARD0001";
    QTest::newRow("two requests at one door") << "two"
                                              << "Alpha/Front"
                                              << "2026-03-01 08:00:15"
                                              << "CARD0001";
    QTest::newRow("pushed out") << "pushed"
                                << "Alpha/Front"
                                << "2026-03-01 08:00:15"
                                << "CARD0001";
    QTest::newRow("request still in the hand-over") << "queued"
                                                    << "Alpha/Front"
                                                    << "2026-03-01 08:00:15"
                                                    << "CARD0001";
}

void TestEventList::ignoreMatching()
{
    QFETCH(QString, strCase);
    QFETCH(QString, strDoor);
    QFETCH(QString, strTime);
    QFETCH(QString, strCard);
    Page_t page;
    const QString strIgnore = QObject::tr("Ignore Remote Verification");
    // The request as the device sends it; the page's intake makes its line from it.
    const auto request = [](int iNo, const char* szCard, const char* szTime) {
        Sim::SimVerifyRequest_t stuRequest;
        stuRequest.iDeviceID = k_iAlpha;
        stuRequest.iNo = iNo;
        stuRequest.strCardNo = szCard;
        stuRequest.nCardType = 2;
        // The text is read as local time and converted to seconds since the epoch in UTC.
        stuRequest.nUtcTime =
            QDateTime::fromString(QLatin1String(szTime), "yyyy-MM-dd hh:mm:ss").toSecsSinceEpoch();
        AlarmEvent_t stuEvent = Sim::SimVerifyRequests::MakeRequest(stuRequest);
        // The request has a picture, so the later check that the failure line has none is a real
        // one.
        stuEvent.strPicturePath = "/p.jpg";
        return stuEvent;
    };
    const int iDoorNo = strDoor == "Alpha/Back" ? 2 : 1;
    const AlarmEvent_t stuRequest = request(iDoorNo, "CARD0001", "2026-03-01 08:00:00");
    // Locked before the request arrives, so its line never enters the list. OnLockEventInfo
    // toggles; the second call below unlocks again, so that the failure line can be shown.
    if (strCase == "locked")
        page.pPage->OnLockEventInfo();
    // A line of another kind at that door that carries the same words.
    page.Send(Line(2, strIgnore, strDoor));
    int iQueued = 0;
    if (strCase == "queued") {
        // Handed over by the alarm thread; the ignore comes before its delivery does.
        std::thread([&page, stuRequest] { page.pPage->OnACSEventOccur(stuRequest); }).join();
        iQueued = 1;
    } else if (strCase != "none") {
        // In the "none" case the request is never given to the page, so the failure can be built
        // only from the request carried by the ignore.
        page.pPage->OnACSEventOccur(stuRequest);
        page.Send(QVector<EventListInfo_t>());
    }
    if (strCase == "two") {
        // A second request at the same door, newer, with another card.
        page.pPage->OnACSEventOccur(request(1, "CARD0002", "2026-03-01 08:59:50"));
        page.Send(QVector<EventListInfo_t>());
    }
    if (strCase == "pushed") {
        // As many lines as the list holds, so the request's own line is no longer stored.
        QVector<EventListInfo_t> vecLines(100, Line(2, "filler"));
        page.Send(vecLines);
    }
    if (strCase == "locked")
        page.pPage->OnLockEventInfo();
    // Read before the ignore, so the difference counts only what the ignore brings in.
    const int iSeq = page.pPage->EventSeq();
    LinkEventInfo_t stuIgnored;
    stuIgnored.iUniqueID = k_iAlpha;
    stuIgnored.iNo = iDoorNo;
    stuIgnored.strDoorName = strDoor;
    stuIgnored.strCardNo = "CARD0001";
    stuIgnored.bRemote = true;
    stuIgnored.stuRequest = stuRequest;
    page.pPage->OnRemoteIgnoreRequest(stuIgnored);
    QCoreApplication::processEvents();
    page.pPage->ApplyPendingEventLines();
    // The request's own line, when it still waited in the hand-over, comes before its failure.
    QCOMPARE(page.pPage->EventSeq(), iSeq + iQueued + 1);
    const EventListInfo_t stuFailed = page.pPage->StoredEventLines().last();
    QCOMPARE(stuFailed.strDeviceTime, strTime);
    QCOMPARE(stuFailed.strDoorName, strDoor);
    QCOMPARE(stuFailed.iLevel, 1);
    QCOMPARE(stuFailed.iEventType, int(ACS_EVENT_REMOTE_VERIFY_FAILED));
    QCOMPARE(stuFailed.strDescription,
             QString("Remote verification failed, console not authorized"));
    // The copy drops the request's picture and its link and person flags, while the device's
    // details below are kept.
    QVERIFY(!stuFailed.bLinked && !stuFailed.bHasPicture && !stuFailed.bPersonEvent);
    QVERIFY(stuFailed.strPicturePath.empty());
    QCOMPARE(page.pModel->item(0, 2)->foreground().color(), QColor(214, 107, 0));
    // Records are in the order in which lines were taken, so the last one belongs to the failure.
    QCOMPARE(page.SavedRecords().back().strCardNo, strCard.toStdString());
    // A copy of the request's line: what the device sent of it stays.
    QCOMPARE(page.SavedRecords().back().iCardType, 2);
    QCOMPARE(stuFailed.strSourceID, stuRequest.strSourceID.toStdString());
}

void TestEventList::linkButtonRights_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<bool>("bUserKnown");
    QTest::addColumn<bool>("bMainWindow");
    QTest::addColumn<uint>("nRights");
    QTest::addColumn<QString>("strMessage"); // "" when none is sent
    QTest::addColumn<QString>("strNotice");  // "" when none is shown
    const uint nAll = 0xFFFFFFFFu;
    // One right each: bit 3 opens the history and bit 30 the event configuration. Each "without"
    // row grants the other button's bit, so a check of the wrong bit fails.
    const uint nBit3 = 1u << 3;
    const uint nBit30 = 1u << 30;
    QTest::newRow("history with bit 3") << "btnHisEvent" << true << true << nBit3 << "12,3,0"
                                        << "";
    QTest::newRow("history without") << "btnHisEvent" << true << true << nBit30 << ""
                                     << "The current user does not have access control permission!";
    QTest::newRow("config with bit 30") << "btnEventCfg" << true << true << nBit30 << "26,0,0"
                                        << "";
    QTest::newRow("config without") << "btnEventCfg" << true << true << nBit3 << ""
                                    << "The current user does not have event config permission!";
    // All rights are granted here and in the next row, so missing rights cannot be what stops the
    // message.
    QTest::newRow("user unknown") << "btnHisEvent" << false << true << nAll << ""
                                  << "Get current user info failed!";
    QTest::newRow("no main window") << "btnEventCfg" << true << false << nAll << ""
                                    << "Get main widget failed!";
}

void TestEventList::linkButtonRights()
{
    QFETCH(QString, strButton);
    QFETCH(bool, bUserKnown);
    QFETCH(bool, bMainWindow);
    QFETCH(uint, nRights);
    QFETCH(QString, strMessage);
    QFETCH(QString, strNotice);
    Page_t page(bMainWindow);
    // Rights are changed, and the user removed, after the page was built: the click has to look at
    // their state at that moment.
    page.fixture.Site()->SetUserRights(nRights);
    if (!bUserKnown)
        UserRoleCommon::RemoveUser(QString::fromLatin1(Sim::SimSite::kUserName));
    // The log of sent messages is shared by the process and may hold those of an earlier row.
    QCommon::ClearSentMessages();
    page.fixture.Find<QPushButton>(qPrintable(strButton))->click();
    const QStringList listExpected = strMessage.isEmpty() ? QStringList() : QStringList{strMessage};
    QStringList listMessages;
    for (const QVector<int>& vec : page.mainWindow.listMessages)
        listMessages.append(QString("%1,%2,%3").arg(vec[0]).arg(vec[1]).arg(vec[2]));
    QCOMPARE(listMessages, listExpected);
    // Every send, one to no window too, and only to the host's main window.
    QStringList listSent;
    for (const QCommon::SentMessage_t& stuSent : QCommon::SentMessages()) {
        // A send to any other target, or to none, shows up here; the main window's own list could
        // not reveal it.
        QCOMPARE(stuSent.pTarget, static_cast<const QObject*>(&page.mainWindow));
        listSent.append(
            QString("%1,%2,%3").arg(stuSent.iMessage).arg(stuSent.iParam1).arg(stuSent.iParam2));
    }
    QCOMPARE(listSent, listExpected);
    QCOMPARE(NotificationTexts(), strNotice.isEmpty() ? QStringList() : QStringList{strNotice});
    // Called without a button, the slot does nothing.
    page.pPage->OnLinkBtnClicked();
    // Both lists must have kept the length they had before the call.
    QCOMPARE(page.mainWindow.listMessages.size(), listMessages.size());
    QCOMPARE(QCommon::SentMessages().size(), listSent.size());
}

void TestEventList::queuedFromHostThread()
{
    Page_t page;
    QueueWarningCatcher::s_listWarnings.clear();
    {
        // The catcher covers both the emitting and the delivery. It is gone before the results are
        // checked, so the messages of failed checks go to the usual handler again.
        QueueWarningCatcher catcher;
        std::thread thread([&page] {
            for (int i = 0; i < 5; ++i) {
                EventListInfo_t stuLine = Line(2, QString("host %1").arg(i));
                // Emitted outside the page's thread, so Qt queues the call and has to copy the
                // argument. That works only if its type is known to Qt's meta-type system;
                // otherwise Qt warns and the call is not made.
                emit page.pPage->SignalLoadDoorEventInfo(stuLine);
            }
        });
        thread.join();
        QTRY_COMPARE(page.pPage->EventSeq(), 5);
    }
    QVERIFY2(QueueWarningCatcher::s_listWarnings.isEmpty(),
             qPrintable(QueueWarningCatcher::s_listWarnings.join('\n')));
    QTRY_COMPARE(page.pModel->rowCount(), 5);
    QCOMPARE(page.pModel->item(0, 2)->text(), QString("host 4"));
}

void TestEventList::recordsQueuedAtShutdown()
{
    Page_t page;
    // Fetched before the page goes, because the logic manager belongs to the site and is read
    // after DestroyPage.
    Sim::SimACSLogicManager* pLogic = page.fixture.Site()->LogicManager();
    page.Send(Line(2, "taken"));
    // Lines queued from a host thread and from the GUI thread that the page has not seen yet.
    std::thread thread([&page] {
        for (int i = 0; i < 20; ++i) {
            EventListInfo_t stuLine = Line(2, "queued");
            stuLine.strSourceID = "host " + std::to_string(i);
            emit page.pPage->SignalLoadDoorEventInfo(stuLine);
        }
    });
    // Joining does not run the event loop, so the 20 lines are still undelivered when the page is
    // destroyed.
    thread.join();
    EventListInfo_t stuLast = Line(2, "last");
    emit page.pPage->SignalLoadDoorEventInfo(stuLast);
    page.fixture.DestroyPage();
    const std::vector<AcsEventDbRecord_t> vecRecords = pLogic->SavedRecords();
    // One line taken, 20 queued by the thread and the last one: 1 + 20 + 1.
    QCOMPARE(int(vecRecords.size()), 22);
    // Index 0 is the line taken before, so "host 0" is at index 1 and "host 19" at index 20.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(vecRecords.at(1 + i).strSourceID, "host " + std::to_string(i));
}

// The page is destroyed while alarm threads are still sending: every event its listener took
// is stored, in each thread's order, and none reaches the page once it is gone.
void TestEventList::recordsOfEventsTakenAtShutdown()
{
    constexpr int kThreads = 2;
    Page_t page;
    Sim::SimACSLogicManager* pLogic = page.fixture.Site()->LogicManager();
    // The loops below make calls in great numbers, so the simulators' call logs are switched off.
    pLogic->SetCallLogEnabled(false);
    page.fixture.Site()->UserDataManager()->SetCallLogEnabled(false);
    page.fixture.Site()->DeviceManager()->SetCallLogEnabled(false);
    // Flush first, then clear: a record still pending in the page would otherwise be saved later
    // and mix with those of the threads.
    page.pPage->OnUpdateACSDataDB();
    pLogic->ClearSavedRecords();
    // The page and its event pop-up.
    QCOMPARE(AlarmEventManager::Instance()->ListenerCount(), 2);

    // Cards "S<thread><index of 7 digits>" name each event.
    auto cardOf = [](int t, int i) {
        // Thread 1 and index 42 give "S10000042", nine characters. Seven digits are enough for the
        // loop's limit of 10000000.
        return QStringLiteral("S%1%2").arg(t).arg(i, 7, 10, QLatin1Char('0'));
    };
    std::atomic<bool> bGone{false};
    std::atomic<int> iTaken{0};
    std::atomic<int> iLate{0};
    // Sized before the threads start, so each thread appends to its own element without the vector
    // moving. The main thread reads the lists only after joining.
    std::vector<QStringList> vecTaken(kThreads);
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < kThreads; ++t) {
        vecThreads.emplace_back([&, t] {
            int iAfter = 0;
            // A thread goes on until it has made 100 calls that began after the page was gone; the
            // upper limit only stops it from running without end.
            for (int i = 0; i < 10000000 && iAfter < 100; ++i) {
                // Read before the call: a call begun after the page was gone must find no one.
                const bool bAfter = bGone.load();
                iAfter += bAfter ? 1 : 0;
                Sim::SimAccessEvent_t stuSim;
                stuSim.iEventType = ACS_EVENT_CARD_OPEN;
                stuSim.iDeviceID = k_iAlpha;
                stuSim.iNo = 1 + i % 2;
                stuSim.strCardNo = cardOf(t, i).toStdString();
                stuSim.strReaderID = "1";
                stuSim.nUtcTime = 1700000000 + i;
                // A result of 0 means that no listener took the event. Such an event is not
                // expected among the records.
                if (AlarmEventManager::Instance()->DispatchEvent(
                        Sim::SimAlarmEvents::MakeEvent(stuSim)) == 0)
                    continue;
                vecTaken[t].append(cardOf(t, i));
                ++iTaken;
                // Counts events that were taken although their call began after the page had gone.
                if (bAfter)
                    ++iLate;
            }
        });
    }
    // Ends the threads when a failed check returns early. Destroying a std::thread that has not
    // been joined terminates the program, and the threads use local variables of this function. It
    // is declared after all of them, so it is destroyed first.
    struct Joiner
    {
        std::atomic<bool>& bGone;
        std::vector<std::thread>& vecThreads;
        ~Joiner()
        {
            bGone = true;
            for (std::thread& thread : vecThreads)
                thread.join();
        }
    } joiner{bGone, vecThreads};
    // Makes sure the stream of events is flowing when the page is destroyed. The retry also runs
    // the event loop, so the page takes lines meanwhile.
    QTRY_VERIFY(iTaken.load() >= 200);
    page.fixture.DestroyPage();
    // Set only after DestroyPage has returned, so a thread that reads true knows that the page is
    // gone.
    bGone = true;
    for (std::thread& thread : vecThreads)
        thread.join();
    // Leaves the Joiner nothing to do on the normal way out; joining a thread a second time would
    // throw.
    vecThreads.clear();

    QCOMPARE(iLate.load(), 0);
    QCOMPARE(AlarmEventManager::Instance()->ListenerCount(), 0);
    std::vector<QStringList> vecStored(kThreads);
    for (const AcsEventDbRecord_t& stuRecord : pLogic->SavedRecords()) {
        const QString strCard = QString::fromStdString(stuRecord.strCardNo);
        // Picks the threads' cards by length and first letter. The character after the S is the
        // thread's index.
        if (strCard.size() == 9 && strCard.startsWith(QLatin1Char('S')))
            vecStored[strCard.mid(1, 1).toInt()].append(strCard);
    }
    for (int t = 0; t < kThreads; ++t) {
        // The counts are compared first, so lost or doubled records are told apart from records in
        // the wrong order.
        QCOMPARE(vecStored[t].size(), vecTaken[t].size());
        QCOMPARE(vecStored[t], vecTaken[t]);
    }
}

// Adds a thread that sends door commands (their results are lines too) to the senders, clicks
// the filters and the lock on the GUI thread until every sender is done, then joins them all.
// iRunning counts the senders plus the one added here.
void TestEventList::RunWhileClicking(const Page_t& page, std::vector<std::thread>& vecThreads,
                                     std::atomic<int>& iRunning)
{
    Sim::SimACSLogicManager* pLogic = page.fixture.Site()->LogicManager();
    // Sends 400 commands, an open and a close in turn for doors 1 and 2. The count goes down once,
    // at the very end; the other senders must do the same, or the loop below would not stop at the
    // right time.
    vecThreads.emplace_back([pLogic, &iRunning] {
        for (int i = 0; i < 200; ++i) {
            pLogic->OpenDoor(k_iAlpha, 1 + i % 2);
            pLogic->CloseDoor(k_iAlpha, 1 + i % 2);
        }
        --iRunning;
    });
    const char* szBoxes[] = {"checkBoxAlarm", "checkBoxAll", "checkBoxNormal", "checkBoxAbnormal"};
    int iClick = 0;
    // Each round clicks one box and then lets the page take lines, so filter changes and lock
    // changes fall between deliveries.
    while (iRunning > 0) {
        page.Box(szBoxes[iClick % 4])->click();
        // Toggles at clicks 0, 3, 6 and so on. How many rounds run depends on timing, so callers
        // must not assume a state afterwards: they unlock the list and check All themselves.
        if (iClick % 3 == 0)
            page.pPage->OnLockEventInfo();
        ++iClick;
        QCoreApplication::processEvents();
    }
    for (std::thread& thread : vecThreads)
        thread.join();
}

void TestEventList::stressFromHostThreads()
{
#ifdef PELMORA_SANITIZE
    // Fewer lines in the sanitizer build, where the same work takes much longer.
    constexpr int kLinesPerThread = 2500;
#else
    constexpr int kLinesPerThread = 25000;
#endif
    constexpr int kThreads = 4;
    Page_t page;
    Sim::SimACSLogicManager* pLogic = page.fixture.Site()->LogicManager();
    pLogic->SetCallLogEnabled(false);
    pLogic->SetReplyDelayMs(0);
    page.fixture.Site()->UserDataManager()->SetCallLogEnabled(false);
    // Lines with this card must get the holder's name in their records; the count at the end
    // relies on it.
    _PERSON stuPerson;
    stuPerson.strPersonID = "P1";
    stuPerson.strName = "Holder";
    stuPerson.strCardNo = "CARD0001";
    page.fixture.Site()->UserDataManager()->AddPerson(stuPerson);

    // The extra one is the command thread that RunWhileClicking adds.
    std::atomic<int> iRunning{kThreads + 1};
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < kThreads; ++t) {
        vecThreads.emplace_back([&page, &iRunning, t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                EventListInfo_t stuLine = Line(i % 3, QStringLiteral("line"));
                stuLine.iNo = t;
                stuLine.strSourceID = std::to_string(t) + ":" + std::to_string(i);
                // Every fifth line has the card: 5000 of 25000 for each thread, or 500 of 2500.
                if (i % 5 == 0)
                    stuLine.strCardNo = QStringLiteral("CARD0001");
                emit page.pPage->SignalLoadDoorEventInfo(stuLine);
            }
            --iRunning;
        });
    }
    // The logic service answers door commands meanwhile; its result lines are lines too.
    RunWhileClicking(page, vecThreads, iRunning);
    // Let the command answers and the queued lines all arrive.
    QTRY_VERIFY_WITH_TIMEOUT(page.pPage->EventSeq() >= kThreads * kLinesPerThread, 60000);
    QTest::qWait(0);
    // The clicking may have left the list locked or filtered, and either would keep the tail from
    // being shown.
    if (page.pPage->IsEventListLocked())
        page.pPage->OnLockEventInfo();
    if (!page.Box("checkBoxAll")->isChecked())
        page.Box("checkBoxAll")->click();
    QVector<EventListInfo_t> vecTail;
    // More than the 100 lines the list holds, so whatever the clicking left in it is pushed out.
    for (int i = 0; i < 150; ++i) {
        EventListInfo_t stuLine = Line(2, QString("tail %1").arg(i));
        stuLine.strSourceID = "tail:" + std::to_string(i);
        vecTail.append(stuLine);
    }
    page.Send(vecTail);

    // The list holds the newest 100 lines taken, newest on top.
    const int iTaken = page.pPage->EventSeq();
    const QVector<EventListInfo_t>& vecStored = page.pPage->StoredEventLines();
    QCOMPARE(vecStored.size(), 100);
    QCOMPARE(page.pModel->rowCount(), 100);
    for (int i = 0; i < 100; ++i) {
        // With 1000 lines taken, index 0 has number 901 and index 99 has 1000, without a gap. The
        // model shows the same numbers from the bottom up.
        QCOMPARE(vecStored.at(i).iSeq, iTaken - 99 + i);
        QCOMPARE(page.pModel->item(99 - i, 0)->data(EVENT_ROLE_SEQ).toInt(), iTaken - 99 + i);
    }
    const std::vector<AcsEventDbRecord_t> vecRecords = page.SavedRecords();
    // One record for each number given out, also for lines that came while the list was locked or
    // filtered.
    QCOMPARE(int(vecRecords.size()), iTaken);
    std::vector<int> vecNext(kThreads, 0);
    int iPersons = 0;
    for (const AcsEventDbRecord_t& stuRecord : vecRecords) {
        // Command results have no colon in their source id, and the tail has no thread number.
        // Both must be skipped before std::stoi, which throws on text that is not a number.
        const size_t iColon = stuRecord.strSourceID.find(':');
        if (iColon == std::string::npos || stuRecord.strSourceID.compare(0, 4, "tail") == 0)
            continue;
        const int t = std::stoi(stuRecord.strSourceID.substr(0, iColon));
        const int i = std::stoi(stuRecord.strSourceID.substr(iColon + 1));
        // Threads may mix freely, but the lines of one thread must come in order: a lost, doubled
        // or swapped line makes i differ from the next index expected.
        QCOMPARE(i, vecNext[t]);
        ++vecNext[t];
        if (stuRecord.strPersonName == "Holder")
            ++iPersons;
    }
    // Catches lines missing at a thread's end, which the comparison in the loop cannot see.
    for (int t = 0; t < kThreads; ++t)
        QCOMPARE(vecNext[t], kLinesPerThread);
    QCOMPARE(iPersons, kThreads * kLinesPerThread / 5);
    // Everything delivered: the hand-over keeps no more than one chunk of what went through.
    QVERIFY(page.pPage->HandOverCapacity() <= ChunkQueue<int>::k_nChunk);
}

// Four alarm threads deliver card events as the host's alarm-event manager does, while the logic
// service answers door commands and the GUI thread clicks the filters and the lock.
void TestEventList::stressThroughAlarmListener()
{
#ifdef PELMORA_SANITIZE
    constexpr int kEventsPerThread = 2500;
#else
    constexpr int kEventsPerThread = 25000;
#endif
    constexpr int kThreads = 4;
    Page_t page;
    Sim::SimACSLogicManager* pLogic = page.fixture.Site()->LogicManager();
    pLogic->SetCallLogEnabled(false);
    pLogic->SetReplyDelayMs(0);
    page.fixture.Site()->UserDataManager()->SetCallLogEnabled(false);
    page.fixture.Site()->DeviceManager()->SetCallLogEnabled(false);
    // Each event's card names its thread and its place: "C<thread><index of 6 digits>".
    auto cardOf = [](int t, int i) {
        // Thread 2 and index 42 give "C2000042", eight characters; the check of the records relies
        // on this length.
        return QStringLiteral("C%1%2").arg(t).arg(i, 6, 10, QLatin1Char('0'));
    };
    // Built beforehand, so the threads do nothing but dispatch and press on the page as hard as
    // they can.
    std::vector<std::vector<AlarmEvent_t>> vecEvents(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kEventsPerThread; ++i) {
            Sim::SimAccessEvent_t stuSim;
            stuSim.iEventType = ACS_EVENT_CARD_OPEN;
            stuSim.iDeviceID = k_iAlpha;
            stuSim.iUnitType = 6;
            stuSim.iNo = 1 + i % 2;
            stuSim.strCardNo = cardOf(t, i).toStdString();
            stuSim.strReaderID = "1";
            stuSim.nUtcTime = 1700000000 + i;
            vecEvents[t].push_back(Sim::SimAlarmEvents::MakeEvent(stuSim));
        }
    }
    std::atomic<int> iRunning{kThreads + 1};
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < kThreads; ++t) {
        vecThreads.emplace_back([&vecEvents, &iRunning, t] {
            for (const AlarmEvent_t& stuEvent : vecEvents[t])
                AlarmEventManager::Instance()->DispatchEvent(stuEvent);
            --iRunning;
        });
    }
    RunWhileClicking(page, vecThreads, iRunning);
    QTRY_VERIFY_WITH_TIMEOUT(page.pPage->EventSeq() >= kThreads * kEventsPerThread, 60000);
    QTest::qWait(0);
    if (page.pPage->IsEventListLocked())
        page.pPage->OnLockEventInfo();
    if (!page.Box("checkBoxAll")->isChecked())
        page.Box("checkBoxAll")->click();
    // A last burst from one alarm thread, shown with the list open.
    std::thread last([&vecEvents] {
        // Sends thread 0's first 150 events a second time, so their cards occur twice among the
        // records.
        for (int i = 0; i < 150; ++i)
            AlarmEventManager::Instance()->DispatchEvent(vecEvents[0][i]);
    });
    last.join();
    const int iBefore = kThreads * kEventsPerThread;
    // Necessary but not sufficient: command results also raise the number and may reach it before
    // the burst is complete.
    QTRY_VERIFY_WITH_TIMEOUT(page.pPage->EventSeq() >= iBefore + 150 + 0, 60000);
    // Command answers count too, and a long burst may reach the list over several turns of
    // the loop: wait for its last line.
    QTRY_COMPARE_WITH_TIMEOUT(page.pPage->StoredEventLines().last().strCardNo, cardOf(0, 149),
                              60000);
    QTest::qWait(0);

    const int iTaken = page.pPage->EventSeq();
    const QVector<EventListInfo_t>& vecStored = page.pPage->StoredEventLines();
    QCOMPARE(vecStored.size(), 100);
    QCOMPARE(page.pModel->rowCount(), 100);
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(vecStored.at(i).iSeq, iTaken - 99 + i);
        QCOMPARE(page.pModel->item(99 - i, 0)->data(EVENT_ROLE_SEQ).toInt(), iTaken - 99 + i);
    }
    QCOMPARE(vecStored.last().strCardNo, cardOf(0, 149));

    // Every card event is a record exactly once, in its thread's order.
    const std::vector<AcsEventDbRecord_t> vecRecords = page.SavedRecords();
    QCOMPARE(int(vecRecords.size()), iTaken);
    std::vector<int> vecNext(kThreads, 0);
    int iLast = 0;
    for (const AcsEventDbRecord_t& stuRecord : vecRecords) {
        const QString strCard = QString::fromStdString(stuRecord.strCardNo);
        if (strCard.size() != 8 || !strCard.startsWith(QLatin1Char('C')))
            continue;
        const int t = strCard.mid(1, 1).toInt();
        const int i = strCard.mid(2).toInt();
        // Once all of thread 0's events have been seen, its indices start again at 0 with the last
        // burst. These are counted in iLast; without this branch index 0 would be compared with
        // the full count and fail.
        if (vecNext[0] == kEventsPerThread && t == 0 && i == iLast) {
            ++iLast;
            continue;
        }
        QCOMPARE(i, vecNext[t]);
        ++vecNext[t];
    }
    for (int t = 0; t < kThreads; ++t)
        QCOMPARE(vecNext[t], kEventsPerThread);
    // The whole last burst was stored too, in order.
    QCOMPARE(iLast, 150);
    QVERIFY(page.pPage->HandOverCapacity() <= ChunkQueue<int>::k_nChunk);
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestEventList)
#include "tst_eventlist.moc"
