/*
 * Keeps the doors of each known access device and answers which doors to show, asking the device
 * manager and the tree model for current facts. Load fills the hash, UpdateDevice and RemoveDevice
 * change one entry, and SetDoorState and SetDoorName edit records inside it. DoorsToShow joins a
 * record with the name and online flag the host gives at that moment. GetDeviceInfo and
 * GetChannelInfo return 0 on success; after a failure the code skips the item or falls back.
 */
#include "DoorRecords.h"

#include "KorvLogic/DeviceTypes.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"

#include <vector>

DoorRecords::DoorRecords(KorvLogic::IDeviceManager* pDeviceManager,
                         KorvModel::ACSTreeModelExpand* pTreeModelExpand)
    : m_pDeviceManager(pDeviceManager), m_pTreeModelExpand(pTreeModelExpand)
{
}

bool DoorRecords::IsReady() const
{
    // Tested anew by the methods that query the host, because the QPointer turns null when the
    // tree model is destroyed; the device manager is a plain pointer and must outlive this object.
    return m_pDeviceManager && m_pTreeModelExpand;
}

QVector<int64_t> DoorRecords::Load()
{
    // Cleared before the check, so a load without services leaves no records behind.
    m_mapDeviceDoors.clear();
    QVector<int64_t> vecLoaded;
    if (!IsReady())
        return vecLoaded;
    std::vector<int64_t> vecIDs;
    m_pDeviceManager->GetAllDeviceIDs(vecIDs);
    m_mapDeviceDoors.reserve(int(vecIDs.size()));
    for (int64_t iUniqueID : vecIDs) {
        if (m_pDeviceManager->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
            continue;
        DeviceInfo_t stuInfo;
        if (m_pDeviceManager->GetDeviceInfo(iUniqueID, stuInfo) != 0)
            continue;
        // A device without doors is kept too, so a later update finds it known.
        m_mapDeviceDoors.insert(iUniqueID, DiscoverDoors(stuInfo));
        vecLoaded.append(iUniqueID);
    }
    return vecLoaded;
}

QVector<DoorInfo_t> DoorRecords::DiscoverDoors(const DeviceInfo_t& stuInfo) const
{
    QVector<DoorInfo_t> vecDoors;
    if (!IsReady())
        return vecDoors;
    for (int64_t iChannelID : stuInfo.setChannelID) {
        ChannelInfo_t stuChannel;
        if (m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0)
            continue;
        // Doors hanging on no sub-controller of such a device do not exist.
        if (m_pTreeModelExpand->DeviceIsInExpandList(stuChannel.iUniqueID) &&
            !m_pTreeModelExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo))
            continue;
        if (stuChannel.iType != UNIT_TYPE_DOOR)
            continue;
        DoorInfo_t stuDoor;
        stuDoor.strName = QString::fromStdString(stuChannel.strName);
        stuDoor.iChannelID = stuChannel.iChannelID;
        stuDoor.iNo = stuChannel.iNo;
        stuDoor.iState = TILE_MONITOR;
        vecDoors.append(stuDoor);
    }
    return vecDoors;
}

