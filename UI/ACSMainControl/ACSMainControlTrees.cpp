#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/TreeNameDelegate.h"
#include "ACSMainControl/TreeRules.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "UICommonMdl/QCommon.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStandardItem>
#include <unordered_set>

// Only stores the pointers, and null is allowed since they are tested before use. The button is
// connected in CreateDeviceTrees, so one set after that would have no effect on the trees.
void ACSMainControl::SetTreeWidgets(QLabel* pTitle, QWidget* pArea, QAbstractButton* pSwitch)
{
    m_pTreeTitle = pTitle;
    m_pTreeArea = pArea;
    m_pTreeSwitch = pSwitch;
}

void ACSMainControl::CreateDeviceTrees()
{
    if (m_pGroupTreeCtrl)
        return;
    // Queued door-state signals carry "int64_t" and "DoorType_e" by name.
    RegisterDoorBoardTypes();
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    m_pDoorChannels = std::make_unique<DoorChannelCache>(pDevices);

    if (m_pTreeTitle)
        m_pTreeTitle->setText(tr("Group Tree"));

    m_pGroupTreeCtrl = new KorvComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->SetDeviceManager(pDevices);
    m_pGroupTreeModel = new KorvModel::ACSGroupTreeModel(pDevices, 1, this);
    connect(m_pGroupTreeCtrl, SIGNAL(SignalChecked(QModelIndex, bool)), this,
            SLOT(OnGroupItemChecked(QModelIndex, bool)));
    connect(m_pGroupTreeCtrl, SIGNAL(SignalClicked(QModelIndex, int)), this,
            SLOT(OnGroupTreeClick(QModelIndex, int)));
    m_pGroupTreeModel->SetExpandInterface(m_stuHost.m_pACSTreeModelExpand);
    // The settings go to the control before the model: the control then builds, sorts, checks
    // and filters the model once with all of them, rather than sorting and walking the whole
    // tree again for each setting that follows.
    m_pGroupTreeCtrl->SetDragDropMode(3);
    m_pGroupTreeCtrl->AddDeviceWhiteList(DEVICE_TYPE_ACS);
    m_pGroupTreeCtrl->AddDeviceWhiteList(DEVICE_TYPE_VIDEO);
    m_pGroupTreeCtrl->SetSortType(1);
    m_pGroupTreeCtrl->SetTopDevice(DEVICE_TYPE_ACS);
    m_pGroupTreeCtrl->EnableCheckBox(true);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->SetOfflineChannelCheck(false);
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);

    m_pRegionTreeCtrl = new KorvComponent::RegionTreeCtrl(this);
    m_pRegionTreeCtrl->SetDeviceManager(pDevices);
    m_pRegionTreeModel = new KorvModel::ACSRegionTreeModel(pDevices, 1, this);
    connect(m_pRegionTreeCtrl, SIGNAL(SignalChecked(QModelIndex, bool)), this,
            SLOT(OnReginItemChecked(QModelIndex, bool)));
    connect(m_pRegionTreeCtrl, SIGNAL(SignalClicked(QModelIndex, int)), this,
            SLOT(OnRegionTreeClick(QModelIndex, int)));
    m_pRegionTreeModel->SetExpandInterface(m_stuHost.m_pACSTreeModelExpand);
    m_pRegionTreeCtrl->SetDragDropMode(3);
    m_pRegionTreeCtrl->AddDeviceWhiteList(DEVICE_TYPE_ACS);
    m_pRegionTreeCtrl->AddDeviceWhiteList(DEVICE_TYPE_VIDEO);
    m_pRegionTreeCtrl->SetSortType(1);
    m_pRegionTreeCtrl->SetTopDevice(DEVICE_TYPE_ACS);
    m_pRegionTreeCtrl->hide();
    m_pRegionTreeCtrl->EnableCheckBox(true);
    m_pRegionTreeCtrl->SetModel(m_pRegionTreeModel);
    if (m_pTreeSwitch)
        connect(m_pTreeSwitch, SIGNAL(clicked()), this, SLOT(OnChangeTreeModel()));
    // Names from the host are shown cleaned, as on the board and in the list.
    m_pGroupTreeCtrl->setItemDelegate(new TreeNameDelegate(m_pGroupTreeCtrl));
    m_pRegionTreeCtrl->setItemDelegate(new TreeNameDelegate(m_pRegionTreeCtrl));
    LayoutDeviceTrees();
}

