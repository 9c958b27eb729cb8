// Demo host: loads the plug-in the way the real host does, over a simulated site.

#include "DemoCollect.h"
#include "DemoHostWindow.h"
#include "DemoPopup.h"
#include "DemoRecording.h"
#include "DemoVideo.h"

#include "LumGUI/LumGUI.h"
#include "LumPluginAPI/IAbstractUI.h"
#include "LumPluginAPI/IAbstractWidget.h"
#include "LumPluginAPI/IClientUIPluginAPI.h"
#include "SysCommon/UserRoleCommon.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimSite.h"
#include "sim/SimTarnManager.h"
#include "sim/SimUserDataManager.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

int Fail(const QString& strText)
{
    std::fprintf(stderr, "pelmora_demo: %s\n", qPrintable(strText));
    return 1;
}

QString DefaultPluginPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins/libPelmora.so");
}

// QGuiApplication takes "-plugin"/"--plugin" for its own generic plug-ins, so ours is taken
// out of argv before the application sees it.
QString TakePluginArgument(int& argc, char* argv[])
{
    QString strPath;
    int iOut = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "--plugin" || arg == "-plugin") && i + 1 < argc) {
            strPath = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (arg.startsWith("--plugin=")) {
            strPath = QString::fromLocal8Bit(arg.mid(9));
            continue;
        }
        argv[iOut++] = argv[i];
    }
    argc = iOut;
    argv[argc] = nullptr;
    return strPath;
}

} // namespace

