// The simulated user database: an SQLite file behind the host's user-database operations.
#include "sim/SimSite.h"
#include "sim/SimTarnManager.h"
#include "sim/SimUserDataManager.h"
#include "sim/SiteData.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using Sim::SimUserDataManager;

namespace {

// Exercises SimUserDataManager through the host's user-database calls and checks both its answers
// and the rows that reach the SQLite file. Most tests start from the three persons built here,
// whose codes 1 to 3 follow list order, so 4 is the next free code in many checks. Person builds
// records for batches and card updates, while CountRows reads the file apart from the manager. Qt
// Test runs a test with a _data partner once per row. The last two tests also use the manager from
// std::threads, which leave their findings in shared variables that the main thread checks after
// joining.
Sim::SimSiteData_t Site()
{
    Sim::SimSiteData_t stuSite;
    // Later literals rest on these counts: three persons, three cards and two different
    // departments. Bob's two cards and Cy's missing one cover persons with several cards and with
    // none.
    stuSite.vecPersons = {{"P1", "Ada", "Research", "555-1", {"C0000001"}},
                          {"P2", "Bob", "Sales", "", {"C0000002", "C0000003"}},
                          {"P3", "Cy", "Research", "", {}}};
    return stuSite;
}

// The name is derived from the ID, so Person("N1", "C1000001") is called "Name N1" and a look-up
// can be checked without keeping the record. The card goes into strCardNo only; vecCards is left
// alone.
_PERSON Person(const QString& strID, const QString& strCard)
{
    _PERSON stuPerson;
    stuPerson.strPersonID = strID;
    stuPerson.strName = QStringLiteral("Name ") + strID;
    stuPerson.strCardNo = strCard;
    return stuPerson;
}

// Counts rows with a connection of its own, sharing no code with the manager.
int CountRows(const QString& strPath, const QString& strTable)
{
    // Stays -1 when the file can't be opened or the query fails, so a missing table is never
    // mistaken for an empty one.
    int iCount = -1;
    {
        // The enclosing block destroys db and query before removeDatabase runs. Qt needs that
        // order, since a connection must not be removed while objects still use it, and the fixed
        // name is then free for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
        db.setDatabaseName(strPath);
        if (db.open()) {
            QSqlQuery query(db);
            // A table name can't be bound as a query value, so it is joined into the text; the
            // callers pass literals.
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + strTable) && query.next())
                iCount = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("reader");
    return iCount;
}

} // namespace

// Qt Test calls the private slots by itself. The class has no data members and each test builds
// its own manager, so no test depends on what another one left behind.
class TestUserData : public QObject
{
    Q_OBJECT

private slots:
    void seededOnceAndKeptOverRestart();
    void siteTakesDatabaseFile();
    void batchAllOrNothing_data();
    void batchAllOrNothing();
    void updateFromCardTakesCardFieldsOnly();
    void cardFormsAreInverses_data();
    void cardFormsAreInverses();
    void faceData();
    void departments();
    void hostileTextStaysData();
    void failureSwitch();
    void lookupsFollowWrites();
    void lookupsOfKnownPersonsStayInMemory_data();
    void lookupsOfKnownPersonsStayInMemory();
    void readsOnHostThreadsDuringWrites();
};

