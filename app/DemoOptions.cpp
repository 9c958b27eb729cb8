#include "DemoOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace DemoOptions {

namespace {

QString SystemReason(int iErrno)
{
    return QString::fromLocal8Bit(std::strerror(iErrno));
}

QString Absolute(const QString& strCallerDir, const QString& strPath)
{
    return strPath.isEmpty() ? strPath
                             : QDir::cleanPath(QDir(strCallerDir).absoluteFilePath(strPath));
}

// Qt's own window-system options, which the application object takes off the command line
// later: known here so that they are not refused, kept out of the help.
QList<QCommandLineOption> QtOptions()
{
    QList<QCommandLineOption> list;
    for (const char* szName : {"platform", "platformpluginpath", "platformtheme", "display",
                               "geometry", "qwindowgeometry", "qwindowtitle", "qwindowicon",
                               "style", "stylesheet", "session", "name", "title"})
        list << QCommandLineOption(QString::fromLatin1(szName), QString(), QStringLiteral("V"));
    for (const char* szName : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        list << QCommandLineOption(QString::fromLatin1(szName), QString());
    for (QCommandLineOption& option : list)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return list;
}

} // namespace

bool ParseWhole(const QString& strText, int iMin, int iMax, int& iValue)
{
    static const QRegularExpression s_whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!s_whole.match(strText).hasMatch())
        return false;
    bool bOk = false;
    const qlonglong iRead = strText.toLongLong(&bOk);
    if (!bOk || iRead < iMin || iRead > iMax)
        return false;
    iValue = static_cast<int>(iRead);
    return true;
}

bool MakeFolder(const QString& strPath, QString* pError)
{
    const QString strClean = QDir::cleanPath(QDir::current().absoluteFilePath(strPath));
    const QFileInfo info(strClean);
    if (info.exists() && !info.isDir()) {
        *pError = QStringLiteral("cannot use %1: %2").arg(strClean, SystemReason(ENOTDIR));
        return false;
    }
    // Made one level after the other, so that the reason names the level that failed.
    QStringList listMissing;
    for (QString strLevel = strClean; !QFileInfo::exists(strLevel);
         strLevel = QFileInfo(strLevel).path())
        listMissing.prepend(strLevel);
    for (const QString& strLevel : listMissing) {
        if (::mkdir(QFile::encodeName(strLevel).constData(), 0777) != 0 && errno != EEXIST) {
            *pError = QStringLiteral("cannot create %1: %2").arg(strLevel, SystemReason(errno));
            return false;
        }
    }
    if (::access(QFile::encodeName(strClean).constData(), W_OK | X_OK) != 0) {
        *pError = QStringLiteral("cannot write in %1: %2").arg(strClean, SystemReason(errno));
        return false;
    }
    return true;
}