int main(int argc, char* argv[])
{
    QString strPluginPath = TakePluginArgument(argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora_demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo host for the ACS Monitor plug-in."));
    parser.addHelpOption();
    const QCommandLineOption pluginOption(
        QStringLiteral("plugin"),
        QStringLiteral("Plug-in file to load (default: <build>/plugins/libPelmora.so)."),
        QStringLiteral("PATH"));
    const QCommandLineOption siteOption(QStringLiteral("site"),
                                        QStringLiteral("Site file (JSON) to simulate."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption skinOption(QStringLiteral("skin"),
                                        QStringLiteral("Skin version (folder under ./Skin/)."),
                                        QStringLiteral("VERSION"), QStringLiteral("theme1"));
    const QCommandLineOption snapshotOption(
        QStringLiteral("snapshot"),
        QStringLiteral("Render the window once the page has settled, write it and exit."),
        QStringLiteral("FILE.png"));
    const QCommandLineOption eventsOption(
        QStringLiteral("events-per-second"),
        QStringLiteral("Rate of the simulated site's access events (0: none)."),
        QStringLiteral("N"), QStringLiteral("2"));
    parser.addOptions({pluginOption, siteOption, skinOption, snapshotOption, eventsOption});
    parser.addOption(DemoVideo::Option());
    const QCommandLineOption recordDemoOption = DemoRecording::Option();
    parser.addOption(recordDemoOption);
    DemoCollect::AddOptions(parser);
    DemoPopup::AddOptions(parser);
    parser.process(app);

    LumGUI::SetSkinVersion(parser.value(skinOption));

    QString strError;
    std::unique_ptr<Sim::SimSite> pSite;
    if (parser.isSet(siteOption)) {
        pSite = Sim::SimSite::LoadFile(parser.value(siteOption), &strError);
    } else {
        QFile builtIn(QStringLiteral(":/sites/demo.json"));
        builtIn.open(QIODevice::ReadOnly);
        pSite = Sim::SimSite::LoadJson(builtIn.readAll(), QStringLiteral("demo.json"), &strError);
    }
    if (!pSite)
        return Fail(strError);
    if (!DemoCollect::UseUserDatabase(parser, *pSite, &strError))
        return Fail(strError);
    pSite->SetCallLogsEnabled(false);
    // The demo operator may open both host pages of the event list.
    UserRoleCommon::SetUser(QStringLiteral("demo"), (1u << 3) | (1u << 30));
    UserRoleCommon::SetLogInUser(QStringLiteral("demo"));
    // One blacklisted person and one duress card, so that those lines show too.
    pSite->UserDataManager()->SetPersonCardType(3, 4);
    pSite->UserDataManager()->SetCardDuress(QStringLiteral("F00D0002"), true);
    pSite->UserDataManager()->WritePersonPictures(
        QDir::temp().filePath(QStringLiteral("pelmora_demo/Picture/PersonPic")));

    if (strPluginPath.isEmpty())
        strPluginPath = DefaultPluginPath();
    if (QFileInfo::exists(strPluginPath))
        strPluginPath = QFileInfo(strPluginPath).absoluteFilePath();
    QPluginLoader loader(strPluginPath);
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty())
        return Fail(QStringLiteral("%1: %2").arg(strPluginPath, loader.errorString()));
    const QJsonArray keys = metaData.value(QStringLiteral("MetaData"))
                                .toObject()
                                .value(QStringLiteral("Keys"))
                                .toArray();
    if (!keys.contains(QStringLiteral("Pelmora")))
        return Fail(QStringLiteral("%1: not an ACS Monitor plug-in (no key \"Pelmora\")")
                        .arg(strPluginPath));
    QObject* pInstance = loader.instance();
    if (!pInstance)
        return Fail(QStringLiteral("%1: %2").arg(strPluginPath, loader.errorString()));
    auto* pPlugin = qobject_cast<LumPluginAPI::IClientUIPluginAPI*>(pInstance);
    if (!pPlugin)
        return Fail(
            QStringLiteral("%1: the plug-in has no client-UI interface").arg(strPluginPath));

    auto* pWindow = new DemoHostWindow;
    pSite->TarnManager()->SetMainWindow(pWindow);
    for (LumPluginAPI::IAbstractResourceManager* pManager : pSite->ResourceManagers())
        pPlugin->AddResourceManager(pManager);
    if (!pPlugin->Initialize() || !pPlugin->Start())
        return Fail(QStringLiteral("%1: the plug-in did not start").arg(strPluginPath));
    pPlugin->CreateUI();
    LumPluginAPI::IAbstractUI* pUI = pPlugin->GetUI();
    LumPluginAPI::IAbstractWidget* pPage = pUI ? pUI->GetMainWidget() : nullptr;
    if (!pPage)
        return Fail(QStringLiteral("%1: the plug-in has no page").arg(strPluginPath));
    pWindow->AddPage(pPage);
    pWindow->resize(1440, 900);
    pWindow->show();
    if (parser.isSet(DemoVideo::Option().names().first()))
        DemoVideo::Start(pWindow);

    // A gentle stream, started once the page has asked for its door states.
    const int iEventsPerSecond = parser.value(eventsOption).toInt();
    QTimer::singleShot(1000, pWindow, [&] { pSite->AlarmEvents()->Start(iEventsPerSecond); });
    DemoPopup::Start(parser, *pSite);

    int iExitCode = 0;
    DemoCollect::Start(parser, pWindow, *pSite, &iExitCode);
    if (parser.isSet(snapshotOption)) {
        const QString strSnapshot = parser.value(snapshotOption);
        // Door states are asked for 100 ms after the page is shown and answered later.
        QTimer::singleShot(1500, pWindow, [&] {
            if (!pWindow->grab().save(strSnapshot)) {
                Fail(QStringLiteral("cannot write %1").arg(strSnapshot));
                iExitCode = 1;
            }
            QCoreApplication::quit();
        });
    }
    if (parser.isSet(recordDemoOption)) {
        const QString strDir = parser.value(recordDemoOption);
        QTimer::singleShot(1500, pWindow,
                           [&] { DemoRecording::Start(pWindow, *pSite, strDir, iExitCode); });
    }
    const int iLoopCode = app.exec();

    pSite->AlarmEvents()->Stop();
    DemoCollect::Stop();
    DemoPopup::Stop();

    pPlugin->Stop();
    pPlugin->ReleaseUI();
    pSite->TarnManager()->SetMainWindow(nullptr);
    delete pWindow; // deletes the page container, which detaches from the host
    pSite.reset();
    return iExitCode ? iExitCode : iLoopCode;
}