void TestUserData::seededOnceAndKeptOverRestart()
{
    // Declared before the managers, so it is destroyed after them and the folder is removed only
    // once they have let go of the file.
    QTemporaryDir dir;
    const QString strPath = dir.filePath("users.db");
    {
        // This manager lives only to the end of the block. It must be gone before the same path is
        // opened again, as the second half checks what the file alone has kept.
        SimUserDataManager users(Site(), strPath);
        QVERIFY2(users.IsOpen(), qPrintable(users.ErrorText()));
        QVERIFY(users.WasSeeded());
        QCOMPARE(users.PersonCount(), 3);
        QCOMPARE(users.GetPersonCode("P2"), 2ul);
        _PERSON stuBob;
        QVERIFY(users.GetPersonByID(2, stuBob));
        QCOMPARE(stuBob.strCardNo, QString("C0000002"));
        // The first listed card doubles as the person's card number, and vecCards holds all of
        // them in list order.
        QCOMPARE(stuBob.vecCards.size(), size_t(2));
        QCOMPARE(stuBob.vecCards[1].strCardNo, QString("C0000003"));
        QCOMPARE(stuBob.strPicture, QString("P2.png"));
        _DepartmentnodeInfo stuDep;
        QVERIFY(users.GetDepartmentByDepID(stuBob.nDepartmentID, stuDep));
        QCOMPARE(stuDep.strDepName, QString("Sales"));
        uint32_t nCode = 0;
        QString strName;
        // The QString overload searches by card, not by person ID. Bob's second card must lead to
        // him just as his first does.
        QVERIFY(users.GetPersonByID(QString("C0000003"), nCode, strName));
        QCOMPARE(nCode, 2u);
        QCOMPARE(strName, QString("Bob"));

        QVector<_PERSON> vecNew{Person("N1", "C1000001")};
        QCOMPARE(users.AddPersonInfoToDB(vecNew), 0);
        // Code 4 is the one N1 has just received, the site having used 1 to 3.
        QVERIFY(users.InsertFaceDataToDB(4, "face-of-n1"));
        _DepartmentnodeInfo stuNew;
        // Research and Sales hold IDs 1 and 2, so the new ID is 3.
        stuNew.nDepID = static_cast<uint32_t>(users.GetNewDepID());
        stuNew.strDepName = "Default Department";
        stuNew.iDepFlag = 1;
        QCOMPARE(users.AddDepartmentInfoToDepDB(stuNew.nDepID, stuNew), 0);
        users.UpdateMaxDepID(stuNew.nDepID);
        QCOMPARE(stuNew.nDepID, 3u);
    }
    // Reopened with another site: the file is taken as it is.
    Sim::SimSiteData_t stuOther;
    // Xena lists a card that Ada already holds in the file. If the second site were merged in, the
    // person count or the look-up of X1 would show it.
    stuOther.vecPersons = {{"X1", "Xena", "", "", {"C0000001"}}};
    SimUserDataManager users(stuOther, strPath);
    QVERIFY(users.IsOpen());
    QVERIFY(!users.WasSeeded());
    QCOMPARE(users.PersonCount(), 4);
    QCOMPARE(users.GetPersonCode("X1"), 0ul);
    QCOMPARE(users.GetPersonCode("N1"), 4ul);
    uint32_t nCode = 0;
    QString strName;
    QVERIFY(users.GetPersonByID(QString("C1000001"), nCode, strName));
    QCOMPARE(nCode, 4u);
    QCOMPARE(strName, QString("Name N1"));
    QVERIFY(users.GetPersonByID(QString("C0000003"), nCode, strName));
    QCOMPARE(nCode, 2u);
    QCOMPARE(users.FaceData(4), QString("face-of-n1"));
    std::map<uint32_t, _DepartmentnodeInfo> mapDeps;
    users.GetMapDepartmentInfo(mapDeps);
    QCOMPARE(mapDeps.size(), size_t(3));
    // operator[] on a std::map adds a default entry for a missing key, so the size has to be
    // compared before this line.
    QCOMPARE(mapDeps[3].strDepName, QString("Default Department"));
    QCOMPARE(mapDeps[3].iDepFlag, 1);
    // No UpdateMaxDepID call was made on this manager: the maximum of 3 comes from the stored
    // departments.
    QCOMPARE(users.MaxDepID(), 3ul);
    QCOMPARE(users.GetNewDepID(), 4ul);
    QCOMPARE(CountRows(strPath, "persons"), 4);
}

void TestUserData::siteTakesDatabaseFile()
{
    QTemporaryDir dir;
    std::unique_ptr<Sim::SimSite> pSite = Sim::SimSite::FromData(Site());
    QString strError;
    // The parent folders don't exist, so the call must fail and name the path in its error text.
    QVERIFY(!pSite->UseUserDatabaseFile(dir.filePath("no/such/folder/users.db"), &strError));
    QVERIFY(strError.contains("users.db"));
    SimUserDataManager* pBefore = pSite->UserDataManager();
    QVERIFY(pSite->TarnManager()->GetACSUserDataManager() == pBefore);
    QVERIFY2(pSite->UseUserDatabaseFile(dir.filePath("users.db"), &strError), qPrintable(strError));
    QVERIFY(pSite->UserDataManager() != pBefore);
    // The host gets its manager through the Tarn manager, so that pointer has to move together
    // with the site's own; otherwise the host would stay on the former database.
    QVERIFY(pSite->TarnManager()->GetACSUserDataManager() == pSite->UserDataManager());
    QCOMPARE(pSite->UserDataManager()->FilePath(), dir.filePath("users.db"));
    QCOMPARE(pSite->UserDataManager()->PersonCount(), 3);
}

