#include "ACSMainControl/ACSMainControl.h"

#include "KorvComponent/SplitToolBar.h"
#include "LumGUI/LumGUI.h"
#include "LumGUI/LumMenu.h"
#include "LumGUI/LumMessageBox.h"
#include "SysCommon/CustomSplit.h"
#include "SysCommon/QCustomSplitDlg.h"
#include "SysCommon/QEmapView.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/VideoOpenManager.h"
#include "SysCommon/WndSplitInfo.h"
#include "ui_ACSMainControl.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

// A 16 x 16 frame of an icon strip.
QIcon StripIcon(const char* szPath, int iX)
{
    const QPixmap pixStrip(QString::fromLatin1(szPath));
    if (pixStrip.isNull())
        return QIcon();
    return QIcon(pixStrip.copy(iX, 0, 16, 16));
}

const char* const k_szCloseIcon = "./Skin/theme1/real/window/close.png";
const char* const k_szCaptureIcon = "./Skin/theme1/real/window/capture.png";
const char* const k_szRecordIcon = "./Skin/theme1/real/window/record.png";

} // namespace

void ACSMainControl::ConnectSplits()
{
    connect(ui->wgtSplitBar, SIGNAL(SignalSplit(int)), this, SLOT(OnNormalSplit(int)));
    connect(ui->wgtSplitBar, SIGNAL(SignalCustom()), this, SLOT(OnCustom()));
    connect(m_pCustomSplit, SIGNAL(SignalLikeSplit(int, int)), this, SLOT(OnLikeSplit(int, int)));
    connect(m_pCustomSplit, SIGNAL(SignalEditSplit()), this, SLOT(OnEditSplit()));
    connect(m_pCustomSplit, SIGNAL(SignalNormalSplit(int)), this, SLOT(OnNormalSplit(int)));
    connect(m_pCustomSplit, SIGNAL(SignalCustomSplit(int)), this, SLOT(OnCustomSplit(int)));
}

void ACSMainControl::ShowWndContextMenu()
{
    if (!m_pRealPlayCtrl)
        return;
    Play_Wnd_Info stuInfo;
    // With no window selected there is no record to build the menu from.
    if (m_pRealPlayCtrl->GetSelectedWndInfo(&stuInfo) != 0)
        return;
    const bool bPlaying = stuInfo.iPlayState == 1;
    const bool bLight = LumGUI::GetSkinVersion().contains(QLatin1String("White"));
    const int iFrameX = bLight ? 48 : 0;
    QPointer<LumGUI::LumMenu> pMenu = new LumGUI::LumMenu(this);

    QAction* pAction = pMenu->addAction(StripIcon(k_szCloseIcon, iFrameX), tr("Close Video"));
    pAction->setData(1);
    pAction->setEnabled(stuInfo.iPlayState != 0);
    pAction = pMenu->addAction(StripIcon(k_szCloseIcon, iFrameX), tr("Close All Video"));
    pAction->setData(2);
    pAction->setEnabled(m_pRealPlayCtrl->CheckHaseVideoAllWnd());

    if (stuInfo.iPlayState != 4) {
        pAction = pMenu->addAction(StripIcon(k_szCaptureIcon, iFrameX), tr("Capture"));
        pAction->setData(3);
        pAction->setEnabled(bPlaying);
        const bool bRecording = stuInfo.bLocalRecord == 1;
        pAction = pMenu->addAction(StripIcon(k_szRecordIcon, bRecording ? 64 : iFrameX),
                                   bRecording ? tr("Stop Record") : tr("Start Record"));
        pAction->setData(5);
        pAction->setEnabled(bPlaying);

        auto* pStreamMenu = new LumGUI::LumMenu(pMenu);
        pAction = pStreamMenu->addAction(tr("Main Stream"));
        pAction->setData(7);
        pAction->setCheckable(true);
        pAction->setChecked(stuInfo.iStreamType == 1);
        pAction = pStreamMenu->addAction(tr("Assist Stream"));
        pAction->setData(8);
        pAction->setCheckable(true);
        pAction->setChecked(stuInfo.iStreamType == 2);
        pAction = pMenu->addAction(tr("Stream Type"));
        pAction->setMenu(pStreamMenu);
        pAction->setEnabled(bPlaying);

        QVideoWindow::Video_Scale_e eScale = QVideoWindow::SCALE_ORIGINAL;
        if (m_pRealPlayCtrl->GetSelectedWndScale(eScale) != 0)
            eScale = QVideoWindow::SCALE_ORIGINAL;
        auto* pScaleMenu = new LumGUI::LumMenu(pMenu);
        const QStringList listRatios{
            QStringLiteral("1:1"),  QStringLiteral("4:3"),  QStringLiteral("3:4"),
            QStringLiteral("5:4"),  QStringLiteral("4:5"),  QStringLiteral("16:9"),
            QStringLiteral("9:16"), QStringLiteral("64:9"), QStringLiteral("9:64")};
        QStringList listTexts{tr("Original Scale"), tr("Full")};
        listTexts += listRatios;
        for (int i = 0; i < listTexts.size(); ++i) {
            pAction = pScaleMenu->addAction(listTexts.at(i));
            pAction->setData(9 + i);
            pAction->setCheckable(true);
            pAction->setChecked(static_cast<int>(eScale) == i);
        }
        pAction = pMenu->addAction(tr("Scale Type"));
        pAction->setMenu(pScaleMenu);
        pAction->setEnabled(true);
    } else if (QEmapView* pView = stuInfo.pEmapView) {
        if (pView->m_pTaskView)
            pMenu->addAction(QObject::tr("Close All Channels"), pView, SLOT(onCloseTaskView()),
                             QKeySequence());
        else
            pMenu->addAction(QObject::tr("Open All Channels"), pView, SLOT(onOpenTaskView()),
                             QKeySequence());
        if (!pView->m_pTvWall)
            pMenu->addAction(QObject::tr("TV Wall"), pView, SLOT(onOpenTvWall()), QKeySequence());
        bool bOpen = false;
        bool bClose = false;
        pView->checkAction(bOpen, bClose);
        if (bOpen)
            pMenu->addAction(tr("Open All Door"), pView, SLOT(onOpenAllDoor()), QKeySequence());
        if (bClose)
            pMenu->addAction(tr("Close All Door"), pView, SLOT(onCloseAllDoor()), QKeySequence());
    }

    pAction = pMenu->addAction(m_bFullScreen ? tr("Exit Full Screen") : tr("Full Screen"));
    pAction->setData(20);
    pAction->setEnabled(true);

    QAction* pChosen = pMenu->exec(QCursor::pos());
    // The run may have taken the menu (and its actions) with it.
    const int iCode = pMenu && pChosen ? pChosen->data().toInt() : 0;
    delete pMenu.data();
    if (iCode != 0)
        OnVideoWndMenuAction(stuInfo.iWndIndex, iCode);
}

