// A face collection on the page: answers of sub-module 101 from its own thread drive the
// one-user-at-a-time loop into the face dialog; the dialog's table, sorting and close paths; the
// extraction of its rows into the user database.
#include "ACSMainControl/collect/CollectTable.h"
#include "ACSMainControl/collect/DrawCardInfo.h"
#include "ACSMainControl/collect/DrawUserFaceDataInfo.h"
#include "CollectTableTest.h"
#include "ConsoleFixture.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumGUI/LumTableView.h"
#include "SysCommon/WaitingWidget.h"
#include "sim/SimSdk.h"
#include "sim/SimUserDataManager.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

constexpr int64_t k_iDevice = 1001;

LumGUI::LumMessageNotify* Notify()
{
    return LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
}

QString LastNotification()
{
    const QList<LumGUI::LumMessageNotify::Entry> listEntries = Notify()->Entries();
    return listEntries.isEmpty() ? QString() : listEntries.back().strText;
}

QByteArray FaceOf(const QString& strUser)
{
    return QByteArray("face-") + strUser.toLatin1() + QByteArray("\xe9", 1);
}

// How the device answers one user: "data", "fail", "empty", "short" (the user ID cut off),
// "head" (only the message head), "null" (a length without data), "neg" (a negative length),
// "offline" (data, and the device goes offline), "names:<user>" (data naming another user),
// "late" (data after a minute).
Sim::SimFaceAnswer_t Answer(const QString& strCode, const QString& strUser)
{
    Sim::SimFaceAnswer_t stuAnswer;
    stuAnswer.data = FaceOf(strUser);
    if (strCode == QLatin1String("fail")) {
        stuAnswer.iResult = 2;
    } else if (strCode == QLatin1String("empty")) {
        stuAnswer.data.clear();
    } else if (strCode == QLatin1String("short")) {
        stuAnswer.eShape = Sim::SimFaceAnswer_t::SHORT;
        stuAnswer.uShortSize = 40;
    } else if (strCode == QLatin1String("head")) {
        stuAnswer.eShape = Sim::SimFaceAnswer_t::SHORT;
        stuAnswer.uShortSize = 16;
    } else if (strCode == QLatin1String("null")) {
        stuAnswer.eShape = Sim::SimFaceAnswer_t::NULL_DATA;
    } else if (strCode == QLatin1String("neg")) {
        stuAnswer.eShape = Sim::SimFaceAnswer_t::NEGATIVE_LENGTH;
    } else if (strCode == QLatin1String("offline")) {
        stuAnswer.bDeviceGoesOffline = true;
    } else if (strCode.startsWith(QLatin1String("names:"))) {
        stuAnswer.strAnswerUserID = strCode.mid(6).toStdString();
        stuAnswer.data = FaceOf(strCode.mid(6));
    } else if (strCode == QLatin1String("late")) {
        stuAnswer.iDelayMs = 60000;
    }
    return stuAnswer;
}

// Counts the face messages the SDK delivers, beside the page.
struct MessageCounter
{
    static int Callback(ISdkModule*, const MirrSdkMsg_t* pMsg, void* pUser)
    {
        if (pMsg && pMsg->iMsgType == 11074)
            ++static_cast<MessageCounter*>(pUser)->nMessages;
        return 0;
    }
    std::atomic<int> nMessages{0};
};

} // namespace

class TestFaceFlow : public QObject
{
    Q_OBJECT

private:
    Sim::SimSdkModule* Module() { return m_pFixture->Site()->SdkEntity()->Module(101); }
    Sim::SimUserDataManager* Users() { return m_pFixture->Site()->UserDataManager(); }
    Sim::SimACSLogicManager* Logic() { return m_pFixture->SiteData().LogicManager(); }
    int StopCollects() { return Logic()->Calls().filter(QStringLiteral("StopCollect(0)")).size(); }
    DrawUserFaceDataInfo* Dialog() { return m_pPage->GetDrawUserFaceDataInfo(); }
    QStandardItemModel* Model() { return Dialog()->Model(); }
    uint32_t Code(const QString& strUser)
    {
        return static_cast<uint32_t>(Users()->GetPersonCode(strUser));
    }
    int UserCalls(const QString& strCall) { return Users()->Calls().filter(strCall).size(); }