void TestUserData::batchAllOrNothing_data()
{
    QTest::addColumn<QStringList>("listIDs");
    QTest::addColumn<QStringList>("listCards");
    QTest::addColumn<int>("iResult");
    QTest::newRow("empty") << QStringList() << QStringList() << 0;
    // An empty card number is allowed and means that the person has no card.
    QTest::newRow("three new") << QStringList{"N1", "N2", "N3"} << QStringList{"D1", "", "D3"} << 0;
    QTest::newRow("same ID twice")
        << QStringList{"N1", "N2", "N1"} << QStringList{"D1", "D2", "D3"} << -1;
    // N1 is valid and comes before the clash, so a refusal must also take back what was already
    // accepted. The other refused rows are built the same way, with the fault after a good first
    // entry.
    QTest::newRow("existing ID") << QStringList{"N1", "P1"} << QStringList{"D1", "D2"} << -1;
    // C0000003 is Bob's second card, so the clash has to be found among all cards held, not only
    // among the persons' main card numbers.
    QTest::newRow("card held by another")
        << QStringList{"N1", "N2"} << QStringList{"D1", "C0000003"} << -1;
    QTest::newRow("same card twice") << QStringList{"N1", "N2"} << QStringList{"D1", "D1"} << -1;
    QTest::newRow("empty ID") << QStringList{"N1", ""} << QStringList{"D1", "D2"} << -1;
}

void TestUserData::batchAllOrNothing()
{
    QFETCH(QStringList, listIDs);
    QFETCH(QStringList, listCards);
    QFETCH(int, iResult);
    SimUserDataManager users(Site());
    QVector<_PERSON> vecBatch;
    for (int i = 0; i < listIDs.size(); ++i)
        vecBatch.append(Person(listIDs[i], listCards[i]));
    QCOMPARE(users.AddPersonInfoToDB(vecBatch), iResult);
    // For "three new" the table must hold 3 + 3 = 6 persons, for a refused batch still 3. The
    // empty batch returns 0 as well, but adds nobody.
    const int iAdded = iResult == 0 ? listIDs.size() : 0;
    QCOMPARE(CountRows(users.FilePath(), "persons"), 3 + iAdded);
    QCOMPARE(users.GetPersonCode("N1") != 0, iAdded > 0);
    uint32_t nCode = 0;
    QString strName;
    // D1 belongs to the first entry of each non-empty batch. After a refusal the card must be as
    // unknown as the person.
    QCOMPARE(users.GetPersonByID(QString("D1"), nCode, strName), iAdded > 0);
}

