// The demo host as a newcomer meets it: its options, what a refused value prints, where it
// looks for the skins and its paths, and snapshots that come once what they show has happened.
#include "ConsoleFixture.h"
#include "app/DemoOptions.h"
#include "app/DemoVideo.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using DemoOptions::DemoOptions_t;
using DemoOptions::Outcome_e;

namespace {

// The order counts: refusal texts join the names in this order, and skinRoot() compares the list
// with folders of which themeWhite was made first, so the names are expected sorted and not as
// they were created.
const QStringList kSkins{QStringLiteral("theme1"), QStringLiteral("themeWhite")};

// Puts the program's name in front, because the parser is given a full argument list whose first
// entry is no option. The default caller folder need not exist; tests whose options make or check
// folders pass a temporary one instead.
Outcome_e Parse(const QStringList& listOptions, DemoOptions_t& stuOptions, QString& strText,
                const QString& strCallerDir = QStringLiteral("/caller/stands/here"))
{
    return DemoOptions::Parse(QStringList{QStringLiteral("pelmora_demo")} + listOptions,
                              strCallerDir, kSkins, stuOptions, strText);
}

// Asks the C library for the text, so an expected message carries the wording of the system the
// test runs on and not a copy that could differ there.
QString Reason(int iErrno)
{
    return QString::fromLocal8Bit(std::strerror(iErrno));
}

// What one run of the demo left behind. The defaults describe a run that never came to its end, so
// a field nobody filled cannot pass for a success.
struct DemoRun_t
{
    bool bFinished = false;
    int iExitCode = -1;
    QStringList listOut;
    QStringList listErr;
};

// Drops blank lines, among them the empty piece that split() leaves after the last line break:
// "a\n\nb\n" gives a and b, and no output gives an empty list. That lets isEmpty() stand for
// "printed nothing" and lets one expected line be compared with the whole list.
QStringList Lines(const QByteArray& bytes)
{
    QStringList list = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'));
    list.removeAll(QString());
    return list;
}

// Runs the built demo host in strDir; bDisplay false leaves it no display of any kind.
DemoRun_t RunDemo(const QStringList& listArgs, const QString& strDir, bool bDisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go too. A test run on a machine with no screen often sets it to
    // offscreen; if the demo inherited that, it would have a working platform and the runs without
    // a display would prove nothing.
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(szName));
    // Qt's offscreen platform draws into memory, so windows can be built and pictured where there
    // is no screen.
    if (bDisplay)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The demo's own files in the temporary folder stay this run's.
    env.insert(QStringLiteral("TMPDIR"), strDir);
    QProcess demo;
    // QProcess hands over the environment and the folder when it starts the program, so both must
    // be set before start().
    demo.setProcessEnvironment(env);
    demo.setWorkingDirectory(strDir);
    // PELMORA_DEMO_PATH has to be a string literal, because QStringLiteral accepts nothing else;
    // it cannot be swapped for a variable.
    demo.start(QStringLiteral(PELMORA_DEMO_PATH), listArgs);
    DemoRun_t stuRun;
    // Waits up to three minutes while QProcess collects both output streams, so a demo that prints
    // a lot cannot block on a full pipe. The result is also false when the program could not be
    // started.
    stuRun.bFinished = demo.waitForFinished(180000);
    if (!stuRun.bFinished) {
        // A demo that hangs is killed and then waited for, so the process is gone and its last
        // output collected before the caller's temporary folder is removed.
        demo.kill();
        demo.waitForFinished();
    }
    // An exit code means something only after a normal exit. A killed or crashed demo gets -1,
    // which cannot be taken for the 0 or 1 the tests compare with. The tests look at bFinished
    // first.
    stuRun.iExitCode = demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
    // The two streams are kept apart so that a test can ask for one line on stderr and none on
    // stdout. How lines of one fell between lines of the other is not known afterwards.
    stuRun.listOut = Lines(demo.readAllStandardOutput());
    stuRun.listErr = Lines(demo.readAllStandardError());
    return stuRun;
}

// The demo's own complaints, leaving out Qt's chatter about the platform and a sanitizer's
// summary of its suppressions.
QStringList DemoLines(const QStringList& listLines)
{
    // The anchor belongs to the first alternative only: the demo's prefix must open the line,
    // while "runtime error", as a sanitizer reports it, may stand anywhere in it.
    return listLines.filter(QRegularExpression(QStringLiteral("^pelmora_demo:|runtime error")));
}

