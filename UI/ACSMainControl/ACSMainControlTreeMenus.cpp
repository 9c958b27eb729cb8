#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/DeviceDetailedInfo.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMenu.h"
#include "LumGUI/LumMessageBox.h"

#include <QCursor>
#include <QPersistentModelIndex>
#include <QStandardItem>

using namespace TreeMenuRules;

namespace {

KorvComponent::DeviceTreeCtrl* TreeOf(bool bRegionTree, KorvComponent::GroupTreeCtrl* pGroupTree,
                                      KorvComponent::RegionTreeCtrl* pRegionTree)
{
    return bRegionTree ? static_cast<KorvComponent::DeviceTreeCtrl*>(pRegionTree)
                       : static_cast<KorvComponent::DeviceTreeCtrl*>(pGroupTree);
}

} // namespace

void ACSMainControl::ConnectTreeMenus()
{
    if (m_pGroupTreeModel)
        connect(m_pGroupTreeModel, SIGNAL(SignalCreactGroup(bool)), this,
                SLOT(OnSignalCreactGroup(bool)));
    if (m_pRegionTreeModel)
        connect(m_pRegionTreeModel, SIGNAL(SignalCreactRegion(bool)), this,
                SLOT(OnSignalCreactRegin(bool)));
    if (m_pGroupTreeCtrl)
        connect(m_pGroupTreeCtrl,
                SIGNAL(SignalOtherNodeEditFinished(QModelIndex, QString, QString)), this,
                SLOT(OnEditFinished(QModelIndex, QString, QString)));
}

void ACSMainControl::OnTreeRightClick(bool bGroupTree, const QModelIndex& index)
{
    KorvComponent::DeviceTreeCtrl* pTree = TreeOf(!bGroupTree, m_pGroupTreeCtrl, m_pRegionTreeCtrl);
    if (!pTree)
        return;
    QStandardItem* pItem = pTree->GetItem(index);
    if (!pItem) {
        ShowTreeTitleMenu(bGroupTree);
        return;
    }
    const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
    const int iNodeType = pItem->data(TREE_ROLE_NODE_TYPE).toInt();
    const int iDeviceType = pItem->data(TREE_ROLE_DEVICE_TYPE).toInt();
    const bool bFolder = iNodeType == (bGroupTree ? int(TREE_NODE_GROUP) : int(REGION_NODE_REGION));
    const bool bChannel =
        iNodeType == (bGroupTree ? int(TREE_NODE_CHANNEL) : int(REGION_NODE_CHANNEL));
    const bool bEmap = iNodeType == (bGroupTree ? int(TREE_NODE_EMAP) : int(REGION_NODE_EMAP));
    if (bFolder) {
        std::vector<int64_t> vecIDs;
        if ((bGroupTree ? GetDevicesOfGroup(iID, vecIDs) : GetMembersOfRegion(iID, vecIDs)) != 0)
            return;
        if (KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager) {
            GroupInfo_t stuGroup;
            RegionInfo_t stuRegion;
            if (bGroupTree && pDevices->GetGroupInfo(iID, stuGroup) == 0)
                SetMenuNodeName(QString::fromStdString(stuGroup.strName));
            else if (!bGroupTree && pDevices->GetRegionInfo(iID, stuRegion) == 0)
                SetMenuNodeName(QString::fromStdString(stuRegion.strName));
        }
        ShowGroupMenu(iID, QVector<int64_t>(vecIDs.begin(), vecIDs.end()), index, bGroupTree);
    } else if (bGroupTree && iNodeType == TREE_NODE_DEVICE) {
        if (IsNodeOnline(iID, true))
            ShowDeviceMenu(iID, iDeviceType, index);
    } else if (bChannel) {
        if (IsNodeOnline(iID, false))
            ShowChannelMenu(iID, iDeviceType, index);
    } else if (bEmap) {
        ShowEmapMenu(iID, index);
    } else if (bGroupTree && iNodeType == TREE_NODE_SUBCONTROL) {
        const int iNumber = pItem->data(TREE_ROLE_NUMBER).toInt();
        if (m_pGroupTreeModel && iNumber >= 1 &&
            m_pGroupTreeModel->GetSubControlStatus(iID, iNumber))
            ShowSubControlMenu(iID, iDeviceType, index);
    }
}

