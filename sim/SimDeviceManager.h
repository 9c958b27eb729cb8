#pragma once

#include "KorvLogic/IDeviceManager.h"
#include "KorvLogic/LogicNotifyMsg.h"
#include "sim/CallLog.h"
#include "sim/LogicNotifier.h"
#include "sim/SiteData.h"

#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Sim {

// The site's device manager. Devices, groups and regions keep the order of the site file.
// Messages reach the observers from the manager's own thread after the reply delay; every
// control operation changes the site first, so an observer that looks up the device or channel
// named in a message sees the new state.
class SimDeviceManager : public KorvLogic::IDeviceManager
{
public:
    enum class Reach
    {
        Unknown,
        Offline,
        Online,
    };

    explicit SimDeviceManager(const SimSiteData_t& stuSite);
    ~SimDeviceManager() override;

    int AttachObserver(KorvLogic::IKorvLogicObserver* pObserver) override;
    int DetachObserver(KorvLogic::IKorvLogicObserver* pObserver) override;

    int GetAllDeviceIDs(std::vector<int64_t>& vecIDs) override;
    int GetDeviceInfo(int64_t iUniqueID, DeviceInfo_t& stuInfo) override;
    // 0 for an unknown device.
    int GetDeviceType(int64_t iUniqueID) override;
    bool IsDeviceOnline(int64_t iUniqueID) override;
    // A snapshot of the device; IChannel numbers are channel numbers (ChannelInfo_t::iNo).
    KorvLogic::IDevice* GetDevice(int64_t iUniqueID) override;
    int RestartDevice(int64_t iUniqueID) override;
    int SetDeviceFlag(int64_t iUniqueID, int iFlag) override;

    int GetDeviceChannelIDs(int64_t iUniqueID, std::vector<int64_t>& vecIDs) override;
    int GetAllChannels(std::vector<ChannelInfo_t>& vecChannels) override;
    int GetChannelInfo(int64_t iChannelID, ChannelInfo_t& stuInfo) override;
    // 2 for a channel of an online device, 1 when the device is offline, -1 when unknown.
    int GetChannelState(int64_t iUniqueID, int iNo) override;

    int GetAllGroups(std::vector<GroupInfo_t>& vecGroups) override;
    int GetGroupInfo(int64_t iID, GroupInfo_t& stuInfo) override;
    int GetChildGroupIDs(int64_t iID, std::vector<int64_t>& vecIDs) override;
    int GetGroupMemberIDs(int64_t iID, std::vector<int64_t>& vecIDs) override;
    // Refused (-1) for an unknown parent or an empty name; RemoveGroup refuses a group that
    // still holds groups or devices. Regions alike.
    int CreateGroup(int64_t iParentID, const char* szName) override;
    int RemoveGroup(int64_t iID) override;

    int GetAllRegions(std::vector<RegionInfo_t>& vecRegions) override;
    int GetRegionInfo(int64_t iID, RegionInfo_t& stuInfo) override;
    int GetChildRegionIDs(int64_t iID, std::vector<int64_t>& vecIDs) override;
    int GetRegionMemberIDs(int64_t iID, std::vector<int64_t>& vecIDs) override;
    int CreateRegion(int64_t iParentID, const char* szName) override;
    int RemoveRegion(int64_t iID) override;

    // RemoveEmap also takes the e-map out of every folder and every map's children.
    int GetEmapInfo(int64_t iID, EmapInfo_t& stuInfo) override;
    int RemoveEmap(int64_t iID) override;

    // Creations post 1060 / 1063 (iResult -1 and iID -1 when refused, iHandle the parent),
    // removals 1061 / 1064, renames 1062 / 1065, 1040 (devices), 1031 (channels), 1036
    // (e-maps); a removed e-map 1035. All by ProcessMessage but 1040 (NotifyEvent).
    int SetGroupName(int64_t iID, const char* szName) override;
    int SetRegionName(int64_t iID, const char* szName) override;
    int SetDeviceName(int64_t iUniqueID, const char* szName) override;
    int SetChannelName(int64_t iChannelID, const char* szName) override;
    int SetEmapName(int64_t iID, const char* szName) override;