// Share of the picture's pixels that are clearly blue: the skins' door pictures are, the page
// without its skin shows none.
double BlueShare(const QImage& image)
{
    qint64 nBlue = 0;
    // Every second pixel in both directions is enough for a share and leaves a quarter of the
    // work: an 800 by 600 picture gives 400 by 300, or 120000 samples.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor colour = image.pixelColor(x, y);
            // Blue must lead red by more than 60 and green by more than 30. A pixel of red 50,
            // green 90, blue 160 counts; white and grey do not, since their three parts are equal,
            // and neither does a turquoise of 0, 200, 210.
            if (colour.blue() > colour.red() + 60 && colour.blue() > colour.green() + 30)
                ++nBlue;
        }
    }
    // Divides by the number of samples, not of pixels. The caller has checked that the picture is
    // at least 800 by 600, so the divisor is not zero. At that size a share of 0.01 means 1200
    // blue samples.
    return double(nBlue) / (double(image.width() / 2) * double(image.height() / 2));
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two must be renamed together. Most tests call DemoOptions or DemoVideo in
// this process; the WithoutDisplay tests and snapshots() start the built program through
// RunDemo().
class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void skins_data();
    void skins();
    void pathsFromCaller_data();
    void pathsFromCaller();
    void combinations_data();
    void combinations();
    void folders_data();
    void folders();
    void helpStatesRanges();
    void skinRoot();
    void viewLikeTheButton();
    void refusedWithoutDisplay_data();
    void refusedWithoutDisplay();
    void helpWithoutDisplay();
    void snapshots_data();
    void snapshots();
};

// A value is accepted only if the whole text is a decimal number within the range; a plus sign is
// allowed, a leading space is not. The top of each range comes from the DemoOptions constants, so
// the rows at the edge and one above it move with the limit.
void TestDemo::numbers_data()
{
    QTest::addColumn<QString>("strOption");
    QTest::addColumn<QString>("strValue");
    QTest::addColumn<int>("iExpected"); // -1: refused
    QTest::addColumn<int>("iMax");
    const QString events = QStringLiteral("events-per-second");
    const QString verify = QStringLiteral("verify-every");
    const int iEvents = DemoOptions::kMaxEventsPerSecond;
    const int iVerify = DemoOptions::kMaxVerifySeconds;
    QTest::newRow("events none") << events << "0" << 0 << iEvents;
    QTest::newRow("events default rate") << events << "2" << 2 << iEvents;
    QTest::newRow("events top rate") << events << QString::number(iEvents) << iEvents << iEvents;
    QTest::newRow("events plus sign") << events << "+7" << 7 << iEvents;
    QTest::newRow("events negative") << events << "-5" << -1 << iEvents;
    QTest::newRow("events letters") << events << "abc" << -1 << iEvents;
    QTest::newRow("events exponent") << events << "1e9" << -1 << iEvents;
    QTest::newRow("events fraction") << events << "1.5" << -1 << iEvents;
    QTest::newRow("events hex") << events << "0x10" << -1 << iEvents;
    QTest::newRow("events space") << events << " 3" << -1 << iEvents;
    // The refusal still quotes the value, so here the text has a blank before the colon:
    // "--events-per-second : not a whole number from 0 to" and then the limit.
    QTest::newRow("events empty") << events << "" << -1 << iEvents;
    QTest::newRow("events above top") << events << QString::number(iEvents + 1) << -1 << iEvents;
    // This number fits a 32-bit int and must be refused by the range check. The 20 digits of the
    // next row do not even fit 64 bits, so there the conversion itself has to fail. Both end in
    // the same text.
    QTest::newRow("events int max") << events << "2000000000" << -1 << iEvents;
    QTest::newRow("events past int64") << events << "99999999999999999999" << -1 << iEvents;
    QTest::newRow("verify none") << verify << "0" << 0 << iVerify;
    QTest::newRow("verify default") << verify << "30" << 30 << iVerify;
    QTest::newRow("verify longest") << verify << QString::number(iVerify) << iVerify << iVerify;
    QTest::newRow("verify letters") << verify << "abc" << -1 << iVerify;
    QTest::newRow("verify negative") << verify << "-1" << -1 << iVerify;
    QTest::newRow("verify fraction") << verify << "0.5" << -1 << iVerify;
    QTest::newRow("verify above") << verify << QString::number(iVerify + 1) << -1 << iVerify;
}