int ACSMainControl::RunTreeMenu(const QVector<MenuEntry_t>& vecEntries)
{
    // A menu without entries is not shown.
    if (vecEntries.isEmpty())
        return 0;
    QPointer<ACSMainControl> pGuard(this);
    QPointer<LumGUI::LumMenu> pMenu = new LumGUI::LumMenu(this);
    for (const MenuEntry_t& stuEntry : vecEntries) {
        QAction* pAction = pMenu->addAction(stuEntry.strText);
        pAction->setData(stuEntry.iCode);
        pAction->setEnabled(stuEntry.bEnabled);
    }
    QAction* pPicked = pMenu->exec(QCursor::pos());
    // The page, and the menu with it, may have gone in the menu's loop.
    if (!pGuard)
        return -1;
    const int iCode = pMenu && pPicked && pPicked->isEnabled() && pMenu->actions().contains(pPicked)
                          ? pPicked->data().toInt()
                          : 0;
    delete pMenu.data();
    return iCode;
}

void ACSMainControl::ShowTreeTitleMenu(bool bGroupTree)
{
    const int iCode = RunTreeMenu(TitleMenu(bGroupTree, m_bRegionTree));
    if (iCode > 0)
        OnTreeTitleMenuAction(iCode);
}

void ACSMainControl::ShowGroupMenu(int64_t iID, QVector<int64_t> vecIDs, QModelIndex index,
                                   bool bGroupTree)
{
    KorvComponent::DeviceTreeCtrl* pTree = TreeOf(!bGroupTree, m_pGroupTreeCtrl, m_pRegionTreeCtrl);
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    std::vector<int64_t> vecMembers;
    int iMemberResult = -1;
    if (pDevices)
        iMemberResult = bGroupTree ? pDevices->GetGroupMemberIDs(iID, vecMembers)
                                   : pDevices->GetRegionMemberIDs(iID, vecMembers);
    // The visible items are counted only when nothing else has decided: under a big folder
    // they are the whole subtree.
    bool bDelete = FolderDeletable(iID, iMemberResult, vecMembers.size(), 0);
    if (bDelete && pTree) {
        std::vector<QStandardItem*> vecVisible;
        pTree->GetVisibleItem(index, vecVisible);
        bDelete = FolderDeletable(iID, iMemberResult, vecMembers.size(), vecVisible.size());
    }
    const QPersistentModelIndex node(index);
    const int iCode = RunTreeMenu(FolderMenu(bGroupTree, bDelete));
    // Host messages in the menu's loop may have taken the node away.
    if (iCode > 0 && node.isValid())
        OnGroupMenuAction(iID, vecIDs, iCode, node);
}

void ACSMainControl::ShowDeviceMenu(int64_t iUniqueID, int iDeviceType, QModelIndex index)
{
    const QPersistentModelIndex node(index);
    const bool bGuardNode = index.isValid();
    const int iCode = RunTreeMenu(DeviceMenu(iDeviceType, IsMonitorStopped(iUniqueID)));
    if (iCode > 0 && (!bGuardNode || node.isValid()))
        OnDeviceMenuAction(iUniqueID, iCode);
}

void ACSMainControl::ShowChannelMenu(int64_t iChannelID, int iDeviceType, QModelIndex index)
{
    ChannelInfo_t stuChannel;
    const bool bDoor = m_stuHost.m_pDeviceManager &&
                       m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) == 0 &&
                       stuChannel.iType == UNIT_TYPE_DOOR;
    const QPersistentModelIndex node(index);
    const int iCode = RunTreeMenu(ChannelMenu(iDeviceType, bDoor));
    if (iCode > 0 && node.isValid())
        OnChannelMenuAction(iChannelID, iCode, node);
}

