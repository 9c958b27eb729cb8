#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/VideoRules.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvComponent/SplitToolBar.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/VideoOpenManager.h"
#include "kest/DStr.h"
#include "ui_ACSMainControl.h"

#include <QKeyEvent>
#include <QStandardItem>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

bool IsDoorDeviceType(int iType)
{
    return iType == DEVICE_TYPE_VIDEO || iType == DEVICE_TYPE_ACS;
}

} // namespace

void ACSMainControl::ConnectVideoArea()
{
    connect(m_pGroupTreeCtrl, SIGNAL(SignalDblClicked(QModelIndex)), this,
            SLOT(OnGroupTreeDblClick(QModelIndex)));
    connect(m_pRegionTreeCtrl, SIGNAL(SignalDblClicked(QModelIndex)), this,
            SLOT(OnRegionTreeDblClick(QModelIndex)));
    connect(m_pRealPlayCtrl, SIGNAL(sgnKeyPressed(QKeyEvent*)), this,
            SLOT(OnKeyPressed(QKeyEvent*)));
    connect(m_pRealPlayCtrl->m_pVideoPlayDlg, SIGNAL(sgnKeyPressed(QKeyEvent*)), this,
            SLOT(OnKeyPressed(QKeyEvent*)));
}

int ACSMainControl::SelectedWnd() const
{
    int iWnd = -1;
    uint64_t uHandle = 0;
    if (!m_pRealPlayCtrl || m_pRealPlayCtrl->GetPlayCtrlSelWnd(iWnd, uHandle) != 0)
        return -1;
    return iWnd;
}

// Listener of the grid.

int ACSMainControl::OnClickWnd(int iWnd)
{
    if (!m_pRealPlayCtrl)
        return -1;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetWndInfoByIndex(iWnd, &stuInfo) == 0)
        SelectChannelInTrees(stuInfo.strChannelID.c_str());
    return 0;
}

int ACSMainControl::OnDbClickWnd(int)
{
    return 0;
}

int ACSMainControl::OnPopupMenu(int)
{
    ShowWndContextMenu();
    return 0;
}

int ACSMainControl::OnMouseWheel(int iWnd, int iLeft, int iTop, int iRight, int iBottom, void* p)
{
    if (!p || !m_pRealPlayCtrl)
        return -1;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetSelectedWndInfo(&stuInfo) == 0 &&
        QWidget::find(static_cast<WId>(stuInfo.hWnd)) && stuInfo.bEZoom == 1)
        ZoomByMouseWheel(iWnd, iLeft, iTop, iRight, iBottom);
    return 0;
}

int ACSMainControl::OnBtnClicked(int iWnd, int iBtnID, QRealPlayCtrl*)
{
    if (!m_pRealPlayCtrl)
        return -1;
    switch (iBtnID) {
    case 0:
        ToggleLocalRecord(iWnd);
        break;
    case 1:
        CaptureWindow(iWnd);
        break;
    case 3:
        ToggleAudio(0);
        break;
    case 4:
        OnBtnEZoom(iWnd);
        break;
    case 5: {
        Play_Wnd_Info stuInfo;
        if (m_pRealPlayCtrl->GetSelectedWndInfo(&stuInfo) == 0)
            m_pRealPlayCtrl->OpenInstantReplay(stuInfo.iWndIndex, !stuInfo.bInstantReplay);
        break;
    }
    case 6:
        StopWndLocalRecord(iWnd);
        m_pRealPlayCtrl->CloseVideoByWnd(iWnd, true);
        break;
    case 29:
        ToggleTalk();
        break;
    case 42:
        m_pRealPlayCtrl->MapGotoParent(iWnd);
        break;
    default:
        break;
    }
    return 0;
}

int ACSMainControl::OnRealPlayStatus(int, int)
{
    return 0;
}

int ACSMainControl::OnAcceptDrop(QByteArray& baData, int iTreeKind)
{
    int64_t iID = 0;
    int iNodeType = 0;
    if (!VideoRules::DecodeDropData(baData, iID, iNodeType))
        return -1;
    return OpenDroppedNode(iTreeKind, iID, iNodeType);
}