void TestDemo::numbers()
{
    QFETCH(QString, strOption);
    QFETCH(QString, strValue);
    QFETCH(int, iExpected);
    QFETCH(int, iMax);
    DemoOptions_t stuOptions;
    QString strText;
    const Outcome_e eOutcome =
        Parse({QStringLiteral("--") + strOption, strValue}, stuOptions, strText);
    if (iExpected < 0) {
        QCOMPARE(eOutcome, Outcome_e::Refused);
        // The option and the value are filled in by one call, so a percent sign inside the value
        // could not be taken for a marker; the limit then goes into %3, the only one left.
        QCOMPARE(strText, QStringLiteral("--%1 %2: not a whole number from 0 to %3")
                              .arg(strOption, strValue)
                              .arg(iMax));
        return;
    }
    QCOMPARE(eOutcome, Outcome_e::Run);
    const int iGot = strOption == QLatin1String("verify-every") ? stuOptions.iVerifySeconds
                                                                : stuOptions.iEventsPerSecond;
    QCOMPARE(iGot, iExpected);
    // The flag records that the option was given, whatever its value: it is true for
    // "--verify-every 0" and for the default of 30 typed out, and false when only the event rate
    // was set.
    QCOMPARE(stuOptions.bVerifySet, strOption == QLatin1String("verify-every"));
}

// A skin is matched as an exact name from the list. Another letter case is refused, and so is a
// path that would lead to an existing skin folder.
void TestDemo::skins_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<bool>("bAccepted");
    QTest::newRow("dark") << "theme1" << true;
    QTest::newRow("light") << "themeWhite" << true;
    QTest::newRow("unknown") << "nosuch" << false;
    QTest::newRow("other letter case") << "Theme1" << false;
    QTest::newRow("a path") << "../Skin/theme1" << false;
}

void TestDemo::skins()
{
    QFETCH(QString, strSkin);
    QFETCH(bool, bAccepted);
    DemoOptions_t stuOptions;
    QString strText;
    const Outcome_e eOutcome = Parse({QStringLiteral("--skin"), strSkin}, stuOptions, strText);
    if (bAccepted) {
        QCOMPARE(eOutcome, Outcome_e::Run);
        QCOMPARE(stuOptions.strSkin, strSkin);
    } else {
        QCOMPARE(eOutcome, Outcome_e::Refused);
        QCOMPARE(strText,
                 QStringLiteral("--skin %1: no such skin; the skins are theme1, themeWhite")
                     .arg(strSkin));
    }
}

// Gives each path option three rows: below the caller's folder, one folder up, and absolute.
// "../x" seen from /caller/stands/here must come back as /caller/stands/x, so the path is expected
// resolved and not merely joined.
void TestDemo::pathsFromCaller_data()
{
    QTest::addColumn<QString>("strOption");
    QTest::addColumn<QString>("strGiven");
    QTest::addColumn<QString>("strExpected");
    const QString caller = QStringLiteral("/caller/stands/here");
    for (const char* szOption :
         {"site", "snapshot", "plugin", "user-db", "collect-script", "record-demo"}) {
        const QString option = QString::fromLatin1(szOption);
        QTest::addRow("%s relative", szOption) << option << "out/x" << caller + "/out/x";
        QTest::addRow("%s one up", szOption) << option << "../x"
                                             << "/caller/stands/x";
        QTest::addRow("%s absolute", szOption) << option << "/abs/x"
                                               << "/abs/x";
    }
}