void TestUserData::updateFromCardTakesCardFieldsOnly()
{
    SimUserDataManager users(Site());
    _PERSON stuBefore;
    QVERIFY(users.GetPersonByID(1, stuBefore));
    stuBefore.dtValidStart = QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    // Fields that an update must not take get values unlike Ada's stored ones, so that a field
    // copied by mistake shows up below. Card type, password and fingerprint fields are the ones
    // expected to arrive.
    _PERSON stuCard = Person("ignored", "C7777777");
    stuCard.strName = "Other";
    stuCard.strTel = "999";
    stuCard.strPicture = "x.jpg";
    stuCard.nDepartmentID = 42;
    stuCard.strIDNo = "ID-9";
    stuCard.dtValidStart = QDateTime::currentDateTime();
    stuCard.iCardType = CARD_TYPE_VIP;
    stuCard.strCardPwd = "1234";
    stuCard.strFingerData1 = "F1";
    stuCard.strFingerName1 = "Finger1";
    stuCard.strFingerData3 = "F3";
    // Code 1 alone selects the person; the person ID "ignored" in the record plays no part.
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(1, stuCard), 0);
    _PERSON stuAfter;
    QVERIFY(users.GetPersonByID(1, stuAfter));
    QCOMPARE(stuAfter.strCardNo, QString("C7777777"));
    QCOMPARE(stuAfter.iCardType, int(CARD_TYPE_VIP));
    QCOMPARE(stuAfter.strCardPwd, QString("1234"));
    QCOMPARE(stuAfter.strFingerData1, QString("F1"));
    QCOMPARE(stuAfter.strFingerName1, QString("Finger1"));
    QCOMPARE(stuAfter.strFingerData3, QString("F3"));
    QCOMPARE(stuAfter.strPersonID, QString("P1"));
    QCOMPARE(stuAfter.strName, QString("Ada"));
    QCOMPARE(stuAfter.strTel, QString("555-1"));
    QCOMPARE(stuAfter.strPicture, QString("P1.png"));
    QCOMPARE(stuAfter.nDepartmentID, stuBefore.nDepartmentID);
    QCOMPARE(stuAfter.strIDNo, QString());
    QVERIFY(!stuAfter.dtValidStart.isValid());
    // The new card finds the person; the listed one still does.
    uint32_t nCode = 0;
    QString strName;
    QVERIFY(users.GetPersonByID(QString("C7777777"), nCode, strName));
    QCOMPARE(nCode, 1u);
    QVERIFY(users.GetPersonByID(QString("C0000001"), nCode, strName));

    // Another person's card, an unknown person: refused, nothing changed.
    stuCard.strCardNo = "C0000002";
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(1, stuCard), -1);
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(99, Person("x", "C9")), -1);
    // Read again after both refusals: the clash with Bob's card must not have left Ada with part
    // of the update.
    QVERIFY(users.GetPersonByID(1, stuAfter));
    QCOMPARE(stuAfter.strCardNo, QString("C7777777"));
    QVERIFY(users.GetPersonByID(QString("C0000002"), nCode, strName));
    QCOMPARE(nCode, 2u);

    // A card number that was only the person's card number is given up with it.
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(1, Person("x", "C8888888")), 0);
    QVERIFY(!users.GetPersonByID(QString("C7777777"), nCode, strName));
    // A failed look-up resets the code. nCode still held 2 from Bob's card, so a caller that
    // ignores the return value doesn't get the previous person.
    QCOMPARE(nCode, 0u);
}

void TestUserData::cardFormsAreInverses_data()
{
    QTest::addColumn<bool>("bSwap");
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<QString>("strShown");
    for (bool bSwap : {false, true}) {
        const char* szMode = bSwap ? "swapped" : "as stored";
        // Takes the swapped form as the expectation but uses it only in swap mode. "a1B2c3D4" is
        // thus expected unchanged in the first round and as "A1b2C3d4" in the second.
        auto row = [&](const char* szName, const QString& strCard, const QString& strSwapped) {
            QTest::addRow("%s %s", szMode, szName)
                << bSwap << strCard << (bSwap ? strSwapped : strCard);
        };
        row("empty", "", "");
        row("hex", "a1B2c3D4", "A1b2C3d4");
        row("digits", "0012345678", "0012345678");
        row("formula", "=1+1", "=1+1");
        // Only ASCII letters change case, here x to X. Upper-casing the sharp s would give two
        // letters, and the way back would no longer restore the stored number.
        row("non-ASCII", QString::fromUtf8("Ä\u00dfx"), QString::fromUtf8("Ä\u00dfX"));
    }
}

void TestUserData::cardFormsAreInverses()
{
    QFETCH(bool, bSwap);
    QFETCH(QString, strCard);
    QFETCH(QString, strShown);
    SimUserDataManager users(Site());
    users.SetShownCardsSwapCase(bSwap);
    QCOMPARE(users.GetShowCardNumber(strCard), strShown);
    // Both orders are checked, because a card may start out in either form: stored to shown and
    // back, and shown to stored and back.
    QCOMPARE(users.GetActualCardNumber(users.GetShowCardNumber(strCard)), strCard);
    QCOMPARE(users.GetShowCardNumber(users.GetActualCardNumber(strCard)), strCard);
}