DoorRecords::UpdateResult_e DoorRecords::UpdateDevice(int64_t iUniqueID)
{
    if (!IsReady())
        return UPDATE_IGNORED;
    if (m_pDeviceManager->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return UPDATE_IGNORED;
    DeviceInfo_t stuInfo;
    if (m_pDeviceManager->GetDeviceInfo(iUniqueID, stuInfo) != 0)
        return UPDATE_IGNORED;
    // An offline device keeps its earlier records and states, as does one the host gives no
    // information for.
    if (!m_pDeviceManager->IsDeviceOnline(iUniqueID))
        return UPDATE_IGNORED;
    // Must be read before the insert, after which the id is known either way.
    const bool bKnown = m_mapDeviceDoors.contains(iUniqueID);
    // Replaces the whole list, so states applied earlier are lost and removed channels drop out.
    m_mapDeviceDoors.insert(iUniqueID, DiscoverDoors(stuInfo));
    return bKnown ? UPDATE_REPLACED : UPDATE_ADDED;
}

bool DoorRecords::RemoveDevice(int64_t iUniqueID)
{
    return m_mapDeviceDoors.remove(iUniqueID) > 0;
}

int DoorRecords::SetDoorState(int64_t iUniqueID, int iNo, int iState)
{
    // Unknown device or door: the caller gets its own state back and sees no change.
    int iOld = iState;
    const auto it = m_mapDeviceDoors.find(iUniqueID);
    if (it == m_mapDeviceDoors.end())
        return iOld;
    for (DoorInfo_t& stuDoor : *it) {
        if (stuDoor.iNo != iNo)
            continue;
        // No break here: with two records of one number in states 3 and 1, both take the new state
        // and 1 is returned.
        iOld = stuDoor.iState;
        stuDoor.iState = iState;
    }
    return iOld;
}

bool DoorRecords::FindRenamedDoor(int64_t iChannelID, RenamedDoor_t* pDoor) const
{
    if (!IsReady())
        return false;
    ChannelInfo_t stuChannel;
    if (m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0)
        return false;
    // The channel names its owning device, so one device's records are searched instead of all.
    const auto it = m_mapDeviceDoors.constFind(stuChannel.iUniqueID);
    if (it == m_mapDeviceDoors.constEnd())
        return false;
    for (const DoorInfo_t& stuDoor : *it) {
        if (stuDoor.iChannelID != iChannelID)
            continue;
        // The output is filled only on a match, with the host's current values; the record keeps
        // its old name until SetDoorName.
        pDoor->iUniqueID = stuChannel.iUniqueID;
        pDoor->iNo = stuChannel.iNo;
        pDoor->strName = QString::fromStdString(stuChannel.strName);
        return true;
    }
    return false;
}

void DoorRecords::SetDoorName(int64_t iUniqueID, int iNo, const QString& strName)
{
    const auto it = m_mapDeviceDoors.find(iUniqueID);
    if (it == m_mapDeviceDoors.end())
        return;
    for (DoorInfo_t& stuDoor : *it) {
        if (stuDoor.iNo == iNo) {
            stuDoor.strName = strName;
            return;
        }
    }
}

QVector<ShownDoor_t> DoorRecords::DoorsToShow(int64_t iID, bool bDevice) const
{
    QVector<ShownDoor_t> vecShown;
    if (!IsReady())
        return vecShown;
    if (bDevice) {
        const auto it = m_mapDeviceDoors.constFind(iID);
        if (it == m_mapDeviceDoors.constEnd())
            return vecShown;
        vecShown.reserve(it->size());
        for (const DoorInfo_t& stuDoor : *it)
            vecShown.append(Describe(iID, stuDoor));
        return vecShown;
    }
    ChannelInfo_t stuChannel;
    // A failed lookup gives id 0, and value() below yields an empty list for an id without
    // records.
    const int64_t iDeviceID =
        m_pDeviceManager->GetChannelInfo(iID, stuChannel) == 0 ? stuChannel.iUniqueID : 0;
    for (const DoorInfo_t& stuDoor : m_mapDeviceDoors.value(iDeviceID)) {
        if (stuDoor.iChannelID == iID) {
            vecShown.append(Describe(iDeviceID, stuDoor));
            break;
        }
    }
    return vecShown;
}

ShownDoor_t DoorRecords::Describe(int64_t iUniqueID, const DoorInfo_t& stuDoor) const
{
    ShownDoor_t stuShown;
    stuShown.iUniqueID = iUniqueID;
    // The record is copied unchanged; the host's current name goes into strName beside it.
    stuShown.stuDoor = stuDoor;
    ChannelInfo_t stuChannel;
    if (m_pDeviceManager->GetChannelInfo(stuDoor.iChannelID, stuChannel) != 0) {
        // The host no longer knows the channel: the remembered name, and offline.
        stuShown.strName = stuDoor.strName;
        stuShown.bOnline = false;
        return stuShown;
    }
    stuShown.bOnline = m_pDeviceManager->IsDeviceOnline(stuChannel.iUniqueID);
    stuShown.strName = QString::fromStdString(stuChannel.strName);
    if (m_pTreeModelExpand->DeviceIsInExpandList(stuChannel.iUniqueID)) {
        if (!m_pTreeModelExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo)) {
            // The tree model does not list this door, so the remembered name is used, with the
            // device's own online flag.
            stuShown.strName = stuDoor.strName;
        } else {
            // A door on a sub-controller is as reachable as its sub-controller.
            stuShown.bOnline = m_pTreeModelExpand->GetSubControlStatus(
                stuChannel.iUniqueID,
                m_pTreeModelExpand->GetSubControlNo(stuChannel.iUniqueID, stuChannel.iNo));
        }
    }
    return stuShown;
}