void TestDemo::pathsFromCaller()
{
    QFETCH(QString, strOption);
    QFETCH(QString, strGiven);
    QFETCH(QString, strExpected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Folders are made where they are asked for: these are made inside the temporary folder.
    const bool bFolder = strOption == QLatin1String("collect-script") ||
                         strOption == QLatin1String("record-demo") ||
                         strOption == QLatin1String("snapshot");
    // For these three options the parser touches the disk, so the same rows are moved below the
    // temporary folder. The other options only have their text worked out, and a folder that does
    // not exist serves them.
    const QString strCaller = bFolder ? dir.filePath(QStringLiteral("caller/stands/here"))
                                      : QStringLiteral("/caller/stands/here");
    if (bFolder) {
        QVERIFY(QDir().mkpath(strCaller + QStringLiteral("/out")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("caller/stands"))));
        if (strGiven.startsWith(QLatin1Char('/')))
            strGiven = dir.path() + strGiven;
        // Moves the expected path the same way: /caller/stands/x becomes the temporary folder
        // followed by /caller/stands/x. The absolute row had its given path moved just above, so
        // both sides still agree.
        strExpected.replace(QRegularExpression(QStringLiteral("^/")),
                            dir.path() + QLatin1Char('/'));
        // Makes the parent only, never the path itself. A snapshot is refused when its folder is
        // missing, and for the two script options the check at the end must find a folder that
        // Parse() made.
        QVERIFY(QDir().mkpath(QFileInfo(strExpected).path()));
    }
    DemoOptions_t stuOptions;
    QString strText;
    QCOMPARE(Parse({QStringLiteral("--") + strOption, strGiven}, stuOptions, strText, strCaller),
             Outcome_e::Run);
    // Ties each option to the one field it has to fill. A path stored in the wrong field leaves
    // the looked-up one different from the expected text.
    const QHash<QString, QString> hashGot{
        {QStringLiteral("site"), stuOptions.strSite},
        {QStringLiteral("snapshot"), stuOptions.strSnapshot},
        {QStringLiteral("plugin"), stuOptions.strPlugin},
        {QStringLiteral("user-db"), stuOptions.strUserDb},
        {QStringLiteral("collect-script"), stuOptions.strCollectDir},
        {QStringLiteral("record-demo"), stuOptions.strRecordDir}};
    QCOMPARE(hashGot.value(strOption), strExpected);
    if (strOption == QLatin1String("collect-script") || strOption == QLatin1String("record-demo"))
        QVERIFY(QFileInfo(strExpected).isDir());
}

// The refused pairs are those where one option would end the demo before the other is done, or
// would wait for something that never comes. The expected text is the whole message, so a changed
// wording shows up here.
void TestDemo::combinations_data()
{
    QTest::addColumn<QStringList>("listOptions");
    QTest::addColumn<QString>("strText"); // empty: accepted
    QTest::newRow("snapshot alone") << QStringList{"--snapshot", "s.png"} << QString();
    QTest::newRow("snapshot with faces")
        << QStringList{"--collect-faces", "--snapshot", "s.png"} << QString();
    QTest::newRow("snapshot with video and pop-up")
        << QStringList{"--video", "--verify-every", "5", "--snapshot", "s.png"} << QString();
    QTest::newRow("both scripted runs")
        << QStringList{"--collect-script", "c", "--record-demo", "r"}
        << "--collect-script and --record-demo each end the demo when done: give one of them";
    QTest::newRow("script cuts faces short")
        << QStringList{"--collect-script", "c", "--collect-faces"}
        << "--collect-script ends the demo before --collect-faces is done: give one of them";
    QTest::newRow("pop-up awaited by a script's snapshot")
        << QStringList{"--record-demo", "r", "--verify-every", "5", "--snapshot", "s.png"}
        << "--snapshot with --verify-every waits for the pop-up, which the scripted run does "
           "not: leave out --verify-every";
    // An interval of 0 means no pop-up, so there is nothing to wait for and the pair refused in
    // the row above is accepted.
    QTest::newRow("no pop-up asked for")
        << QStringList{"--record-demo", "r", "--verify-every", "0", "--snapshot", "s.png"}
        << QString();
    QTest::newRow("empty path") << QStringList{"--site", ""} << "--site: the path is empty";
    QTest::newRow("stray argument") << QStringList{"extra"} << "unexpected argument 'extra'";
    // This text and the one for the missing value are worded by Qt's command line parser, not by
    // the demo.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
    QTest::newRow("value missing")
        << QStringList{"--events-per-second"} << "Missing value after '--events-per-second'.";
    QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << QString();
}

