#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/DoorChannelCache.h"
#include "ACSMainControl/EventRecords.h"
#include "KorvLogic/DeviceTypes.h"
#include "kest/DLog.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SiteData.h"

#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Adds one row to the table being filled. The values go in by position, so their order and types
// must match the six addColumn calls in codeTable_data: int, int, bool, QString, int, bool.
void Row(const QString& strName, int iCode, int iKind, bool bPersonIn, const QString& strText,
         int iLevel, bool bPerson)
{
    // The buffer behind qPrintable lives only until the end of this statement, which is enough
    // because newRow copies the name.
    QTest::newRow(qPrintable(strName))
        << iCode << iKind << bPersonIn << strText << iLevel << bPerson;
}

// Counts the lines that contain szText anywhere, with case respected. A line counts once even if
// the text occurs in it twice. szText must not be null, and an empty text would match every line.
int CountLogLines(const char* szText)
{
    int iCount = 0;
    for (const kest::LogLine_t& stuLine : kest::RecentLogLines()) {
        if (stuLine.strText.find(szText) != std::string::npos)
            ++iCount;
    }
    return iCount;
}

// iNo together with iType is what a look-up searches by; iID is what it hands back. Keeping the
// two apart in the arguments lets the site below give a channel an id unlike its number.
Sim::SimChannel_t Channel(int64_t iID, int iType, int iNo, const std::string& strName)
{
    Sim::SimChannel_t stuChannel;
    stuChannel.iChannelID = iID;
    stuChannel.iType = iType;
    stuChannel.iNo = iNo;
    stuChannel.strName = strName;
    return stuChannel;
}

// Device 1 "Gate" has door 1 "Main", door 2 "Side", alarm input 1 "Smoke" and camera 2; device
// 2^32 + 3 has door 1 only and an id past 32 bits.
std::unique_ptr<Sim::SimSite> MakeSite()
{
    // Each call builds a new site that the caller owns, so nothing one look-up does to it can
    // reach the next row.
    Sim::SimSiteData_t stuSite;
    Sim::SimDevice_t stuGate;
    stuGate.iID = 1;
    stuGate.iType = DEVICE_TYPE_ACS;
    stuGate.strName = "Gate";
    // Channel ids out of number order: the look-up goes by number and type, not by id.
    stuGate.vecChannels = {
        Channel(40, UNIT_TYPE_DOOR, 1, "Main"), Channel(30, UNIT_TYPE_DOOR, 2, "Side"),
        Channel(20, UNIT_TYPE_ALARM_IN, 1, "Smoke"), Channel(10, UNIT_TYPE_VIDEO, 2, "Camera")};
    Sim::SimDevice_t stuBig;
    // The cast comes before the shift because shifting a 32-bit int by 32 is undefined. The id is
    // 4294967299, and cut to 32 bits it would be 3, the id that the row "same low 32 bits" asks
    // for.
    stuBig.iID = (int64_t(1) << 32) + 3;
    stuBig.iType = DEVICE_TYPE_ACS;
    // The name is spelled as UTF-8 bytes so that it doesn't depend on the encoding of the source.
    // A hex escape swallows every hex digit after it, so a letter from a to f right behind one
    // would change the character.
    stuBig.strName = "Gro\xc3\x9f";
    // The channel id is 8589934593, which would shrink to 1 if any step kept only 32 bits.
    stuBig.vecChannels = {Channel((int64_t(1) << 33) + 1, UNIT_TYPE_DOOR, 1, "T\xc3\xbcr")};
    stuSite.vecDevices = {stuGate, stuBig};
    return Sim::SimSite::FromData(std::move(stuSite));
}

} // namespace

class TestEventRecords : public QObject
{
    Q_OBJECT

private slots:
    void codeTable_data();
    void codeTable();
    void deviceOfflineCodeLogsOnce();
    void cardRule_data();
    void cardRule();
    void duress_data();
    void duress();
    void personTypeText_data();
    void personTypeText();
    void nameLookUp_data();
    void nameLookUp();
    void nameLookUpWhileRenamed();
    void nameLookUpAfterFailedRead();
    void nameLookUpWithoutDeviceManager();
    void deviceOfflineLine();
    void accessRecordPersonType_data();
    void accessRecordPersonType();
    void accessRecordFields();
    void lineCrossesThreadsByName();
};