// Places both trees on the same rectangle. Testing the group tree is enough, because
// CreateDeviceTrees makes both before it calls this.
void ACSMainControl::LayoutDeviceTrees()
{
    if (!m_pGroupTreeCtrl || !m_pTreeArea)
        return;
    // The trees are the page's children; the area may sit deeper in the form.
    QRect rcArea(m_pTreeArea->parentWidget() == this ? m_pTreeArea->pos()
                                                     : m_pTreeArea->mapTo(this, QPoint(0, 0)),
                 m_pTreeArea->size());
    // Leaves one pixel free on the left and two on the right and at the bottom: an area at (10,
    // 20) of 200x300 gives a tree at (11, 20) of 197x298.
    const QRect rcTree(rcArea.left() + 1, rcArea.top(), rcArea.width() - 3, rcArea.height() - 2);
    m_pGroupTreeCtrl->setGeometry(rcTree);
    m_pRegionTreeCtrl->setGeometry(rcTree);
    // Lifts the trees above the page's other children, which could otherwise cover them.
    m_pGroupTreeCtrl->raise();
    m_pRegionTreeCtrl->raise();
}

// Collects the access devices visible in the group tree and shows their doors. Without a tree or a
// device manager the list stays empty, and the board and SetShownIds still receive that same empty
// list, so the two agree.
void ACSMainControl::InitAcsDeviceList()
{
    QVector<int64_t> vecIDs;
    if (m_pGroupTreeCtrl && m_stuHost.m_pDeviceManager) {
        std::vector<QStandardItem*> vecItems;
        m_pGroupTreeCtrl->GetAllVisibleItem(vecItems);
        for (QStandardItem* pItem : vecItems) {
            const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
            // The node type is tested first, because the id of another kind of node is not a
            // device id and must not be looked up as one.
            if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_DEVICE &&
                m_stuHost.m_pDeviceManager->GetDeviceType(iID) == DEVICE_TYPE_ACS)
                vecIDs.append(iID);
        }
    }
    if (m_pEntranceGuardWidget)
        m_pEntranceGuardWidget->ShowDoors(vecIDs, true);
    SetShownIds(vecIDs, ShownIds_e::Devices);
}

// Asks for the settled reader data of each door channel and hides the disabled doors in both
// trees. Both receive the same set, even an empty one.
void ACSMainControl::HideDisabledDoors()
{
    if (!m_pGroupTreeCtrl || !m_pRegionTreeCtrl)
        return;
    std::set<int64_t> setHidden;
    if (m_stuHost.m_pDeviceManager) {
        std::vector<ChannelInfo_t> vecChannels;
        m_stuHost.m_pDeviceManager->GetAllChannels(vecChannels);
        for (const ChannelInfo_t& stuChannel : vecChannels) {
            if (stuChannel.iType != UNIT_TYPE_DOOR)
                continue;
            KorvModel::_AcsReaderInfo info;
            // The door starts out enabled, so it is hidden only if the lookup clears bEnable. The
            // result of the call is not used, which makes this starting value decide when nothing
            // else does.
            info.bEnterIsIn = info.bEnable = info.bExtFlag = true;
            // Passing the channel along spares a second GetChannelInfo for each door.
            GetDoorReadersOf(&stuChannel, stuChannel.iChannelID, info);
            if (!info.bEnable)
                setHidden.insert(stuChannel.iChannelID);
        }
    }
    m_pGroupTreeCtrl->HideNodeChannel(setHidden);
    m_pRegionTreeCtrl->HideNodeChannel(setHidden);
}