void TestDemo::combinations()
{
    QFETCH(QStringList, listOptions);
    QFETCH(QString, strText);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DemoOptions_t stuOptions;
    QString strGot;
    // The relative names in the rows are resolved against the temporary folder, so an accepted
    // script option makes its folder there and not where the test happens to run.
    const Outcome_e eOutcome = Parse(listOptions, stuOptions, strGot, dir.path());
    QCOMPARE(eOutcome, strText.isEmpty() ? Outcome_e::Run : Outcome_e::Refused);
    QCOMPARE(strGot, strText);
    // A refused command line makes no folder.
    if (!strText.isEmpty())
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestDemo::folders_data()
{
    QTest::addColumn<QString>("strPath");  // below the temporary folder unless absolute
    QTest::addColumn<QString>("strError"); // %1: the temporary folder
    QTest::newRow("new, three deep") << "a/b/c" << QString();
    QTest::newRow("there already") << "." << QString();
    // The kernel refuses new entries in /proc with ENOENT for root as well, so the row also holds
    // where the tests run as root and a folder without write permission would stop nobody.
    QTest::newRow("under /proc") << "/proc/forbidden"
                                 << "cannot create /proc/forbidden: " + Reason(ENOENT);
    // The message names the first folder that could not be made, /proc/forbidden, and not the
    // deeper one that was asked for.
    QTest::newRow("below /proc") << "/proc/forbidden/deeper"
                                 << "cannot create /proc/forbidden: " + Reason(ENOENT);
    QTest::newRow("a file in the way") << "file"
                                       << "cannot use %1/file: " + Reason(ENOTDIR);
    QTest::newRow("below a file") << "file/x"
                                  << "cannot create %1/file/x: " + Reason(ENOTDIR);
}

void TestDemo::folders()
{
    QFETCH(QString, strPath);
    QFETCH(QString, strError);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // absoluteFilePath() leaves an absolute path as it is, so the /proc rows stay outside the
    // temporary folder while "a/b/c" and "." land inside it.
    const QString strFull = QDir(dir.path()).absoluteFilePath(strPath);
    QString strGot;
    const bool bMade = DemoOptions::MakeFolder(strFull, &strGot);
    if (strError.isEmpty()) {
        QVERIFY2(bMade, qPrintable(strGot));
        QVERIFY(QFileInfo(strFull).isDir());
    } else {
        QVERIFY(!bMade);
        QCOMPARE(strGot, strError.arg(dir.path()));
    }
}

void TestDemo::helpStatesRanges()
{
    DemoOptions_t stuOptions;
    QString strText;
    QCOMPARE(Parse({QStringLiteral("--help")}, stuOptions, strText), Outcome_e::Help);
    // The help is wrapped and indented to fit a terminal. Folding each run of white space into one
    // blank lets a sentence be found wherever its lines were broken.
    const QString strFlat = strText.simplified();
    for (const QString& strWanted :
         {QStringLiteral("a whole number from 0 (none) to %1.")
              .arg(DemoOptions::kMaxEventsPerSecond),
          QStringLiteral("whole number from 0 (none) to %1.").arg(DemoOptions::kMaxVerifySeconds),
          QStringLiteral("(theme1, themeWhite)")})
        QVERIFY2(strFlat.contains(strWanted), qPrintable(strWanted));
    // Qt's own window-system options are known but not offered.
    QVERIFY(!strFlat.contains(QLatin1String("--platform")));
}

void TestDemo::skinRoot()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strBare = dir.filePath(QStringLiteral("bare"));
    const QString strEmptySkin = dir.filePath(QStringLiteral("emptyskin"));
    const QString strSkinned = dir.filePath(QStringLiteral("skinned"));
    QVERIFY(QDir().mkpath(strBare));
    QVERIFY(QDir().mkpath(strEmptySkin + QStringLiteral("/Skin")));
    QVERIFY(QDir().mkpath(strSkinned + QStringLiteral("/Skin/themeWhite")));
    QVERIFY(QDir().mkpath(strSkinned + QStringLiteral("/Skin/theme1")));
    // The first candidate whose Skin folder holds something wins. One without a Skin folder, an
    // empty path and one with an empty Skin folder are passed over; if none fits, the answer is an
    // empty string.
    QCOMPARE(DemoOptions::FindSkinRoot({strBare, QString(), strEmptySkin, strSkinned}), strSkinned);
    QCOMPARE(DemoOptions::FindSkinRoot({strBare, strEmptySkin}), QString());
    QCOMPARE(DemoOptions::SkinNames(strSkinned), kSkins);
}