int ACSMainControl::OnWndExchange(int iSrcWnd, int iDstWnd)
{
    if (iSrcWnd < 0 || iSrcWnd >= QRealPlayCtrl::k_iMaxWnd || iDstWnd < 0 ||
        iDstWnd >= QRealPlayCtrl::k_iMaxWnd)
        return -1;
    ExchangeRecordSlots(iSrcWnd, iDstWnd);
    OnClickWnd(iSrcWnd);
    return 0;
}

int ACSMainControl::OnMouseMove(int iWnd, int iLeft, int iTop, int iRight, int iBottom)
{
    if (!m_pRealPlayCtrl)
        return -1;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetSelectedWndInfo(&stuInfo) == 0 && stuInfo.bEZoom == 1)
        m_pRealPlayCtrl->setDisplayRegionByMouseMove(iWnd, iLeft, iTop, iRight, iBottom);
    return 0;
}

int ACSMainControl::OnMousePress(int)
{
    return 0;
}

int ACSMainControl::OnMouseRelease(int)
{
    return 0;
}

int ACSMainControl::OnMouseDbClick(int)
{
    return 0;
}

// Opening videos and e-maps.

int ACSMainControl::RememberOpenVideo(int iWnd, std::string strChannelID, int iStreamType)
{
    if (!m_pVideoOpenManager || !m_pRealPlayCtrl)
        return -1;
    const int iIndex = m_pRealPlayCtrl->GetSmartWndSplitNum() * m_iCurWndPage + iWnd;
    const int iResult =
        m_pVideoOpenManager->AddOpenVideoInfo(iIndex, std::move(strChannelID), iStreamType);
    emit SignalRefreshSliceBtn();
    return iResult;
}

void ACSMainControl::OpenVideoInWnd(const char* szChannelID, int iWnd)
{
    if (!m_pRealPlayCtrl || !szChannelID)
        return;
    if (iWnd == -1)
        iWnd = SelectedWnd();
    if (iWnd < 0)
        return;
    RememberOpenVideo(iWnd, szChannelID, -1);
    const int n = m_pRealPlayCtrl->GetSmartWndSplitNum();
    if (iWnd >= n || n < 0)
        return;
    // A recording of what the window showed would go on with nothing left to stop it.
    EndWndLocalRecord(iWnd, true);
    const int iStream =
        VideoRules::StreamForOpen(n, iWnd, QSystem::GetInstance()->iAssistStreamSplitNum);
    m_pRealPlayCtrl->OpenVideo(1, szChannelID, iStream, iWnd, true, false, true, -1, -1);
}

void ACSMainControl::OpenEmapInWnd(int64_t iMapID, int iWnd)
{
    if (!m_pRealPlayCtrl)
        return;
    if (iWnd == -1)
        iWnd = SelectedWnd();
    if (iWnd < 0)
        return;
    CloseVideoWindow(iWnd);
    RememberOpenVideo(iWnd, std::to_string(iMapID), -2);
    m_pRealPlayCtrl->OpenEmap(static_cast<long long>(iMapID), iWnd, true);
}

void ACSMainControl::ApplyTreeOpenScale(int iWnd)
{
    const int iScale = QSystem::GetInstance()->iTreeOpenScale;
    if (iScale == 0 || iScale == 1)
        m_pRealPlayCtrl->SwitchWndScale(iWnd, iScale, 0, 0);
}

int ACSMainControl::OpenDoorCamera(const char* szDoorID, int iWnd)
{
    QString strCamera;
    if (m_stuHost.m_pACSUserDataManager)
        strCamera = m_stuHost.m_pACSUserDataManager->GetUidByDoorid(QString::fromUtf8(szDoorID));
    int64_t iCameraDevice = 0;
    switch (VideoRules::ParseBoundCamera(strCamera, iCameraDevice)) {
    case VideoRules::BoundCamera_e::NONE:
        OpenVideoInWnd(szDoorID, iWnd);
        return 0;
    case VideoRules::BoundCamera_e::VALID:
        if (m_stuHost.m_pDeviceManager && m_stuHost.m_pDeviceManager->IsDeviceOnline(iCameraDevice))
            OpenVideoInWnd(strCamera.toUtf8().constData(), iWnd);
        else
            OpenVideoInWnd(szDoorID, iWnd);
        return 0;
    case VideoRules::BoundCamera_e::MALFORMED:
        break;
    }
    return -1;
}

