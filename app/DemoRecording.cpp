#include "DemoRecording.h"

#include "DemoOptions.h"
#include "DemoVideo.h"

#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "SysCommon/QSystem.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimMedia.h"
#include "sim/SimSite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace DemoRecording {

namespace {

constexpr int kRecordMs = 2000;
constexpr int kWaitMs = 10000;

void Print(const QString& strLine)
{
    std::printf("%s\n", qPrintable(strLine));
    std::fflush(stdout);
}

// The first camera of an online video device.
std::string FirstCamera(const Sim::SimSite& site)
{
    for (const Sim::SimDevice_t& stuDevice : site.DeviceManager()->Devices()) {
        if (stuDevice.iType == 1 && stuDevice.bOnline)
            return std::to_string(stuDevice.iID) + "$1$0$1";
    }
    return std::string();
}

bool Recording(QRealPlayCtrl* pGrid)
{
    Play_Wnd_Info stuInfo;
    return pGrid->GetWndInfoByIndex(0, stuInfo) == 0 && stuInfo.bLocalRecord != 0;
}

// Polls fnDone every 50 ms; fnThen(true) once it holds, fnThen(false) after kWaitMs.
void WaitFor(QObject* pContext, std::function<bool()> fnDone, std::function<void(bool)> fnThen)
{
    auto pClock = std::make_shared<QElapsedTimer>();
    pClock->start();
    auto pTimer = new QTimer(pContext);
    QObject::connect(pTimer, &QTimer::timeout, pContext, [=] {
        const bool bDone = fnDone();
        if (!bDone && pClock->elapsed() < kWaitMs)
            return;
        pTimer->deleteLater();
        pTimer->stop();
        fnThen(bDone);
    });
    pTimer->start(50);
}

} // namespace

void Start(QWidget* pWindow, Sim::SimSite& site, const QString& strDir,
           std::function<void(bool)> fnDone)
{
    const auto fail = [fnDone](const QString& strWhy) {
        Print(QStringLiteral("record demo failed: %1").arg(strWhy));
        fnDone(false);
    };
    const QString strRoot = QDir(strDir).absoluteFilePath(QStringLiteral("Record"));
    const QString strPictures = QDir(strDir).absoluteFilePath(QStringLiteral("Picture"));
    QString strWhy;
    if (!DemoOptions::MakeFolder(strRoot, &strWhy) ||
        !DemoOptions::MakeFolder(strPictures, &strWhy))
        return fail(strWhy);
    QSystem::GetInstance()->strRecordPath = strRoot;
    Sim::SimMediaServices* pMedia = site.Media();
    pMedia->PicAccessCtrl()->SetFolder(strPictures);
    QObject::connect(LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance(),
                     &LumGUI::LumMessageNotify::SignalNotificationAdded, pWindow,
                     [](int, const QString& strTitle, const QString& strText) {
                         Print(QStringLiteral("notification: %1: %2").arg(strTitle, strText));
                     });

    QWidget* pPage = DemoVideo::FindPage(pWindow);
    auto* pGrid = pWindow->findChild<QRealPlayCtrl*>();
    const std::string strCamera = FirstCamera(site);
    if (!pPage || !pGrid || strCamera.empty())
        return fail(QStringLiteral("no page, grid or camera"));
    // The page keeps its video area hidden until asked for the view.
    DemoVideo::ShowView(pPage);
    // What window 1 shows (a door's camera, with --video), else the first camera.
    Play_Wnd_Info stuWnd;
    if (pGrid->GetWndInfoByIndex(0, stuWnd) != 0 || stuWnd.iPlayState != 1) {
        if (pGrid->OpenVideo(1, strCamera.c_str(), 1, 0, true, false, true, -1, -1) != 0)
            return fail(QStringLiteral("the camera did not open"));
        pGrid->GetWndInfoByIndex(0, stuWnd);
    }
    Print(QStringLiteral("recording %1 in window 1")
              .arg(QString::fromStdString(stuWnd.strChannelID)));
    pGrid->ClickToolBarButton(0, 0);
    WaitFor(
        pWindow, [pGrid] { return Recording(pGrid); },
        [=](bool bStarted) {
            if (!bStarted)
                return fail(QStringLiteral("the record did not start"));
            QTimer::singleShot(kRecordMs, pWindow, [=] {
                pGrid->ClickToolBarButton(0, 0);
                pGrid->ClickToolBarButton(0, 1);
                WaitFor(
                    pWindow,
                    [=] {
                        return !pMedia->PicAccessCtrl()->WrittenFiles().isEmpty() &&
                               pMedia->record.OpenRecordCount() == 0;
                    },
                    [=](bool bDone) {
                        const QStringList listRecords = pMedia->record.WrittenFiles();
                        const QStringList listPictures = pMedia->PicAccessCtrl()->WrittenFiles();
                        if (!bDone || listRecords.isEmpty() || listPictures.isEmpty())
                            return fail(QStringLiteral("no record file or no picture"));
                        for (const QString& strFile : listRecords + listPictures) {
                            const QFileInfo file(strFile);
                            if (!file.exists() || file.size() == 0)
                                return fail(QStringLiteral("%1 is missing").arg(strFile));
                            Print(QStringLiteral("written: %1 (%2 bytes)")
                                      .arg(file.absoluteFilePath())
                                      .arg(file.size()));
                        }
                        fnDone(true);
                    });
            });
        });
}

} // namespace DemoRecording
