/*
 * Answers door-to-channel and name look-ups from maps filled one device at a time, and drops
 * entries when the device manager reports a change. Both look-ups follow one path: probe under the
 * mutex and note the generation, read the device manager with the mutex free, then take the mutex
 * again and store only if the generation is still the noted one. Messages arrive as observer
 * callbacks and end in a forget, which raises the generation under the same mutex. The manager
 * must outlive this object, which detaches from it in the destructor.
 */
#include "ACSMainControl/DoorChannelCache.h"

#include "KorvLogic/IDeviceManager.h"

#include <vector>

DoorChannelCache::DoorChannelCache(KorvLogic::IDeviceManager* pDeviceManager)
    : m_pDeviceManager(pDeviceManager)
{
    // Without a manager nothing is attached, so the destructor has nothing to detach and
    // ChannelOfDoor answers -1.
    if (m_pDeviceManager)
        m_bAttached = m_pDeviceManager->AttachObserver(this) == 0;
}

DoorChannelCache::~DoorChannelCache()
{
    // The manager waits for a running callback of ours.
    if (m_bAttached)
        m_pDeviceManager->DetachObserver(this);
}

int64_t DoorChannelCache::ChannelOfDoor(int iNo, int64_t iUniqueID)
{
    if (!m_pDeviceManager || m_pDeviceManager->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return -1;
    uint64_t uGeneration = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapDevices.find(iUniqueID);
        if (it != m_mapDevices.end()) {
            // A cached device settles the question: a door missing from its map is answered with
            // -1, without a new read.
            const auto itDoor = it->second.find(iNo);
            return itDoor == it->second.end() ? -1 : itDoor->second;
        }
        uGeneration = m_uGeneration;
    }
    // Read outside the lock: the device manager may call back into observers.
    DoorMap mapDoors;
    std::vector<int64_t> vecChannels;
    m_pDeviceManager->GetDeviceChannelIDs(iUniqueID, vecChannels);
    for (int64_t iChannelID : vecChannels) {
        ChannelInfo_t stuChannel;
        if (m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) == -1)
            continue;
        if (stuChannel.iType == UNIT_TYPE_DOOR)
            mapDoors[stuChannel.iNo] = stuChannel.iChannelID;
    }
    const auto itDoor = mapDoors.find(iNo);
    const int64_t iResult = itDoor == mapDoors.end() ? -1 : itDoor->second;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A forget that ran during the read, say 5 noted and 6 now, means the channels may be old: the
    // caller still gets the result, but nothing is stored and the next call reads anew.
    if (uGeneration == m_uGeneration) {
        for (int64_t iChannelID : vecChannels)
            m_mapChannelDevice[iChannelID] = iUniqueID;
        m_mapDevices[iUniqueID] = std::move(mapDoors);
    }
    return iResult;
}

int DoorChannelCache::NameByUniqueID(int iNo, int64_t iUniqueID, int64_t& iChannelID,
                                     QString& strName, bool bAlarmInput)
{
    std::shared_ptr<const EventRecords::SourceNames_t> pNames;
    uint64_t uGeneration = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapNames.find(iUniqueID);
        if (it != m_mapNames.end())
            pNames = it->second;
        uGeneration = m_uGeneration;
    }
    if (!pNames) {
        auto pRead = std::make_shared<EventRecords::SourceNames_t>();
        if (!EventRecords::ReadSourceNames(m_pDeviceManager, iNo, iUniqueID, *pRead))
            return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        // A channel that failed to be read may answer next time, as a direct look-up would see.
        if (uGeneration == m_uGeneration && pRead->bComplete) {
            // ForgetChannel is given a channel id only; this map leads it to the device whose
            // entries must go.
            for (int64_t iID : pRead->vecChannelIDs)
                m_mapChannelDevice[iID] = iUniqueID;
            m_mapNames[iUniqueID] = pRead;
        }
        pNames = std::move(pRead);
    }
    // Outside the lock: the log line need not hold up the device messages.
    EventRecords::NameFromSourceNames(*pNames, iNo, iUniqueID, iChannelID, strName, bAlarmInput);
    return 0;
}

void DoorChannelCache::ForgetDevice(int64_t iUniqueID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_uGeneration;
    m_mapDevices.erase(iUniqueID);
    m_mapNames.erase(iUniqueID);
}

void DoorChannelCache::ForgetChannel(int64_t iChannelID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Raised even when nothing gets erased below, since another thread may be reading this
    // channel's device right now.
    ++m_uGeneration;
    const auto it = m_mapChannelDevice.find(iChannelID);
    if (it == m_mapChannelDevice.end()) {
        // A channel of no device read so far, or a new one of a device read before.
        m_mapDevices.clear();
        m_mapNames.clear();
        m_mapChannelDevice.clear();
        return;
    }
    m_mapDevices.erase(it->second);
    m_mapNames.erase(it->second);
}

void DoorChannelCache::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_uGeneration;
    m_mapDevices.clear();
    m_mapNames.clear();
    m_mapChannelDevice.clear();
}

int DoorChannelCache::ProcessMessage(const LogicNotifyMsg_t& stuMsg)
{
    if (stuMsg.iMsgType == LOGIC_MSG_DEVICE_DELETED)
        ForgetDevice(stuMsg.iID);
    else if (stuMsg.iMsgType == LOGIC_MSG_CHANNEL_MODIFIED)
        ForgetChannel(stuMsg.iID);
    else if (stuMsg.iMsgType == LOGIC_MSG_DEVICE_UPDATED)
        ForgetDevice(stuMsg.iID);
    return 0;
}

int DoorChannelCache::NotifyEvent(const LogicNotifyMsg_t& stuMsg)
{
    return ProcessMessage(stuMsg);
}