// --video shows the grid as the operator's click on View does: "List" no longer checked.
void TestDemo::viewLikeTheButton()
{
    // Declared before the fixture and so destroyed after it: the parent given to the page still
    // exists while the fixture is taken down.
    QWidget host;
    ConsoleFixture fixture;
    ACSMainControl* pPage = fixture.BuildPage();
    pPage->setParent(&host);
    QCOMPARE(DemoVideo::FindPage(&host), static_cast<QWidget*>(pPage));
    auto* pList = fixture.Find<QAbstractButton>("btnList");
    auto* pView = fixture.Find<QAbstractButton>("btnWindow");
    auto* pStack = fixture.Find<QStackedWidget>("MainControlStackedWidget");
    QVERIFY(pList && pView && pStack);
    // Without this starting point the checks below could pass even if ShowView() did nothing.
    QVERIFY(pList->isChecked());
    DemoVideo::ShowView(pPage);
    QVERIFY(pView->isChecked());
    QVERIFY(!pList->isChecked());
    QCOMPARE(pStack->currentIndex(), 1);
    // Asks isHidden() and not isVisible(): the host is never shown, so isVisible() would be false
    // for everything inside it, whatever ShowView() did.
    QVERIFY(!fixture.Find<QWidget>("wgtSplitBar")->isHidden());
    QVERIFY(!fixture.Find<QWidget>("wgtOperate")->isHidden());
    // Asked again, the view stays.
    DemoVideo::ShowView(pPage);
    QVERIFY(pView->isChecked());
    QVERIFY(!pList->isChecked());
}

void TestDemo::refusedWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("listArgs");
    QTest::addColumn<QString>("strLine");
    const QString strMax = QString::number(DemoOptions::kMaxEventsPerSecond);
    // The values that start with a dash must reach the option as its value and be quoted in the
    // refusal, not be read as further options.
    for (const char* szValue : {"-5", "abc", "1e9", "2000000000"})
        QTest::addRow("events %s", szValue)
            << QStringList{"--events-per-second", szValue}
            << QStringLiteral("--events-per-second %1: not a whole number from 0 to %2")
                   .arg(QLatin1String(szValue), strMax);
    for (const char* szValue : {"abc", "-1"})
        QTest::addRow("verify %s", szValue)
            << QStringList{"--verify-every", szValue}
            << QStringLiteral("--verify-every %1: not a whole number from 0 to %2")
                   .arg(QLatin1String(szValue))
                   .arg(DemoOptions::kMaxVerifySeconds);
    // The names in this text come from the skins the program finds by itself, not from kSkins, so
    // the row also shows that it finds them from a foreign folder.
    QTest::newRow("unknown skin")
        << QStringList{"--skin", "nosuch"}
        << "--skin nosuch: no such skin; the skins are theme1, themeWhite";
    QTest::newRow("collect into /proc")
        << QStringList{"--collect-script", "/proc/forbidden"}
        << "--collect-script: cannot create /proc/forbidden: " + Reason(ENOENT);
    QTest::newRow("record into /proc")
        << QStringList{"--record-demo", "/proc/forbidden"}
        << "--record-demo: cannot create /proc/forbidden: " + Reason(ENOENT);
    // Unlike the script folders, the folder of a snapshot is not made on request. The row relies
    // on no /nonexistent-folder being on the machine.
    QTest::newRow("snapshot into no folder")
        << QStringList{"--snapshot", "/nonexistent-folder/s.png"}
        << "--snapshot /nonexistent-folder/s.png: cannot write there: " + Reason(ENOENT);
}

// Refused before any window exists: one line on stderr, exit status 1, even with no display.
void TestDemo::refusedWithoutDisplay()
{
    QFETCH(QStringList, listArgs);
    QFETCH(QString, strLine);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DemoRun_t stuRun = RunDemo(listArgs, dir.path(), false);
    QVERIFY(stuRun.bFinished);
    // Comparing the whole list also shows that Qt never looked for a display: it would add its own
    // complaint and abort, which gives -1 instead of 1.
    QCOMPARE(stuRun.listErr, QStringList{QStringLiteral("pelmora_demo: ") + strLine});
    QCOMPARE(stuRun.iExitCode, 1);
    QVERIFY(stuRun.listOut.isEmpty());
}

void TestDemo::helpWithoutDisplay()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DemoRun_t stuRun = RunDemo({QStringLiteral("--help")}, dir.path(), false);
    QVERIFY(stuRun.bFinished);
    QCOMPARE(stuRun.iExitCode, 0);
    QVERIFY2(stuRun.listErr.isEmpty(), qPrintable(stuRun.listErr.join(QLatin1Char('\n'))));
    // Joined and folded to single blanks for the same reason as in helpStatesRanges(): the
    // wrapping may split the searched sentence.
    const QString strHelp = stuRun.listOut.join(QLatin1Char(' ')).simplified();
    QVERIFY(strHelp.startsWith(QLatin1String("Usage: pelmora_demo")));
    QVERIFY(strHelp.contains(
        QStringLiteral("from 0 (none) to %1").arg(DemoOptions::kMaxEventsPerSecond)));
}

