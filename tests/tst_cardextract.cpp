// Checked card records into the SQLite user database: the department a new person goes to, the
// batches, updates of existing persons, what a person is made of, the signals, the result text,
// and that what was written is still there when the database is opened again.
#include "ACSMainControl/collect/CardExtraction.h"
#include "ACSMainControl/collect/DrawCardInfo.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "SysCommon/WaitingWidget.h"
#include "hostservices/HostManagerTable.h"
#include "sim/SimUserDataManager.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Sim::SimUserDataManager;

Q_DECLARE_METATYPE(DrawCardRecord_t)

namespace {

LumGUI::LumMessageNotify* Notify()
{
    return LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
}

DrawCardRecord_t Record(const QString& strJob, const QString& strCard, int iFingerNum = 0,
                        int nFingers = 3)
{
    DrawCardRecord_t stuRecord;
    stuRecord.strJobNum = strJob;
    stuRecord.strName = QStringLiteral("Name ") + strJob;
    stuRecord.strCardNo = strCard;
    stuRecord.strCardPwd = QStringLiteral("pw") + strCard;
    stuRecord.iCardType = 3;
    stuRecord.strCardTypeText = CardTypeText(3);
    stuRecord.iFingerNum = iFingerNum;
    for (int i = 0; i < nFingers; ++i)
        stuRecord.listFingerData << QStringLiteral("%1-F%2").arg(strCard).arg(i + 1);
    stuRecord.strCitizenIDNo = QStringLiteral("ID") + strCard;
    return stuRecord;
}

// New persons N<i> with their own cards.
QVector<DrawCardRecord_t> NewRecords(int n, int iFirst = 0)
{
    QVector<DrawCardRecord_t> vecRecords;
    for (int i = iFirst; i < iFirst + n; ++i)
        vecRecords << Record(QStringLiteral("N%1").arg(i),
                             QString::number(0x10000000u + unsigned(i), 16).toUpper());
    return vecRecords;
}

// Existing persons E1, E2, ... get new cards.
QVector<DrawCardRecord_t> ExistingRecords(int n)
{
    QVector<DrawCardRecord_t> vecRecords;
    for (int i = 1; i <= n; ++i)
        vecRecords << Record(QStringLiteral("E%1").arg(i),
                             QString::number(0xF0000000u + unsigned(i), 16).toUpper());
    return vecRecords;
}

// Counts with a connection of its own, sharing no code with the manager.
int CountRows(const QString& strPath, const QString& strSql)
{
    int iCount = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
        db.setDatabaseName(strPath);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(strSql) && query.next())
                iCount = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("reader");
    return iCount;
}

// A card dialog over an SQLite user database in a temporary file.
struct Extraction
{
    QTemporaryDir dir;
    std::unique_ptr<SimUserDataManager> pUsers;
    std::unique_ptr<DrawCardInfo> pDialog;
    HostManagerTable stuSaved = g_HostManagerTable;

