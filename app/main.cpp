// Demo host: loads the plug-in the way the real host does, over a simulated site.

#include "DemoCollect.h"
#include "DemoHostWindow.h"
#include "DemoOptions.h"
#include "DemoPopup.h"
#include "DemoRecording.h"
#include "DemoSnapshot.h"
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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTimer>
#include <QVector>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Returns 1 so that main can print and leave in one statement; finish ignores the result and sets
// the exit code itself.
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
    // With argv {demo, --plugin, a.so, x}, a.so is taken, x moves to slot 1 and argc becomes 2. If
    // the option is given twice, the last one counts.
    QString strPath;
    int iOut = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // A trailing --plugin without a value fails this test and stays in argv, so the option
        // parser still gets to see it.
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
    // argv must end in a null pointer; iOut never exceeds the old argc, so this slot exists.
    argv[argc] = nullptr;
    return strPath;
}

// What the run has come to: shared by the timers and scripts that end it.
struct RunState_t
{
    int iExitCode = 0;
    // Set by the first call of finish; later calls return at once, so the first outcome stands.
    bool bFinished = false;
    bool bSnapshotWritten = false;
    bool bRecordDone = false;
};

// One condition the snapshot waits for. All conditions are tested afresh on every tick, so each
// must stay true once met, or it holds up the snapshot again. strWhat completes the message
// "waited 60 s for ...".
struct Awaited_t
{
    QString strWhat;
    std::function<bool()> fnHappened;
};

void Print(const QString& strText)
{
    std::printf("%s\n", qPrintable(strText));
    // Flushed at once, so that a reader on a pipe sees the line while the demo is still running.
    std::fflush(stdout);
}

} // namespace