void ACSMainControl::OnVideoWndMenuAction(int iWnd, int iCode)
{
    if (!m_pRealPlayCtrl || iCode < 1 || iCode > 20)
        return;
    switch (iCode) {
    case 1:
        CloseVideoWindow(iWnd);
        break;
    case 2:
        CloseAllVideo();
        break;
    case 3:
        CaptureWindow(iWnd);
        break;
    case 5:
        ToggleLocalRecord(iWnd);
        break;
    case 7:
    case 8:
        StopWndLocalRecord(iWnd);
        m_pRealPlayCtrl->ExchangeStreamType(iWnd, iCode == 7 ? 1 : 2, true);
        break;
    case 9: {
        Play_Wnd_Info stuInfo;
        if (m_pRealPlayCtrl->GetSelectedWndInfo(&stuInfo) != 0)
            break;
        int iWidth = stuInfo.iPicWidth;
        int iHeight = stuInfo.iPicHeight;
        if (m_stuHost.m_pRenderComponent)
            m_stuHost.m_pRenderComponent->GetVideoSize(stuInfo.iPlayPort, &iWidth, &iHeight);
        m_pRealPlayCtrl->SwitchWndScale(iWnd, 0, iWidth, iHeight);
        break;
    }
    case 20:
        OnFullScreen();
        break;
    default:
        if (iCode >= 10 && iCode <= 19)
            m_pRealPlayCtrl->SwitchWndScale(iWnd, iCode - 9, 0, 0);
        break;
    }
}