    // Invoked by name, as the demo host does.
    bool Start(const QList<QString>& listUsers, int64_t iDevice = k_iDevice)
    {
        bool bStarted = false;
        const bool bInvoked =
            QMetaObject::invokeMethod(m_pPage, "StartFaceCollection", Q_RETURN_ARG(bool, bStarted),
                                      Q_ARG(int64_t, iDevice), Q_ARG(QList<QString>, listUsers));
        return bInvoked && bStarted;
    }
    void SetAnswers(const QStringList& listUsers, const QStringList& listCodes)
    {
        for (int i = 0; i < listUsers.size(); ++i)
            Module()->SetFaceAnswer(k_iDevice, listUsers.at(i).toStdString(),
                                    Answer(listCodes.value(i), listUsers.at(i)));
    }
    // Runs a whole collection: every user answers as given; the closing notification's text.
    QString Collect(const QStringList& listUsers, const QStringList& listCodes)
    {
        SetAnswers(listUsers, listCodes);
        QSignalSpy spyNote(m_pPage, SIGNAL(sgnNotification(QString, QString, int)));
        if (!Start(listUsers))
            return QStringLiteral("not started");
        if (!spyNote.wait(10000) && spyNote.isEmpty())
            return QStringLiteral("no notification");
        return spyNote.at(0).at(1).toString();
    }

    std::unique_ptr<ConsoleFixture> m_pFixture;
    ACSMainControl* m_pPage = nullptr;

private slots:
    void init()
    {
        m_pFixture = std::make_unique<ConsoleFixture>();
        m_pPage = m_pFixture->BuildPage();
        Module()->SetReplyDelayMs(1);
        Logic()->ClearCalls();
        Notify()->Clear();
        new QAbstractItemModelTester(
            Model(), QAbstractItemModelTester::FailureReportingMode::QtTest, Dialog());
    }
    void cleanup()
    {
        LumGUI::LumMessageBox::SetAnswerHook({});
        m_pFixture.reset();
    }

