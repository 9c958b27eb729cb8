/*
 * Builds the group tree from the device manager and keeps its group nodes in step with the
 * manager's messages. Build lays out the groups first, then fills each with its devices and
 * e-maps, and finally puts the ungrouped devices at the top level. Devices get their children
 * through FillDevice, which in ACSGroupTreeModel can place doors under sub-controller nodes when
 * an expand interface is set. The last part packs a dragged node into a fixed-size binary record
 * and checks such a record when it is read back.
 */
#include "KorvModel/GroupTreeModel.h"

#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/FolderTree.h"

#include <QMimeData>
#include <cstddef>
#include <cstring>
#include <map>
#include <unordered_set>

namespace KorvModel {

GroupTreeModel::GroupTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                               QObject* parent)
    : DeviceTreeModel(pDeviceManager, iMode, parent)
{
}

bool GroupTreeModel::CreateGroup(int64_t iParentID, const QString& strName)
{
    // Success means only that the manager took the request. No node is added here; that happens
    // when LOGIC_MSG_GROUP_INSERTED reaches ApplyHostMessage.
    return DeviceManager() &&
           DeviceManager()->CreateGroup(iParentID, strName.toUtf8().constData()) == 0;
}

int GroupTreeModel::RenameFolder(int64_t iID, const char* szName)
{
    return DeviceManager()->SetGroupName(iID, szName);
}

void GroupTreeModel::ApplyHostMessage(const LogicNotifyMsg_t& stuMsg)
{
    // A refusal is reported also before the tree is first shown.
    if (stuMsg.iMsgType == LOGIC_MSG_GROUP_INSERTED && stuMsg.iResult != 0) {
        emit SignalCreactGroup(false);
        return;
    }
    if (!IsBuilt() || !DeviceManager()) {
        DeviceTreeModel::ApplyHostMessage(stuMsg);
        return;
    }
    switch (stuMsg.iMsgType) {
    case LOGIC_MSG_GROUP_INSERTED: {
        GroupInfo_t stuInfo;
        // The message is used only for its id; name and parent are read from the manager. If that
        // read fails, neither a node nor a signal follows.
        if (DeviceManager()->GetGroupInfo(stuMsg.iID, stuInfo) != 0)
            return;
        // The result is not checked, so success is signalled even when InsertFolder returns null
        // because the group already has a node.
        InsertFolder(stuInfo.iID, stuInfo.iParentID, stuInfo.strName);
        emit SignalCreactGroup(true);
        return;
    }
    case LOGIC_MSG_GROUP_DELETED:
        RemoveNodes(TREE_NODE_GROUP, stuMsg.iID);
        return;
    case LOGIC_MSG_GROUP_MODIFIED: {
        GroupInfo_t stuInfo;
        if (DeviceManager()->GetGroupInfo(stuMsg.iID, stuInfo) == 0)
            SetNodeText(TREE_NODE_GROUP, stuMsg.iID, QString::fromStdString(stuInfo.strName));
        return;
    }
    default:
        DeviceTreeModel::ApplyHostMessage(stuMsg);
        return;
    }
}

QStandardItem* GroupTreeModel::NewDeviceItem(int64_t iUniqueID)
{
    DeviceInfo_t stuInfo;
    // Callers take null as "leave this device out" and carry on with the next one.
    if (DeviceManager()->GetDeviceInfo(iUniqueID, stuInfo) != 0)
        return nullptr;
    const int iType = DeviceManager()->GetDeviceType(iUniqueID);
    QStandardItem* pItem =
        NewItem(QString::fromStdString(stuInfo.strName), TREE_NODE_DEVICE, iUniqueID, iType);
    FillDevice(pItem, iUniqueID, iType, stuInfo);
    return pItem;
}

void GroupTreeModel::FillDevice(QStandardItem* pDevice, int64_t, int iDeviceType,
                                const DeviceInfo_t& stuInfo)
{
    for (int64_t iChannelID : stuInfo.setChannelID) {
        QStandardItem* pChannel = NewChannelItem(iChannelID, iDeviceType);
        if (!pChannel)
            continue;
        const int iUnit = pChannel->data(TREE_ROLE_UNIT_TYPE).toInt();
        if (iUnit == UNIT_TYPE_DOOR || iUnit == UNIT_TYPE_VIDEO)
            pDevice->appendRow(pChannel);
        else
            Discard(pChannel);
    }
}

void GroupTreeModel::Build()
{
    std::vector<GroupInfo_t> vecGroups;
    DeviceManager()->GetAllGroups(vecGroups);
    // Devices that got a node under at least one group. A device in two groups gets a node under
    // each, and the last loop then skips it; one listed in no group ends up at the top level.
    std::unordered_set<int64_t> setGrouped;
    BuildFolderTree(
        vecGroups, invisibleRootItem(),
        [&](const GroupInfo_t& stuGroup) {
            return NewItem(QString::fromStdString(stuGroup.strName), TREE_NODE_GROUP, stuGroup.iID);
        },
        [&](const GroupInfo_t& stuGroup, QStandardItem* pGroup) {
            for (int64_t iDeviceID : stuGroup.setMemberIDs) {
                if (QStandardItem* pDevice = NewDeviceItem(iDeviceID)) {
                    pGroup->appendRow(pDevice);
                    setGrouped.insert(iDeviceID);
                }
            }
            AppendEmaps(pGroup, stuGroup.setOtherIDs);
        });
    std::vector<int64_t> vecDevices;
    DeviceManager()->GetAllDeviceIDs(vecDevices);
    for (int64_t iDeviceID : vecDevices) {
        if (setGrouped.count(iDeviceID))
            continue;
        if (QStandardItem* pDevice = NewDeviceItem(iDeviceID))
            invisibleRootItem()->appendRow(pDevice);
    }
}