void TestUserData::faceData()
{
    SimUserDataManager users(Site());
    QVERIFY(!users.IsPersonHasFaceData(1));
    // Update needs an existing record and insert refuses one that exists, so neither can stand in
    // for the other.
    QVERIFY(!users.UpdateFaceDataToDB(1, "f1"));
    QVERIFY(users.InsertFaceDataToDB(1, "f1"));
    QVERIFY(users.IsPersonHasFaceData(1));
    QVERIFY(!users.InsertFaceDataToDB(1, "f2"));
    QCOMPARE(users.FaceData(1), QString("f1"));
    QVERIFY(users.UpdateFaceDataToDB(1, "f3"));
    QCOMPARE(users.FaceData(1), QString("f3"));
    // No such person, code beyond 32 bits, empty data.
    QVERIFY(!users.InsertFaceDataToDB(99, "f"));
    // Cut to 32 bits this code would be 1, which is Ada's.
    QVERIFY(!users.InsertFaceDataToDB(0x100000001ul, "f"));
    // Having face data means that a record exists, not that it has content, so empty data counts
    // too.
    QVERIFY(users.InsertFaceDataToDB(2, QString()));
    QVERIFY(users.IsPersonHasFaceData(2));
    QCOMPARE(CountRows(users.FilePath(), "faces"), 2);
}

void TestUserData::departments()
{
    SimUserDataManager users(Sim::SimSiteData_t{});
    std::map<uint32_t, _DepartmentnodeInfo> mapDeps;
    users.GetMapDepartmentInfo(mapDeps);
    QVERIFY(mapDeps.empty());
    QCOMPARE(users.GetNewDepID(), 1ul);
    _DepartmentnodeInfo stuDep;
    stuDep.nDepID = 1;
    stuDep.strDepName = "Default Department";
    stuDep.iDepFlag = 1;
    QCOMPARE(users.AddDepartmentInfoToDepDB(1, stuDep), 0);
    // Stored, but not in the manager's list until added; its id counts as in use.
    users.GetMapDepartmentInfo(mapDeps);
    QVERIFY(mapDeps.empty());
    QCOMPARE(users.StoredDepartments().size(), size_t(1));
    // ID 1 is only stored, yet the next ID is already 2; going by the manager's list alone would
    // hand out 1 a second time.
    QCOMPARE(users.GetNewDepID(), 2ul);
    // Refused in turn: an ID already stored, the ID 0, and an ID one past the 32-bit range.
    QCOMPARE(users.AddDepartmentInfoToDepDB(1, stuDep), -1);
    QCOMPARE(users.AddDepartmentInfoToDepDB(0, stuDep), -1);
    QCOMPARE(users.AddDepartmentInfoToDepDB(0x100000000ul, stuDep), -1);
    users.AddDepartmentInfo(stuDep);
    users.UpdateMaxDepID(7);
    // The maximum only rises: after 7, a 3 leaves it at 7 and the next new ID is 8.
    users.UpdateMaxDepID(3);
    QCOMPARE(users.MaxDepID(), 7ul);
    QCOMPARE(users.GetNewDepID(), 8ul);
    users.GetMapDepartmentInfo(mapDeps);
    QCOMPARE(mapDeps.size(), size_t(1));
    QCOMPARE(mapDeps[1].strDepName, QString("Default Department"));

    users.SetDepartment(20, "HQ");
    // The third argument is the parent's ID, which lets the text form below be built as the path
    // "HQ/Lab".
    users.SetDepartment(21, "Lab", 20);
    _DepartmentnodeInfo stuLab;
    QVERIFY(users.GetDepartmentByDepID(21, stuLab));
    QCOMPARE(users.ChangeDepStuToString(stuLab), QString("HQ/Lab"));
    QCOMPARE(users.ChangeDepStuToString(_DepartmentnodeInfo()), QString());
    QVERIFY(!users.GetDepartmentByDepID(99, stuLab));

    // The manager's signals reach listeners as Qt signals.
    QSignalSpy spyInsert(&users, &KorvModel::ACSUserDataManager::SignalInsertDep);
    emit users.SignalInsertDep(1);
    QCOMPARE(spyInsert.size(), 1);
    // The outer at(0) picks the first emission, the inner one its first argument.
    QCOMPARE(spyInsert.at(0).at(0).value<unsigned long>(), 1ul);
}