int ACSMainControl::OpenFolderItems(bool bRegionTree, const std::vector<QStandardItem*>& vecItems,
                                    OpenTarget_t& stuTarget, int64_t iDroppedDevice)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    const int iChannelKind = bRegionTree ? int(REGION_NODE_CHANNEL) : int(TREE_NODE_CHANNEL);
    const int iEmapKind = bRegionTree ? int(REGION_NODE_EMAP) : int(TREE_NODE_EMAP);
    char szChannel[64];
    for (QStandardItem* pItem : vecItems) {
        const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
        const int iType = pItem->data(TREE_ROLE_NODE_TYPE).toInt();
        if (!bRegionTree && iType == TREE_NODE_DEVICE) {
            if (!pDevices || !IsDoorDeviceType(pDevices->GetDeviceType(iID)) ||
                !pDevices->IsDeviceOnline(iID))
                continue;
            // A dropped device fills the next window; a device inside a double-clicked group
            // replaces the previous one in the selected window.
            if (iDroppedDevice != 0 && iID != iDroppedDevice)
                continue;
            kest::DStr::sprintf_x(szChannel, sizeof(szChannel), "%lld$1$0$0",
                                  static_cast<long long>(iID));
            if (OpenDoorCamera(szChannel, iDroppedDevice != 0 ? stuTarget.iNextWnd++ : -1) != 0)
                return -1;
        } else if (iType == iChannelKind) {
            ChannelInfo_t stuChannel;
            if (!pDevices || pDevices->GetChannelInfo(iID, stuChannel) != 0 ||
                !pDevices->IsDeviceOnline(stuChannel.iUniqueID) ||
                stuChannel.iType != UNIT_TYPE_VIDEO)
                continue;
            const int iNo = bRegionTree ? stuChannel.iNo : GetDoorNoOfChannel(iID);
            kest::DStr::sprintf_x(szChannel, sizeof(szChannel), "%lld$1$0$%d",
                                  static_cast<long long>(stuChannel.iUniqueID), iNo);
            OpenVideoInWnd(szChannel, stuTarget.iNextWnd++);
        } else if (iType == iEmapKind) {
            OpenEmapInWnd(iID, stuTarget.iNextWnd++);
        }
    }
    return 0;
}

int ACSMainControl::OpenDroppedChannel(int64_t iChannelID, OpenTarget_t& stuTarget)
{
    ChannelInfo_t stuChannel;
    if (!m_stuHost.m_pDeviceManager ||
        m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0)
        return -1;
    char szDoor[64];
    kest::DStr::sprintf_x(szDoor, sizeof(szDoor), "%lld$1$0$%d",
                          static_cast<long long>(stuChannel.iUniqueID), stuChannel.iNo);
    return OpenDoorCamera(szDoor, stuTarget.iNextWnd++);
}

int ACSMainControl::OpenDroppedNode(int iTreeKind, int64_t iID, int iNodeType)
{
    const int iWnd = SelectedWnd();
    if (iWnd < 0)
        return -1;
    ApplyTreeOpenScale(iWnd);
    OpenTarget_t stuTarget;
    stuTarget.iNextWnd = iWnd;
    std::vector<QStandardItem*> vecItems;
    if (iTreeKind == 1 && m_pGroupTreeModel && m_pGroupTreeCtrl) {
        switch (iNodeType) {
        case TREE_NODE_GROUP:
        case TREE_NODE_DEVICE:
            if (QStandardItem* pNode = m_pGroupTreeModel->GetItem(iNodeType, iID))
                m_pGroupTreeCtrl->GetVisibleItem(pNode, vecItems);
            return OpenFolderItems(false, vecItems, stuTarget,
                                   iNodeType == TREE_NODE_DEVICE ? iID : 0);
        case TREE_NODE_CHANNEL:
            return OpenDroppedChannel(iID, stuTarget);
        case TREE_NODE_EMAP:
            OpenEmapInWnd(iID, stuTarget.iNextWnd++);
            return 0;
        default:
            return 0;
        }
    }
    if (iTreeKind == 2 && m_pRegionTreeModel && m_pRegionTreeCtrl) {
        switch (iNodeType) {
        case REGION_NODE_REGION:
            if (QStandardItem* pNode = m_pRegionTreeModel->GetItem(REGION_NODE_REGION, iID))
                m_pRegionTreeCtrl->GetVisibleItem(pNode, vecItems);
            return OpenFolderItems(true, vecItems, stuTarget, 0);
        case REGION_NODE_CHANNEL:
            return OpenDroppedChannel(iID, stuTarget);
        case REGION_NODE_EMAP:
            OpenEmapInWnd(iID, stuTarget.iNextWnd++);
            return 0;
        default:
            return 0;
        }
    }
    return 0;
}