void ACSMainControl::ShowSubControlMenu(int64_t iUniqueID, int iDeviceType, QModelIndex index)
{
    const QPersistentModelIndex node(index);
    const int iCode = RunTreeMenu(SubControlMenu(iDeviceType));
    if (iCode > 0 && node.isValid())
        OnChannelMenuAction(iUniqueID, iCode, node);
}

void ACSMainControl::ShowEmapMenu(int64_t iEmapID, QModelIndex index)
{
    const QPersistentModelIndex node(index);
    const int iCode = RunTreeMenu(EmapMenu());
    if (iCode > 0 && node.isValid())
        OnEmapMenuAction(iEmapID, iCode, node);
}

void ACSMainControl::OnTreeTitleMenuAction(int iCode)
{
    KorvComponent::DeviceTreeCtrl* pShown =
        TreeOf(m_bRegionTree, m_pGroupTreeCtrl, m_pRegionTreeCtrl);
    switch (iCode) {
    case MENU_SWITCH_TREE:
        OnChangeTreeModel();
        break;
    case MENU_NEW_GROUP:
        NewGroup(-1);
        break;
    case MENU_NEW_REGION:
        NewRegion(-1);
        break;
    case MENU_SORT_BY_TYPE:
        if (pShown) {
            pShown->SetSortType(1);
            pShown->SetTopDevice(DEVICE_TYPE_ACS);
        }
        break;
    case MENU_SORT_BY_NAME:
        if (pShown)
            pShown->SetSortType(0);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnGroupMenuAction(int64_t iID, const QVector<int64_t>& vecIDs, int iCode,
                                       const QModelIndex& index)
{
    switch (iCode) {
    case MENU_NEW_GROUP:
        NewGroup(iID);
        break;
    case MENU_NEW_REGION:
        NewRegion(iID);
        break;
    case MENU_GROUP_ALL_OPEN:
        OpenDoorsOfDevices(vecIDs);
        break;
    case MENU_GROUP_ALL_CLOSE:
        CloseDoorsOfDevices(vecIDs);
        break;
    case MENU_GROUP_RENAME:
        if (m_pGroupTreeCtrl)
            m_pGroupTreeCtrl->EditItem(index);
        break;
    case MENU_GROUP_DELETE:
        DeleteGroup(iID);
        break;
    case MENU_REGION_RENAME:
        if (m_pRegionTreeCtrl)
            m_pRegionTreeCtrl->EditItem(index);
        break;
    case MENU_REGION_DELETE:
        DeleteRegion(iID);
        break;
    case MENU_REGION_ALL_OPEN:
        OpenDoorsOfChannels(vecIDs);
        break;
    case MENU_REGION_ALL_CLOSE:
        CloseDoorsOfChannels(vecIDs);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnDeviceMenuAction(int64_t iUniqueID, int iCode)
{
    switch (iCode) {
    case MENU_MONITOR:
        // The toggle tells the logic service; without one it would change nothing real.
        if (m_stuHost.m_pACSLogicManager)
            ToggleRealTimeMonitor(iUniqueID);
        break;
    case MENU_DETAILED_INFO:
        ShowDeviceDetail(iUniqueID);
        break;
    case MENU_SHOW_ALL_DOOR:
        ShowAllDoorsOfDevice(iUniqueID);
        break;
    case MENU_REBOOT:
        if (m_stuHost.m_pDeviceManager)
            RebootDevice(iUniqueID);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnChannelMenuAction(int64_t iChannelID, int iCode, const QModelIndex& index)
{
    if (iCode == MENU_RENAME_SUBCONTROL) {
        if (m_pGroupTreeCtrl)
            m_pGroupTreeCtrl->EditItem(index);
        return;
    }
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    ChannelInfo_t stuChannel;
    if (!pDevices || pDevices->GetChannelInfo(iChannelID, stuChannel) != 0)
        return;
    if (stuChannel.iType == UNIT_TYPE_DOOR) {
        // Whether the door still exists on its sub-controllers is the extension's to say.
        KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
        if (!pExpand)
            return;
        if (pExpand->DeviceIsInExpandList(stuChannel.iUniqueID) &&
            !pExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo))
            return;
    }
    switch (iCode) {
    case MENU_RENAME_CHANNEL:
        if (KorvComponent::DeviceTreeCtrl* pShown =
                TreeOf(m_bRegionTree, m_pGroupTreeCtrl, m_pRegionTreeCtrl))
            pShown->EditItem(index);
        break;
    case MENU_OPEN_DOOR:
    case MENU_CLOSE_DOOR:
        // Only a door channel's number is a door number: alarm input 3 is not door 3.
        if (stuChannel.iType != UNIT_TYPE_DOOR || !m_stuHost.m_pACSLogicManager)
            return;
        if (iCode == MENU_OPEN_DOOR)
            OnOpenDoor(stuChannel.iNo, stuChannel.iUniqueID);
        else
            OnCloseDoor(stuChannel.iNo, stuChannel.iUniqueID);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnEmapMenuAction(int64_t iEmapID, int iCode, const QModelIndex& index)
{
    switch (iCode) {
    case MENU_EMAP_DELETE: {
        QPointer<ACSMainControl> pGuard(this);
        const QPersistentModelIndex node(index);
        const bool bGuardNode = index.isValid();
        const int iAnswer = LumGUI::LumMessageBox::ShowInformation(
            this, tr("Prompt"), tr("Are you sure to delete the map?"),
            LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL);
        // The map may have left the tree while the box was open.
        if (pGuard && iAnswer == LumGUI::LumMessageBox::BUTTON_OK &&
            (!bGuardNode || node.isValid()))
            DeleteEmap(iEmapID);
        break;
    }
    case MENU_EMAP_RENAME:
        if (KorvComponent::DeviceTreeCtrl* pShown =
                TreeOf(m_bRegionTree, m_pGroupTreeCtrl, m_pRegionTreeCtrl))
            pShown->EditItem(index);
        break;
    default:
        // "Edit": this module has no e-map editor.
        break;
    }
}

DeviceDetailedInfo* ACSMainControl::DeviceDetailedInfoDialog() const
{
    return m_pDeviceDetailedInfo;
}

void ACSMainControl::ShowDeviceDetail(int64_t iUniqueID)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    DeviceInfo_t stuInfo;
    if (!pDevices || pDevices->GetDeviceInfo(iUniqueID, stuInfo) != 0)
        return;
    delete m_pDeviceDetailedInfo.data();
    QPointer<DeviceDetailedInfo> pDialog = new DeviceDetailedInfo(this);
    m_pDeviceDetailedInfo = pDialog;

    DeviceDetail_t stuDetail;
    stuDetail.strName = QString::fromStdString(stuInfo.strName);
    stuDetail.strIP = QString::fromStdString(stuInfo.strIP);
    QString strState = tr("Offline");
    if (KorvLogic::IDevice* pDevice = pDevices->GetDevice(iUniqueID)) {
        stuDetail.iChannelCount = pDevice->GetChannelCount(UNIT_TYPE_DOOR);
        stuDetail.strModel = QString::fromUtf8(pDevice->GetModel());
        stuDetail.strType = stuDetail.strModel.contains(QLatin1String("ASI"), Qt::CaseSensitive)
                                ? tr("Access Standalone")
                                : tr("Access Controller");
        stuDetail.strSerialNo = QString::fromUtf8(pDevice->GetSerialNo());
        stuDetail.strVersion = QString::fromUtf8(pDevice->GetVersion()) + QLatin1Char(' ') +
                               QString::fromUtf8(pDevice->GetVersionSuffix());
        if (pDevice->GetOnlineStatus())
            strState = tr("Online");
        pDevice->Release();
    }
    stuDetail.strState = strState;
    stuDetail.iRecordCount = 124;
    stuDetail.iAlarmRecordCount = 12;
    pDialog->SetDeviceInfo(stuDetail);

    QPointer<ACSMainControl> pGuard(this);
    pDialog->exec();
    // The page takes its children with it; a dialog already gone is not deleted again.
    if (!pGuard)
        return;
    delete pDialog.data();
    m_pDeviceDetailedInfo = nullptr;
}
