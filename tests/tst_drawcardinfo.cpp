// The card dialog and the page's card intake: records raised by name from a device thread
// become rows in one modal run, sorting keeps to two columns, every way of closing ends the
// collection once, and the export reports what it wrote.
#include "ACSMainControl/collect/DrawCardInfo.h"
#include "ACSMainControl/collect/DrawUserFaceDataInfo.h"
#include "CardReadBack.h"
#include "CollectTableTest.h"
#include "ConsoleFixture.h"
#include "LumGUI/LumFileDialog.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumGUI/LumTableView.h"
#include "TextInk.h"
#include "sim/SimCardCollector.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <thread>

using Sim::SimCardRecord_t;

namespace {

LumGUI::LumMessageNotify* Notify()
{
    return LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
}

SimCardRecord_t Card(const QString& strJob, const QString& strCard, int iType = 0, int nFingers = 3,
                     int iNum = 2)
{
    SimCardRecord_t stuRecord;
    stuRecord.strUserID = strJob;
    stuRecord.strUserName = QStringLiteral("Name ") + strJob;
    stuRecord.strCard = strCard;
    stuRecord.strCardPwd = QStringLiteral("pw") + strJob;
    stuRecord.iType = iType;
    stuRecord.iNum = iNum;
    for (int i = 0; i < nFingers; ++i)
        stuRecord.listFingerData << QStringLiteral("%1-F%2").arg(strJob).arg(i + 1);
    stuRecord.strCitizenIDNo = QStringLiteral("ID") + strJob;
    return stuRecord;
}

DrawCardRecord_t Row(const QString& strJob, const QString& strCard)
{
    DrawCardRecord_t stuRecord;
    stuRecord.strJobNum = strJob;
    stuRecord.strName = QStringLiteral("Name ") + strJob;
    stuRecord.strCardNo = strCard;
    stuRecord.strCardTypeText = CardTypeText(0);
    stuRecord.iFingerNum = 1;
    stuRecord.listFingerData = {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")};
    return stuRecord;
}

// Raises the records from a thread of their own, as outside code does.
void RaiseFromThread(QObject* pPage, const QVector<SimCardRecord_t>& vecRecords)
{
    std::thread thread([&] {
        for (const SimCardRecord_t& stuRecord : vecRecords)
            Sim::SimCardCollector::Raise(pPage, stuRecord);
    });
    thread.join();
}

// Runs fnInside from inside the dialog's modal run once it is up; a watchdog ends the run after
// 60 s so that a fault fails the test instead of hanging it.
class ModalDriver
{
public:
    ModalDriver(DrawCardInfo* pDialog, std::function<void()> fnInside)
        : m_pDialog(pDialog), m_fnInside(std::move(fnInside))
    {
        QObject::connect(&m_timerPoll, &QTimer::timeout, [this] {
            if (!m_pDialog->isVisible() || QApplication::activeModalWidget() != m_pDialog)
                return;
            m_timerPoll.stop();
            ++m_nRuns;
            m_fnInside();
            m_bDone = true;
        });
        m_timerPoll.start(5);
        m_timerWatchdog.setSingleShot(true);
        QObject::connect(&m_timerWatchdog, &QTimer::timeout, [this] {
            m_bTimedOut = true;
            if (m_pDialog->isVisible())
                m_pDialog->OnClose();
        });
        m_timerWatchdog.start(60000);
    }
    bool IsDone() const { return m_bDone; }
    bool TimedOut() const { return m_bTimedOut; }
    int Runs() const { return m_nRuns; }

private:
    DrawCardInfo* m_pDialog;
    std::function<void()> m_fnInside;
    QTimer m_timerPoll;
    QTimer m_timerWatchdog;
    bool m_bDone = false;
    bool m_bTimedOut = false;
    int m_nRuns = 0;
};

} // namespace

class TestDrawCardInfo : public QObject
{
    Q_OBJECT

private:
    Sim::SimACSLogicManager* Logic() { return m_pFixture->SiteData().LogicManager(); }
    int StopCollects() { return Logic()->Calls().filter(QStringLiteral("StopCollect(0)")).size(); }
    DrawCardInfo* Dialog() { return m_pPage->GetDrawCardInfo(); }
    QStandardItemModel* Model() { return Dialog()->Model(); }
    void CheckAll() { Dialog()->OnSelectAllRows(0, true); }