    Extraction() { Open(); }
    ~Extraction()
    {
        pDialog.reset();
        pUsers.reset();
        g_HostManagerTable = stuSaved;
    }
    QString Path() const { return dir.filePath(QStringLiteral("users.db")); }
    void Open()
    {
        pDialog.reset();
        pUsers = std::make_unique<SimUserDataManager>(Sim::SimSiteData_t{}, Path());
        pUsers->SetCallLogEnabled(true);
        g_HostManagerTable.m_pACSUserDataManager = pUsers.get();
        pDialog = std::make_unique<DrawCardInfo>();
    }
    // Existing persons E1..En with cards of their own.
    void AddExisting(int n)
    {
        for (int i = 1; i <= n; ++i) {
            _PERSON stuPerson;
            stuPerson.strPersonID = QStringLiteral("E%1").arg(i);
            stuPerson.strName = QStringLiteral("Existing %1").arg(i);
            stuPerson.strTel = QStringLiteral("555-%1").arg(i);
            stuPerson.strCardNo = QStringLiteral("E000000%1").arg(i);
            QVERIFY(pUsers->AddPerson(stuPerson) != 0);
        }
    }
    // Puts the records into the table and checks them all.
    void Fill(const QVector<DrawCardRecord_t>& vecRecords)
    {
        for (const DrawCardRecord_t& stuRecord : vecRecords) {
            pDialog->SetCurrentCardInfo(stuRecord);
            pDialog->AddCardRow();
        }
        pDialog->OnSelectAllRows(0, true);
        pUsers->ClearCalls();
        Notify()->Clear();
    }
    // Presses "Extract To User"; the result texts posted.
    QStringList Press()
    {
        pDialog->OnPersonManager();
        QStringList listTexts;
        for (const auto& stuEntry : Notify()->Entries())
            listTexts << stuEntry.strText;
        return listTexts;
    }
    // Fills the table and presses "Extract To User" with the answer given to the confirmation.
    QStringList Run(const QVector<DrawCardRecord_t>& vecRecords,
                    int iAnswer = LumGUI::LumMessageBox::BUTTON_OK)
    {
        Fill(vecRecords);
        LumGUI::LumMessageBox::SetAnswerHook(
            [=](const QString& strTitle, const QString& strText, int iButtons) {
                if (strTitle != QLatin1String("Prompt") ||
                    strText != QLatin1String("Are you sure extract these cards to user manager?") ||
                    iButtons != 0x2400)
                    return -1;
                return iAnswer;
            });
        const QStringList listTexts = Press();
        LumGUI::LumMessageBox::SetAnswerHook({});
        return listTexts;
    }
    QList<int> BatchSizes() const
    {
        QList<int> list;
        for (const QString& strCall : pUsers->Calls()) {
            if (strCall.startsWith(QLatin1String("AddPersonInfoToDB(")))
                list << strCall.mid(18).chopped(1).toInt();
        }
        return list;
    }
    int CallCount(const QString& strOperation) const
    {
        return pUsers->Calls().filter(QRegularExpression("^" + strOperation + "\\(")).size();
    }
    _PERSON Person(const QString& strID, bool* pFound = nullptr)
    {
        _PERSON stuPerson;
        const unsigned long nCode = pUsers->GetPersonCode(strID);
        const bool bFound = nCode != 0 && pUsers->GetPersonByID(uint32_t(nCode), stuPerson);
        if (pFound)
            *pFound = bFound;
        return stuPerson;
    }
};

// Counts waiting indicators shown over the dialog.
struct WaitingShows : QObject
{
    QWidget* pOver = nullptr;
    int nShows = 0;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pWaiting = qobject_cast<WaitingWidget*>(pObject);
        if (pEvent->type() == QEvent::Show && pWaiting && pWaiting->parentWidget() == pOver)
            ++nShows;
        return false;
    }
};

const QString k_strOk = QStringLiteral("Extract cards successfully!");
const QString k_strFailed = QStringLiteral("Extract cards failed!");

} // namespace

