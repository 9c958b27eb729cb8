/*
 * Abstract access to the host's devices, channels, groups, regions and e-maps, which are all named
 * by 64-bit ids. The ID list calls give ids, and the info calls then fill one record for an id;
 * parents and members are likewise linked by id. DeviceTreeModel attaches an observer, reads the
 * current record again when a message names an id, and sends the operator's renames back through
 * the Set...Name methods.
 */
#pragma once

#include "KorvLogic/DeviceTypes.h"

#include <cstdint>
#include <vector>

namespace KorvLogic {

class IDevice;
class IKorvLogicObserver;

// Int results are 0 on success.
class IDeviceManager
{
public:
    virtual ~IDeviceManager();

    // The observer is passed as a raw pointer. DeviceTreeModel owns its listener, so it detaches
    // in its destructor, before the listener is released.
    virtual int AttachObserver(IKorvLogicObserver* pObserver) = 0;
    virtual int DetachObserver(IKorvLogicObserver* pObserver) = 0;

    virtual int GetAllDeviceIDs(std::vector<int64_t>& vecIDs) = 0;
    // DeviceTreeModel uses stuInfo only when the result is 0.
    virtual int GetDeviceInfo(int64_t iUniqueID, DeviceInfo_t& stuInfo) = 0;
    virtual int GetDeviceType(int64_t iUniqueID) = 0;
    virtual bool IsDeviceOnline(int64_t iUniqueID) = 0;
    virtual IDevice* GetDevice(int64_t iUniqueID) = 0;
    virtual int RestartDevice(int64_t iUniqueID) = 0;
    virtual int SetDeviceFlag(int64_t iUniqueID, int iFlag) = 0;

    virtual int GetDeviceChannelIDs(int64_t iUniqueID, std::vector<int64_t>& vecIDs) = 0;
    virtual int GetAllChannels(std::vector<ChannelInfo_t>& vecChannels) = 0;
    virtual int GetChannelInfo(int64_t iChannelID, ChannelInfo_t& stuInfo) = 0;
    virtual int GetChannelState(int64_t iUniqueID, int iNo) = 0;

    virtual int GetAllGroups(std::vector<GroupInfo_t>& vecGroups) = 0;
    virtual int GetGroupInfo(int64_t iID, GroupInfo_t& stuInfo) = 0;
    virtual int GetChildGroupIDs(int64_t iID, std::vector<int64_t>& vecIDs) = 0;
    virtual int GetGroupMemberIDs(int64_t iID, std::vector<int64_t>& vecIDs) = 0;
    virtual int CreateGroup(int64_t iParentID, const char* szName) = 0;
    virtual int RemoveGroup(int64_t iID) = 0;

    virtual int GetAllRegions(std::vector<RegionInfo_t>& vecRegions) = 0;
    virtual int GetRegionInfo(int64_t iID, RegionInfo_t& stuInfo) = 0;
    virtual int GetChildRegionIDs(int64_t iID, std::vector<int64_t>& vecIDs) = 0;
    virtual int GetRegionMemberIDs(int64_t iID, std::vector<int64_t>& vecIDs) = 0;
    virtual int CreateRegion(int64_t iParentID, const char* szName) = 0;
    virtual int RemoveRegion(int64_t iID) = 0;

    virtual int GetEmapInfo(int64_t iID, EmapInfo_t& stuInfo) = 0;
    virtual int RemoveEmap(int64_t iID) = 0;

    // Renames behind the trees' in-place editors (UTF-8 names); -1 when refused. The manager
    // tells its observers of each change; a manager that cannot rename refuses.
    virtual int SetGroupName(int64_t iID, const char* szName);
    // Like the other renames this is not pure: an implementation without renaming still compiles
    // and inherits the refusal.
    virtual int SetRegionName(int64_t iID, const char* szName);
    virtual int SetDeviceName(int64_t iUniqueID, const char* szName);
    virtual int SetChannelName(int64_t iChannelID, const char* szName);
    virtual int SetEmapName(int64_t iID, const char* szName);
};

} // namespace KorvLogic