    std::unique_ptr<ConsoleFixture> m_pFixture;
    ACSMainControl* m_pPage = nullptr;

private slots:
    void init()
    {
        m_pFixture = std::make_unique<ConsoleFixture>();
        m_pPage = m_pFixture->BuildPage();
        Logic()->ClearCalls();
        Notify()->Clear();
        new QAbstractItemModelTester(
            Model(), QAbstractItemModelTester::FailureReportingMode::QtTest, Dialog());
    }
    void cleanup()
    {
        LumGUI::SetSaveFileHook({});
        LumGUI::LumMessageBox::SetAnswerHook({});
        m_pFixture.reset();
    }

    // Signal -> row: type texts, empty card or job, finger lists of 0 to 4 entries; all in one
    // modal run opened by the first record.
    void signalToRows()
    {
        struct Case_t
        {
            SimCardRecord_t stuRecord;
            bool bRow;
            QString strType;
            int nFingersBack;
        };
        const QVector<Case_t> vecCases{
            {Card("J1", "A1", 255), true, "Mother", 3},
            {Card("J2", "A2", 6), true, "", 3},
            {Card("J3", "A3", 256), true, "", 3},
            {Card("J4", "A4", 0), true, "Normal Card", 3},
            {Card("J5", "A5", 5), true, "Intimidate Card", 3},
            {Card("J6", "A6", -1), true, "Unknown", 3},
            {Card("J7", "", 0), false, "", 0},
            {Card("", "A8", 1), true, "VIP Card", 3},
            {Card("J9", "A9", 2, 0), true, "Visitor Card", 0},
            {Card("J10", "A10", 3, 1), true, "Patrol Card", 0},
            {Card("J11", "A11", 4, 2), true, "Blacklist Card", 0},
            {Card("J12", "A12", 0, 4), true, "Normal Card", 0},
        };
        QVector<SimCardRecord_t> vecRecords;
        for (const Case_t& stuCase : vecCases)
            vecRecords << stuCase.stuRecord;
        vecRecords[0].strUserName = QStringLiteral("<b>x</b>");

        QSignalSpy spyStop(Dialog(), SIGNAL(SignalStopDrawInfo()));
        int nShows = 0;
        ModalDriver driver(Dialog(), [&] {
            QTRY_COMPARE(m_pPage->CollectCount(), vecCases.size());
            QCOMPARE(Model()->rowCount(), vecCases.size() - 1);
            int iRow = 0;
            for (const Case_t& stuCase : vecCases) {
                if (!stuCase.bRow)
                    continue;
                const SimCardRecord_t& stuIn = stuCase.stuRecord;
                auto at = [&](int iColumn, int iRole = Qt::DisplayRole) {
                    return Model()->index(iRow, iColumn).data(iRole);
                };
                QCOMPARE(at(0).toInt(), iRow + 1);
                QCOMPARE(at(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
                QCOMPARE(at(1).toString(), stuIn.strUserID);
                QCOMPARE(at(3).toString(), stuIn.strCard);
                QCOMPARE(at(3, Qt::UserRole).toString(), stuIn.strCardPwd);
                QCOMPARE(at(4).toString(), stuCase.strType);
                QCOMPARE(at(4, Qt::UserRole).toInt(), stuIn.iType);
                QCOMPARE(at(5, Qt::UserRole).toString(), stuIn.strCitizenIDNo);
                QCOMPARE(at(6).toInt(), stuIn.iNum);
                QCOMPARE(at(1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
                QVERIFY(!(Model()->flags(Model()->index(iRow, 2)) & Qt::ItemIsEditable));
                ++iRow;
            }
            QCOMPARE(Model()->index(0, 2).data().toString(), QStringLiteral("<b>x</b>"));
            CheckAll();
            QVERIFY(Dialog()->CollectCheckedRows());
            iRow = 0;
            for (const Case_t& stuCase : vecCases) {
                if (!stuCase.bRow)
                    continue;
                const DrawCardRecord_t& stuBack = Dialog()->CheckedCards().at(iRow++);
                QCOMPARE(stuBack.listFingerData.size(), stuCase.nFingersBack);
                if (stuCase.nFingersBack == 3)
                    QCOMPARE(stuBack.listFingerData, stuCase.stuRecord.listFingerData);
                QCOMPARE(stuBack.strCardPwd, stuCase.stuRecord.strCardPwd);
                QCOMPARE(stuBack.iCardType, stuCase.stuRecord.iType);
                QCOMPARE(stuBack.iFingerNum, stuCase.stuRecord.iNum);
                QCOMPARE(stuBack.strCitizenIDNo, stuCase.stuRecord.strCitizenIDNo);
            }
            Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
        });
        struct ShowCounter : QObject
        {
            int* pShows;
            bool eventFilter(QObject*, QEvent* pEvent) override
            {
                if (pEvent->type() == QEvent::Show)
                    ++*pShows;
                return false;
            }
        } counter;
        counter.pShows = &nShows;
        Dialog()->installEventFilter(&counter);
        RaiseFromThread(m_pPage, vecRecords);
        QTRY_VERIFY(driver.IsDone());
        QVERIFY(!driver.TimedOut());
        QCOMPARE(driver.Runs(), 1);
        QCOMPARE(nShows, 1);
        QVERIFY(!Dialog()->isVisible());
        QCOMPARE(spyStop.count(), 1);
        QCOMPARE(StopCollects(), 1);
        QCOMPARE(m_pPage->CollectCount(), 0);
        QCOMPARE(Model()->rowCount(), 0);
    }

    // A record with an empty card number still counts and opens the dialog.
    void emptyCardOpensWithoutRow()
    {
        ModalDriver driver(Dialog(), [&] {
            QCOMPARE(m_pPage->CollectCount(), 1);
            QCOMPARE(Model()->rowCount(), 0);
            Dialog()->OnClose();
        });
        RaiseFromThread(m_pPage, {Card("J1", "")});
        QTRY_VERIFY(driver.IsDone());
        QVERIFY(!driver.TimedOut());
    }

    // Every way of closing ends the collection once; the next one starts empty, from 1.
    void closePaths_data()
    {
        QTest::addColumn<QString>("strPath");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("title bar") << "title";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window manager") << "close";
    }
    void closePaths()
    {
        QFETCH(QString, strPath);
        QSignalSpy spyStop(Dialog(), SIGNAL(SignalStopDrawInfo()));
        for (int iRound = 0; iRound < 2; ++iRound) {
            ModalDriver driver(Dialog(), [&] {
                QTRY_COMPARE(Model()->rowCount(), 3);
                QCOMPARE(ColumnTexts(Model(), 0), (QStringList{"1", "2", "3"}));
                if (strPath == QLatin1String("cancel"))
                    Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
                else if (strPath == QLatin1String("title"))
                    Dialog()->GetCloseButton()->click();
                else if (strPath == QLatin1String("escape"))
                    QTest::keyClick(Dialog(), Qt::Key_Escape);
                else
                    Dialog()->close();
            });
            RaiseFromThread(m_pPage, {Card("J1", "C1"), Card("J2", "C2"), Card("J3", "C3")});
            QTRY_VERIFY(driver.IsDone());
            QTRY_VERIFY(!Dialog()->isVisible());
            QVERIFY(!driver.TimedOut());
            QCOMPARE(spyStop.count(), iRound + 1);
            QCOMPARE(StopCollects(), iRound + 1);
            QCOMPARE(Model()->rowCount(), 0);
            QCOMPARE(m_pPage->CollectCount(), 0);
            QVERIFY(Dialog()->CheckedCards().isEmpty());
        }
    }

    // Only "Job Num" and "Card Number" sort; other clicks put the indicator back. Numbers
    // always run from 1 at the top, and check marks travel with their rows.
    void sortClicks_data()
    {
        QTest::addColumn<QList<int>>("listClicks");
        QTest::addColumn<QStringList>("listJobs");
        QTest::addColumn<int>("iSection");
        QTest::addColumn<int>("iOrder");
        QTest::newRow("card") << QList<int>{3} << QStringList{"A1", "C3", "B2"} << 3
                              << int(Qt::AscendingOrder);
        QTest::newRow("card twice")
            << QList<int>{3, 3} << QStringList{"B2", "C3", "A1"} << 3 << int(Qt::DescendingOrder);
        QTest::newRow("card then name")
            << QList<int>{3, 2} << QStringList{"A1", "C3", "B2"} << 3 << int(Qt::AscendingOrder);
        QTest::newRow("card then no.") << QList<int>{3, 3, 0} << QStringList{"B2", "C3", "A1"} << 3
                                       << int(Qt::DescendingOrder);
        QTest::newRow("card then job")
            << QList<int>{3, 1} << QStringList{"A1", "B2", "C3"} << 1 << int(Qt::AscendingOrder);
        QTest::newRow("job twice then fingers")
            << QList<int>{3, 1, 1, 6} << QStringList{"C3", "B2", "A1"} << 1
            << int(Qt::DescendingOrder);
    }
    void sortClicks()
    {
        QFETCH(QList<int>, listClicks);
        QFETCH(QStringList, listJobs);
        QFETCH(int, iSection);
        QFETCH(int, iOrder);
        QCOMPARE(Dialog()->SortColumn(), 1);
        for (const auto& stuRow : {Row("B2", "30"), Row("A1", "10"), Row("C3", "20")}) {
            Dialog()->SetCurrentCardInfo(stuRow);
            Dialog()->AddCardRow();
        }
        Model()->item(0, 0)->setCheckState(Qt::Checked); // B2
        Dialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog()));
        auto* pTable = Dialog()->findChild<LumGUI::LumTableView*>("tableDrawCardInfo");
        QVERIFY(pTable);
        for (int iClick : listClicks)
            ClickHeader(pTable, iClick);
        QCOMPARE(ColumnTexts(Model(), 1), listJobs);
        QCOMPARE(ColumnTexts(Model(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(pTable->header()->sortIndicatorSection(), iSection);
        QCOMPARE(int(pTable->header()->sortIndicatorOrder()), iOrder);
        QVERIFY(pTable->header()->isSortIndicatorShown());
        QCOMPARE(Dialog()->SortColumn(), iSection);
        QVERIFY(Dialog()->CollectCheckedRows());
        QCOMPARE(Dialog()->CheckedCards().size(), 1);
        QCOMPARE(Dialog()->CheckedCards().at(0).strJobNum, QStringLiteral("B2"));
        QCOMPARE(Dialog()->CheckedCards().at(0).strNo, QString::number(listJobs.indexOf("B2") + 1));
        Dialog()->OnClose();
    }

    void headersElided_data()
    {
        QTest::addColumn<bool>("bFaces");
        QTest::addColumn<QString>("strSkin");
        QTest::addColumn<QString>("strLongest"); // the header that overflows its column
        QTest::newRow("cards, dark") << false << "theme1"
                                     << "Fingerprint Number";
        QTest::newRow("cards, light") << false << "themeWhite"
                                      << "Fingerprint Number";
        QTest::newRow("faces, dark") << true << "theme1"
                                     << "Face count(LocalStore)";
        QTest::newRow("faces, light") << true << "themeWhite"
                                      << "Face count(LocalStore)";
    }
    // What each header draws, read from its own paint path and from the rendered pixels: the
    // whole text when it fits, else its start and an ellipsis, never a text clipped at the
    // section's edges; at the columns' own widths and with the last one narrowed far below its
    // text. Each header's tool tip is its whole text.
    void headersElided()
    {
        QFETCH(bool, bFaces);
        QFETCH(QString, strSkin);
        QFETCH(QString, strLongest);
        // The page again, in the row's skin.
        m_pFixture.reset();
        LumGUI::SetSkinVersion(strSkin);
        m_pFixture = std::make_unique<ConsoleFixture>();
        m_pPage = m_pFixture->BuildPage();
        QWidget* pDialog = bFaces ? static_cast<QWidget*>(m_pPage->GetDrawUserFaceDataInfo())
                                  : static_cast<QWidget*>(Dialog());
        QVERIFY(pDialog);
        pDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(pDialog));
        auto* pTable = pDialog->findChild<LumGUI::LumTableView*>();
        QVERIFY(pTable);
        QHeaderView* pHeader = pTable->header();
        QAbstractItemModel* pModel = pTable->model();
        const int iLast = pHeader->count() - 1;
        QCOMPARE(pModel->headerData(iLast, Qt::Horizontal).toString(), strLongest);
        const QChar chEllipsis(0x2026);

        // The text drawn in each section, a text taken by where its middle lies.
        auto checkSections = [&](const char* szWhen) -> QStringList {
            QWidget* pViewport = pHeader->viewport();
            const QVector<DrawnText_t> vecTexts = DrawnTexts(pViewport);
            const QImage image = pViewport->grab().toImage();
            const QFontMetrics metrics = pHeader->fontMetrics();
            auto centre = [&](const DrawnText_t& text) {
                return text.ptStart.x() + metrics.horizontalAdvance(text.strText) / 2.0;
            };
            QStringList listDrawn;
            for (int i = 0; i <= iLast; ++i) {
                const int iLeft = pHeader->sectionViewportPosition(i);
                const int iWidth = pHeader->sectionSize(i);
                QString strDrawn;
                for (const DrawnText_t& text : vecTexts) {
                    if (centre(text) >= iLeft && centre(text) < iLeft + iWidth)
                        strDrawn += text.strText;
                }
                listDrawn << strDrawn;
                const QString strWhole = pModel->headerData(i, Qt::Horizontal).toString();
                const QString strWhere = QString("%1, section %2: \"%3\" of \"%4\"")
                                             .arg(szWhen)
                                             .arg(i)
                                             .arg(strDrawn, strWhole);
                const bool bWhole = strDrawn == strWhole;
                const bool bElided = strDrawn.endsWith(chEllipsis) &&
                                     strDrawn.size() <= strWhole.size() &&
                                     strWhole.startsWith(strDrawn.chopped(1));
                if (!bWhole && !bElided) {
                    QTest::qFail(qPrintable(strWhere), __FILE__, __LINE__);
                    return listDrawn;
                }
                // The section's right and bottom border lines are left out.
                const QRect rcSection(iLeft, 0, iWidth - 1, pHeader->height() - 1);
                const QRect rcInk = InkBounds(image, rcSection, DominantColour(image, rcSection));
                const int iAdvance = metrics.horizontalAdvance(strDrawn.trimmed());
                if (rcInk.width() + 4 < iAdvance) {
                    QTest::qFail(qPrintable(QString("%1: clipped, %2 of %3 pixels shown")
                                                .arg(strWhere)
                                                .arg(rcInk.width())
                                                .arg(iAdvance)),
                                 __FILE__, __LINE__);
                    return listDrawn;
                }
            }
            return listDrawn;
        };
        checkSections("own widths");
        if (QTest::currentTestFailed())
            return;
        pHeader->resizeSection(iLast, pHeader->fontMetrics().horizontalAdvance(strLongest) / 3);
        const QStringList listNarrowed = checkSections("narrowed");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(listNarrowed.at(iLast).endsWith(chEllipsis), qPrintable(listNarrowed.at(iLast)));

        for (int i = 0; i <= iLast; ++i)
            QCOMPARE(pModel->headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     pModel->headerData(i, Qt::Horizontal).toString());
        const QPoint pos(pHeader->sectionViewportPosition(iLast) + pHeader->sectionSize(iLast) / 2,
                         pHeader->height() / 2);
        QHelpEvent event(QEvent::ToolTip, pos, pHeader->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(pHeader->viewport(), &event);
        QTRY_COMPARE(QToolTip::text(), strLongest);
        QToolTip::hideText();
        pDialog->hide();
    }

    // Nothing checked: a notification, and neither file dialog nor confirmation.
    void nothingChecked()
    {
        int nAsked = 0;
        LumGUI::SetSaveFileHook([&](QWidget*, const QString&, const QString&, const QString&) {
            ++nAsked;
            return QString();
        });
        LumGUI::LumMessageBox::SetAnswerHook([&](const QString&, const QString&, int) {
            ++nAsked;
            return 0x400;
        });
        Dialog()->SetCurrentCardInfo(Row("J1", "C1"));
        Dialog()->AddCardRow();
        Dialog()->OnExport();
        Dialog()->OnPersonManager();
        QCOMPARE(nAsked, 0);
        const auto listEntries = Notify()->Entries();
        QCOMPARE(listEntries.size(), 2);
        for (const auto& stuEntry : listEntries)
            QCOMPARE(stuEntry.strText, QStringLiteral("Please select first!"));
    }

    // Extension x existing file x writable folder -> what is at the path and what is reported.
    void exportPaths_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<bool>("bExisting");
        QTest::addColumn<bool>("bWritableFolder");
        QTest::addColumn<QString>("strWritten"); // "xlsx", "pdf" or "" for nothing new
        QTest::addColumn<bool>("bBox");
        for (bool bExisting : {false, true}) {
            const char* szOld = bExisting ? " over old" : "";
            QTest::addRow("xlsx%s", szOld) << "c.xlsx" << bExisting << true << "xlsx" << false;
            QTest::addRow("pdf%s", szOld) << "c.pdf" << bExisting << true << "pdf" << false;
            QTest::addRow("XLSX%s", szOld) << "c.XLSX" << bExisting << true << "" << false;
            QTest::addRow("PDF%s", szOld) << "c.PDF" << bExisting << true << "" << false;
            QTest::addRow("xls%s", szOld) << "c.xls" << bExisting << true << "" << true;
            QTest::addRow("txt%s", szOld) << "c.txt" << bExisting << true << "" << false;
            QTest::addRow("no dot%s", szOld) << "cards" << bExisting << true << "" << false;
        }
        QTest::newRow("xlsx no folder") << "c.xlsx" << false << false << "" << true;
        QTest::newRow("pdf no folder") << "c.pdf" << false << false << "" << false;
    }
    void exportPaths()
    {
        QFETCH(QString, strName);
        QFETCH(bool, bExisting);
        QFETCH(bool, bWritableFolder);
        QFETCH(QString, strWritten);
        QFETCH(bool, bBox);
        QTemporaryDir dir;
        const QString strPath =
            dir.filePath((bWritableFolder ? QString() : QStringLiteral("missing/")) + strName);
        if (bExisting) {
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QString strCaption, strDefault, strFilter;
        LumGUI::SetSaveFileHook(
            [&](QWidget* pParent, const QString& strC, const QString& strD, const QString& strF) {
                if (pParent == Dialog()) {
                    strCaption = strC;
                    strDefault = strD;
                    strFilter = strF;
                }
                return strPath;
            });
        QStringList listBoxes;
        LumGUI::LumMessageBox::SetAnswerHook([&](const QString&, const QString& strText, int) {
            listBoxes << strText;
            return 0x400;
        });
        for (const auto& stuRow : {Row("J1", "C1"), Row("J2", "C2")}) {
            Dialog()->SetCurrentCardInfo(stuRow);
            Dialog()->AddCardRow();
        }
        CheckAll();
        Dialog()->OnExport();

        QCOMPARE(strCaption, QStringLiteral("Save as..."));
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("^Draw Card Infomation-\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d$"))
                .match(strDefault)
                .hasMatch(),
            qPrintable(strDefault));
        QCOMPARE(strFilter, QStringLiteral("Excel files (*.xlsx);;PDF files (*.pdf)"));
        QCOMPARE(!listBoxes.isEmpty(), bBox);
        if (strName.endsWith(QLatin1String(".xls")))
            QVERIFY(listBoxes.value(0).contains(QLatin1String(".xlsx")));

        const auto listEntries = Notify()->Entries();
        QCOMPARE(listEntries.size(), 1);
        if (strWritten.isEmpty()) {
            QCOMPARE(listEntries.at(0).eKind, LumGUI::LumMessageNotify::Text);
            QCOMPARE(listEntries.at(0).strText, QStringLiteral("Export failed!"));
            QFile file(strPath);
            QCOMPARE(file.exists(), bExisting);
            if (bExisting) {
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), QByteArray("old"));
            }
        } else {
            QCOMPARE(listEntries.at(0).eKind, LumGUI::LumMessageNotify::File);
            QCOMPARE(listEntries.at(0).strTitle, QStringLiteral("Export successfully!"));
            QCOMPARE(listEntries.at(0).strText, strPath);
            if (strWritten == QLatin1String("xlsx")) {
                const SheetReadBack_t stuSheet = ReadSheet(strPath);
                QVERIFY2(stuSheet.bOk, qPrintable(stuSheet.strError));
                QCOMPARE(stuSheet.vecRows.size(), 4);
                QCOMPARE(stuSheet.vecRows.at(3).mid(0, 3), (QStringList{"2", "J2", "Name J2"}));
                QCOMPARE(stuSheet.vecRows.at(2).mid(7),
                         (QStringList{"Finger Name 1", "f1", "", "", "", ""}));
            } else {
                const QStringList listLines = TextLines(ReadPdfText(strPath));
                QVERIFY(listLines.value(0).startsWith(QLatin1String("Draw Card Info(")));
                QVERIFY(listLines.contains(QStringLiteral("Job Num: J2")));
            }
        }
        const QStringList listLeft = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(listLeft.size(), (bExisting || !strWritten.isEmpty()) ? 1 : 0);
        Dialog()->OnClose();
    }

    // A simulated device raises cards in bursts from its thread until the dialog's close
    // stops the collection; the awkward ones arrive as plain text.
    void deviceCollectsUntilStop()
    {
        QVector<SimCardRecord_t> vecRecords;
        for (int i = 0; i < 64; ++i)
            vecRecords << Sim::SimCardCollector::MakeRecord(i);
        int nRows = 0;
        for (const SimCardRecord_t& stuRecord : vecRecords)
            nRows += stuRecord.strCard.isEmpty() ? 0 : 1;
        Sim::SimCardCollector collector(Logic());
        ModalDriver driver(Dialog(), [&] {
            QTRY_COMPARE(m_pPage->CollectCount(), vecRecords.size());
            QCOMPARE(Model()->rowCount(), nRows);
            const QStringList listNames = ColumnTexts(Model(), 2);
            QVERIFY(listNames.contains(QStringLiteral("=1+1")));
            QVERIFY(listNames.contains(QStringLiteral("<b>x</b>")));
            QVERIFY(listNames.contains(QString(300, 'W')));
            Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
        });
        QVERIFY(collector.Start(m_pFixture->Page(), QStringLiteral("ACSMainControl"), 7, 2,
                                vecRecords));
        QTRY_VERIFY(driver.IsDone());
        QVERIFY(!driver.TimedOut());
        QCOMPARE(StopCollects(), 1);

        // Endless bursts: the close's StopCollect ends them, and what they queued before it does
        // not open the dialog again. The pace leaves the page time between bursts, also in a
        // sanitizer build; a flood would keep the test's own checks from running.
        ModalDriver endless(Dialog(), [&] {
            QTRY_VERIFY(Model()->rowCount() >= 40);
            Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
            QVERIFY(!collector.IsRunning());
        });
        QVERIFY(collector.Start(m_pFixture->Page(), QStringLiteral("ACSMainControl"), 2, 20));
        QTRY_VERIFY(endless.IsDone());
        QVERIFY(!endless.TimedOut());
        const int nRaised = collector.Raised();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!Dialog()->isVisible());
        QCOMPARE(m_pPage->CollectCount(), 0);
        QCOMPARE(Model()->rowCount(), 0);
        QCOMPARE(collector.Raised(), nRaised);
        QCOMPARE(StopCollects(), 2);

        // A new collection after the stop opens it again.
        ModalDriver again(Dialog(), [&] {
            QTRY_COMPARE(Model()->rowCount(), 1);
            Dialog()->OnClose();
        });
        RaiseFromThread(m_pPage, {Card("J1", "C1")});
        QTRY_VERIFY(again.IsDone());
    }
};

QTEST_MAIN(TestDrawCardInfo)
#include "tst_drawcardinfo.moc"