// bPersonIn is the flag handed to the function and bPerson the flag expected back. Level 0 is the
// alarm level, the one personTypeText expects for a blacklist person.
void TestEventRecords::codeTable_data()
{
    // Columns must exist before the first row is added, and QFETCH later asks for them by exactly
    // this name and type.
    QTest::addColumn<int>("iCode");
    QTest::addColumn<int>("iKind");
    QTest::addColumn<bool>("bPersonIn");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("iLevel");
    QTest::addColumn<bool>("bPerson");

    // Every device code with a text, person flag handed in set.
    Row(QStringLiteral("2"), 2, DOOR_COMMAND_NONE, true, QStringLiteral("External Alarm"), 0,
        false);
    Row(QStringLiteral("22"), 22, DOOR_COMMAND_NONE, true, QStringLiteral("Chassis Intruded"), 0,
        false);
    Row(QStringLiteral("23"), 23, DOOR_COMMAND_NONE, true, QStringLiteral("Finger Print"), 2,
        false);
    Row(QStringLiteral("101"), 101, DOOR_COMMAND_NONE, true, QStringLiteral("Door Not Close"), 0,
        false);
    Row(QStringLiteral("102"), 102, DOOR_COMMAND_NONE, true, QStringLiteral("Repeat Enter"), 1,
        false);
    Row(QStringLiteral("103"), 103, DOOR_COMMAND_NONE, true, QStringLiteral("Duress"), 0, false);
    Row(QStringLiteral("104"), 104, DOOR_COMMAND_NONE, true, QStringLiteral("Door Open"), 2, false);
    Row(QStringLiteral("105"), 105, DOOR_COMMAND_NONE, true, QStringLiteral("Door Close"), 2,
        false);
    // With the flag handed in set, a true result cannot tell "kept" from "set". The rows near the
    // end that hand it in clear do: 107 then stays false, while 123 becomes true.
    Row(QStringLiteral("107"), 107, DOOR_COMMAND_NONE, true, QStringLiteral("Password Open"), 2,
        true);
    Row(QStringLiteral("108"), 108, DOOR_COMMAND_NONE, true, QStringLiteral("Card Open"), 2, true);
    Row(QStringLiteral("109"), 109, DOOR_COMMAND_NONE, true, QStringLiteral("Fingerprint Open"), 2,
        true);
    Row(QStringLiteral("110"), 110, DOOR_COMMAND_NONE, true, QStringLiteral("Button Open"), 2,
        false);
    Row(QStringLiteral("111"), 111, DOOR_COMMAND_NONE, true, QStringLiteral("Key Open"), 2, false);
    Row(QStringLiteral("112"), 112, DOOR_COMMAND_NONE, true, QStringLiteral("People Open"), 2,
        true);
    Row(QStringLiteral("113"), 113, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card Before Password Open"), 2, true);
    Row(QStringLiteral("114"), 114, DOOR_COMMAND_NONE, true,
        QStringLiteral("Password Before Card Open"), 2, true);
    Row(QStringLiteral("115"), 115, DOOR_COMMAND_NONE, true,
        QStringLiteral("Password and Fingerprint Open"), 2, true);
    Row(QStringLiteral("116"), 116, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card and Fingerprint Open"), 2, true);
    Row(QStringLiteral("117"), 117, DOOR_COMMAND_NONE, true,
        QStringLiteral("Password and Card and Fingerprint Open"), 2, true);
    // An alarm can still concern a person: 118 has level 0 and leaves the flag set, whereas 103,
    // also level 0, clears it. Level and flag therefore can't be derived from one another.
    Row(QStringLiteral("118"), 118, DOOR_COMMAND_NONE, true, QStringLiteral("Coerce Password Open"),
        0, true);
    Row(QStringLiteral("119"), 119, DOOR_COMMAND_NONE, true, QStringLiteral("Blacklist Alarm"), 0,
        true);
    Row(QStringLiteral("120"), 120, DOOR_COMMAND_NONE, true, QStringLiteral("No Grant"), 1, true);
    Row(QStringLiteral("121"), 121, DOOR_COMMAND_NONE, true, QStringLiteral("Unregister"), 1, true);
    // 120 and 122 share one text, so the text does not lead back to a single code. Rows are named
    // by code, which keeps their names distinct.
    Row(QStringLiteral("122"), 122, DOOR_COMMAND_NONE, true, QStringLiteral("No Grant"), 1, true);
    Row(QStringLiteral("123"), 123, DOOR_COMMAND_NONE, true, QStringLiteral("Mode Error"), 1, true);
    Row(QStringLiteral("124"), 124, DOOR_COMMAND_NONE, true, QStringLiteral("Valid Period Error"),
        1, true);
    Row(QStringLiteral("125"), 125, DOOR_COMMAND_NONE, true, QStringLiteral("Antisubmarine Status"),
        1, true);
    // 126 and 128 clear the flag although the codes around them with the same level 1 leave it
    // set.
    Row(QStringLiteral("126"), 126, DOOR_COMMAND_NONE, true, QStringLiteral("No Duress Alarm"), 1,
        false);
    Row(QStringLiteral("127"), 127, DOOR_COMMAND_NONE, true, QStringLiteral("Door Always Close"), 1,
        true);
    Row(QStringLiteral("128"), 128, DOOR_COMMAND_NONE, true, QStringLiteral("Interlock Status"), 1,
        false);
    Row(QStringLiteral("129"), 129, DOOR_COMMAND_NONE, true, QStringLiteral("Patrol Card"), 2,
        true);
    Row(QStringLiteral("130"), 130, DOOR_COMMAND_NONE, true, QStringLiteral("Break In Status"), 0,
        false);
    Row(QStringLiteral("131"), 131, DOOR_COMMAND_NONE, true, QStringLiteral("Period Error"), 1,
        true);
    Row(QStringLiteral("132"), 132, DOOR_COMMAND_NONE, true, QStringLiteral("Holidays Error"), 1,
        true);
    Row(QStringLiteral("133"), 133, DOOR_COMMAND_NONE, true, QStringLiteral("Need Header Card"), 1,
        true);
    Row(QStringLiteral("134"), 134, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card Correct Password Wrong"), 1, true);
    Row(QStringLiteral("135"), 135, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card Correct Password Timeout"), 1, true);
    Row(QStringLiteral("136"), 136, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card Correct Fingerprint Wrong"), 1, true);
    Row(QStringLiteral("137"), 137, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card Correct Fingerprint Timeout"), 1, true);
    Row(QStringLiteral("138"), 138, DOOR_COMMAND_NONE, true,
        QStringLiteral("Fingerprint Correct Password Wrong"), 1, true);
    Row(QStringLiteral("139"), 139, DOOR_COMMAND_NONE, true,
        QStringLiteral("Fingerprint Correct Password Timeout"), 1, true);
    Row(QStringLiteral("140"), 140, DOOR_COMMAND_NONE, true, QStringLiteral("Combi Sequence Error"),
        1, true);
    Row(QStringLiteral("141"), 141, DOOR_COMMAND_NONE, true, QStringLiteral("Combi Need Verify"), 2,
        true);
    Row(QStringLiteral("142"), 142, DOOR_COMMAND_NONE, true,
        QStringLiteral("Ignore Remote Verification"), 2, true);
    Row(QStringLiteral("143"), 143, DOOR_COMMAND_NONE, true, QStringLiteral("Cut Line Alarm"), 0,
        false);
    // 144 and 145 are left out here because they have no text; the loop over codes without a text
    // covers them.
    Row(QStringLiteral("146"), 146, DOOR_COMMAND_NONE, true, QStringLiteral("QR Code Unlock"), 2,
        true);
    Row(QStringLiteral("147"), 147, DOOR_COMMAND_NONE, true,
        QStringLiteral("Face Recognition Unlock"), 2, true);
    Row(QStringLiteral("148"), 148, DOOR_COMMAND_NONE, true,
        QStringLiteral("Face contrast identity card photo to unlock"), 2, true);
    Row(QStringLiteral("149"), 149, DOOR_COMMAND_NONE, true,
        QStringLiteral("Identity card + Face contrast identity card photo to unlock"), 2, true);
    Row(QStringLiteral("150"), 150, DOOR_COMMAND_NONE, true,
        QStringLiteral("UserID + Password to unlock"), 2, true);
    Row(QStringLiteral("151"), 151, DOOR_COMMAND_NONE, true,
        QStringLiteral("Face + Password to unlock"), 2, true);
    Row(QStringLiteral("152"), 152, DOOR_COMMAND_NONE, true,
        QStringLiteral("FingerPrint + Password to unlock"), 2, true);
    Row(QStringLiteral("153"), 153, DOOR_COMMAND_NONE, true,
        QStringLiteral("FingerPrint + Face to unlock"), 2, true);
    Row(QStringLiteral("154"), 154, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card + Face to unlock"), 2, true);
    Row(QStringLiteral("155"), 155, DOOR_COMMAND_NONE, true,
        QStringLiteral("FingerPrint + Face + Password to unlock"), 2, true);
    Row(QStringLiteral("156"), 156, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card + Face + Password to unlock"), 2, true);
    Row(QStringLiteral("157"), 157, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card + FingerPrint + Password to unlock"), 2, true);
    Row(QStringLiteral("158"), 158, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card + FingerPrint + Face to unlock"), 2, true);
    Row(QStringLiteral("159"), 159, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card + FingerPrint + Face + Password to unlock"), 2, true);
    Row(QStringLiteral("160"), 160, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card correct, face error"), 1, true);
    // Texts are compared character by character, so the missing blank after this comma matters,
    // just as the blank in the text of 160 does.
    Row(QStringLiteral("161"), 161, DOOR_COMMAND_NONE, true,
        QStringLiteral("Card correct,face overtime"), 1, true);
    Row(QStringLiteral("162"), 162, DOOR_COMMAND_NONE, true,
        QStringLiteral("Single user combined open sequence Error"), 1, true);
    Row(QStringLiteral("163"), 163, DOOR_COMMAND_NONE, true, QStringLiteral("User State is Wrong"),
        1, true);
    Row(QStringLiteral("164"), 164, DOOR_COMMAND_NONE, true,
        QStringLiteral("Guest Card is fully used"), 1, true);
    Row(QStringLiteral("165"), 165, DOOR_COMMAND_NONE, true, QStringLiteral("Multiple User repeat"),
        1, true);
    Row(QStringLiteral("166"), 166, DOOR_COMMAND_NONE, true,
        QStringLiteral("Not in multi-user groups"), 1, true);
    // From 167 to 179 the codes form one run of alarms: level 0 with the flag cleared.
    Row(QStringLiteral("167"), 167, DOOR_COMMAND_NONE, true,
        QStringLiteral("Malicious opening card"), 0, false);
    Row(QStringLiteral("168"), 168, DOOR_COMMAND_NONE, true,
        QStringLiteral("Malicious opening password"), 0, false);
    Row(QStringLiteral("169"), 169, DOOR_COMMAND_NONE, true,
        QStringLiteral("Malicious opening fingerprint"), 0, false);
    Row(QStringLiteral("170"), 170, DOOR_COMMAND_NONE, true, QStringLiteral("Stay Alarm"), 0,
        false);
    Row(QStringLiteral("171"), 171, DOOR_COMMAND_NONE, true, QStringLiteral("Cross Alarm"), 0,
        false);
    Row(QStringLiteral("172"), 172, DOOR_COMMAND_NONE, true, QStringLiteral("Following Alarm"), 0,
        false);
    Row(QStringLiteral("173"), 173, DOOR_COMMAND_NONE, true, QStringLiteral("Breakdown Alarm"), 0,
        false);
    Row(QStringLiteral("174"), 174, DOOR_COMMAND_NONE, true,
        QStringLiteral("Infrared Breakdown Alarm"), 0, false);
    Row(QStringLiteral("175"), 175, DOOR_COMMAND_NONE, true,
        QStringLiteral("Communication Breakdown Alarm"), 0, false);
    Row(QStringLiteral("176"), 176, DOOR_COMMAND_NONE, true,
        QStringLiteral("Door Wing Breakdown Alarm"), 0, false);
    Row(QStringLiteral("177"), 177, DOOR_COMMAND_NONE, true, QStringLiteral("Break-in Alarm"), 0,
        false);
    Row(QStringLiteral("178"), 178, DOOR_COMMAND_NONE, true,
        QStringLiteral("Illegal Break-in Alarm"), 0, false);
    Row(QStringLiteral("179"), 179, DOOR_COMMAND_NONE, true,
        QStringLiteral("Reverse Break-in Alarm"), 0, false);
    // 180 breaks the run of alarms before it: level 2, and the flag stays set.
    Row(QStringLiteral("180"), 180, DOOR_COMMAND_NONE, true,
        QStringLiteral("Single user combined open need verify"), 2, true);
    // 181 and 182 are alarms again, but unlike 167 to 179 they leave the person flag set.
    Row(QStringLiteral("181"), 181, DOOR_COMMAND_NONE, true,
        QStringLiteral("Temperature High Alarm"), 0, true);
    Row(QStringLiteral("182"), 182, DOOR_COMMAND_NONE, true, QStringLiteral("No Mask Alarm"), 0,
        true);
    Row(QStringLiteral("183"), 183, DOOR_COMMAND_NONE, true,
        QStringLiteral("Combined open, input wrong password exceeds limit"), 1, true);
    Row(QStringLiteral("184"), 184, DOOR_COMMAND_NONE, true,
        QStringLiteral("UserID is Correct,Password is wrong"), 1, true);
    // 185 is the last device code with a text; 186 already counts as out of range below.
    Row(QStringLiteral("185"), 185, DOOR_COMMAND_NONE, true,
        QStringLiteral("UserID is Correct,Input Password timeout"), 1, true);
    // The remote open names the command it answers.
    Row(QStringLiteral("106 all doors"), 106, DOOR_COMMAND_ALL, true,
        QStringLiteral("Manage Open All Doors"), 2, false);
    Row(QStringLiteral("106 one door"), 106, DOOR_COMMAND_SINGLE, true,
        QStringLiteral("Remote Open"), 2, false);
    // Without a command the text is the same as for a single door, so only DOOR_COMMAND_ALL
    // changes it.
    Row(QStringLiteral("106 none"), 106, DOOR_COMMAND_NONE, true, QStringLiteral("Remote Open"), 2,
        false);
    // Kept, set and cleared with the flag handed in clear.
    Row(QStringLiteral("107 kept clear"), 107, DOOR_COMMAND_NONE, false,
        QStringLiteral("Password Open"), 2, false);
    // Together with the row for 123 above, this shows that the flag comes out true whatever was
    // handed in.
    Row(QStringLiteral("123 set"), 123, DOOR_COMMAND_NONE, false, QStringLiteral("Mode Error"), 1,
        true);
    Row(QStringLiteral("2 cleared clear"), 2, DOOR_COMMAND_NONE, false,
        QStringLiteral("External Alarm"), 0, false);
    // Codes without a text: level 1, text and flag as handed in.
    for (int iCode : {3, 21, 24, 100, 144, 145})
        Row(QStringLiteral("no text %1").arg(iCode), iCode, DOOR_COMMAND_NONE, true, QString(), 1,
            true);
    // The loop above hands the flag in set and gets it back set; here it goes in clear and comes
    // back clear. Only the pair shows that such a code leaves the flag alone.
    Row(QStringLiteral("no text kept clear"), 50, DOOR_COMMAND_NONE, false, QString(), 1, false);
    // Out of range: level 1 and nothing more.
    for (int iCode : {-5, 0, 1, 186, 9999, 10002, 10005, 20000, 20002, 99999})
        Row(QStringLiteral("out of range %1").arg(iCode), iCode, DOOR_COMMAND_NONE, true, QString(),
            1, true);
    // The console's own codes with a text.
    Row(QStringLiteral("10000"), 10000, DOOR_COMMAND_NONE, true,
        QStringLiteral("Access Control Offline"), 1, false);
    // The command kind is DOOR_COMMAND_ALL on purpose of contrast with 106: here it does not alter
    // the text.
    Row(QStringLiteral("10001"), 10001, DOOR_COMMAND_ALL, true, QStringLiteral("Close Door Failed"),
        1, false);
}

// Runs once per row. A failing QCOMPARE returns from the function at once, so the later checks of
// that row are skipped.
void TestEventRecords::codeTable()
{
    QFETCH(int, iCode);
    QFETCH(int, iKind);
    QFETCH(bool, bPersonIn);
    QFETCH(QString, strText);
    QFETCH(int, iLevel);
    QFETCH(bool, bPerson);

    QString strGot;
    // No row expects -7, so a function that forgot to write the level would fail on any code, also
    // on those out of range.
    int iGotLevel = -7;
    // The flag is both input and output, so it has to start from the value of the row and not from
    // a fixed one.
    bool bGotPerson = bPersonIn;
    // The command kind goes last in this call but second in EventInfoByType below. The result is 0
    // for every row, so an unknown code is not reported as an error.
    QCOMPARE(ACSMainControl::GetEventInfoByType(iCode, strGot, iGotLevel, bGotPerson, iKind), 0);
    // Rows without a text expect QString(); Qt treats a null and an empty string as equal here.
    QCOMPARE(strGot, strText);
    QCOMPARE(iGotLevel, iLevel);
    QCOMPARE(bGotPerson, bPerson);

    // A code without a text leaves a text handed in as it was.
    if (strText.isEmpty()) {
        // strGot began empty, so the check above cannot tell a text left alone from one that was
        // cleared. A second call with a filled text can.
        QString strKept = QStringLiteral("kept");
        EventRecords::EventInfoByType(iCode, iKind, strKept, iGotLevel, bGotPerson);
        QCOMPARE(strKept, QStringLiteral("kept"));
    }
}

void TestEventRecords::deviceOfflineCodeLogsOnce()
{
    // Lines written by earlier calls would still be in the shared buffer and raise the count.
    kest::ClearRecentLogLines();
    QString strText;
    int iLevel = 0;
    bool bPerson = true;
    EventRecords::EventInfoByType(ACS_EVENT_DEVICE_OFFLINE, DOOR_COMMAND_NONE, strText, iLevel,
                                  bPerson);
    QCOMPARE(CountLogLines("GetEventInfoByType Access Control Offline"), 1);
    // The count just checked also guards back(): had no line been written, QCOMPARE would have
    // returned before this vector was read, and back() on an empty vector is undefined.
    const std::vector<kest::LogLine_t> vecLines = kest::RecentLogLines();
    // QCOMPARE wants the same type on both sides, hence the cast of the enum value to int.
    QCOMPARE(vecLines.back().iLevel, int(kest::LOG_LEVEL_INFO));

    // Other codes write nothing.
    kest::ClearRecentLogLines();
    EventRecords::EventInfoByType(ACS_EVENT_CLOSE_DOOR_FAILED, DOOR_COMMAND_NONE, strText, iLevel,
                                  bPerson);
    EventRecords::EventInfoByType(106, DOOR_COMMAND_NONE, strText, iLevel, bPerson);
    // The shorter text, without the function name in front, also catches an offline line written
    // under another prefix.
    QCOMPARE(CountLogLines("Access Control Offline"), 0);
}

// Taken together the rows give the rule: at least eight characters, ASCII letters and digits only,
// and not exactly eight zeros.
void TestEventRecords::cardRule_data()
{
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<bool>("bShown");
    QTest::newRow("eight zeros") << QStringLiteral("00000000") << false;
    // One zero more and the number is shown, so the exclusion is for that one string and not for
    // any run of zeros.
    QTest::newRow("nine zeros") << QStringLiteral("000000000") << true;
    QTest::newRow("seven") << QStringLiteral("AB12345") << false;
    // Nine characters, so the length is sufficient and the hyphen alone decides.
    QTest::newRow("hyphen") << QStringLiteral("ABCD-1234") << false;
    QTest::newRow("eight letters and digits") << QStringLiteral("aB3dE5g7") << true;
    QTest::newRow("long") << QStringLiteral("1234567890ABCDEF") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blank inside") << QStringLiteral("1234 5678") << false;
    // In common regular expressions "$" also matches just before a final newline, so a pattern
    // ended with it would let this card through.
    QTest::newRow("trailing newline") << QStringLiteral("12345678\n") << false;
    // Seven digits and one letter make eight characters, so only the kind of letter rules it out.
    // Qt's own test for letters or digits would accept it.
    QTest::newRow("non-ASCII letter") << QStringLiteral("1234567\u00e9") << false;
    // Unicode counts this character as a decimal digit, so QChar::isDigit would say yes; the rule
    // wants only 0 to 9.
    QTest::newRow("full-width digit") << QStringLiteral("1234567\uff11") << false;
}

void TestEventRecords::cardRule()
{
    QFETCH(QString, strCard);
    QFETCH(bool, bShown);
    QCOMPARE(EventRecords::IsCardNumberShown(strCard), bShown);
}

void TestEventRecords::duress_data()
{
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<bool>("bDuress");
    // Cards: "A1B2C3D4" normal, "E5F6G7H8" duress, then "A1B2C3D4" again as duress.
    QTest::newRow("first entry decides") << QStringLiteral("A1B2C3D4") << false;
    QTest::newRow("duress card") << QStringLiteral("E5F6G7H8") << true;
    QTest::newRow("case-sensitive") << QStringLiteral("e5f6g7h8") << false;
    QTest::newRow("unknown card") << QStringLiteral("99999999") << false;
    QTest::newRow("empty") << QString() << false;
}

// The same number stands in the list twice with opposite flags. For "A1B2C3D4" the entry at index
// 0 says false and the one at index 2 says true; false is expected, so the order of the cards
// matters.
void TestEventRecords::duress()
{
    QFETCH(QString, strCard);
    QFETCH(bool, bDuress);
    _PERSON stuPerson;
    stuPerson.vecCards = {{QStringLiteral("A1B2C3D4"), false},
                          {QStringLiteral("E5F6G7H8"), true},
                          {QStringLiteral("A1B2C3D4"), true}};
    QCOMPARE(ACSMainControl::IsDuressCard(strCard, stuPerson), bDuress);
    // A person without cards never has a duress card, whatever number is asked for, the empty one
    // included.
    QCOMPARE(ACSMainControl::IsDuressCard(strCard, _PERSON()), false);
}

// iLevelFromAbnormal is the level expected when the line starts as EVENT_LEVEL_ABNORMAL and the
// person's card type is then applied.
void TestEventRecords::personTypeText_data()
{
    QTest::addColumn<int>("iCardType");
    QTest::addColumn<bool>("bDuress");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("iLevelFromAbnormal");
    QTest::newRow("normal") << 0 << false << QStringLiteral("Normal User") << 1;
    // The duress suffix ends in a blank, which is part of the expected text.
    QTest::newRow("normal duress")
        << 0 << true << QStringLiteral("Normal User(Intimidate Card) ") << 1;
    QTest::newRow("vip") << 1 << false << QStringLiteral("VIP User") << 1;
    QTest::newRow("visitor") << 2 << false << QStringLiteral("Visitor User") << 1;
    QTest::newRow("patrol") << 3 << false << QStringLiteral("Patrol User") << 1;
    // Blacklist is the one type in the table that changes the level, here from 1 to 0.
    QTest::newRow("blacklist") << 4 << false << QStringLiteral("Blacklist User") << 0;
    QTest::newRow("blacklist duress")
        << 4 << true << QStringLiteral("Blacklist User(Intimidate Card) ") << 0;
    // Type 5 has no text of its own and falls back to the same one as the unknown type -1.
    QTest::newRow("duress card type") << 5 << false << QStringLiteral("Other User") << 1;
    QTest::newRow("unknown") << -1 << false << QStringLiteral("Other User") << 1;
}

void TestEventRecords::personTypeText()
{
    QFETCH(int, iCardType);
    QFETCH(bool, bDuress);
    QFETCH(QString, strText);
    QFETCH(int, iLevelFromAbnormal);
    QCOMPARE(EventRecords::PersonTypeText(iCardType, bDuress), strText);
    // The level depends on the card type alone; the duress flag only affects the text, so both
    // blacklist rows expect 0.
    QCOMPARE(EventRecords::LevelForPerson(EVENT_LEVEL_ABNORMAL, iCardType), iLevelFromAbnormal);
    // A blacklist person turns even a normal line into an alarm.
    QCOMPARE(EventRecords::LevelForPerson(EVENT_LEVEL_NORMAL, iCardType),
             iCardType == CARD_TYPE_BLACKLIST ? 0 : 2);
}

// Three outcomes are told apart: channel found, device found without the channel, and device not
// found. A missing channel still yields the device name, while a missing device leaves both
// outputs alone.
void TestEventRecords::nameLookUp_data()
{
    QTest::addColumn<qint64>("iDevice");
    QTest::addColumn<int>("iNo");
    QTest::addColumn<bool>("bAlarmInput");
    QTest::addColumn<qint64>("iChannel");
    QTest::addColumn<QString>("strName");
    const qint64 iBig = (qint64(1) << 32) + 3;
    // Must equal the start value of iGotChannel in nameLookUp, as "unchanged" must equal that of
    // strGot; these values mean that the output was not written.
    const qint64 iUnset = 77;
    QTest::newRow("door 1") << qint64(1) << 1 << false << qint64(40) << QStringLiteral("Gate/Main");
    QTest::newRow("door 2") << qint64(1) << 2 << false << qint64(30) << QStringLiteral("Gate/Side");
    // Door 1 and alarm input 1 share a number on the same device, so only the flag leads to
    // channel 20 instead of 40.
    QTest::newRow("alarm input 1")
        << qint64(1) << 1 << true << qint64(20) << QStringLiteral("Gate/Smoke");
    QTest::newRow("no alarm input 2") << qint64(1) << 2 << true << iUnset << QStringLiteral("Gate");
    QTest::newRow("camera number is no door")
        << qint64(1) << 3 << false << iUnset << QStringLiteral("Gate");
    // Number -1 asks for the device itself. The channel is then set to 0, unlike the case of a
    // missing channel, which leaves it at 77.
    QTest::newRow("device alone") << qint64(1) << -1 << false << qint64(0)
                                  << QStringLiteral("Gate");
    QTest::newRow("unknown device")
        << qint64(5) << 1 << false << iUnset << QStringLiteral("unchanged");
    QTest::newRow("64-bit ids, UTF-8 names") << iBig << 1 << false << (qint64(1) << 33) + 1
                                             << QString::fromUtf8("Gro\xc3\x9f/T\xc3\xbcr");
    // The site has no device 3, but cutting 4294967299 to 32 bits would produce one and find a
    // name.
    QTest::newRow("same low 32 bits")
        << qint64(3) << 1 << false << iUnset << QStringLiteral("unchanged");
}

void TestEventRecords::nameLookUp()
{
    QFETCH(qint64, iDevice);
    QFETCH(int, iNo);
    QFETCH(bool, bAlarmInput);
    QFETCH(qint64, iChannel);
    QFETCH(QString, strName);
    std::unique_ptr<Sim::SimSite> pSite = MakeSite();
    DoorChannelCache cache(pSite->DeviceManager());
    // Read directly, then through the cache: read, then kept.
    for (int iPass = 0; iPass < 3; ++iPass) {
        int64_t iGotChannel = 77;
        QString strGot = QStringLiteral("unchanged");
        kest::ClearRecentLogLines();
        pSite->DeviceManager()->ClearCalls();
        QCOMPARE(iPass == 0 ? EventRecords::NameByUniqueID(pSite->DeviceManager(), iNo, iDevice,
                                                           iGotChannel, strGot, bAlarmInput)
                            : cache.NameByUniqueID(iNo, iDevice, iGotChannel, strGot, bAlarmInput),
                 0);
        QCOMPARE(qint64(iGotChannel), iChannel);
        QCOMPARE(strGot, strName);
        const bool bKnown = strName != QLatin1String("unchanged");
        QCOMPARE(CountLogLines("GetNameByUniqueID SUCCESS"), bKnown ? 1 : 0);
        QCOMPARE(CountLogLines("GetNameByUniqueID ERROE"), bKnown ? 0 : 1);
        // A device it knows costs the cache no call the second time; an unknown one is asked for
        // again.
        const QStringList listCalls = pSite->DeviceManager()->Calls();
        if (iPass == 2)
            QCOMPARE(listCalls.isEmpty(), bKnown);
    }
}

// Look-ups on a host thread while the device manager renames the door: each name is the old or
// the new one, and the new one once the rename was reported.
void TestEventRecords::nameLookUpWhileRenamed()
{
    std::unique_ptr<Sim::SimSite> pSite = MakeSite();
    Sim::SimDeviceManager* pDevices = pSite->DeviceManager();
    pDevices->SetCallLogEnabled(false);
    DoorChannelCache cache(pDevices);
    std::atomic<bool> bStop{false};
    std::atomic<int> iOdd{0};
    std::atomic<bool> bSawNew{false};
    std::atomic<int> iLooks{0};
    std::thread host([&] {
        for (; !bStop; ++iLooks) {
            int64_t iChannel = 0;
            QString strName;
            cache.NameByUniqueID(1, 1, iChannel, strName, false);
            if (strName == QLatin1String("Gate/Hall"))
                bSawNew = true;
            else if (strName != QLatin1String("Gate/Main"))
                ++iOdd;
            if (iChannel != 40)
                ++iOdd;
        }
    });
    // The old name is kept first, so that only the device manager's report brings the new one.
    QTRY_VERIFY_WITH_TIMEOUT(iLooks.load() > 0, 10000);
    QVERIFY(pDevices->RenameChannel(40, "Hall"));
    QTRY_VERIFY_WITH_TIMEOUT(bSawNew.load(), 10000);
    bStop = true;
    host.join();
    QCOMPARE(iOdd.load(), 0);
    int64_t iChannel = 0;
    QString strName;
    cache.NameByUniqueID(1, 1, iChannel, strName, false);
    QCOMPARE(strName, QStringLiteral("Gate/Hall"));
}

// A device or channel the device manager failed to read is not kept: the next look-up, with
// no message between, reads it again.
void TestEventRecords::nameLookUpAfterFailedRead()
{
    std::unique_ptr<Sim::SimSite> pSite = MakeSite();
    Sim::SimDeviceManager* pDevices = pSite->DeviceManager();
    DoorChannelCache cache(pDevices);
    auto lookUp = [&cache] {
        int64_t iChannel = 77;
        QString strName = QStringLiteral("unchanged");
        cache.NameByUniqueID(1, 1, iChannel, strName, false);
        return QStringLiteral("%1 %2").arg(strName).arg(iChannel);
    };
    pDevices->SetFailGetChannelInfo(40, true);
    QCOMPARE(lookUp(), QStringLiteral("Gate 77"));
    pDevices->SetFailGetChannelInfo(40, false);
    QCOMPARE(lookUp(), QStringLiteral("Gate/Main 40"));
    pDevices->SetFailGetDeviceInfo(1, true);
    // Kept now: the device manager reports what changes a name.
    QCOMPARE(lookUp(), QStringLiteral("Gate/Main 40"));
    cache.ForgetDevice(1);
    QCOMPARE(lookUp(), QStringLiteral("unchanged 77"));
    pDevices->SetFailGetDeviceInfo(1, false);
    QCOMPARE(lookUp(), QStringLiteral("Gate/Main 40"));
}

// Without a device manager the call must neither crash nor write: it returns 0 and leaves both
// outputs as handed in.
void TestEventRecords::nameLookUpWithoutDeviceManager()
{
    int64_t iChannel = 5;
    QString strName = QStringLiteral("kept");
    QCOMPARE(EventRecords::NameByUniqueID(nullptr, 1, 1, iChannel, strName, false), 0);
    QCOMPARE(qint64(iChannel), qint64(5));
    QCOMPARE(strName, QStringLiteral("kept"));
}

void TestEventRecords::deviceOfflineLine()
{
    // A leap day, and a minute and second below ten, so the expected text also proves the padding
    // with zeros: 5 and 7 become 05 and 07.
    const QDateTime dt(QDate(2024, 2, 29), QTime(23, 5, 7));
    const EventListInfo_t stuLine =
        EventRecords::DeviceOfflineLine((int64_t(1) << 40) + 9, QStringLiteral("Gate"), dt);
    QCOMPARE(qint64(stuLine.iUniqueID), (qint64(1) << 40) + 9);
    QCOMPARE(stuLine.iEventType, int(ACS_EVENT_DEVICE_OFFLINE));
    QCOMPARE(stuLine.strEventTime, QStringLiteral("2024-02-29 23:05:07"));
    QCOMPARE(stuLine.strDeviceTime, stuLine.strEventTime);
    // The line has no door, so the device name takes the place of the door name.
    QCOMPARE(stuLine.strDoorName, QStringLiteral("Gate"));
    // This wording differs from the text the code table gives for the same event, "Access Control
    // Offline".
    QCOMPARE(stuLine.strDescription, QStringLiteral("Device Offline"));
    QCOMPARE(stuLine.iLevel, int(EVENT_LEVEL_ABNORMAL));
    QVERIFY(!stuLine.bPersonEvent);
    QCOMPARE(qint64(stuLine.iChannelID), qint64(0));
    QCOMPARE(stuLine.iNo, 0);
    QVERIFY(stuLine.strCardNo.isEmpty());
}

// The person type follows from two questions. With a card number it is the person's card type, or
// CARD_TYPE_UNKNOWN if nobody was found; without one it is -1, even when a person was found and
// the id is filled.
void TestEventRecords::accessRecordPersonType_data()
{
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<bool>("bPersonFound");
    QTest::addColumn<int>("iPersonCardType");
    QTest::addColumn<int>("iPersonType");
    QTest::addColumn<QString>("strPersonID");
    QTest::newRow("card, VIP person")
        << QStringLiteral("A1B2C3D4") << true << 1 << 1 << QStringLiteral("P-7");
    QTest::newRow("card, normal person")
        << QStringLiteral("A1B2C3D4") << true << 0 << 0 << QStringLiteral("P-7");
    QTest::newRow("card, no person is unknown")
        << QStringLiteral("A1B2C3D4") << false << 0 << int(CARD_TYPE_UNKNOWN) << QString();
    QTest::newRow("no card, person by code")
        << QString() << true << 1 << -1 << QStringLiteral("P-7");
    QTest::newRow("no card, no person") << QString() << false << 0 << -1 << QString();
}

void TestEventRecords::accessRecordPersonType()
{
    QFETCH(QString, strCard);
    QFETCH(bool, bPersonFound);
    QFETCH(int, iPersonCardType);
    QFETCH(int, iPersonType);
    QFETCH(QString, strPersonID);
    EventListInfo_t stuLine;
    stuLine.strCardNo = strCard;
    _PERSON stuPerson;
    stuPerson.strPersonID = QStringLiteral("P-7");
    // The name holds a non-ASCII letter so that the way from QString to the record's std::string
    // and back is checked as UTF-8.
    stuPerson.strName = QString::fromUtf8("J\xc3\xb6rg");
    stuPerson.iCardType = iPersonCardType;
    // A null pointer stands for "no person found". iPersonCardType plays no part in those rows.
    const AcsEventDbRecord_t stuRecord =
        EventRecords::AccessRecordFromLine(stuLine, bPersonFound ? &stuPerson : nullptr);
    QCOMPARE(stuRecord.iPersonType, iPersonType);
    QCOMPARE(QString::fromStdString(stuRecord.strPersonID), strPersonID);
    QCOMPARE(QString::fromStdString(stuRecord.strPersonName),
             bPersonFound ? stuPerson.strName : QString());
}

void TestEventRecords::accessRecordFields()
{
    EventListInfo_t stuLine;
    // Neighbouring fields get different values, such as the two ids and the two times one second
    // apart, so a mix-up between them would show. Both ids need more than 32 bits.
    stuLine.iUniqueID = (int64_t(1) << 35) + 1;
    stuLine.iChannelID = (int64_t(1) << 36) + 2;
    stuLine.iNo = 3;
    stuLine.iEventType = 108;
    stuLine.strDeviceTime = QStringLiteral("2024-01-01 10:00:00");
    stuLine.strEventTime = QStringLiteral("2024-01-01 10:00:01");
    stuLine.iCardType = 2;
    stuLine.iDirection = 1;
    stuLine.strCardNo = QStringLiteral("A1B2C3D4");
    stuLine.bLinked = true;
    stuLine.strSourceID = "src";
    AcsEventDbRecord_t stuRecord = EventRecords::AccessRecordFromLine(stuLine, nullptr);
    QCOMPARE(stuRecord.iChannelID, stuLine.iChannelID);
    QCOMPARE(stuRecord.iUniqueID, stuLine.iUniqueID);
    QCOMPARE(stuRecord.iNo, 3);
    QCOMPARE(stuRecord.iEventType, 108);
    QCOMPARE(stuRecord.strDeviceTime, std::string("2024-01-01 10:00:00"));
    QCOMPARE(stuRecord.strEventTime, std::string("2024-01-01 10:00:01"));
    QCOMPARE(stuRecord.iCardType, 2);
    QCOMPARE(stuRecord.iDirection, 1);
    QCOMPARE(stuRecord.strCardNo, std::string("A1B2C3D4"));
    // The line holds a bool and the record an int, so true has to arrive as 1.
    QCOMPARE(stuRecord.iLinked, 1);
    QCOMPARE(stuRecord.strSourceID, std::string("src"));

    // A remote open has no direction; a device-offline record names the device as channel.
    stuLine.iEventType = 106;
    // The line still carries direction 1 from above, so 0 shows that the record overrides it and
    // does not merely pass it on.
    QCOMPARE(EventRecords::AccessRecordFromLine(stuLine, nullptr).iDirection, 0);
    stuLine.iEventType = ACS_EVENT_DEVICE_OFFLINE;
    // iChannelID on the line is still 2^36 + 2, so equality with iUniqueID, 2^35 + 1, can come
    // only from the replacement.
    QCOMPARE(EventRecords::AccessRecordFromLine(stuLine, nullptr).iChannelID, stuLine.iUniqueID);

    // The defaults the host expects of an empty record.
    const AcsEventDbRecord_t stuEmpty;
    // An untouched record has direction -1, which is distinct from the 0 written for a remote
    // open.
    QCOMPARE(stuEmpty.iCardType, -1);
    QCOMPARE(stuEmpty.iDirection, -1);
    QCOMPARE(stuEmpty.iPersonType, 0);
    QCOMPARE(stuEmpty.iLinked, 0);
}

// What the page's queued signal carries is a copy under the registered reference name.
class LineSender : public QObject
{
    Q_OBJECT
signals:
    // Qt drops a const reference when it normalises a signature but keeps a plain one, so the type
    // name looked up for queuing includes the "&".
    void SignalLine(EventListInfo_t& stuLine);
};

class LineReceiver : public QObject
{
    Q_OBJECT
public:
    QVector<EventListInfo_t> vecLines;
public slots:
    // The reference points to the copy held by the queued event, which is gone once the slot
    // returns; append therefore stores a copy of its own.
    void OnLine(EventListInfo_t& stuLine) { vecLines.append(stuLine); }
};

// Both objects live in the same thread. The explicit queued connection makes the argument take the
// same copying path as between two threads.
void TestEventRecords::lineCrossesThreadsByName()
{
    // Has to come before connect: a queued connection looks up its argument types while connecting
    // and fails if one is unknown.
    RegisterEventRecordTypes();
    QVERIFY(QMetaType::type("EventListInfo_t&") != QMetaType::UnknownType);
    LineSender sender;
    LineReceiver receiver;
    // The SIGNAL and SLOT macros compare signatures as text, so the spelling must agree on both
    // sides. A failed connect shows only in the returned value, hence the QVERIFY.
    QVERIFY(connect(&sender, SIGNAL(SignalLine(EventListInfo_t&)), &receiver,
                    SLOT(OnLine(EventListInfo_t&)), Qt::QueuedConnection));
    EventListInfo_t stuLine;
    stuLine.strDescription = QStringLiteral("first");
    emit sender.SignalLine(stuLine);
    // The copy is made at the emit: a later change does not reach the receiver.
    stuLine.strDescription = QStringLiteral("changed");
    // The slot runs only when events are processed. QTRY_COMPARE keeps the event loop going until
    // the size is 1 or its time limit runs out; a plain QCOMPARE would still see 0.
    QTRY_COMPARE(receiver.vecLines.size(), 1);
    QCOMPARE(receiver.vecLines.front().strDescription, QStringLiteral("first"));
}

// Creates the application object that queued delivery depends on. The moc output included after it
// holds the meta-object code of the three Q_OBJECT classes and must follow their definitions.
QTEST_MAIN(TestEventRecords)
#include "tst_eventrecords.moc"
