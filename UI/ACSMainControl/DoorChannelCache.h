#pragma once

#include "ACSMainControl/EventRecords.h"
#include "KorvLogic/IKorvLogicObserver.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace KorvLogic {
class IDeviceManager;
}

// The channel ids of the doors of access devices and the source names of devices, read once
// per device: a look-up then costs a hash probe instead of reading the device and every
// channel of it. A device's entries are dropped when the device manager reports the device
// deleted (1020) or updated (1040, also sent for a new name) or one of its channels changed
// (1031, also sent for a new name). Safe to use from any thread.
class DoorChannelCache : public KorvLogic::IKorvLogicObserver
{
public:
    // Attaches to the device manager, when there is one, until destroyed.
    explicit DoorChannelCache(KorvLogic::IDeviceManager* pDeviceManager);
    ~DoorChannelCache() override;
    DoorChannelCache(const DoorChannelCache&) = delete;
    DoorChannelCache& operator=(const DoorChannelCache&) = delete;

    // The channel id of door iNo of an access device, -1 when there is none; of two door
    // channels with one number the later in the device's channel list.
    int64_t ChannelOfDoor(int iNo, int64_t iUniqueID);

    // As EventRecords::NameByUniqueID, log lines included; a device that cannot be read, or
    // one of whose channels cannot, is read again next time.
    int NameByUniqueID(int iNo, int64_t iUniqueID, int64_t& iChannelID, QString& strName,
                       bool bAlarmInput);

    void ForgetDevice(int64_t iUniqueID);
    void ForgetChannel(int64_t iChannelID);
    void Clear();

    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override;
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override;

private:
    using DoorMap = std::unordered_map<int, int64_t>;

    KorvLogic::IDeviceManager* m_pDeviceManager;
    bool m_bAttached = false;
    std::mutex m_mutex;
    std::unordered_map<int64_t, DoorMap> m_mapDevices;
    // Shared, so that a look-up reads a device's names outside the lock.
    std::unordered_map<int64_t, std::shared_ptr<const EventRecords::SourceNames_t>> m_mapNames;
    std::unordered_map<int64_t, int64_t> m_mapChannelDevice;
    // Counts forgets, so that a device read while one ran is not stored stale.
    uint64_t m_uGeneration = 0;
};