void TestDemo::snapshots_data()
{
    QTest::addColumn<QStringList>("listArgs");
    // A line the run prints before the snapshot is taken; empty: none awaited.
    QTest::addColumn<QString>("strBefore");
    // Paths the run writes, relative to the folder it was started from.
    QTest::addColumn<QStringList>("listWritten");
    // The windows the picture shows over the host window.
    QTest::addColumn<QString>("strOver");
    // False only leaves out the check for blue pixels; it does not claim that the doors are
    // missing from the picture.
    QTest::addColumn<bool>("bDoorsShown");
    const QStringList none;
    QTest::newRow("page, dark") << none << QString() << none << QString() << true;
    QTest::newRow("page, light") << QStringList{"--skin", "themeWhite"} << QString() << none
                                 << QString() << true;
    QTest::newRow("video") << QStringList{"--video"} << QString() << none << QString() << false;
    QTest::newRow("pop-up") << QStringList{"--verify-every", "1"} << QString() << none
                            << "EventLinkVideo" << false;
    QTest::newRow("faces") << QStringList{"--collect-faces"} << "collect: faces asked for" << none
                           << "DrawUserFaceDataInfo" << false;
    QTest::newRow("collect script")
        << QStringList{"--collect-script", "out"} << "collect: persons before"
        << QStringList{"out/cards.xlsx", "out/cards.pdf"} << "DrawCardInfo" << false;
    QTest::newRow("record demo") << QStringList{"--record-demo", "rec"}
                                 << "written: " << QStringList{"rec/Record", "rec/Picture"}
                                 << QString() << false;
}

// Started from a folder of its own with relative paths, as a newcomer would.
void TestDemo::snapshots()
{
    QFETCH(QStringList, listArgs);
    QFETCH(QString, strBefore);
    QFETCH(QStringList, listWritten);
    QFETCH(QString, strOver);
    QFETCH(bool, bDoorsShown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DemoRun_t stuRun =
        RunDemo(listArgs + QStringList{"--user-db", "users.db", "--snapshot", "shot.png"},
                dir.path(), true);
    const QString strLog = (stuRun.listOut + stuRun.listErr).join(QLatin1Char('\n'));
    QVERIFY2(stuRun.bFinished, qPrintable(strLog));
    QVERIFY2(stuRun.iExitCode == 0, qPrintable(strLog));
    QVERIFY2(DemoLines(stuRun.listErr).isEmpty(), qPrintable(strLog));
    const QString strShot = dir.filePath(QStringLiteral("shot.png"));
    // The file was given as a bare name but is reported with its full path, for example "snapshot:
    // written", the temporary folder with /shot.png, then "with EventLinkVideo". The search below
    // compares whole lines, so a missing or additional window fails.
    const QString strShotLine =
        QStringLiteral("snapshot: written ") + strShot +
        (strOver.isEmpty() ? QString() : QStringLiteral(" with ") + strOver);
    const int iShotLine = stuRun.listOut.indexOf(strShotLine);
    QVERIFY2(iShotLine >= 0, qPrintable(strLog));
    if (!strBefore.isEmpty()) {
        int iBefore = -1;
        // Finds the first line with the awaited beginning. It must stand before the snapshot's
        // line: a picture taken too early would exist and have the right size, yet not show what
        // was waited for.
        for (int i = 0; i < stuRun.listOut.size() && iBefore < 0; ++i)
            iBefore = stuRun.listOut[i].startsWith(strBefore) ? i : -1;
        QVERIFY2(iBefore >= 0 && iBefore < iShotLine, qPrintable(strLog));
    }
    QImage shot(strShot);
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= 800 && shot.height() >= 600);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("users.db"))));
    for (const QString& strPath : listWritten)
        QVERIFY2(QFileInfo::exists(dir.filePath(strPath)), qPrintable(strPath));
    // The skins were found although the run started elsewhere: the doors have their pictures.
    if (bDoorsShown)
        QVERIFY2(BlueShare(shot) > 0.01, qPrintable(QString::number(BlueShare(shot))));
}

// Creates the QApplication that the widgets in viewLikeTheButton() need. The generated file is
// included below because a class with Q_OBJECT in a .cpp file gets its meta-object code that way.
QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
