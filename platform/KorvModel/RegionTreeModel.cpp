/*
 * Builds the tree of regions with their channels and e-maps from the device manager's data and
 * then keeps it in step with the manager's region messages. CreateRegion only sends a request: the
 * node is added when the inserted message reaches ApplyHostMessage. The access-control variant
 * shares the whole build and narrows it through KeepChannel, which Build calls for each channel
 * node it has made.
 */
#include "KorvModel/RegionTreeModel.h"

#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/FolderTree.h"

#include <unordered_map>

namespace KorvModel {

RegionTreeModel::RegionTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                                 QObject* parent)
    : DeviceTreeModel(pDeviceManager, iMode, parent)
{
}

bool RegionTreeModel::CreateRegion(int64_t iParentID, const QString& strName)
{
    return DeviceManager() &&
           DeviceManager()->CreateRegion(iParentID, strName.toUtf8().constData()) == 0;
}

int RegionTreeModel::RenameFolder(int64_t iID, const char* szName)
{
    return DeviceManager()->SetRegionName(iID, szName);
}

void RegionTreeModel::ApplyHostMessage(const LogicNotifyMsg_t& stuMsg)
{
    // A refusal is reported also before the tree is first shown.
    if (stuMsg.iMsgType == LOGIC_MSG_REGION_INSERTED && stuMsg.iResult != 0) {
        emit SignalCreactRegion(false);
        return;
    }
    // An unbuilt tree has no region nodes to update; Build reads the full region list from the
    // manager when it runs.
    if (!IsBuilt() || !DeviceManager()) {
        DeviceTreeModel::ApplyHostMessage(stuMsg);
        return;
    }
    switch (stuMsg.iMsgType) {
    case LOGIC_MSG_REGION_INSERTED: {
        RegionInfo_t stuInfo;
        // Name and parent are read from the manager by id. If that read fails, neither a node nor
        // a signal follows.
        if (DeviceManager()->GetRegionInfo(stuMsg.iID, stuInfo) != 0)
            return;
        InsertFolder(stuInfo.iID, stuInfo.iParentID, stuInfo.strName);
        // Emitted after the insert, so a receiver already finds the new node in the tree.
        emit SignalCreactRegion(true);
        return;
    }
    case LOGIC_MSG_REGION_DELETED:
        RemoveNodes(REGION_NODE_REGION, stuMsg.iID);
        return;
    case LOGIC_MSG_REGION_MODIFIED: {
        RegionInfo_t stuInfo;
        if (DeviceManager()->GetRegionInfo(stuMsg.iID, stuInfo) == 0)
            SetNodeText(REGION_NODE_REGION, stuMsg.iID, QString::fromStdString(stuInfo.strName));
        return;
    }
    default:
        DeviceTreeModel::ApplyHostMessage(stuMsg);
        return;
    }
}

bool RegionTreeModel::KeepChannel(const QStandardItem*)
{
    return true;
}

void RegionTreeModel::Build()
{
    std::vector<RegionInfo_t> vecRegions;
    DeviceManager()->GetAllRegions(vecRegions);
    // Remembers device types for the length of one build: sixteen channels of one device cost one
    // GetDeviceType call, not sixteen.
    std::unordered_map<int64_t, int> mapDeviceTypes;
    BuildFolderTree(
        vecRegions, invisibleRootItem(),
        [&](const RegionInfo_t& stuRegion) {
            return NewItem(QString::fromStdString(stuRegion.strName), REGION_NODE_REGION,
                           stuRegion.iID);
        },
        [&](const RegionInfo_t& stuRegion, QStandardItem* pRegion) {
            for (int64_t iChannelID : stuRegion.setMemberIDs) {
                QStandardItem* pChannel = NewChannelItem(iChannelID, 0);
                if (!pChannel)
                    continue;
                // KeepChannel reads the roles of the finished item, so it can only be asked after
                // NewChannelItem.
                if (!KeepChannel(pChannel)) {
                    // The rejected item has not been appended to a region, so no parent item owns
                    // it; it must be handed to Discard, not just skipped.
                    Discard(pChannel);
                    continue;
                }
                const int64_t iDeviceID = pChannel->data(TREE_ROLE_DEVICE_ID).toLongLong();
                auto it = mapDeviceTypes.find(iDeviceID);
                if (it == mapDeviceTypes.end())
                    it =
                        mapDeviceTypes.emplace(iDeviceID, DeviceManager()->GetDeviceType(iDeviceID))
                            .first;
                // Set before the append, so the node enters its region complete.
                pChannel->setData(it->second, TREE_ROLE_DEVICE_TYPE);
                pRegion->appendRow(pChannel);
            }
            AppendEmaps(pRegion, stuRegion.setOtherIDs);
        });
}

ACSRegionTreeModel::ACSRegionTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                                       QObject* parent)
    : RegionTreeModel(pDeviceManager, iMode, parent)
{
}

void ACSRegionTreeModel::SetExpandInterface(ACSTreeModelExpand* pExpand)
{
    if (pExpand == m_pExpand)
        return;
    m_pExpand = pExpand;
    // Nodes already built were filtered with the previous interface, so they must be read again.
    // Before the first build, storing the pointer is enough.
    if (IsBuilt())
        Refresh();
}

// Drops a channel only if it is a door, its device is in the expand list and IsExitsDoor denies
// its number. Door 5 of a listed device goes when IsExitsDoor returns false for 5; the same door
// on an unlisted device stays. With no interface set, or after it was destroyed (the QPointer is
// then null), every channel is kept.
bool ACSRegionTreeModel::KeepChannel(const QStandardItem* pChannel)
{
    if (!m_pExpand || pChannel->data(TREE_ROLE_UNIT_TYPE).toInt() != UNIT_TYPE_DOOR)
        return true;
    const int64_t iUniqueID = pChannel->data(TREE_ROLE_DEVICE_ID).toLongLong();
    const int iNo = pChannel->data(TREE_ROLE_NUMBER).toInt();
    return !m_pExpand->DeviceIsInExpandList(iUniqueID) || m_pExpand->IsExitsDoor(iUniqueID, iNo);
}

} // namespace KorvModel
