// The simulated site's persons as the demo meets them: each has a gender, which the site file
// gives, the user database keeps and the pop-up and panels read from there.
#include "SiteFixture.h"
#include "sim/SimSite.h"
#include "sim/SimUserDataManager.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The person of strID as the user database gives it back.
bool ReadPerson(Sim::SimSite& site, const QString& strID, _PERSON& stuPerson)
{
    Sim::SimUserDataManager* pUsers = site.UserDataManager();
    const unsigned long nCode = pUsers->GetPersonCode(strID);
    return nCode != 0 && pUsers->GetPersonByID(static_cast<uint32_t>(nCode), stuPerson);
}

} // namespace

class TestDemoSite : public QObject
{
    Q_OBJECT

private slots:
    void gender_data();
    void gender();
    void demoSitePersons_data();
    void demoSitePersons();
};

void TestDemoSite::gender_data()
{
    QTest::addColumn<QString>("strPerson"); // the person's fields after id and name
    QTest::addColumn<int>("iSex");          // -1: refused
    QTest::addColumn<QString>("strError");
    QTest::newRow("woman") << R"("gender": "woman")" << 1 << QString();
    QTest::newRow("man") << R"("gender": "man")" << 0 << QString();
    QTest::newRow("not given") << R"("phone": "1")" << 0 << QString();
    QTest::newRow("other word") << R"("gender": "female")" << -1
                                << R"(bad.json: persons[0]: 'gender' must be "man" or "woman")";
    QTest::newRow("other letter case")
        << R"("gender": "Woman")" << -1
        << R"(bad.json: persons[0]: 'gender' must be "man" or "woman")";
    QTest::newRow("a number") << R"("gender": 1)" << -1
                              << "bad.json: persons[0]: 'gender' must be a string";
}

// What the site file says reaches the user database's person record.
void TestDemoSite::gender()
{
    QFETCH(QString, strPerson);
    QFETCH(int, iSex);
    QFETCH(QString, strError);
    const QByteArray json =
        QStringLiteral(R"({"persons": [{"id": "P1", "name": "Ada", %1, "cards": ["C1"]}]})")
            .arg(strPerson)
            .toUtf8();
    QString strGot;
    std::unique_ptr<Sim::SimSite> pSite =
        Sim::SimSite::LoadJson(json, QStringLiteral("bad.json"), &strGot);
    if (iSex < 0) {
        QVERIFY(!pSite);
        QCOMPARE(strGot, strError);
        return;
    }
    QVERIFY2(pSite, qPrintable(strGot));
    QCOMPARE(pSite->Persons().front().iSex, iSex);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY2(pSite->UseUserDatabaseFile(dir.filePath(QStringLiteral("users.db")), &strGot),
             qPrintable(strGot));
    _PERSON stuPerson;
    QVERIFY(ReadPerson(*pSite, QStringLiteral("P1"), stuPerson));
    QCOMPARE(stuPerson.iSex, iSex);
    // Read back from the file by a database opened anew.
    std::unique_ptr<Sim::SimSite> pAgain =
        Sim::SimSite::LoadJson(json, QStringLiteral("again.json"), &strGot);
    QVERIFY(pAgain &&
            pAgain->UseUserDatabaseFile(dir.filePath(QStringLiteral("users.db")), &strGot));
    _PERSON stuAgain;
    QVERIFY(ReadPerson(*pAgain, QStringLiteral("P1"), stuAgain));
    QCOMPARE(stuAgain.iSex, iSex);
}

void TestDemoSite::demoSitePersons_data()
{
    QTest::addColumn<QString>("strID");
    QTest::addColumn<int>("iSex");
    QTest::newRow("Alice Morgan") << "P0001" << 1;
    QTest::newRow("Ben Carter") << "P0002" << 0;
    QTest::newRow("Priya Nair") << "P0016" << 1;
    QTest::newRow("Wang Fang") << "P0017" << 1;
    QTest::newRow("Yusuf Demir") << "P0021" << 0;
}

// The demo site's persons are not all men.
void TestDemoSite::demoSitePersons()
{
    QFETCH(QString, strID);
    QFETCH(int, iSex);
    SiteFixture fixture;
    int nWomen = 0;
    for (const Sim::SimPerson_t& stuPerson : fixture.Site()->Persons())
        nWomen += stuPerson.iSex == 1 ? 1 : 0;
    QVERIFY(nWomen > 0 && nWomen < int(fixture.Site()->Persons().size()));
    _PERSON stuPerson;
    QVERIFY(ReadPerson(*fixture.Site(), strID, stuPerson));
    QCOMPARE(stuPerson.iSex, iSex);
}

QTEST_MAIN(TestDemoSite)
#include "tst_demosite.moc"