    void answersDriveTheLoop_data()
    {
        QTest::addColumn<QStringList>("listUsers");
        QTest::addColumn<QStringList>("listCodes");
        QTest::addColumn<QStringList>("listRequests");
        QTest::addColumn<QStringList>("listRows");
        QTest::addColumn<int>("nCount");
        const QStringList listThree{"P0001", "P0002", "P0003"};
        QTest::newRow("all with data")
            << listThree << QStringList{"data", "data", "data"} << listThree << listThree << 3;
        const QStringList listSeven{"P0001", "P0002", "P0003", "P0004", "P0005", "P0006", "P0007"};
        QTest::newRow("failures and broken messages")
            << listSeven << QStringList{"data", "fail", "empty", "short", "null", "neg", "head"}
            << listSeven << QStringList{"P0001"} << 1;
        QTest::newRow("user the database does not know")
            << QStringList{"P0001", "X9", "P0002"} << QStringList{"data", "data", "data"}
            << QStringList{"P0001", "X9", "P0002"} << QStringList{"P0001", "P0002"} << 3;
        QTest::newRow("answer naming another user")
            << listThree << QStringList{"names:P0003", "data", "data"} << listThree
            << QStringList{"P0003", "P0002", "P0003"} << 3;
        QTest::newRow("device goes offline")
            << QStringList{"P0001", "P0002", "P0003", "P0004"}
            << QStringList{"data", "offline", "data", "data"} << QStringList{"P0001", "P0002"}
            << QStringList{"P0001", "P0002"} << 2;
        QTest::newRow("same person twice")
            << QStringList{"P0001", "P0001"} << QStringList{"data", "data"}
            << QStringList{"P0001", "P0001"} << QStringList{"P0001", "P0001"} << 2;
    }
    void answersDriveTheLoop()
    {
        QFETCH(QStringList, listUsers);
        QFETCH(QStringList, listCodes);
        QFETCH(QStringList, listRequests);
        QFETCH(QStringList, listRows);
        QFETCH(int, nCount);
        SetAnswers(listUsers, listCodes);
        QSignalSpy spyNote(m_pPage, SIGNAL(sgnNotification(QString, QString, int)));
        QVERIFY(Start(listUsers));
        QVERIFY(Dialog()->isVisible());
        QVERIFY(Dialog()->Waiting()->isVisible());
        QVERIFY(m_pPage->IsFaceFetching());
        // One collection at a time.
        QVERIFY(!Start({QStringLiteral("P0009")}));

        QTRY_COMPARE_WITH_TIMEOUT(spyNote.count(), 1, 10000);
        QCOMPARE(spyNote.at(0).at(0).toString(), QStringLiteral("Prompt"));
        QCOMPARE(spyNote.at(0).at(1).toString(),
                 QStringLiteral("There are no more user facedate infomation %1").arg(nCount));
        QCOMPARE(spyNote.at(0).at(2).toInt(), 1);
        // And on to the host's notification area.
        QTRY_COMPARE(LastNotification(), spyNote.at(0).at(1).toString());
        QStringList listAsked;
        for (const auto& request : Module()->FaceRequests()) {
            QCOMPARE(request.first, k_iDevice);
            listAsked << QString::fromStdString(request.second);
        }
        QCOMPARE(listAsked, listRequests);
        QCOMPARE(ColumnTexts(Model(), 1), listRows);
        for (int iRow = 0; iRow < Model()->rowCount(); ++iRow)
            QCOMPARE(Model()->index(iRow, 4).data(Qt::UserRole).toString(),
                     QString::fromLatin1(FaceOf(listRows.at(iRow))));
        QCOMPARE(m_pPage->CollectCount(), nCount);
        QVERIFY(!m_pPage->IsFaceFetching());
        QVERIFY(!Dialog()->Waiting()->isVisible());
        QVERIFY(Dialog()->isVisible());
    }

    // Answers come 300 ms after their request. A collection closed while its answer is on the
    // way, and a new one started at once: the late answer counts for neither, each answer only
    // for the request it answers.
    void lateAnswerOfClosedCollection_data()
    {
        QTest::addColumn<QStringList>("listFirst");
        QTest::addColumn<bool>("bIdleAnswer");
        QTest::addColumn<QStringList>("listSecond");
        QTest::addColumn<QStringList>("listCodes");
        QTest::addColumn<QStringList>("listRows");
        QTest::newRow("other users")
            << QStringList{"P0001"} << false << QStringList{"P0002", "P0003"}
            << QStringList{"data", "data"} << QStringList{"P0002", "P0003"};
        QTest::newRow("same user asked again")
            << QStringList{"P0001"} << false << QStringList{"P0001", "P0002"}
            << QStringList{"data", "data"} << QStringList{"P0001", "P0002"};
        QTest::newRow("late answer arrives between collections")
            << QStringList{"P0001"} << true << QStringList{"P0002", "P0003"}
            << QStringList{"names:P0004", "data"} << QStringList{"P0004", "P0003"};
    }
    void lateAnswerOfClosedCollection()
    {
        QFETCH(QStringList, listFirst);
        QFETCH(bool, bIdleAnswer);
        QFETCH(QStringList, listSecond);
        QFETCH(QStringList, listCodes);
        QFETCH(QStringList, listRows);
        MessageCounter counter;
        Module()->RegisterMessageCallback(&MessageCounter::Callback, &counter);
        Module()->SetReplyDelayMs(300);
        SetAnswers(listFirst, QStringList{"data"});
        QSignalSpy spyNote(m_pPage, SIGNAL(sgnNotification(QString, QString, int)));
        QVERIFY(Start(listFirst));
        Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
        QVERIFY(!m_pPage->IsFaceFetching());
        if (bIdleAnswer) {
            QTRY_COMPARE(counter.nMessages.load(), 1);
            QCoreApplication::processEvents();
        }
        SetAnswers(listSecond, listCodes);
        QVERIFY(Start(listSecond));
        QTRY_COMPARE_WITH_TIMEOUT(spyNote.count(), 1, 10000);
        QCOMPARE(
            spyNote.at(0).at(1).toString(),
            QStringLiteral("There are no more user facedate infomation %1").arg(listRows.size()));
        QCOMPARE(ColumnTexts(Model(), 1), listRows);
        QCOMPARE(m_pPage->CollectCount(), listRows.size());
        QCOMPARE(Module()->FaceRequests().size(), size_t(listFirst.size() + listSecond.size()));
        QTRY_COMPARE(counter.nMessages.load(), listFirst.size() + listSecond.size());
        QCoreApplication::processEvents();
        QCOMPARE(ColumnTexts(Model(), 1), listRows);
        Module()->UnregisterMessageCallback(&MessageCounter::Callback, &counter);
    }