void ACSMainControl::CloseVideoWindow(int iWnd)
{
    if (!m_pRealPlayCtrl)
        return;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetWndInfo(iWnd, &stuInfo) == 0)
        StopWndLocalRecord(iWnd);
    m_pRealPlayCtrl->CloseVideoByWnd(iWnd, true);
    if (m_pVideoOpenManager)
        m_pVideoOpenManager->RemoveOpenVideoInfo(iWnd + m_pRealPlayCtrl->GetSmartWndSplitNum() *
                                                            m_iCurWndPage);
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::CloseAllVideo()
{
    if (!m_pRealPlayCtrl)
        return;
    QPointer<ACSMainControl> pSelf(this);
    const int iAnswer = LumGUI::LumMessageBox::ShowInformation(
        m_pRealPlayCtrl, tr("Prompt"), tr("Are you sure to close all video windows?"), 0x2400);
    if (!pSelf || iAnswer != 0x400)
        return;
    StopAllLocalRecords(true);
    m_pRealPlayCtrl->CloseAllWnd();
    m_iCurWndPage = 0;
    if (m_pVideoOpenManager)
        m_pVideoOpenManager->ClearAllOpenVideoInfo();
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::ApplySplit(const tagSplitInfo* pSplit)
{
    StopAllLocalRecords(true);
    m_pRealPlayCtrl->SetWndSplitInfo(pSplit);
    // The book is indexed by page x windows: with a new window count the page on screen starts
    // over at 0, or later remembers and closes would hit other windows' entries.
    OnChangeCurrentWndPage(0);
}

void ACSMainControl::OnNormalSplit(int iSplit)
{
    WndSplitInfo* pSplitInfo = m_stuHost.m_pWndSplitInfo;
    if (!m_pRealPlayCtrl || !pSplitInfo)
        return;
    int iIndex = 0;
    switch (iSplit) {
    case 4:
        iIndex = 1;
        break;
    case 6:
        iIndex = 2;
        break;
    case 8:
        iIndex = 3;
        break;
    case 9:
        iIndex = 4;
        break;
    case 16:
        iIndex = 6;
        break;
    case 25:
        iIndex = 8;
        break;
    case 36:
        iIndex = 9;
        break;
    case 64:
        iIndex = 11;
        break;
    default:
        iIndex = 0;
        break;
    }
    ApplySplit(&pSplitInfo->m_stuNormalSplit[iIndex]);
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::OnCustomSplit(int iIndex)
{
    WndSplitInfo* pSplitInfo = m_stuHost.m_pWndSplitInfo;
    if (!m_pRealPlayCtrl || !pSplitInfo || iIndex < 100 || iIndex > 111)
        return;
    ApplySplit(&pSplitInfo->m_stuCustomSplit[iIndex - 100]);
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::OnCustom()
{
    if (!m_pCustomSplit)
        return;
    const QPoint pt =
        ui->wgtOperate->mapToGlobal(QPoint(ui->wgtOperate->width(), ui->wgtSplitBar->rect().top()));
    int iX = pt.x() - m_pCustomSplit->width() - 2;
    const int iY = pt.y() - m_pCustomSplit->height() - 2;
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    const int iDesktopWidth = pScreen ? pScreen->virtualGeometry().width() : 0;
    if (iX + m_pCustomSplit->width() > iDesktopWidth)
        iX = iDesktopWidth - 2 - m_pCustomSplit->width();
    m_pCustomSplit->move(iX, iY);
    m_pCustomSplit->show();
}

void ACSMainControl::OnEditSplit()
{
    if (!m_pCustomSplit)
        return;
    m_pCustomSplit->hide();
    if (!m_stuHost.m_pWndSplitInfo)
        return;
    QPointer<QCustomSplitDlg> pDlg = new QCustomSplitDlg(m_stuHost.m_pWndSplitInfo, this);
    switch (m_pCustomSplit->GetSelectIndex()) {
    case 100:
        pDlg->OnSplit_1();
        break;
    case 101:
        pDlg->OnSplit_4();
        break;
    case 102:
        pDlg->OnSplit_6();
        break;
    case 103:
        pDlg->OnSplit_8();
        break;
    case 104:
        pDlg->OnSplit_9();
        break;
    case 106:
        pDlg->OnSplit_16();
        break;
    case 108:
        pDlg->OnSplit_25();
        break;
    case 109:
        pDlg->OnSplit_36();
        break;
    case 111:
        pDlg->OnSplit_64();
        break;
    default:
        break;
    }
    connect(pDlg, SIGNAL(sgnOnCustomSplit(int)), this, SLOT(OnCustomSplit(int)));
    connect(pDlg, SIGNAL(sgnOnOK(int)), m_pCustomSplit, SLOT(OnOKSplit(int)));
    pDlg->exec();
    delete pDlg.data();
}

void ACSMainControl::OnLikeSplit(int iCode, int iCount)
{
    if (m_iLikeSplitPos == 3)
        m_iLikeSplitPos = 0;
    if (iCount == m_iLikeSplit[0] || iCount == m_iLikeSplit[1] || iCount == m_iLikeSplit[2])
        return;
    m_iLikeSplit[m_iLikeSplitPos] = iCount;
    QSystem* pSystem = QSystem::GetInstance();
    int* const pSettings[3] = {&pSystem->iLikeSplit1, &pSystem->iLikeSplit2, &pSystem->iLikeSplit3};
    *pSettings[m_iLikeSplitPos] = iCode;
    pSystem->WriteACSConfig();
    ui->wgtSplitBar->ShowSplit({m_iLikeSplit[0], m_iLikeSplit[1], m_iLikeSplit[2]});
    ++m_iLikeSplitPos;
    if (m_pCustomSplit)
        m_pCustomSplit->RefreshLikeSplit(false);
}