// Control runs straight down: options, skins, site, plug-in, window, then the timers that act once
// app.exec() runs. Whatever ends the run by itself goes through finish; closing the window may end
// the loop without it, which the code after exec() has to allow for.
int main(int argc, char* argv[])
{
    const QString strPluginArgument = TakePluginArgument(argc, argv);
    QStringList listArgs;
    for (int i = 0; i < argc; ++i)
        listArgs << QString::fromLocal8Bit(argv[i]);
    // The path goes back into the list for the option parser only; QApplication gets the shortened
    // argv.
    if (!strPluginArgument.isEmpty())
        listArgs << QStringLiteral("--plugin") << strPluginArgument;

    // The module reads its pictures from ./Skin/: the demo finds them and starts there, whatever
    // folder it was started from; paths on the command line stay the caller's.
    const QString strCallerDir = QDir::currentPath();
    const QString strRoot =
        DemoOptions::FindSkinRoot({strCallerDir, QStringLiteral(PELMORA_SOURCE_DIR)});
    DemoOptions::DemoOptions_t stuOptions;
    QString strText;
    // Parsed before QApplication exists, so help and refused options need no display.
    switch (DemoOptions::Parse(listArgs, strCallerDir, DemoOptions::SkinNames(strRoot), stuOptions,
                               strText)) {
    case DemoOptions::Outcome_e::Help:
        std::fputs(qPrintable(strText), stdout);
        return 0;
    case DemoOptions::Outcome_e::Refused:
        return Fail(strText);
    case DemoOptions::Outcome_e::Run:
        break;
    }
    // Checked only after parsing, so that help works without a Skin folder.
    if (strRoot.isEmpty() || !QDir::setCurrent(strRoot))
        return Fail(QStringLiteral("no skins found: neither %1 nor %2 holds a Skin folder")
                        .arg(strCallerDir, QStringLiteral(PELMORA_SOURCE_DIR)));

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora_demo"));
    LumGUI::SetSkinVersion(stuOptions.strSkin);

    QString strError;
    std::unique_ptr<Sim::SimSite> pSite;
    if (!stuOptions.strSite.isEmpty()) {
        pSite = Sim::SimSite::LoadFile(stuOptions.strSite, &strError);
    } else {
        QFile builtIn(QStringLiteral(":/sites/demo.json"));
        builtIn.open(QIODevice::ReadOnly);
        pSite = Sim::SimSite::LoadJson(builtIn.readAll(), QStringLiteral("demo.json"), &strError);
    }
    // Both ways of loading report failure as a null site with the reason in strError.
    if (!pSite)
        return Fail(strError);
    if (!DemoCollect::UseUserDatabase(stuOptions.strUserDb, stuOptions.strSite, *pSite, &strError))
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

    QString strPluginPath =
        stuOptions.strPlugin.isEmpty() ? DefaultPluginPath() : stuOptions.strPlugin;
    // Only an existing file is made absolute; any other name goes to QPluginLoader as it stands,
    // for its own lookup and error text.
    if (QFileInfo::exists(strPluginPath))
        strPluginPath = QFileInfo(strPluginPath).absoluteFilePath();
    QPluginLoader loader(strPluginPath);
    // Reading the metadata does not run the plug-in's code, whereas instance() does; a library
    // with the wrong key is therefore turned away before it is loaded.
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
    // The managers are handed over before Initialize, so the plug-in has all of them when it
    // starts. They belong to the site, which must therefore outlive the plug-in's work.
    for (LumPluginAPI::IAbstractResourceManager* pManager : pSite->ResourceManagers())
        pPlugin->AddResourceManager(pManager);
    // Start is not called when Initialize fails.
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
    if (stuOptions.bVideo)
        DemoVideo::Start(pWindow);

    // The timer callbacks take this plain pointer because a unique_ptr cannot be copied into them;
    // pSite keeps the site alive until after the loop has ended.
    Sim::SimSite* pSimSite = pSite.get();
    // A gentle stream, started once the page has asked for its door states.
    const int iEventsPerSecond = stuOptions.iEventsPerSecond;
    // With the window as context, the call is dropped if the window is gone by then.
    QTimer::singleShot(1000, pWindow, [pSimSite, iEventsPerSecond] {
        pSimSite->AlarmEvents()->Start(iEventsPerSecond);
    });
    DemoPopup::Start(stuOptions.iVerifySeconds, *pSite);

    // Lives on main's stack and outlasts app.exec(), so the callbacks can hold a pointer to it.
    RunState_t stuState;
    RunState_t* pState = &stuState;
    const QString strSnapshot = stuOptions.strSnapshot;
    // Ends the run: the snapshot first, when one was asked for and all went well.
    const auto finish = [pWindow, pState, strSnapshot](bool bOk, const QString& strWhyNot) {
        if (pState->bFinished)
            return;
        pState->bFinished = true;
        if (!bOk)
            pState->iExitCode = 1;
        if (!strSnapshot.isEmpty()) {
            // Starts as the caller's reason and is replaced by the writer's own when Write fails.
            QString strWhy = strWhyNot;
            QStringList listOver;
            // Write is not called for a failed run, so no picture is made of one.
            if (bOk && DemoSnapshot::Write(pWindow, strSnapshot, &listOver, &strWhy)) {
                pState->bSnapshotWritten = true;
                Print(listOver.isEmpty()
                          ? QStringLiteral("snapshot: written %1").arg(strSnapshot)
                          : QStringLiteral("snapshot: written %1 with %2")
                                .arg(strSnapshot, listOver.join(QLatin1String(", "))));
            } else {
                Fail(bOk ? strWhy : QStringLiteral("snapshot not written: %1").arg(strWhy));
                pState->iExitCode = 1;
            }
        }
        // Posted rather than called: a quit() before exec() has started would have no effect, and
        // finish may be reached that early. The current callback also returns before the loop
        // ends.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };

    DemoCollect::Start(
        pWindow, *pSite, stuOptions.bCollectFaces, stuOptions.strCollectDir,
        [finish](bool bOk) { finish(bOk, QStringLiteral("the collect script failed")); });
    if (!stuOptions.strRecordDir.isEmpty()) {
        const QString strDir = stuOptions.strRecordDir;
        const bool bAwaitSnapshot = !strSnapshot.isEmpty();
        QTimer::singleShot(1500, pWindow, [=] {
            DemoRecording::Start(pWindow, *pSimSite, strDir, [=](bool bOk) {
                // Set before finish is considered, because the snapshot's poll reads it to learn
                // that recording has ended.
                pState->bRecordDone = bOk;
                // With a snapshot, the snapshot's wait ends the run.
                if (!bOk || !bAwaitSnapshot)
                    finish(bOk, QStringLiteral("the record demo failed"));
            });
        });
    }
    // The collect script takes its snapshot itself while its dialog is up.
    if (!strSnapshot.isEmpty() && stuOptions.strCollectDir.isEmpty()) {
        // Taken once the page has settled (door states are asked for 100 ms after it is shown
        // and answered later) and what the other options show is on screen.
        auto pShown = std::make_shared<QElapsedTimer>();
        // Shared, because the lambdas that read the clock run long after this block has been left.
        pShown->start();
        QVector<Awaited_t> vecAwaited{
            {QStringLiteral("the page to settle"), [pShown] { return pShown->elapsed() >= 1500; }}};
        if (!stuOptions.strRecordDir.isEmpty())
            vecAwaited.append({QStringLiteral("the record demo to end"),
                               [pState] { return pState->bRecordDone; }});
        if (stuOptions.bVideo)
            vecAwaited.append({QStringLiteral("the first door's camera to open"),
                               [pWindow] { return DemoVideo::CameraOpen(pWindow); }});
        if (stuOptions.bCollectFaces)
            vecAwaited.append({QStringLiteral("the face collection to end"), [] {
                                   return DemoCollect::FaceRun() == DemoCollect::FaceRun_e::Done;
                               }});
        // Waits only if verification was asked for explicitly and its time is above zero.
        if (stuOptions.bVerifySet && stuOptions.iVerifySeconds > 0)
            vecAwaited.append({QStringLiteral("the remote-verification pop-up"),
                               [] { return DemoPopup::Shown(); }});
        // The limit grows with the verification time: 30 seconds give 60000 + 30000 = 90000 ms.
        // The cast comes before the multiplication, so that the product is formed in 64 bits.
        const qint64 iGiveUpMs = 60000 + qint64(stuOptions.iVerifySeconds) * 1000;
        auto* pPoll = new QTimer(pWindow);
        QObject::connect(pPoll, &QTimer::timeout, pWindow, [=] {
            // A failed collection never becomes Done; without this test the run would sit out the
            // whole time limit.
            if (DemoCollect::FaceRun() == DemoCollect::FaceRun_e::Failed) {
                pPoll->stop();
                return finish(false, QStringLiteral("the face collection did not start"));
            }
            // The first unmet condition decides the tick: before the limit it sends the poll round
            // again, after it the run fails with that condition's name. Falling out of the loop
            // means that all were met.
            for (const Awaited_t& stuAwaited : vecAwaited) {
                if (stuAwaited.fnHappened())
                    continue;
                if (pShown->elapsed() < iGiveUpMs)
                    return;
                pPoll->stop();
                return finish(false, QStringLiteral("waited %1 s for %2")
                                         .arg(iGiveUpMs / 1000)
                                         .arg(stuAwaited.strWhat));
            }
            pPoll->stop();
            finish(true, QString());
        });
        pPoll->start(50);
    }
    const int iLoopCode = app.exec();
    // Also reached when the window was closed before finish ran: a snapshot that was asked for but
    // not written makes the exit code 1 either way, and the message is printed only if finish has
    // not reported already.
    if (!strSnapshot.isEmpty() && !stuState.bSnapshotWritten) {
        if (!stuState.bFinished)
            Fail(QStringLiteral("snapshot not written: the demo ended before it was taken"));
        stuState.iExitCode = 1;
    }

    // What feeds the page is stopped first, while the window and the site still exist.
    pSite->AlarmEvents()->Stop();
    DemoCollect::Stop();
    DemoPopup::Stop();

    // Taken down in reverse of the set-up: the plug-in stops and gives up its UI, the site forgets
    // the window before it is deleted, and the site goes last because the plug-in was given its
    // managers.
    pPlugin->Stop();
    pPlugin->ReleaseUI();
    pSite->TarnManager()->SetMainWindow(nullptr);
    delete pWindow; // deletes the page container, which detaches from the host
    pSite.reset();
    // The run's own failure code takes precedence; otherwise the loop's code is passed on.
    return stuState.iExitCode ? stuState.iExitCode : iLoopCode;
}