void TestUserData::hostileTextStaysData()
{
    SimUserDataManager users(Site());
    // Person ID, card number and name each carry a quote that would end an SQL string literal if
    // the text were pasted into a statement.
    const QString strHostile = "x'); DROP TABLE persons; --";
    _PERSON stuPerson = Person(strHostile, "'; DELETE FROM cards; --");
    stuPerson.strName = "Robert'); DROP TABLE persons;--";
    QVector<_PERSON> vecBatch{stuPerson};
    QCOMPARE(users.AddPersonInfoToDB(vecBatch), 0);
    const unsigned long nCode = users.GetPersonCode(strHostile);
    QVERIFY(nCode != 0);
    _PERSON stuRead;
    QVERIFY(users.GetPersonByID(static_cast<uint32_t>(nCode), stuRead));
    QCOMPARE(stuRead.strName, stuPerson.strName);
    QCOMPARE(stuRead.strCardNo, stuPerson.strCardNo);
    // Had the DROP run, the count would be -1 rather than 4. The cards table likewise goes from
    // three rows to four.
    QCOMPARE(CountRows(users.FilePath(), "persons"), 4);
    QCOMPARE(CountRows(users.FilePath(), "cards"), 4);
}

void TestUserData::failureSwitch()
{
    SimUserDataManager users(Site());
    // The number says which coming call fails: with 2 the first succeeds, the second fails and the
    // third succeeds again. Without a number the very next call fails, once.
    users.FailCall("AddPersonInfoToDB", 2);
    QVector<_PERSON> vecFirst{Person("N1", "")};
    QVector<_PERSON> vecSecond{Person("N2", "")};
    QVector<_PERSON> vecThird{Person("N3", "")};
    QCOMPARE(users.AddPersonInfoToDB(vecFirst), 0);
    QCOMPARE(users.AddPersonInfoToDB(vecSecond), -1);
    QCOMPARE(users.AddPersonInfoToDB(vecThird), 0);
    QCOMPARE(users.GetPersonCode("N2"), 0ul);
    users.FailCall("InsertFaceDataToDB");
    QVERIFY(!users.InsertFaceDataToDB(1, "f"));
    QVERIFY(!users.IsPersonHasFaceData(1));
    QVERIFY(users.InsertFaceDataToDB(1, "f"));
    users.FailCall("AddDepartmentInfoToDepDB");
    QCOMPARE(users.AddDepartmentInfoToDepDB(9, _DepartmentnodeInfo()), -1);
    QVERIFY(users.StoredDepartments().count(9) == 0);
}

void TestUserData::lookupsFollowWrites()
{
    // Answers that were kept, found or not, never outlive a write.
    SimUserDataManager users(Site());
    uint32_t nCode = 0;
    QString strName;
    // These misses come first on purpose. They give the manager the chance to keep "not found" for
    // the card, the user ID and code 4, all of which the AddPerson below makes wrong.
    QVERIFY(!users.GetPersonByID(QString("NEW00001"), nCode, strName));
    QCOMPARE(users.GetPersonCode("NEW"), 0ul);
    _PERSON stuPerson;
    QVERIFY(!users.GetPersonByID(4u, stuPerson));
    QVERIFY(users.GetPersonByID(1u, stuPerson));
    QCOMPARE(stuPerson.iCardType, int(CARD_TYPE_NORMAL));
    QCOMPARE(users.AddPerson(Person("NEW", "NEW00001")), 4u);
    QVERIFY(users.SetPersonCardType(1, CARD_TYPE_BLACKLIST));
    QVERIFY(users.GetPersonByID(QString("NEW00001"), nCode, strName));
    QCOMPARE(nCode, 4u);
    QCOMPARE(users.GetPersonCode("NEW"), 4ul);
    QVERIFY(users.GetPersonByID(4u, stuPerson));
    QVERIFY(users.GetPersonByID(1u, stuPerson));
    QCOMPARE(stuPerson.iCardType, int(CARD_TYPE_BLACKLIST));
    QVERIFY(users.SetCardDuress("C0000001", true));
    // Ada's record was read just before, so the duress flag must appear in a person already looked
    // up, although the write named only the card.
    QVERIFY(users.GetPersonByID(1u, stuPerson));
    QVERIFY(stuPerson.vecCards.at(0).bDuress);
}