void ACSMainControl::OpenDblClickedNode(bool bRegionTree, const QModelIndex& index)
{
    const int iWnd = SelectedWnd();
    if (iWnd < 0)
        return;
    ApplyTreeOpenScale(iWnd);
    KorvComponent::DeviceTreeCtrl* pTree =
        bRegionTree ? static_cast<KorvComponent::DeviceTreeCtrl*>(m_pRegionTreeCtrl)
                    : m_pGroupTreeCtrl;
    QStandardItem* pItem = pTree ? pTree->GetItem(index) : nullptr;
    if (!pItem)
        return;
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
    const int iType = pItem->data(TREE_ROLE_NODE_TYPE).toInt();
    OpenTarget_t stuTarget;
    stuTarget.iNextWnd = iWnd;
    std::vector<QStandardItem*> vecItems;
    char szChannel[64];
    if (!bRegionTree) {
        switch (iType) {
        case TREE_NODE_GROUP:
            pTree->GetVisibleItem(index, vecItems);
            OpenFolderItems(false, vecItems, stuTarget, 0);
            break;
        case TREE_NODE_DEVICE:
            if (!pDevices || !pDevices->IsDeviceOnline(iID))
                break;
            if (IsDoorDeviceType(pDevices->GetDeviceType(iID))) {
                kest::DStr::sprintf_x(szChannel, sizeof(szChannel), "%lld$1$0$0",
                                      static_cast<long long>(iID));
                OpenDoorCamera(szChannel, -1);
            } else {
                pTree->GetVisibleItem(index, vecItems);
                OpenFolderItems(false, vecItems, stuTarget, 0);
            }
            break;
        case TREE_NODE_CHANNEL: {
            ChannelInfo_t stuChannel;
            if (!pDevices || pDevices->GetChannelInfo(iID, stuChannel) != 0 ||
                !pDevices->IsDeviceOnline(stuChannel.iUniqueID))
                break;
            kest::DStr::sprintf_x(szChannel, sizeof(szChannel), "%lld$1$0$%d",
                                  static_cast<long long>(stuChannel.iUniqueID),
                                  GetDoorNoOfChannel(iID));
            OpenDoorCamera(szChannel, -1);
            break;
        }
        case TREE_NODE_EMAP:
            OpenEmapInWnd(iID, -1);
            break;
        default:
            break;
        }
        return;
    }
    switch (iType) {
    case REGION_NODE_REGION:
        pTree->GetVisibleItem(index, vecItems);
        OpenFolderItems(true, vecItems, stuTarget, 0);
        break;
    case REGION_NODE_CHANNEL: {
        ChannelInfo_t stuChannel;
        if (!pDevices || pDevices->GetChannelInfo(iID, stuChannel) != 0 ||
            stuChannel.iType != UNIT_TYPE_VIDEO || !pDevices->IsDeviceOnline(stuChannel.iUniqueID))
            break;
        kest::DStr::sprintf_x(szChannel, sizeof(szChannel), "%lld$1$0$%d",
                              static_cast<long long>(stuChannel.iUniqueID),
                              GetDoorNoOfChannel(iID));
        OpenVideoInWnd(szChannel, -1);
        break;
    }
    case REGION_NODE_EMAP:
        OpenEmapInWnd(iID, -1);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnGroupTreeDblClick(QModelIndex iIndex)
{
    OpenDblClickedNode(false, iIndex);
}

void ACSMainControl::OnRegionTreeDblClick(QModelIndex iIndex)
{
    OpenDblClickedNode(true, iIndex);
}

// Pages.

bool ACSMainControl::IsMainStreamWnd(int iWnd)
{
    if (!m_pRealPlayCtrl)
        return true;
    const QSystem* pSystem = QSystem::GetInstance();
    VideoRules::ReopenStream_t stuIn;
    stuIn.iWnd = iWnd;
    stuIn.iWndCount = m_pRealPlayCtrl->GetSmartWndSplitNum();
    stuIn.iPage = m_iCurWndPage;
    stuIn.iAssistThreshold = pSystem->iAssistStreamSplitNum;
    stuIn.iAssistOnReopen = pSystem->iAssistStreamOnReopen;
    stuIn.iSelectedMainStream = pSystem->iSelectedWndMainStream;
    stuIn.bMultiWindow = m_pRealPlayCtrl->m_pVideoPlayDlg->IsMultiWindowStatus();
    stuIn.iSelectedWnd = SelectedWnd();
    return VideoRules::IsMainStream(stuIn);
}

void ACSMainControl::OnChangeCurrentWndPage(int iPageIndex)
{
    if (!m_pRealPlayCtrl || !m_pVideoOpenManager || iPageIndex < 0)
        return;
    const int n = m_pRealPlayCtrl->GetSmartWndSplitNum();
    // Global window indices of the page and the one after it must stay ints.
    if (iPageIndex >= std::numeric_limits<int>::max() / std::max(1, n) - 1)
        return;
    m_iCurWndPage = iPageIndex;
    // Closing the windows must not leave their recordings running.
    StopAllLocalRecords(true);
    m_pRealPlayCtrl->CloseAllWnd();
    for (int w = 0; w < n; ++w) {
        RealChnlInfo stuInfo;
        m_pVideoOpenManager->GetOpenVideoInfo(n * iPageIndex + w, stuInfo);
        if (stuInfo.strChannelID.empty()) {
            m_pRealPlayCtrl->CloseVideoByWnd(w, true);
        } else if (stuInfo.iStreamType == -2) {
            m_pRealPlayCtrl->OpenEmap(QString::fromStdString(stuInfo.strChannelID), w, true);
        } else {
            int iStream = stuInfo.iStreamType;
            if (iStream == -1)
                iStream = IsMainStreamWnd(w) ? 1 : 2;
            m_pRealPlayCtrl->OpenVideo(1, stuInfo.strChannelID.c_str(), iStream, w, true, false,
                                       true, -1, -1);
        }
    }
    // An emptied page the operator has just left needs no button any more.
    OnRefreshSliceBtn();
}

void ACSMainControl::OnRefreshSliceBtn()
{
    if (!m_pSliceBar || !m_pRealPlayCtrl || !m_pVideoOpenManager)
        return;
    tagSplitInfo stuSplit;
    int iCount = 0;
    if (m_pRealPlayCtrl->GetWndSplitInfo(&stuSplit) == 0)
        iCount = stuSplit.iWndCount;
    // A split that could not be read would make every window a page of its own.
    if (iCount <= 0)
        iCount = m_pRealPlayCtrl->GetSmartWndSplitNum();
    // The bar keeps the page on screen, emptied or not, and marks it: a bar that fell back to
    // an earlier page would show one page while windows opened on another.
    const qint64 iCover = qint64(std::max(0, iCount)) * (qint64(m_iCurWndPage) + 1);
    const qint64 iToOpen = std::max<qint64>(m_pVideoOpenManager->GetToOpenWndCount(), iCover);
    m_pSliceBar->SetCurrentBtnNum(
        iCount, static_cast<int>(std::min<qint64>(iToOpen, std::numeric_limits<int>::max())));
    m_pSliceBar->SetCurrentPage(m_iCurWndPage);
}

// List and view, zoom, full screen.

void ACSMainControl::OnShowList(bool bCkeched)
{
    ui->btnList->setChecked(true);
    if (bCkeched)
        ui->btnWindow->setChecked(false);
    ui->wgtSplitBar->hide();
    ui->MainControlStackedWidget->setCurrentIndex(0);
}

void ACSMainControl::OnShowWindow(bool bCkeched)
{
    ui->btnWindow->setChecked(true);
    if (bCkeched)
        ui->btnList->setChecked(false);
    ui->wgtSplitBar->show();
    ui->MainControlStackedWidget->setCurrentIndex(1);
}

void ACSMainControl::OnShowListOrWindow(int iIndex)
{
    if (iIndex == 0)
        ui->wgtSplitBar->hide();
    else if (iIndex == 1)
        ui->wgtSplitBar->show();
    ui->MainControlStackedWidget->setCurrentIndex(iIndex);
}

void ACSMainControl::OnBtnEZoom(int nWndIndex)
{
    if (!m_pRealPlayCtrl || !m_stuHost.m_pRealStreamComponent || !m_pRecordComp)
        return;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetSelectedWndInfo(&stuInfo) != 0)
        return;
    const int e = stuInfo.bEZoom;
    int iWnd = nWndIndex;
    m_pRealPlayCtrl->SetIVSShowEnable(iWnd, e);
    if (e == 1) {
        if (stuInfo.iZoomRegion == -1)
            m_pRealPlayCtrl->setDisplayRegionByMouseWheel(iWnd, 1, 1, 1, 1, false, 1, true);
    } else {
        uint64_t uHandle = 0;
        if (m_pRealPlayCtrl->GetPlayCtrlSelWnd(iWnd, uHandle) == 0) {
            stuInfo.iZoomReserved = 0;
            stuInfo.iZoomParam1 = 0;
            stuInfo.iZoomParam2 = 3;
            m_pRealPlayCtrl->SetWndInfoMapByhWndIndex(iWnd, stuInfo);
        }
    }
    m_pRealPlayCtrl->SetPaintRegionEnable_NOPTZ(iWnd, e == 0);
    m_pRealPlayCtrl->setDrawLineZoom(iWnd, e == 0);
    m_pRealPlayCtrl->SetIVSShowEnable(iWnd, e == 1);
    m_pRealPlayCtrl->UpdateLocalRecState(iWnd, e != 0 ? 16 : 17);
}

int ACSMainControl::ZoomByMouseWheel(int iWnd, int iLeft, int iTop, int iRight, int iBottom)
{
    if (iTop == iBottom || iLeft == iRight || !m_pRealPlayCtrl)
        return -1;
    return m_pRealPlayCtrl->setDisplayRegionByMouseWheel(iWnd, iLeft, iTop, iRight, iBottom, true,
                                                         1, true);
}

void ACSMainControl::OnFullScreen()
{
    if (!m_pRealPlayCtrl)
        return;
    QStackedWidget* pStack = ui->MainControlStackedWidget;
    if (m_bFullScreen) {
        m_bFullScreen = false;
        m_pRealPlayCtrl->setWindowFlags(Qt::SubWindow);
        m_pRealPlayCtrl->move(m_rectGrid.topLeft());
        m_pRealPlayCtrl->resize(m_rectGrid.size());
        m_pRealPlayCtrl->showNormal();
        m_pRealPlayCtrl->UninitShortCut();
        pStack->insertWidget(1, m_pRealPlayCtrl);
        pStack->setCurrentIndex(1);
        return;
    }
    m_bFullScreen = true;
    m_rectGrid = m_pRealPlayCtrl->rect();
    m_rectGrid.moveTo(m_pRealPlayCtrl->pos());
    m_pRealPlayCtrl->setWindowFlags(Qt::Window);
    pStack->removeWidget(m_pRealPlayCtrl);
    m_pRealPlayCtrl->showFullScreen();
    m_pRealPlayCtrl->InitShortCut();
}

void ACSMainControl::OnKeyPressed(QKeyEvent* pEvent)
{
    if (pEvent && pEvent->key() == Qt::Key_Escape && m_bFullScreen)
        OnFullScreen();
}

void ACSMainControl::OnInsertEmap(qlonglong, qlonglong) {}

void ACSMainControl::OnModifyEmap(qlonglong) {}

void ACSMainControl::OnDelEmap(qlonglong) {}