    // The page leaves the SDK before it goes: an answer after that reaches nobody's page.
    void callbackLeavesWithThePage()
    {
        MessageCounter counter;
        Module()->RegisterMessageCallback(&MessageCounter::Callback, &counter);
        SetAnswers({"P0001", "P0002"}, {"data", "late"});
        QVERIFY(Start({"P0001", "P0002"}));
        QTRY_COMPARE(Module()->FaceRequests().size(), size_t(2));
        m_pFixture->DestroyPage();
        m_pPage = nullptr;
        Module()->SendFaceAnswer(k_iDevice, "P0002", Answer(QStringLiteral("data"), "P0002"));
        QTRY_COMPARE(counter.nMessages.load(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(Module()->FaceRequests().size(), size_t(2));
        Module()->UnregisterMessageCallback(&MessageCounter::Callback, &counter);
    }

    // The counter and the stop are shared: the card dialog's close ends a face fetch too.
    void cardDialogStopEndsFaceFetch()
    {
        SetAnswers({"P0001", "P0002"}, {"data", "late"});
        QVERIFY(Start({"P0001", "P0002"}));
        QTRY_COMPARE(Model()->rowCount(), 1);
        QCOMPARE(m_pPage->CollectCount(), 1);
        m_pPage->GetDrawCardInfo()->OnClose();
        QCOMPARE(m_pPage->CollectCount(), 0);
        QVERIFY(!m_pPage->IsFaceFetching());
        QVERIFY(!Dialog()->Waiting()->isVisible());
        QVERIFY(Start({"P0003"}));
    }

    // Without the SDK's face module no collection starts.
    void noFaceModule()
    {
        m_pFixture = std::make_unique<ConsoleFixture>();
        m_pFixture->SetServiceMissing("GetMirrSDKEntity");
        m_pPage = m_pFixture->BuildPage();
        QVERIFY(Dialog());
        QVERIFY(!Start({"P0001"}));
        QVERIFY(!Dialog()->isVisible());
        QVERIFY(!m_pPage->IsFaceFetching());
    }

    // After a stop the counter starts from 0 again; a start needs users and a free page.
    void counterStartsAgainAfterStop()
    {
        QVERIFY(!Start({}));
        QCOMPARE(Collect({"P0001", "P0002"}, {"data", "data"}),
                 QStringLiteral("There are no more user facedate infomation 2"));
        Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
        QCOMPARE(m_pPage->CollectCount(), 0);
        QCOMPARE(Collect({"P0003", "P0004", "P0005"}, {"data", "data", "data"}),
                 QStringLiteral("There are no more user facedate infomation 3"));
        QCOMPARE(Model()->rowCount(), 3);
    }

    void rowLayout()
    {
        Users()->InsertFaceDataToDB(Code("P0002"), QStringLiteral("stored"));
        QCOMPARE(Collect({"P0001", "P0002"}, {"data", "data"}),
                 QStringLiteral("There are no more user facedate infomation 2"));
        QCOMPARE(Dialog()->GetTitle(), QStringLiteral("Draw user face data infomation"));
        QCOMPARE(Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_OK)->text(),
                 QStringLiteral("Extract To User"));
        QVERIFY(!Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_OTHER));
        auto* pTable =
            Dialog()->findChild<LumGUI::LumTableView*>(QStringLiteral("tableDrawUserFaceDataInfo"));
        QVERIFY(pTable);
        const QStringList listHeaders{"  No.",
                                      "Job Num",
                                      "Name",
                                      "Department",
                                      "Face count(Device)",
                                      "Face count(LocalStore)"};
        const int iWidths[] = {80, 100, 100, 100, 120, 120};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(Model()->headerData(i, Qt::Horizontal).toString(), listHeaders.at(i));
            QCOMPARE(pTable->columnWidth(i), iWidths[i]);
            QCOMPARE(Model()->headerData(i, Qt::Horizontal, 367).isValid(), i == 0);
        }
        QCOMPARE(Model()->headerData(0, Qt::Horizontal, 367).toBool(), true);
        QCOMPARE(Model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);