// The flag changes first, and title and visibility are both derived from it. SelectChannelInTrees
// reads the same flag, so the view must not be switched without it.
void ACSMainControl::OnChangeTreeModel()
{
    m_bRegionTree = !m_bRegionTree;
    if (m_pTreeTitle)
        m_pTreeTitle->setText(m_bRegionTree ? tr("Region Tree") : tr("Group Tree"));
    if (m_pGroupTreeCtrl)
        m_pGroupTreeCtrl->setVisible(!m_bRegionTree);
    if (m_pRegionTreeCtrl)
        m_pRegionTreeCtrl->setVisible(m_bRegionTree);
}

// Translates a channel id into the door number and device id that the signal carries. An unknown
// channel, or one that is not a door, emits nothing.
void ACSMainControl::LocateDoorOfChannel(int64_t iChannelID)
{
    ChannelInfo_t stuChannel;
    if (!m_stuHost.m_pDeviceManager ||
        m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0 ||
        stuChannel.iType != UNIT_TYPE_DOOR)
        return;
    emit SignalSetDoorStateResult(stuChannel.iNo, stuChannel.iUniqueID, true, DOOR_LOCATE);
}

void ACSMainControl::OnGroupTreeClick(QModelIndex iIndex, int iMouseButton)
{
    if (iMouseButton == 2) {
        OnTreeRightClick(true, iIndex);
        return;
    }
    if (iMouseButton != 1 || !m_pGroupTreeCtrl)
        return;
    QStandardItem* pItem = m_pGroupTreeCtrl->GetItem(iIndex);
    if (!pItem)
        return;
    const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
    const int iNodeType = pItem->data(TREE_ROLE_NODE_TYPE).toInt();
    const int iDeviceType = pItem->data(TREE_ROLE_DEVICE_TYPE).toInt();
    const int iNumber = pItem->data(TREE_ROLE_NUMBER).toInt();
    const auto show = [this](const QVector<int64_t>& vecIDs, bool bDevice) {
        if (m_pEntranceGuardWidget)
            m_pEntranceGuardWidget->ShowDoors(vecIDs, bDevice);
    };
    switch (TreeRules::GroupTreeLeftClick(iNodeType, iDeviceType, iNumber)) {
    case TreeRules::ClickAction::ShowGroupDevices: {
        std::vector<int64_t> vecDevices;
        GetAcsDevicesOfNode(iIndex, vecDevices);
        const QVector<int64_t> vecIDs(vecDevices.begin(), vecDevices.end());
        show(vecIDs, true);
        SetShownIds(vecIDs, ShownIds_e::Devices);
        break;
    }
    case TreeRules::ClickAction::ShowDevice:
        show({iID}, true);
        SetShownIds({iID}, ShownIds_e::Devices);
        break;
    case TreeRules::ClickAction::ClearBoard:
        show({}, true);
        SetShownIds({}, ShownIds_e::Devices);
        break;
    case TreeRules::ClickAction::ClearBoardKeepNode:
        show({}, true);
        SetShownIds({iID}, ShownIds_e::Devices);
        break;
    case TreeRules::ClickAction::LocateDoor:
        LocateDoorOfChannel(iID);
        break;
    case TreeRules::ClickAction::ShowSubControlDoors: {
        QVector<int64_t> vecChannels;
        GetSubControlDoors(iIndex, vecChannels);
        show(vecChannels, false);
        SetShownIds({iID}, ShownIds_e::Node);
        break;
    }
    default:
        break;
    }
}

