#pragma once

#include "DoorBoardTypes.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>
#include <cstdint>

struct DeviceInfo_t;

namespace KorvLogic {
class IDeviceManager;
}
namespace KorvModel {
class ACSTreeModelExpand;
}

// A door as a tile shows it: its device, its record, and the name and online flag the host
// gives for it now.
struct ShownDoor_t
{
    int64_t iUniqueID = 0;
    DoorInfo_t stuDoor;
    QString strName;
    bool bOnline = false;
};

// The door a renamed door channel stands for, with its new name.
struct RenamedDoor_t
{
    int64_t iUniqueID = 0;
    int iNo = 0;
    QString strName;
};

// The doors of every access device the host knows, with the last tile state applied to each,
// and the rules that keep them: which channels are doors (sub-controllers included), device
// updates and removals, renamed channels. No widget: the board asks and draws.
class DoorRecords
{
public:
    enum UpdateResult_e
    {
        UPDATE_IGNORED,
        UPDATE_REPLACED, // a known device; its states are back to monitored
        UPDATE_ADDED,    // a device not known before
    };

    DoorRecords(KorvLogic::IDeviceManager* pDeviceManager,
                KorvModel::ACSTreeModelExpand* pTreeModelExpand);

    // Both services are there; without them every operation finds nothing.
    bool IsReady() const;

    // Loads every access device afresh; returns the ids loaded, in the host's order.
    QVector<int64_t> Load();
    // The door records of a device's channels, in channel-id order, all monitored.
    QVector<DoorInfo_t> DiscoverDoors(const DeviceInfo_t& stuInfo) const;
    // A device update: nothing unless the device is an online access device whose information
    // the host gives.
    UpdateResult_e UpdateDevice(int64_t iUniqueID);
    bool RemoveDevice(int64_t iUniqueID);

    // Remembers the tile state for each record of that door number; returns the state the last
    // of them had, or iState when the device has no such record.
    int SetDoorState(int64_t iUniqueID, int iNo, int iState);
    // The door a renamed channel is: false when the host does not know the channel or no record
    // of its device has it.
    bool FindRenamedDoor(int64_t iChannelID, RenamedDoor_t* pDoor) const;
    // Renames the first record of that device with that door number.
    void SetDoorName(int64_t iUniqueID, int iNo, const QString& strName);

    // The doors one id of a ShowDoors stands for: a device's doors in record order, or the one
    // door of a channel id.
    QVector<ShownDoor_t> DoorsToShow(int64_t iID, bool bDevice) const;

    bool HasDevice(int64_t iUniqueID) const { return m_mapDeviceDoors.contains(iUniqueID); }
    QVector<DoorInfo_t> GetDeviceDoors(int64_t iUniqueID) const
    {
        return m_mapDeviceDoors.value(iUniqueID);
    }

private:
    ShownDoor_t Describe(int64_t iUniqueID, const DoorInfo_t& stuDoor) const;

    KorvLogic::IDeviceManager* m_pDeviceManager = nullptr;
    QPointer<KorvModel::ACSTreeModelExpand> m_pTreeModelExpand;
    // A hash, not a map: a state update looks its device up among tens of thousands; nothing
    // walks the devices in id order.
    QHash<int64_t, QVector<DoorInfo_t>> m_mapDeviceDoors;
};