        for (int iRow = 0; iRow < 2; ++iRow) {
            const QString strUser = iRow == 0 ? QStringLiteral("P0001") : QStringLiteral("P0002");
            _PERSON stuPerson;
            QVERIFY(Users()->GetPersonByID(Code(strUser), stuPerson));
            _DepartmentnodeInfo stuDep;
            Users()->GetDepartmentByDepID(stuPerson.nDepartmentID, stuDep);
            const bool bStored = iRow == 1;
            auto at = [&](int iColumn, int iRole = Qt::DisplayRole) {
                return Model()->index(iRow, iColumn).data(iRole);
            };
            QCOMPARE(at(0).toInt(), iRow + 1);
            QCOMPARE(at(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QCOMPARE(at(1).toString(), strUser);
            QCOMPARE(at(1, Qt::UserRole).toUInt(), Code(strUser));
            QCOMPARE(at(2).toString(), stuPerson.strName);
            QCOMPARE(at(3).toString(), Users()->ChangeDepStuToString(stuDep));
            QVERIFY(!at(3).toString().isEmpty());
            QCOMPARE(at(4).toInt(), 1);
            QCOMPARE(at(5).toInt(), bStored ? 1 : 0);
            for (int iColumn = 0; iColumn < 6; ++iColumn) {
                QCOMPARE(at(iColumn, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
                // Stored faces in a red, the others in no hue at all.
                const QBrush brush = at(iColumn, Qt::ForegroundRole).value<QBrush>();
                QCOMPARE(brush.style(), Qt::SolidPattern);
                QCOMPARE(brush.color().hue(), bStored ? 0 : -1);
                QCOMPARE(brush, CollectTable::RowBrush(bStored));
                QVERIFY(!(Model()->flags(Model()->index(iRow, iColumn)) & Qt::ItemIsEditable));
            }
        }

        // Read back from the rows, checked ones only.
        QVERIFY(!Dialog()->CollectCheckedRows());
        QCOMPARE(LastNotification(), QStringLiteral("Please check person!"));
        Model()->item(1, 0)->setCheckState(Qt::Checked);
        QVERIFY(Dialog()->CollectCheckedRows());
        QCOMPARE(Dialog()->CheckedFaces().size(), 1);
        const DrawFaceRecord_t& stuBack = Dialog()->CheckedFaces().at(0);
        QCOMPARE(stuBack.strNo, QStringLiteral("2"));
        QCOMPARE(stuBack.strJobNum, QStringLiteral("P0002"));
        QCOMPARE(stuBack.nPersonCode, Code("P0002"));
        QCOMPARE(stuBack.strName, Model()->index(1, 2).data().toString());
        QCOMPARE(stuBack.strDepartment, Model()->index(1, 3).data().toString());
        QCOMPARE(stuBack.strFaceData, QString::fromLatin1(FaceOf("P0002")));
        QVERIFY(stuBack.bHasLocalFace);
    }

    // Rows added P0004 (Security), P0001 (Engineering), P0003 (Finance); P0003 checked.
    void sorting_data()
    {
        QTest::addColumn<QList<int>>("listClicks");
        QTest::addColumn<QStringList>("listOrder");
        QTest::addColumn<int>("iIndicator");
        QTest::addColumn<int>("iOrder");
        // The header starts descending, and the rows come after the first sort.
        QTest::newRow("no click") << QList<int>{} << QStringList{"P0004", "P0001", "P0003"} << 1
                                  << int(Qt::DescendingOrder);
        QTest::newRow("job num") << QList<int>{1} << QStringList{"P0001", "P0003", "P0004"} << 1
                                 << int(Qt::AscendingOrder);
        QTest::newRow("job num twice") << QList<int>{1, 1} << QStringList{"P0004", "P0003", "P0001"}
                                       << 1 << int(Qt::DescendingOrder);
        QTest::newRow("department") << QList<int>{3} << QStringList{"P0001", "P0003", "P0004"} << 3
                                    << int(Qt::AscendingOrder);
        QTest::newRow("department, then name")
            << QList<int>{3, 3, 2} << QStringList{"P0004", "P0003", "P0001"} << 3
            << int(Qt::DescendingOrder);
        QTest::newRow("face count puts it back")
            << QList<int>{4} << QStringList{"P0004", "P0003", "P0001"} << 1
            << int(Qt::DescendingOrder);
        QTest::newRow("number, after department")
            << QList<int>{3, 0, 5} << QStringList{"P0001", "P0003", "P0004"} << 3
            << int(Qt::AscendingOrder);
    }
    void sorting()
    {
        QFETCH(QList<int>, listClicks);
        QFETCH(QStringList, listOrder);
        QFETCH(int, iIndicator);
        QFETCH(int, iOrder);
        QCOMPARE(Collect({"P0004", "P0001", "P0003"}, {"data", "data", "data"}),
                 QStringLiteral("There are no more user facedate infomation 3"));
        Model()->item(2, 0)->setCheckState(Qt::Checked);
        auto* pTable =
            Dialog()->findChild<LumGUI::LumTableView*>(QStringLiteral("tableDrawUserFaceDataInfo"));
        for (int iColumn : listClicks)
            ClickHeader(pTable, iColumn);
        QCOMPARE(ColumnTexts(Model(), 1), listOrder);
        QCOMPARE(ColumnTexts(Model(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(pTable->header()->sortIndicatorSection(), iIndicator);
        QCOMPARE(int(pTable->header()->sortIndicatorOrder()), iOrder);
        QVERIFY(pTable->header()->isSortIndicatorShown());
        for (int iRow = 0; iRow < 3; ++iRow)
            QCOMPARE(Model()->item(iRow, 0)->checkState() == Qt::Checked,
                     Model()->item(iRow, 1)->text() == QLatin1String("P0003"));
    }

    // Every way of closing ends the collection once; an answer queued before the close and one
    // the device sends after it change nothing.
    void closePaths_data()
    {
        QTest::addColumn<QString>("strPath");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("title bar") << "title bar";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window close") << "window close";
    }
    void closePaths()
    {
        QFETCH(QString, strPath);
        MessageCounter counter;
        Module()->RegisterMessageCallback(&MessageCounter::Callback, &counter);
        SetAnswers({"P0001", "P0002"}, {"data", "late"});
        QSignalSpy spyNote(m_pPage, SIGNAL(sgnNotification(QString, QString, int)));
        QSignalSpy spyStop(Dialog(), SIGNAL(SignalStopDrawInfo()));
        QVERIFY(Start({"P0001", "P0002"}));
        QTRY_COMPARE(Model()->rowCount(), 1);
        QTRY_COMPARE(Module()->FaceRequests().size(), size_t(2));

        // Raised on a thread of its own while the fetch runs; still queued at the close (the
        // title bar's button closes through a queued call of its own, taken first).
        auto raiseQueuedAnswer = [&] {
            std::thread([&] {
                emit m_pPage->SignalGetFaceDataFinish(k_iDevice, QStringLiteral("P0002"), true,
                                                      QStringLiteral("queued"));
            }).join();
        };
        if (strPath == QLatin1String("title bar")) {
            Dialog()->GetCloseButton()->click();
            raiseQueuedAnswer();
        } else {
            raiseQueuedAnswer();
            if (strPath == QLatin1String("cancel"))
                Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
            else if (strPath == QLatin1String("escape"))
                QTest::keyClick(Dialog(), Qt::Key_Escape);
            else
                QVERIFY(Dialog()->close());
        }
        QTRY_VERIFY(!Dialog()->isVisible());
        Dialog()->close();
        QCOMPARE(spyStop.count(), 1);
        QCOMPARE(StopCollects(), 1);
        QCOMPARE(Model()->rowCount(), 0);
        QCOMPARE(m_pPage->CollectCount(), 0);
        QVERIFY(!m_pPage->IsFaceFetching());
        QVERIFY(!Dialog()->Waiting()->isVisible());

        Module()->SendFaceAnswer(k_iDevice, "P0002", Answer(QStringLiteral("data"), "P0002"));
        QTRY_COMPARE(counter.nMessages.load(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(Model()->rowCount(), 0);
        QCOMPARE(spyNote.count(), 0);
        QCOMPARE(m_pPage->CollectCount(), 0);
        QCOMPARE(Module()->FaceRequests().size(), size_t(2));
        Module()->UnregisterMessageCallback(&MessageCounter::Callback, &counter);
    }

    // Rows from a collection written into the database: insert where the database holds no
    // face, update where it does, asked at the time of writing.
    void extraction_data()
    {
        QTest::addColumn<QStringList>("listUsers");
        QTest::addColumn<QStringList>("listStored");
        QTest::addColumn<QString>("strFailing");
        QTest::addColumn<int>("nInserts");
        QTest::addColumn<int>("nUpdates");
        QTest::addColumn<QString>("strResult");
        const QString strOk = QStringLiteral("Successfully update face data information to users!");
        const QString strFailed = QStringLiteral("Update Failure!");
        QTest::newRow("insert and update")
            << QStringList{"P0001", "P0002"} << QStringList{"P0002"} << "" << 1 << 1 << strOk;
        QTest::newRow("same person twice")
            << QStringList{"P0001", "P0001"} << QStringList{} << "" << 1 << 1 << strOk;
        QTest::newRow("failed insert, all tried")
            << QStringList{"P0001", "P0002", "P0003"} << QStringList{"P0003"}
            << "InsertFaceDataToDB" << 2 << 1 << strFailed;
        QTest::newRow("failed update") << QStringList{"P0001", "P0002"} << QStringList{"P0002"}
                                       << "UpdateFaceDataToDB" << 1 << 1 << strFailed;
    }
    void extraction()
    {
        QFETCH(QStringList, listUsers);
        QFETCH(QStringList, listStored);
        QFETCH(QString, strFailing);
        QFETCH(int, nInserts);
        QFETCH(int, nUpdates);
        QFETCH(QString, strResult);
        for (const QString& strUser : listStored)
            QVERIFY(Users()->InsertFaceDataToDB(Code(strUser), QStringLiteral("stored")));
        QStringList listCodes;
        for (int i = 0; i < listUsers.size(); ++i)
            listCodes << QStringLiteral("data");
        Collect(listUsers, listCodes);
        QCOMPARE(Model()->rowCount(), listUsers.size());
        Dialog()->OnSelectAllRows(0, true);
        if (!strFailing.isEmpty())
            Users()->FailCall(strFailing);
        Users()->ClearCalls();
        QStringList listBoxes;
        LumGUI::LumMessageBox::SetAnswerHook([&](const QString&, const QString& strText, int) {
            listBoxes << strText;
            return int(LumGUI::LumMessageBox::BUTTON_OK);
        });
        Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_OK)->click();
        QCOMPARE(listBoxes, QStringList{"Are you sure extract these facedata to user manager?"});
        QCOMPARE(UserCalls(QStringLiteral("InsertFaceDataToDB(")), nInserts);
        QCOMPARE(UserCalls(QStringLiteral("UpdateFaceDataToDB(")), nUpdates);
        QCOMPARE(LastNotification(), strResult);
        QVERIFY(!Dialog()->Waiting()->isVisible());
        QVERIFY(!Dialog()->IsExtracting());
        if (strFailing.isEmpty()) {
            for (const QString& strUser : listUsers)
                QCOMPARE(Users()->FaceData(Code(strUser)), QString::fromLatin1(FaceOf(strUser)));
            // A second run finds every face stored now and updates them all.
            Users()->ClearCalls();
            Dialog()->GetButton(LumGUI::LumCustomDialog::BUTTON_OK)->click();
            QCOMPARE(UserCalls(QStringLiteral("InsertFaceDataToDB(")), 0);
            QCOMPARE(UserCalls(QStringLiteral("UpdateFaceDataToDB(")), listUsers.size());
            QCOMPARE(LastNotification(), strResult);
        }
    }

    // The extraction lets events through between rows: a second press, a close or the end of
    // the dialog may come in meanwhile.
    void extractionGuards_data()
    {
        QTest::addColumn<QString>("strMode");
        QTest::addColumn<int>("nBoxes");
        QTest::addColumn<int>("nWrites");
        QTest::addColumn<QString>("strResult");
        QTest::newRow("nothing checked") << "none checked" << 0 << 0 << "Please check person!";
        QTest::newRow("not confirmed") << "cancelled" << 1 << 0 << "";
        QTest::newRow("second press meanwhile")
            << "second press" << 1 << 3 << "Successfully update face data information to users!";
        QTest::newRow("closed meanwhile") << "closed" << 1 << 1 << "Update Failure!";
        QTest::newRow("deleted meanwhile") << "deleted" << 1 << 1 << "";
    }
    void extractionGuards()
    {
        QFETCH(QString, strMode);
        QFETCH(int, nBoxes);
        QFETCH(int, nWrites);
        QFETCH(QString, strResult);
        QPointer<DrawUserFaceDataInfo> pDialog = new DrawUserFaceDataInfo;
        QSignalSpy spyStop(pDialog.data(), SIGNAL(SignalStopDrawInfo()));
        for (const char* szUser : {"P0001", "P0002", "P0003"}) {
            DrawFaceRecord_t stuRecord;
            stuRecord.strJobNum = QString::fromLatin1(szUser);
            stuRecord.strFaceData = QString::fromLatin1(FaceOf(stuRecord.strJobNum));
            pDialog->SetCurrentFaceRecord(stuRecord);
            pDialog->AddFaceRow();
        }
        pDialog->show();
        QCOMPARE(pDialog->Model()->rowCount(), 3);
        if (strMode != QLatin1String("none checked"))
            pDialog->OnSelectAllRows(0, true);
        Users()->ClearCalls();
        int nBoxCalls = 0;
        LumGUI::LumMessageBox::SetAnswerHook([&](const QString&, const QString&, int) {
            ++nBoxCalls;
            if (strMode == QLatin1String("cancelled"))
                return int(LumGUI::LumMessageBox::BUTTON_CANCEL);
            // Comes in while the first row is written.
            QTimer::singleShot(0, pDialog.data(), [&] {
                if (strMode == QLatin1String("second press"))
                    pDialog->GetButton(LumGUI::LumCustomDialog::BUTTON_OK)->click();
                else if (strMode == QLatin1String("closed"))
                    pDialog->GetButton(LumGUI::LumCustomDialog::BUTTON_CANCEL)->click();
                else if (strMode == QLatin1String("deleted"))
                    delete pDialog.data();
            });
            return int(LumGUI::LumMessageBox::BUTTON_OK);
        });
        pDialog->OnPersonManager();
        QCOMPARE(nBoxCalls, nBoxes);
        QCOMPARE(UserCalls(QStringLiteral("InsertFaceDataToDB(")) +
                     UserCalls(QStringLiteral("UpdateFaceDataToDB(")),
                 nWrites);
        QCOMPARE(LastNotification(), strResult);
        if (strMode == QLatin1String("deleted")) {
            QVERIFY(pDialog.isNull());
            return;
        }
        QCOMPARE(spyStop.count(), strMode == QLatin1String("closed") ? 1 : 0);
        QVERIFY(!pDialog->IsExtracting());
        QVERIFY(!pDialog->Waiting()->isVisible());
        delete pDialog.data();
    }
};

QTEST_MAIN(TestFaceFlow)
#include "tst_faceflow.moc"