void ACSMainControl::OnRegionTreeClick(QModelIndex iIndex, int iMouseButton)
{
    if (iMouseButton == 2) {
        OnTreeRightClick(false, iIndex);
        return;
    }
    if (iMouseButton != 1 || !m_pRegionTreeCtrl)
        return;
    QStandardItem* pItem = m_pRegionTreeCtrl->GetItem(iIndex);
    if (!pItem)
        return;
    const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
    switch (TreeRules::RegionTreeLeftClick(pItem->data(TREE_ROLE_NODE_TYPE).toInt())) {
    case TreeRules::ClickAction::ShowRegionMembers: {
        std::vector<int64_t> vecMembers;
        if (GetMembersOfRegion(iID, vecMembers) != 0)
            break;
        const QVector<int64_t> vecIDs(vecMembers.begin(), vecMembers.end());
        if (m_pEntranceGuardWidget)
            m_pEntranceGuardWidget->ShowDoors(vecIDs, false);
        SetShownIds(vecIDs, ShownIds_e::Channels);
        break;
    }
    case TreeRules::ClickAction::LocateDoor:
        LocateDoorOfChannel(iID);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnGroupItemChecked(QModelIndex iIndex, bool checked)
{
    if (!m_pGroupTreeCtrl)
        return;
    if (QStandardItem* pItem = m_pGroupTreeCtrl->GetItem(iIndex))
        m_pGroupTreeCtrl->UpdateSelectedState(pItem, checked);
}

// A channel whose state is not 2 cannot be selected: its box is unchecked again and the selection
// is not updated. Region nodes, and channels the device manager does not know, go straight to
// UpdateSelectedState.
void ACSMainControl::OnReginItemChecked(QModelIndex iIndex, bool checked)
{
    if (!m_pRegionTreeCtrl)
        return;
    QStandardItem* pItem = m_pRegionTreeCtrl->GetItem(iIndex);
    if (!pItem)
        return;
    // Only a channel node names a channel; a region's id may equal some channel's id.
    ChannelInfo_t stuChannel;
    // The order of the tests matters, because GetChannelState needs the device id and number that
    // GetChannelInfo fills in just before.
    if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() == REGION_NODE_CHANNEL &&
        m_stuHost.m_pDeviceManager &&
        m_stuHost.m_pDeviceManager->GetChannelInfo(pItem->data(TREE_ROLE_ID).toLongLong(),
                                                   stuChannel) == 0 &&
        m_stuHost.m_pDeviceManager->GetChannelState(stuChannel.iUniqueID, stuChannel.iNo) != 2) {
        pItem->setCheckState(Qt::Unchecked);
        return;
    }
    m_pRegionTreeCtrl->UpdateSelectedState(pItem, checked);
}

// Appends to vecOut without clearing it, and takes only devices visible in the tree. The result is
// 0 even without a tree or device manager, so a caller has to judge by vecOut.
int ACSMainControl::GetAcsDevicesOfNode(const QModelIndex& index, std::vector<int64_t>& vecOut)
{
    if (!m_pGroupTreeCtrl || !m_stuHost.m_pDeviceManager)
        return 0;
    std::vector<QStandardItem*> vecItems;
    m_pGroupTreeCtrl->GetVisibleItem(index, vecItems);
    for (QStandardItem* pItem : vecItems) {
        const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
        if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_DEVICE &&
            m_stuHost.m_pDeviceManager->GetDeviceType(iID) == DEVICE_TYPE_ACS)
            vecOut.push_back(iID);
    }
    return 0;
}

int ACSMainControl::CollectFolderMembers(bool bGroups, int64_t iID, std::vector<int64_t>& vecOut)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return -1;
    // Depth first with a stack of its own: host trees can be far deeper than the call stack.
    std::unordered_set<int64_t> setVisited;
    std::vector<int64_t> vecStack{iID};
    bool bFirst = true;
    while (!vecStack.empty()) {
        const int64_t iFolder = vecStack.back();
        vecStack.pop_back();
        std::set<int64_t> setMembers;
        std::set<int64_t> setChildren;
        bool bRead = false;
        if (bGroups) {
            GroupInfo_t stuInfo;
            bRead = pDevices->GetGroupInfo(iFolder, stuInfo) == 0;
            setMembers = std::move(stuInfo.setMemberIDs);
            setChildren = std::move(stuInfo.setChildIDs);
        } else {
            RegionInfo_t stuInfo;
            bRead = pDevices->GetRegionInfo(iFolder, stuInfo) == 0;
            setMembers = std::move(stuInfo.setMemberIDs);
            setChildren = std::move(stuInfo.setChildIDs);
        }
        if (!bRead && bFirst)
            return -1;
        bFirst = false;
        // A folder met again (a circle in the host's data) adds nothing the second time.
        if (!bRead || !setVisited.insert(iFolder).second)
            continue;
        vecOut.insert(vecOut.end(), setMembers.begin(), setMembers.end());
        vecStack.insert(vecStack.end(), setChildren.rbegin(), setChildren.rend());
    }
    return 0;
}