    // Test hooks. Creations and renames to these names are refused.
    void SetRefusedNames(const std::set<std::string>& setNames);
    void SetRefuseRemoveEmap(int64_t iID, bool bRefuse);
    // The device object of that device answers null for every text.
    void SetNullTexts(int64_t iUniqueID, bool bNull);
    // GetDevice answers null for that device, though the device is known.
    void SetNoDeviceObject(int64_t iUniqueID, bool bNone);
    // GetGroupMemberIDs (bRegion: GetRegionMemberIDs) answers -1 for that folder.
    void SetFailMemberRead(bool bRegion, int64_t iID, bool bFail);
    // Give the host's data what a site file may not hold, e.g. a circle of parents or maps.
    bool ForceFolderParent(bool bRegion, int64_t iID, int64_t iParentID);
    bool ForceEmapChildren(int64_t iID, const std::vector<int64_t>& vecChildren);

    // Control operations. False (and no message) for an unknown device or channel.
    bool SetDeviceOnline(int64_t iUniqueID, bool bOnline); // 1039 by NotifyEvent
    bool RemoveDevice(int64_t iUniqueID);                  // 1020 by ProcessMessage
    bool RenameChannel(int64_t iChannelID,
                       const std::string& strUtf8Name); // 1031 by ProcessMessage
    bool UpdateDevice(int64_t iUniqueID);               // 1040 by NotifyEvent
    bool RenumberChannel(int64_t iChannelID, int iNo);  // 1031 by ProcessMessage
    // An access device with doors 1..nDoors named "Door <n>"; 1040 by NotifyEvent. 0 when no
    // device id is left.
    int64_t AddAcsDevice(const std::string& strName, int nDoors, bool bOnline);
    // Delivers any message as it is.
    void Post(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent);

    int ObserverCount() const;
    // Detaches that wait for a running callback; lets tests see that a detach blocks.
    int WaitingDetaches() const;
    void SetFailGetDeviceInfo(int64_t iUniqueID, bool bFail);
    void SetFailGetChannelInfo(int64_t iChannelID, bool bFail);
    QStringList Calls() const;
    void ClearCalls();
    void SetCallLogEnabled(bool bEnabled);
    // IDevice and IChannel objects handed out and not yet released.
    int OutstandingObjects() const;
    void SetReplyDelayMs(int iDelayMs);
    // Stops the thread; pending messages are dropped.
    void Shutdown();

    // Look-ups for the other simulated services; not logged.
    Reach CheckDevice(int64_t iUniqueID) const;
    // Unknown also when the device has no door of that number.
    Reach CheckDoor(int64_t iUniqueID, int iNo) const;
    std::vector<SimDevice_t> Devices() const;

    // Folders in site order, with an index rebuilt after a change.
    struct FolderList_t
    {
        std::vector<SimFolder_t> vec;
        mutable std::unordered_map<int64_t, size_t> mapIndex;
        mutable std::unordered_map<int64_t, std::vector<int64_t>> mapChildren;
        mutable bool bDirty = true;
    };

private:
    void AddDeviceLocked(const SimDevice_t& stuDevice);

    mutable std::mutex m_mutex;
    std::vector<int64_t> m_vecDeviceOrder;
    std::unordered_map<int64_t, SimDevice_t> m_mapDevices;
    std::unordered_map<int64_t, ChannelInfo_t> m_mapChannels;
    FolderList_t m_groups;
    FolderList_t m_regions;
    std::set<std::string> m_setRefusedNames;
    std::set<int64_t> m_setRefusedEmaps;
    std::set<int64_t> m_setNullTexts;
    std::set<int64_t> m_setNoObject;
    std::set<int64_t> m_setFailGroupMembers;
    std::set<int64_t> m_setFailRegionMembers;
    std::vector<SimEmap_t> m_vecEmaps;
    std::set<int64_t> m_setFailDeviceInfo;
    std::set<int64_t> m_setFailChannelInfo;
    int64_t m_iMaxDeviceID = 0;
    int64_t m_iMaxChannelID = 0;
    std::shared_ptr<std::atomic<int>> m_pOutstanding;
    CallLog m_calls;
    LogicNotifier m_notifier;
};

} // namespace Sim