QStringList SkinNames(const QString& strRoot)
{
    return QDir(QDir(strRoot).filePath(QStringLiteral("Skin")))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString FindSkinRoot(const QStringList& listCandidates)
{
    for (const QString& strCandidate : listCandidates) {
        if (!strCandidate.isEmpty() && !SkinNames(strCandidate).isEmpty())
            return QDir::cleanPath(QDir(strCandidate).absolutePath());
    }
    return QString();
}

Outcome_e Parse(const QStringList& listArgs, const QString& strCallerDir,
                const QStringList& listSkins, DemoOptions_t& stuOptions, QString& strText)
{
    const DemoOptions_t stuDefaults;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Demo host for the ACS Monitor plug-in."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption plugin(
        QStringLiteral("plugin"),
        QStringLiteral("Plug-in file to load (default: <build>/plugins/libPelmora.so)."),
        QStringLiteral("PATH"));
    const QCommandLineOption site(QStringLiteral("site"),
                                  QStringLiteral("Site file (JSON) to simulate."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption skin(QStringLiteral("skin"),
                                  QStringLiteral("Skin: one of the folders under Skin/ (%1).")
                                      .arg(listSkins.join(QStringLiteral(", "))),
                                  QStringLiteral("VERSION"), stuDefaults.strSkin);
    const QCommandLineOption snapshot(
        QStringLiteral("snapshot"),
        QStringLiteral("Once the page has settled and what the other options show has happened, "
                       "write a picture of the window to FILE.png and exit (1 when not written)."),
        QStringLiteral("FILE.png"));
    const QCommandLineOption events(
        QStringLiteral("events-per-second"),
        QStringLiteral("Rate of the simulated site's access events, a whole number from 0 (none) "
                       "to %1.")
            .arg(kMaxEventsPerSecond),
        QStringLiteral("N"), QString::number(stuDefaults.iEventsPerSecond));
    const QCommandLineOption video(
        QStringLiteral("video"),
        QStringLiteral("Show the video grid as the page's View button does and open the first "
                       "door's camera."));
    const QCommandLineOption record(
        QStringLiteral("record-demo"),
        QStringLiteral("Record a camera's window for a while and snapshot it, writing below DIR "
                       "(Record/, Picture/); print the files and exit."),
        QStringLiteral("DIR"));
    const QCommandLineOption userDb(
        QStringLiteral("user-db"),
        QStringLiteral("User database file (SQLite); seeded from the site only when new "
                       "(default: <temp>/pelmora_demo/users.db, users-<site>.db with --site)."),
        QStringLiteral("FILE"));
    const QCommandLineOption collect(
        QStringLiteral("collect-script"),
        QStringLiteral("Collect cards from a simulated device, export them to DIR/cards.xlsx and "
                       "DIR/cards.pdf, extract them to the user database, report and exit."),
        QStringLiteral("DIR"));
    const QCommandLineOption faces(
        QStringLiteral("collect-faces"),
        QStringLiteral("Collect the face data of the site's persons from the first online access "
                       "device once the page is up."));
    const QCommandLineOption verify(
        QStringLiteral("verify-every"),
        QStringLiteral("Seconds between the simulated doors' remote-verification requests, a "
                       "whole number from 0 (none) to %1.")
            .arg(kMaxVerifySeconds),
        QStringLiteral("SECONDS"), QString::number(stuDefaults.iVerifySeconds));
    parser.addOptions(
        {plugin, site, skin, snapshot, events, video, record, verify, userDb, collect, faces});
    parser.addOptions(QtOptions());

    if (!parser.parse(listArgs)) {
        strText = parser.errorText();
        return Outcome_e::Refused;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The help text names the program through the application object; no display needed.
        int argc = 1;
        char szName[] = "pelmora_demo";
        char* argv[] = {szName, nullptr};
        std::unique_ptr<QCoreApplication> pCore;
        if (!QCoreApplication::instance())
            pCore = std::make_unique<QCoreApplication>(argc, argv);
        strText = parser.helpText();
        return Outcome_e::Help;
    }
    if (!parser.positionalArguments().isEmpty()) {
        strText =
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return Outcome_e::Refused;
    }

    DemoOptions_t stuRead;
    const auto wholeNumber = [&](const QCommandLineOption& option, int iMax, int& iValue) {
        if (ParseWhole(parser.value(option), 0, iMax, iValue))
            return true;
        strText = QStringLiteral("--%1 %2: not a whole number from 0 to %3")
                      .arg(option.names().first(), parser.value(option))
                      .arg(iMax);
        return false;
    };
    if (!wholeNumber(events, kMaxEventsPerSecond, stuRead.iEventsPerSecond) ||
        !wholeNumber(verify, kMaxVerifySeconds, stuRead.iVerifySeconds))
        return Outcome_e::Refused;
    stuRead.bVerifySet = parser.isSet(verify);

    stuRead.strSkin = parser.value(skin);
    if (!listSkins.contains(stuRead.strSkin)) {
        strText = QStringLiteral("--skin %1: no such skin; the skins are %2")
                      .arg(stuRead.strSkin, listSkins.join(QStringLiteral(", ")));
        return Outcome_e::Refused;
    }

    stuRead.strPlugin = Absolute(strCallerDir, parser.value(plugin));
    stuRead.strSite = Absolute(strCallerDir, parser.value(site));
    stuRead.strSnapshot = Absolute(strCallerDir, parser.value(snapshot));
    stuRead.strRecordDir = Absolute(strCallerDir, parser.value(record));
    stuRead.strUserDb = Absolute(strCallerDir, parser.value(userDb));
    stuRead.strCollectDir = Absolute(strCallerDir, parser.value(collect));
    stuRead.bVideo = parser.isSet(video);
    stuRead.bCollectFaces = parser.isSet(faces);
    const QList<std::pair<const QCommandLineOption*, QString*>> listPaths{
        {&plugin, &stuRead.strPlugin},     {&site, &stuRead.strSite},
        {&snapshot, &stuRead.strSnapshot}, {&record, &stuRead.strRecordDir},
        {&userDb, &stuRead.strUserDb},     {&collect, &stuRead.strCollectDir}};
    for (const auto& path : listPaths) {
        if (parser.isSet(*path.first) && path.second->isEmpty()) {
            strText = QStringLiteral("--%1: the path is empty").arg(path.first->names().first());
            return Outcome_e::Refused;
        }
    }

    // Each scripted run ends the demo when it is done, so only one can run.
    if (parser.isSet(collect) && parser.isSet(record)) {
        strText = QStringLiteral(
            "--collect-script and --record-demo each end the demo when done: give one of them");
        return Outcome_e::Refused;
    }
    if (parser.isSet(collect) && stuRead.bCollectFaces) {
        strText = QStringLiteral("--collect-script ends the demo before --collect-faces is done: "
                                 "give one of them");
        return Outcome_e::Refused;
    }
    if (!stuRead.strSnapshot.isEmpty()) {
        const QFileInfo folder(QFileInfo(stuRead.strSnapshot).path());
        if (!folder.isDir()) {
            strText = QStringLiteral("--snapshot %1: cannot write there: %2")
                          .arg(stuRead.strSnapshot, SystemReason(ENOENT));
            return Outcome_e::Refused;
        }
    }
    if (stuRead.bVerifySet && stuRead.iVerifySeconds > 0 && !stuRead.strSnapshot.isEmpty() &&
        (parser.isSet(collect) || parser.isSet(record))) {
        strText = QStringLiteral("--snapshot with --verify-every waits for the pop-up, which the "
                                 "scripted run does not: leave out --verify-every");
        return Outcome_e::Refused;
    }
    for (const auto& folder : {std::make_pair(&record, stuRead.strRecordDir),
                               std::make_pair(&collect, stuRead.strCollectDir)}) {
        QString strWhy;
        if (parser.isSet(*folder.first) && !MakeFolder(folder.second, &strWhy)) {
            strText = QStringLiteral("--%1: %2").arg(folder.first->names().first(), strWhy);
            return Outcome_e::Refused;
        }
    }
    stuOptions = stuRead;
    return Outcome_e::Run;
}

} // namespace DemoOptions