int ACSMainControl::GetDevicesOfGroup(int64_t iGroupID, std::vector<int64_t>& vecOut)
{
    return CollectFolderMembers(true, iGroupID, vecOut);
}

int ACSMainControl::GetMembersOfRegion(int64_t iRegionID, std::vector<int64_t>& vecOut)
{
    return CollectFolderMembers(false, iRegionID, vecOut);
}

// Gathers channel ids rather than device ids. A channel row holds just its own id, so the owning
// device is found through GetChannelInfo before its type can be tested.
int ACSMainControl::GetSubControlDoors(const QModelIndex& index, QVector<int64_t>& vecOut)
{
    if (!m_pGroupTreeCtrl || !m_stuHost.m_pDeviceManager)
        return 0;
    std::vector<QStandardItem*> vecItems;
    m_pGroupTreeCtrl->GetVisibleItem(index, vecItems);
    for (QStandardItem* pItem : vecItems) {
        if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() != TREE_NODE_CHANNEL)
            continue;
        const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
        ChannelInfo_t stuChannel;
        if (m_stuHost.m_pDeviceManager->GetChannelInfo(iID, stuChannel) == 0 &&
            m_stuHost.m_pDeviceManager->GetDeviceType(stuChannel.iUniqueID) == DEVICE_TYPE_ACS)
            vecOut.append(iID);
    }
    return 0;
}

// A channel counts as online when its device does and, for a device in the expand list, when its
// sub-control is up too. If door 3 belongs to sub-control 1 and that one is down, the door is
// offline although the device is online.
bool ACSMainControl::IsNodeOnline(int64_t iID, bool bDevice)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return false;
    if (bDevice)
        return pDevices->IsDeviceOnline(iID);
    ChannelInfo_t stuChannel;
    if (pDevices->GetChannelInfo(iID, stuChannel) != 0)
        return false;
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    if (pExpand && pExpand->DeviceIsInExpandList(stuChannel.iUniqueID)) {
        const int iSubNo = pExpand->GetSubControlNo(stuChannel.iUniqueID, stuChannel.iNo);
        // A negative number means no sub-control was found for the door; the state of the device
        // alone decides then.
        if (iSubNo >= 0 && m_pGroupTreeModel &&
            !m_pGroupTreeModel->GetSubControlStatus(stuChannel.iUniqueID, iSubNo))
            return false;
    }
    return pDevices->IsDeviceOnline(stuChannel.iUniqueID);
}

// Gives -1 for a device that is not an access device and for a door number that is not found, so
// the result has to be tested before use as an id.
int64_t ACSMainControl::GetChannelIdOfDoor(int iNo, int64_t iUniqueID)
{
    // The cache exists from set-up on; before that the device is read directly.
    if (m_pDoorChannels)
        return m_pDoorChannels->ChannelOfDoor(iNo, iUniqueID);
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices || pDevices->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return -1;
    int64_t iFound = -1;
    std::vector<int64_t> vecChannels;
    pDevices->GetDeviceChannelIDs(iUniqueID, vecChannels);
    for (int64_t iChannelID : vecChannels) {
        ChannelInfo_t stuChannel;
        // The type test keeps a channel of another kind with the same number from being taken. The
        // loop runs to the end, so the last match wins if two doors share a number.
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) != -1 &&
            stuChannel.iType == UNIT_TYPE_DOOR && stuChannel.iNo == iNo)
            iFound = stuChannel.iChannelID;
    }
    return iFound;
}

// Returns -1 when there is no device manager or no such channel, so callers must test the result
// before using it as a door number.
int ACSMainControl::GetDoorNoOfChannel(int64_t iChannelID)
{
    ChannelInfo_t stuChannel;
    if (!m_stuHost.m_pDeviceManager ||
        m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) == -1)
        return -1;
    return stuChannel.iNo;
}

bool ACSMainControl::GetDoorReaders(int64_t iChannelID, KorvModel::_AcsReaderInfo& info)
{
    return GetDoorReadersOf(nullptr, iChannelID, info);
}