void TestUserData::lookupsOfKnownPersonsStayInMemory_data()
{
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<QString>("strUserID");
    QTest::addColumn<uint>("nCode");
    QTest::addColumn<QString>("strName");
    // Each row fills either the card or the user ID, and the empty one tells the test which
    // look-up to use. Code 0 with an empty name stands for "not found".
    QTest::newRow("first card") << "C0000002"
                                << "" << 2u << "Bob";
    QTest::newRow("second card") << "C0000003"
                                 << "" << 2u << "Bob";
    QTest::newRow("card of a batch") << "C1000001"
                                     << "" << 4u << "Name N1";
    QTest::newRow("card taken by an update") << "C7777777"
                                             << "" << 1u << "Ada";
    QTest::newRow("card given up by an update") << "C6666666"
                                                << "" << 0u << "";
    // Lies outside the range of strangers' cards that the test looks up beforehand, so the row's
    // own first look-up is what makes it known.
    QTest::newRow("unknown card") << "9F100001"
                                  << "" << 0u << "";
    QTest::newRow("user ID") << ""
                             << "P3" << 3u << "Cy";
    QTest::newRow("user ID of a batch") << ""
                                        << "N1" << 4u << "Name N1";
    QTest::newRow("unknown user ID") << ""
                                     << "NOBODY" << 0u << "";
}

void TestUserData::lookupsOfKnownPersonsStayInMemory()
{
    // Once a person was read, a host thread's look-ups of its cards and user ID, like those of
    // cards nobody holds, are answered without the thread opening the file.
    QFETCH(QString, strCard);
    QFETCH(QString, strUserID);
    QFETCH(uint, nCode);
    QFETCH(QString, strName);
    SimUserDataManager users(Site());
    QVector<_PERSON> vecBatch{Person("N1", "C1000001")};
    QCOMPARE(users.AddPersonInfoToDB(vecBatch), 0);
    // N1 takes C6666666 and then gives it up again, which makes it a card that once had a holder
    // and now has none.
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(4, Person("N1", "C6666666")), 0);
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(4, Person("N1", "C1000001")), 0);
    QCOMPARE(users.UpdatePersonInfoToDBFormCardInfo(1, Person("P1", "C7777777")), 0);
    auto lookUp = [&](uint32_t& nFound, QString& strFound, _PERSON& stuPerson) {
        // Cleared first, so that a miss can't pass off the code of an earlier look-up as its own
        // result.
        nFound = 0;
        if (!strCard.isEmpty())
            users.GetPersonByID(strCard, nFound, strFound);
        else
            nFound = static_cast<uint32_t>(users.GetPersonCode(strUserID));
        return nFound != 0 && users.GetPersonByID(nFound, stuPerson);
    };
    uint32_t nFound = 0;
    QString strFound;
    _PERSON stuPerson;
    // Strangers' cards by the thousand went before: they must not crowd the row's card out.
    for (int i = 0; i < 3000; ++i)
        users.GetPersonByID(QStringLiteral("9F%1").arg(200000 + i), nFound, strFound);
    // This look-up on the main thread reads the person before the host thread asks; the single
    // connection expected at the end depends on it.
    QCOMPARE(lookUp(nFound, strFound, stuPerson), nCode != 0);
    QCOMPARE(nFound, nCode);

    std::atomic<int> iConnections{-1};
    bool bFound = false;
    // The thread only records results and the main thread compares them, since a failing QCOMPARE
    // would merely return from this lambda.
    std::thread host([&] {
        uint32_t nHostFound = 0;
        QString strHostFound;
        _PERSON stuHostPerson;
        for (int i = 0; i < 3; ++i) {
            bFound = lookUp(nHostFound, strHostFound, stuHostPerson);
            nFound = nHostFound;
            strFound = bFound ? stuHostPerson.strName : QString();
        }
        // Counted while the thread is still running. A connection it had opened would go away with
        // the thread and be missed after the join.
        iConnections = users.ConnectionCount();
    });
    // bFound, nFound and strFound are plain variables written by the thread; the join is what
    // makes reading them here well defined.
    host.join();
    QCOMPARE(bFound, nCode != 0);
    QCOMPARE(nFound, nCode);
    QCOMPARE(strFound, strName);
    // The GUI thread's connection alone.
    QCOMPARE(iConnections.load(), 1);
}