class TestCardExtract : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        LumGUI::LumMessageBox::SetAnswerHook({});
        LumGUI::LumMessageBox::SetBoxHook({});
    }

    // Which department new persons go to, whether one is created, which signal tells.
    void departments_data()
    {
        QTest::addColumn<QStringList>("listDeps"); // "id:name"
        QTest::addColumn<bool>("bFailStore");
        QTest::addColumn<int>("iExpectedDep"); // -1: the new id
        QTest::addColumn<bool>("bCreated");
        QTest::newRow("none") << QStringList{} << false << -1 << true;
        QTest::newRow("named in other case")
            << QStringList{"5:Sales", "9:dEFAULT dEPARTMENT", "12:Default Department"} << false << 9
            << false;
        QTest::newRow("smallest id") << QStringList{"7:B", "3:A", "40:C"} << false << 3 << false;
        QTest::newRow("store fails") << QStringList{} << true << 0 << false;
    }
    void departments()
    {
        QFETCH(QStringList, listDeps);
        QFETCH(bool, bFailStore);
        QFETCH(int, iExpectedDep);
        QFETCH(bool, bCreated);
        Extraction ex;
        for (const QString& strDep : listDeps)
            ex.pUsers->SetDepartment(strDep.section(':', 0, 0).toUInt(), strDep.section(':', 1));
        const unsigned long nNewID = ex.pUsers->GetNewDepID();
        if (bFailStore)
            ex.pUsers->FailCall(QStringLiteral("AddDepartmentInfoToDepDB"));
        QSignalSpy spyInsert(ex.pUsers.get(), SIGNAL(SignalInsertDep(unsigned long)));
        QSignalSpy spyChange(ex.pUsers.get(), SIGNAL(SignalDepPersonChange(unsigned long)));

        // Open, as the collection shows it.
        ex.pDialog->show();
        WaitingShows shows;
        shows.pOver = ex.pDialog.get();
        qApp->installEventFilter(&shows);
        const QStringList listTexts = ex.Run(NewRecords(3));
        qApp->removeEventFilter(&shows);
        QCOMPARE(shows.nShows, 1);
        QVERIFY(!ex.pDialog->findChild<WaitingWidget*>());
        QCOMPARE(ex.CallCount("GetNewDepID"), 1);
        const auto mapStored = ex.pUsers->StoredDepartments();
        if (bFailStore) {
            // Nothing is written into a department that does not exist.
            QCOMPARE(listTexts, QStringList{k_strFailed});
            QCOMPARE(ex.BatchSizes(), QList<int>{});
            QCOMPARE(ex.pUsers->PersonCount(), 0);
            QVERIFY(mapStored.empty());
            QCOMPARE(spyInsert.count() + spyChange.count(), 0);
            return;
        }
        QCOMPARE(listTexts, QStringList{k_strOk});
        const uint32_t nDep = iExpectedDep < 0 ? uint32_t(nNewID) : uint32_t(iExpectedDep);
        QCOMPARE(ex.Person("N0").nDepartmentID, nDep);
        QCOMPARE(ex.Person("N2").nDepartmentID, nDep);
        QCOMPARE(int(mapStored.size()), listDeps.size() + (bCreated ? 1 : 0));
        if (bCreated) {
            const _DepartmentnodeInfo& stuDep = mapStored.at(nDep);
            QCOMPARE(stuDep.strDepName, QStringLiteral("Default Department"));
            QCOMPARE(stuDep.iDepFlag, 1);
            std::map<uint32_t, _DepartmentnodeInfo> mapList;
            ex.pUsers->GetMapDepartmentInfo(mapList);
            QVERIFY(mapList.count(nDep));
            QCOMPARE(ex.pUsers->MaxDepID(), nNewID);
            QCOMPARE(spyInsert.count(), 1);
            QCOMPARE(spyInsert.at(0).at(0).value<unsigned long>(), nNewID);
            QCOMPARE(spyChange.count(), 0);
        } else {
            QCOMPARE(spyChange.count(), 1);
            QCOMPARE(spyChange.at(0).at(0).value<unsigned long>(), (unsigned long)nDep);
            QCOMPARE(spyInsert.count(), 0);
        }
    }

    // Batches of 1000, updates of existing persons, and any failure decides the result.
    void batches_data()
    {
        QTest::addColumn<int>("nExisting");
        QTest::addColumn<QVector<DrawCardRecord_t>>("vecRecords");
        QTest::addColumn<QString>("strFail"); // "operation:call no."
        QTest::addColumn<QList<int>>("listBatches");
        QTest::addColumn<int>("nUpdates");
        QTest::addColumn<int>("nPersons"); // in the database afterwards
        QTest::addColumn<QString>("strText");
        QTest::newRow("2500 new") << 0 << NewRecords(2500) << "" << QList<int>{1000, 1000, 500} << 0
                                  << 2500 << k_strOk;
        QTest::newRow("all existing")
            << 3 << ExistingRecords(3) << "" << QList<int>{0, 0, 0} << 3 << 3 << k_strOk;
        QTest::newRow("1000 new then existing") << 1 << NewRecords(1000) + ExistingRecords(1) << ""
                                                << QList<int>{1000, 0} << 1 << 1001 << k_strOk;
        QTest::newRow("first of three batches fails")
            << 0 << NewRecords(2500) << "AddPersonInfoToDB:1" << QList<int>{1000, 1000, 500} << 0
            << 1500 << k_strFailed;
        QTest::newRow("an update fails")
            << 3 << ExistingRecords(3) << "UpdatePersonInfoToDBFormCardInfo:2"
            << QList<int>{0, 0, 0} << 3 << 3 << k_strFailed;
        QTest::newRow("same new person twice in a batch")
            << 0 << NewRecords(2) + QVector<DrawCardRecord_t>{Record("N0", "ABCDEF01", 1)} << ""
            << QList<int>{2} << 0 << 2 << k_strOk;
        QTest::newRow("same new person after its batch")
            << 0 << NewRecords(1000) + QVector<DrawCardRecord_t>{Record("N0", "ABCDEF01", 1)} << ""
            << QList<int>{1000, 0} << 1 << 1000 << k_strOk;
    }
    void batches()
    {
        QFETCH(int, nExisting);
        QFETCH(QVector<DrawCardRecord_t>, vecRecords);
        QFETCH(QString, strFail);
        QFETCH(QList<int>, listBatches);
        QFETCH(int, nUpdates);
        QFETCH(int, nPersons);
        QFETCH(QString, strText);
        Extraction ex;
        ex.pUsers->SetDepartment(4, QStringLiteral("Default Department"));
        ex.AddExisting(nExisting);
        if (!strFail.isEmpty())
            ex.pUsers->FailCall(strFail.section(':', 0, 0), strFail.section(':', 1).toInt());
        QSignalSpy spyChange(ex.pUsers.get(), SIGNAL(SignalDepPersonChange(unsigned long)));

        QCOMPARE(ex.Run(vecRecords), QStringList{strText});
        QCOMPARE(ex.BatchSizes(), listBatches);
        QCOMPARE(ex.CallCount("UpdatePersonInfoToDBFormCardInfo"), nUpdates);
        QCOMPARE(CountRows(ex.Path(), "SELECT COUNT(*) FROM persons"), nPersons);
        QCOMPARE(spyChange.count(), strText == k_strOk ? 1 : 0);
        // The last record of a person decides its card.
        const DrawCardRecord_t& stuLast = vecRecords.last();
        const _PERSON stuStored = ex.Person(stuLast.strJobNum);
        if (strFail.isEmpty()) {
            QCOMPARE(stuStored.strCardNo, stuLast.strCardNo);
            QCOMPARE(stuStored.strCardPwd, stuLast.strCardPwd);
        }
        if (stuLast.strJobNum.startsWith('E')) {
            // An update takes the card data only.
            QCOMPARE(stuStored.strName,
                     QStringLiteral("Existing %1").arg(stuLast.strJobNum.mid(1)));
            QCOMPARE(stuStored.strTel, QStringLiteral("555-%1").arg(stuLast.strJobNum.mid(1)));
        }
        if (QTest::currentDataTag() == QLatin1String("same new person twice in a batch")) {
            QCOMPARE(stuStored.strFingerName1, QStringLiteral("Finger1"));
            QCOMPARE(stuStored.strFingerData1, QStringLiteral("ABCDEF01-F1"));
            QCOMPARE(CountRows(ex.Path(), "SELECT COUNT(*) FROM cards WHERE card_no = '10000000'"),
                     0);
        }
    }

    // What a record becomes: ID, name and picture, validity, card, fingers.
    void personFields_data()
    {
        QTest::addColumn<QString>("strJob");
        QTest::addColumn<QString>("strCard");
        QTest::addColumn<int>("iFingerNum");
        QTest::addColumn<int>("nFingers");
        QTest::addColumn<QString>("strID");
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strPicture");
        QTest::addColumn<int>("nWritten"); // finger slots written
        QTest::newRow("job number") << "J7"
                                    << "A1B2" << 2 << 3 << "J7"
                                    << "Name J7"
                                    << "J7.jpg" << 2;
        QTest::newRow("empty job, hex card") << ""
                                             << "1A" << 0 << 3 << "26"
                                             << "1A"
                                             << ".jpg" << 0;
        QTest::newRow("empty job, 8 hex digits") << ""
                                                 << "FFFFFFFF" << 1 << 3 << "4294967295"
                                                 << "FFFFFFFF"
                                                 << ".jpg" << 1;
        QTest::newRow("empty job, 9 digits") << ""
                                             << "123456789" << 0 << 3 << "123456789"
                                             << "123456789"
                                             << ".jpg" << 0;
        QTest::newRow("empty job, not hex") << ""
                                            << "XYZ-1" << 0 << 3 << "XYZ-1"
                                            << "XYZ-1"
                                            << ".jpg" << 0;
        QTest::newRow("fingers 3") << "J1"
                                   << "C1" << 3 << 3 << "J1"
                                   << "Name J1"
                                   << "J1.jpg" << 3;
        QTest::newRow("fingers 5 writes three") << "J1"
                                                << "C1" << 5 << 3 << "J1"
                                                << "Name J1"
                                                << "J1.jpg" << 3;
        QTest::newRow("fingers -1") << "J1"
                                    << "C1" << -1 << 3 << "J1"
                                    << "Name J1"
                                    << "J1.jpg" << 0;
        QTest::newRow("two entries") << "J1"
                                     << "C1" << 2 << 2 << "J1"
                                     << "Name J1"
                                     << "J1.jpg" << 0;
        QTest::newRow("four entries") << "J1"
                                      << "C1" << 1 << 4 << "J1"
                                      << "Name J1"
                                      << "J1.jpg" << 0;
        QTest::newRow("no entries") << "J1"
                                    << "C1" << 3 << 0 << "J1"
                                    << "Name J1"
                                    << "J1.jpg" << 0;
    }
    void personFields()
    {
        QFETCH(QString, strJob);
        QFETCH(QString, strCard);
        QFETCH(int, iFingerNum);
        QFETCH(int, nFingers);
        QFETCH(QString, strID);
        QFETCH(QString, strName);
        QFETCH(QString, strPicture);
        QFETCH(int, nWritten);
        Extraction ex;
        ex.pUsers->SetDepartment(4, QStringLiteral("Default Department"));
        // The table shows cards in another form than the database stores: the stored one goes in.
        ex.pUsers->SetShownCardsSwapCase(true);
        DrawCardRecord_t stuRecord = Record(strJob, strCard, iFingerNum, nFingers);
        stuRecord.strName = strJob.isEmpty() ? QString() : QStringLiteral("Name ") + strJob;
        const QString strShown = ex.pUsers->GetShowCardNumber(strCard);
        QCOMPARE(ex.Run({stuRecord}), QStringList{k_strOk});

        bool bFound = false;
        // A record without job number is read in the table's form of its card number.
        const QString strExpectedID =
            strJob.isEmpty() ? CardExtraction::PersonIdFromCard(strShown) : strID;
        const _PERSON stuPerson = ex.Person(strExpectedID, &bFound);
        QVERIFY2(bFound, qPrintable(strExpectedID));
        if (strJob.isEmpty()) {
            QCOMPARE(CardExtraction::PersonIdFromCard(strCard), strID);
            QCOMPARE(stuPerson.strName, strShown);
            QCOMPARE(strShown.toUpper(), strName.toUpper());
        } else {
            QCOMPARE(stuPerson.strName, strName);
        }
        QCOMPARE(stuPerson.strPicture, strPicture);
        QCOMPARE(stuPerson.strCardNo, strCard);
        QCOMPARE(stuPerson.iCardType, 3);
        QCOMPARE(stuPerson.strCardPwd, stuRecord.strCardPwd);
        QCOMPARE(stuPerson.strIDNo, stuRecord.strCitizenIDNo);
        QCOMPARE(stuPerson.iIDNoType, 0);
        QCOMPARE(stuPerson.nDepartmentID, 4u);
        const QDate dateToday = QDate::currentDate();
        QCOMPARE(stuPerson.dtValidStart, QDateTime(dateToday, QTime(0, 0, 0)));
        QCOMPARE(stuPerson.dtValidEnd, QDateTime(dateToday.addYears(10), QTime(23, 59, 59)));
        const QString strNames[3] = {stuPerson.strFingerName1, stuPerson.strFingerName2,
                                     stuPerson.strFingerName3};
        const QString strData[3] = {stuPerson.strFingerData1, stuPerson.strFingerData2,
                                    stuPerson.strFingerData3};
        for (int i = 0; i < 3; ++i) {
            const bool bWritten = i < nWritten;
            QCOMPARE(strNames[i], bWritten ? QStringLiteral("Finger%1").arg(i + 1) : QString());
            QCOMPARE(strData[i], bWritten ? stuRecord.listFingerData.at(i) : QString());
        }
    }

    // Ten years on from the day of the extraction, 29 February included.
    void validity_data()
    {
        QTest::addColumn<QDate>("dateToday");
        QTest::addColumn<QDate>("dateEnd");
        QTest::newRow("29 February") << QDate(2024, 2, 29) << QDate(2034, 2, 28);
        QTest::newRow("1 March") << QDate(2024, 3, 1) << QDate(2034, 3, 1);
        QTest::newRow("31 December") << QDate(2023, 12, 31) << QDate(2033, 12, 31);
    }
    void validity()
    {
        QFETCH(QDate, dateToday);
        QFETCH(QDate, dateEnd);
        const _PERSON stuPerson =
            CardExtraction::PersonFromCard(Record("J1", "C1"), "C1", 4, dateToday, "Finger");
        QCOMPARE(stuPerson.dtValidStart, QDateTime(dateToday, QTime(0, 0, 0), Qt::LocalTime));
        QCOMPARE(stuPerson.dtValidEnd, QDateTime(dateEnd, QTime(23, 59, 59), Qt::LocalTime));
    }

    // Cancel at the confirmation: nothing written, no department created, nothing reported.
    void cancelWritesNothing()
    {
        Extraction ex;
        QCOMPARE(ex.Run(NewRecords(2), LumGUI::LumMessageBox::BUTTON_CANCEL), QStringList{});
        QCOMPARE(ex.pUsers->Calls().filter(QRegularExpression("^(GetNewDepID|Add|Update)")),
                 QStringList{});
        QCOMPARE(ex.pUsers->PersonCount(), 0);
        QVERIFY(ex.pUsers->StoredDepartments().empty());
    }

    // The dialog closed while the confirmation is up: OK afterwards extracts nothing.
    void closeDuringConfirmation()
    {
        Extraction ex;
        ex.Fill(NewRecords(2));
        bool bInside = false;
        LumGUI::LumMessageBox::SetBoxHook([&](LumGUI::LumMessageBox* pBox) {
            QTimer::singleShot(0, pBox, [&, pBox] {
                bInside = true;
                ex.pDialog->OnClose();
                pBox->Click(LumGUI::LumMessageBox::BUTTON_OK);
            });
            return LumGUI::LumMessageBox::LEAVE_OPEN;
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            for (LumGUI::LumMessageBox* pBox : LumGUI::LumMessageBox::OpenBoxes())
                pBox->Click(LumGUI::LumMessageBox::BUTTON_CANCEL);
        });
        watchdog.start(60000);
        QCOMPARE(ex.Press(), QStringList{});
        QVERIFY(bInside);
        QVERIFY(watchdog.isActive());
        QCOMPARE(ex.pUsers->Calls().filter(QRegularExpression("^(GetNewDepID|Add|Update)")),
                 QStringList{});
        QCOMPARE(ex.pUsers->PersonCount(), 0);
    }

    // The database file keeps the extracted persons and their department over a restart.
    void restartKeepsPersons()
    {
        Extraction ex;
        QCOMPARE(ex.Run(NewRecords(3) + QVector<DrawCardRecord_t>{Record("", "1A", 1)}),
                 QStringList{k_strOk});
        const unsigned long nDep = ex.Person("N1").nDepartmentID;
        ex.Open();
        QVERIFY(ex.pUsers->IsOpen());
        QVERIFY(!ex.pUsers->WasSeeded());
        QCOMPARE(ex.pUsers->PersonCount(), 4);
        bool bFound = false;
        const _PERSON stuPerson = ex.Person("26", &bFound);
        QVERIFY(bFound);
        QCOMPARE(stuPerson.strFingerData1, QStringLiteral("1A-F1"));
        QCOMPARE(ex.Person("N1").strCardNo, QStringLiteral("10000001"));
        QCOMPARE(ex.pUsers->StoredDepartments().at(uint32_t(nDep)).strDepName,
                 QStringLiteral("Default Department"));

        // A second extraction of the same cards updates them instead of inserting again.
        QCOMPARE(ex.Run(NewRecords(3)), QStringList{k_strOk});
        QCOMPARE(ex.CallCount("UpdatePersonInfoToDBFormCardInfo"), 3);
        QCOMPARE(ex.pUsers->PersonCount(), 4);
        QCOMPARE(ex.pUsers->StoredDepartments().size(), size_t(1));
    }
};

QTEST_MAIN(TestCardExtract)
#include "tst_cardextract.moc"