ACSGroupTreeModel::ACSGroupTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                                     QObject* parent)
    : GroupTreeModel(pDeviceManager, iMode, parent)
{
}

void ACSGroupTreeModel::SetExpandInterface(ACSTreeModelExpand* pExpand)
{
    if (pExpand == m_pExpand)
        return;
    m_pExpand = pExpand;
    // An unbuilt model needs no refresh, since the first build will read the new pointer anyway.
    if (IsBuilt())
        Refresh();
}

bool ACSGroupTreeModel::GetSubControlStatus(int64_t iUniqueID, int iSubControlNo)
{
    return m_pExpand && m_pExpand->GetSubControlStatus(iUniqueID, iSubControlNo);
}

void ACSGroupTreeModel::FillDevice(QStandardItem* pDevice, int64_t iUniqueID, int iDeviceType,
                                   const DeviceInfo_t& stuInfo)
{
    if (!m_pExpand || !m_pExpand->DeviceIsInExpandList(iUniqueID)) {
        GroupTreeModel::FillDevice(pDevice, iUniqueID, iDeviceType, stuInfo);
        return;
    }
    // One sub-controller node per number, for this device only. If doors 1 and 2 report
    // sub-controller 1 and door 3 reports 2, the device gets two such nodes, holding two doors and
    // one.
    std::map<int, QStandardItem*> mapSubs;
    for (int64_t iChannelID : stuInfo.setChannelID) {
        QStandardItem* pChannel = NewChannelItem(iChannelID, iDeviceType);
        if (!pChannel)
            continue;
        const int iUnit = pChannel->data(TREE_ROLE_UNIT_TYPE).toInt();
        const int iNo = pChannel->data(TREE_ROLE_NUMBER).toInt();
        if (iUnit == UNIT_TYPE_VIDEO) {
            pDevice->appendRow(pChannel);
            continue;
        }
        // Anything but a door known to the expand interface gets -1 and is discarded below; video
        // channels were already placed directly under the device.
        const int iSubNo = iUnit == UNIT_TYPE_DOOR && m_pExpand->IsExitsDoor(iUniqueID, iNo)
                               ? m_pExpand->GetSubControlNo(iUniqueID, iNo)
                               : -1;
        if (iSubNo < 0) {
            Discard(pChannel);
            continue;
        }
        // A reference into the map: a new number starts as null, and the node assigned below is
        // found again by the next door with that number.
        QStandardItem*& pSub = mapSubs[iSubNo];
        if (!pSub) {
            // The node carries the device's id, so all sub-controllers of a device share one type
            // and id; TREE_ROLE_NUMBER tells them apart.
            pSub = NewItem(tr("Sub-controller %1").arg(iSubNo), TREE_NODE_SUBCONTROL, iUniqueID,
                           iDeviceType);
            pSub->setData(iSubNo, TREE_ROLE_NUMBER);
            pSub->setEditable(true);
            pDevice->appendRow(pSub);
        }
        pSub->appendRow(pChannel);
    }
}

} // namespace KorvModel

namespace KorvModel {

// The record travels as raw bytes, so its memory layout is the format; these checks stop the build
// if a field moves or the size changes.
static_assert(offsetof(GroupTreeModel::tagMimeData, iNodeID) == 8, "node id at byte 8");
static_assert(offsetof(GroupTreeModel::tagMimeData, iNodeType) == 16, "node type at byte 16");
static_assert(sizeof(GroupTreeModel::tagMimeData) == 24, "drag record layout");

QString GroupTreeModel::MimeType(int iTreeKind)
{
    return iTreeKind == 2 ? QStringLiteral("application/x-korv-region-node")
                          : QStringLiteral("application/x-korv-group-node");
}

QByteArray GroupTreeModel::MakeMimeData(const tagMimeData& stuData)
{
    return QByteArray(reinterpret_cast<const char*>(&stuData), sizeof(stuData));
}

bool GroupTreeModel::ParserMimeData(QByteArray& baData, tagMimeData& stuData)
{
    // Longer data is accepted and the bytes past the record are ignored.
    if (static_cast<size_t>(baData.size()) < sizeof(tagMimeData))
        return false;
    tagMimeData stuRead;
    // Copied out because the byte array need not be aligned for the struct. The caller's stuData
    // is written only after the magic and version checks pass.
    std::memcpy(&stuRead, baData.constData(), sizeof(stuRead));
    if (stuRead.nMagic != k_nMimeMagic || stuRead.iVersion != 1)
        return false;
    stuData = stuRead;
    return true;
}

QStringList DeviceTreeModel::mimeTypes() const
{
    // A tree without device nodes (DeviceKind below 0) uses the region type, any other the group
    // type.
    return {GroupTreeModel::MimeType(DeviceKind() < 0 ? 2 : 1)};
}

QMimeData* DeviceTreeModel::mimeData(const QModelIndexList& listIndexes) const
{
    if (listIndexes.isEmpty() || !listIndexes.first().isValid())
        return nullptr;
    const QModelIndex& index = listIndexes.first();
    GroupTreeModel::tagMimeData stuData;
    stuData.iNodeID = index.data(TREE_ROLE_ID).toLongLong();
    stuData.iNodeType = index.data(TREE_ROLE_NODE_TYPE).toInt();
    stuData.iDeviceType = index.data(TREE_ROLE_DEVICE_TYPE).toInt();
    auto* pMime = new QMimeData;
    pMime->setData(mimeTypes().first(), GroupTreeModel::MakeMimeData(stuData));
    return pMime;
}

} // namespace KorvModel