void TestUserData::readsOnHostThreadsDuringWrites()
{
    // Host threads look persons up, each on its own connection, while the GUI thread writes
    // batches; every answer is whole, and once a batch is in, every thread finds it.
    SimUserDataManager users(Site());
    constexpr int kBatches = 20;
    constexpr int kPerBatch = 50;
    // Number of finished batches. A reader that sees n may demand every person from N0 up to N(n *
    // 50 - 1), while a batch still being written is not asked for.
    std::atomic<int> iWritten{0};
    std::atomic<bool> bStop{false};
    std::atomic<int> iFaults{0};
    std::vector<std::thread> vecReaders;
    for (int t = 0; t < 4; ++t) {
        vecReaders.emplace_back([&] {
            while (!bStop) {
                const int iSeen = iWritten.load();
                // With one batch written this visits 0, 7, 14 and so on to 49. The step keeps a
                // round short while still touching every batch.
                for (int i = 0; i < iSeen * kPerBatch; i += 7) {
                    // Padded to seven digits, so 7 gives T0000007. The writer builds its card
                    // numbers with the same format, and the two must stay alike.
                    const QString strCard = QStringLiteral("T%1").arg(i, 7, 10, QLatin1Char('0'));
                    uint32_t nCode = 0;
                    QString strName;
                    if (!users.GetPersonByID(strCard, nCode, strName) ||
                        strName != QStringLiteral("Name N%1").arg(i))
                        ++iFaults;
                    _PERSON stuPerson;
                    if (!users.GetPersonByID(nCode, stuPerson) || stuPerson.strCardNo != strCard)
                        ++iFaults;
                }
                uint32_t nCode = 0;
                QString strName;
                // Bob was there from the start, so he must be found at any moment, even before the
                // first batch is in.
                if (!users.GetPersonByID(QString("C0000002"), nCode, strName) || nCode != 2)
                    ++iFaults;
            }
        });
    }
    for (int b = 0; b < kBatches; ++b) {
        QVector<_PERSON> vecBatch;
        for (int i = b * kPerBatch; i < (b + 1) * kPerBatch; ++i)
            vecBatch.append(Person(QStringLiteral("N%1").arg(i),
                                   QStringLiteral("T%1").arg(i, 7, 10, QLatin1Char('0'))));
        QCOMPARE(users.AddPersonInfoToDB(vecBatch), 0);
        // Raised only after the batch call has returned; raised earlier, it would make readers
        // count persons not yet stored as faults.
        iWritten = b + 1;
    }
    // The readers loop until this is set, so it must come before the joins, and the joins before
    // the fault count is final.
    bStop = true;
    for (std::thread& reader : vecReaders)
        reader.join();
    QCOMPARE(iFaults.load(), 0);
    // 3 seeded persons plus 20 * 50 new ones make 1003.
    QCOMPARE(users.PersonCount(), 3 + kBatches * kPerBatch);
    // The readers' connections went with their threads; the GUI thread's stays.
    QCOMPARE(users.ConnectionCount(), 1);

    // Threads that come and go, one after another, leave none behind.
    for (int t = 0; t < 20; ++t) {
        // Joined at once, so the threads run one at a time and each has ended before the next
        // begins.
        std::thread([&] {
            uint32_t nCode = 0;
            QString strName;
            if (!users.GetPersonByID(QString("C0000001"), nCode, strName))
                ++iFaults;
        }).join();
    }
    QCOMPARE(iFaults.load(), 0);
    QCOMPARE(users.ConnectionCount(), 1);
}

// Supplies main() with a QCoreApplication, so the tests need no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUserData)
#include "tst_userdata.moc"