// Collects facts about the door and leaves the decision to SettleDoorReaders. With a null pChannel
// the channel is looked up by id. If that fails the result is false, but info may already have
// been changed by then.
bool ACSMainControl::GetDoorReadersOf(const ChannelInfo_t* pChannel, int64_t iChannelID,
                                      KorvModel::_AcsReaderInfo& info)
{
    TreeRules::DoorReaderFacts_t stuFacts;
    stuFacts.bBound = m_stuHost.m_pACSUserDataManager &&
                      m_stuHost.m_pACSUserDataManager->GetDoorReaderByDoorID(iChannelID, info);
    // No stored reader record exists for this door, so these two flags get fixed values instead of
    // whatever the caller left in info.
    if (!stuFacts.bBound)
        info.bEnterIsIn = info.bEnable = true;
    ChannelInfo_t stuChannel;
    if (pChannel) {
        stuChannel = *pChannel;
    } else if (!m_stuHost.m_pDeviceManager ||
               m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0) {
        return false;
    }
    stuFacts.iNo = stuChannel.iNo;
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    // For a device in the expand list the facts come from the sub-control, and its first reader is
    // noted if there is one. For other devices the two-way setting of the whole device applies.
    if (pExpand && pExpand->DeviceIsInExpandList(stuChannel.iUniqueID)) {
        stuFacts.bInExpandList = true;
        stuFacts.bDoorExists = pExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo);
        if (stuFacts.bDoorExists) {
            stuFacts.bBidirection =
                pExpand->SubControlIsBidirection(stuChannel.iUniqueID, stuChannel.iNo);
            std::vector<int> vecReaders;
            pExpand->GetReadersOfSubControl(stuChannel.iUniqueID, stuChannel.iNo, vecReaders);
            if (!vecReaders.empty())
                stuFacts.iFirstSubReader = vecReaders.front();
        }
    } else if (pExpand) {
        stuFacts.bBidirection = pExpand->IsBidirectionDevice(stuChannel.iUniqueID);
    }
    return TreeRules::SettleDoorReaders(stuFacts, tr("Reader"), info);
}

// Splits the text into device id and channel number, then looks for the matching door among the
// device's channels. Text that cannot be split, or an unknown device, leaves the selection as it
// is.
void ACSMainControl::SelectChannelInTrees(const char* szChannelID)
{
    if (!m_pGroupTreeCtrl || !m_pRegionTreeCtrl || !m_stuHost.m_pDeviceManager)
        return;
    int64_t iDeviceID = 0;
    int iChannelNo = 0;
    if (QCommon::GetDevIdAndChannelId(szChannelID, iDeviceID, iChannelNo) != 0)
        return;
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    // In the group view a video device is selected as a whole, whatever the channel number. In the
    // region view the search goes on to the door channels below.
    if (pDevices->GetDeviceType(iDeviceID) == DEVICE_TYPE_VIDEO && !m_bRegionTree) {
        if (QStandardItem* pItem = m_pGroupTreeModel->GetItem(TREE_NODE_DEVICE, iDeviceID))
            m_pGroupTreeCtrl->SelectItem(pItem);
        return;
    }
    DeviceInfo_t stuInfo;
    if (pDevices->GetDeviceInfo(iDeviceID, stuInfo) != 0)
        return;
    for (int64_t iChannelID : stuInfo.setChannelID) {
        ChannelInfo_t stuChannel;
        // Number and type must both fit: for number 2, a channel 2 that is not a door is passed
        // over. The first door that fits ends the search.
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) != 0 || stuChannel.iNo != iChannelNo ||
            stuChannel.iType != UNIT_TYPE_DOOR)
            continue;
        // A door in no region (or hidden from a tree) has no node there; select what exists.
        if (QStandardItem* pItem = m_pGroupTreeModel->GetItem(TREE_NODE_CHANNEL, iChannelID))
            m_pGroupTreeCtrl->SelectItem(pItem);
        // Selected in both trees, including the hidden one, so that the same door is marked after
        // a switch of view.
        if (QStandardItem* pItem = m_pRegionTreeModel->GetItem(REGION_NODE_CHANNEL, iChannelID))
            m_pRegionTreeCtrl->SelectItem(pItem);
        return;
    }
}
