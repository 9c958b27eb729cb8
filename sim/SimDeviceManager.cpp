/*
 * Simulates the device service on an in-memory copy of the site: devices with their channels,
 * group and region trees, and maps. Service calls are logged, then answered under m_mutex; changes
 * are announced through the notifier after the mutex is released. Groups and regions share one set
 * of folder helpers, which rely on a lazily rebuilt index. Further switches and Force methods let
 * a caller provoke refusals, failed reads and odd data, and these are not logged. Device and
 * channel objects handed out are independent copies, counted until they are released.
 */
#include "sim/SimDeviceManager.h"

#include "KorvLogic/IDevice.h"

#include <algorithm>
#include <unordered_map>

namespace Sim {

namespace {

using FolderList_t = SimDeviceManager::FolderList_t;

// Handed out as a raw pointer that the receiver gives back with Release(). The shared counter
// shows how many are still held, and as each object co-owns it, releasing one after the manager is
// gone still works.
class SimChannelObject : public KorvLogic::IChannel
{
public:
    SimChannelObject(std::string strName, std::shared_ptr<std::atomic<int>> pOutstanding)
        : m_strName(std::move(strName)), m_pOutstanding(std::move(pOutstanding))
    {
        ++*m_pOutstanding;
    }
    const char* GetChannelName() override { return m_strName.c_str(); }
    void Release() override { delete this; }

private:
    // Private, so outside code cannot delete the object or put it on the stack; Release() is the
    // way to free it and lowers the counter once.
    ~SimChannelObject() override { --*m_pOutstanding; }

    std::string m_strName;
    std::shared_ptr<std::atomic<int>> m_pOutstanding;
};

// Holds a copy of the device, so it stays valid whatever happens to the site meanwhile.
class SimDeviceObject : public KorvLogic::IDevice
{
public:
    SimDeviceObject(SimDevice_t stuDevice, bool bNullTexts,
                    std::shared_ptr<std::atomic<int>> pOutstanding)
        : m_stuDevice(std::move(stuDevice)), m_bNullTexts(bNullTexts),
          m_pOutstanding(std::move(pOutstanding))
    {
        ++*m_pOutstanding;
    }
    int GetType() override { return m_stuDevice.iType; }
    const char* GetDeviceName() override { return Text(m_stuDevice.strName); }
    bool GetOnlineStatus() override { return m_stuDevice.bOnline; }
    // Counts channels of one unit type; a type the device does not have gives 0.
    int GetChannelCount(int iUnitType) override
    {
        return static_cast<int>(std::count_if(
            m_stuDevice.vecChannels.begin(), m_stuDevice.vecChannels.end(),
            [&](const SimChannel_t& stuChannel) { return stuChannel.iType == iUnitType; }));
    }
    // Creates a new object per call, to be released separately from the device. It copies the
    // name, so it may outlive this device object. Returns null when no channel has both the type
    // and the number.
    KorvLogic::IChannel* GetChannel(int iUnitType, int iNo) override
    {
        for (const SimChannel_t& stuChannel : m_stuDevice.vecChannels) {
            if (stuChannel.iType == iUnitType && stuChannel.iNo == iNo)
                return new SimChannelObject(stuChannel.strName, m_pOutstanding);
        }
        return nullptr;
    }
    const char* GetModel() override { return Text(m_stuDevice.strModel); }
    const char* GetSerialNo() override { return Text(m_stuDevice.strSerialNo); }
    const char* GetVersion() override { return Text(m_stuDevice.strVersion); }
    const char* GetVersionSuffix() override { return Text(m_stuDevice.strVersionSuffix); }
    void Release() override { delete this; }

private:
    ~SimDeviceObject() override { --*m_pOutstanding; }
    // With the null switch on, the text getters return null instead of a string. Otherwise the
    // pointer refers to this object's own copy and is valid until Release().
    const char* Text(const std::string& str) const { return m_bNullTexts ? nullptr : str.c_str(); }

    SimDevice_t m_stuDevice;
    bool m_bNullTexts = false;
    std::shared_ptr<std::atomic<int>> m_pOutstanding;
};

// Rebuilds the lookup maps when the list has been marked dirty. Whoever adds or erases a folder or
// changes a parent must set bDirty, since mapIndex holds positions in vec and mapChildren holds
// parent links. Names, members and map ids are not indexed. Callers hold the manager's mutex,
// because this writes even through a const reference.
void Reindex(const FolderList_t& folders)
{
    if (!folders.bDirty)
        return;
    folders.mapIndex.clear();
    folders.mapChildren.clear();
    // emplace() keeps the first entry, so with a duplicate id the earlier folder is the one found.
    for (size_t i = 0; i < folders.vec.size(); ++i)
        folders.mapIndex.emplace(folders.vec[i].iID, i);
    for (const SimFolder_t& stuFolder : folders.vec) {
        // A parent of -1 marks a top-level folder, which is not recorded as anyone's child.
        if (stuFolder.iParentID != -1)
            folders.mapChildren[stuFolder.iParentID].push_back(stuFolder.iID);
    }
    folders.bDirty = false;
}

// The pointer leads into folders.vec and is valid until a folder is added or erased.
const SimFolder_t* FindFolder(const FolderList_t& folders, int64_t iID)
{
    Reindex(folders);
    const auto it = folders.mapIndex.find(iID);
    return it == folders.mapIndex.end() ? nullptr : &folders.vec[it->second];
}

const std::vector<int64_t>& ChildrenOf(const FolderList_t& folders, int64_t iID)
{
    // Gives folders without children something to refer to, as the function returns a reference. A
    // non-empty result belongs to the index and is lost at the next rebuild, so callers copy it.
    static const std::vector<int64_t> s_vecNone;
    Reindex(folders);
    const auto it = folders.mapChildren.find(iID);
    return it == folders.mapChildren.end() ? s_vecNone : it->second;
}

// Works for both group and region infos, which have the same field names. Child ids are left out
// because they come from the index, so the callers add them.
template <typename Info> Info MakeInfo(const SimFolder_t& stuFolder)
{
    Info stuInfo;
    stuInfo.iID = stuFolder.iID;
    stuInfo.iParentID = stuFolder.iParentID;
    stuInfo.strName = stuFolder.strName;
    stuInfo.setMemberIDs.insert(stuFolder.vecMemberIDs.begin(), stuFolder.vecMemberIDs.end());
    stuInfo.setOtherIDs.insert(stuFolder.vecEmapIDs.begin(), stuFolder.vecEmapIDs.end());
    return stuInfo;
}

// Leaves stuInfo untouched when the folder is unknown.
template <typename Info> int FolderInfo(const FolderList_t& folders, int64_t iID, Info& stuInfo)
{
    const SimFolder_t* pFolder = FindFolder(folders, iID);
    if (!pFolder)
        return -1;
    stuInfo = MakeInfo<Info>(*pFolder);
    const std::vector<int64_t>& vecChildren = ChildrenOf(folders, iID);
    stuInfo.setChildIDs.insert(vecChildren.begin(), vecChildren.end());
    return 0;
}

// Keeps the list order. The index is rebuilt at most once, at the first ChildrenOf(), so the child
// lookups do not scan the whole list again for each folder.
template <typename Info> void AllFolders(const FolderList_t& folders, std::vector<Info>& vecInfos)
{
    vecInfos.clear();
    vecInfos.reserve(folders.vec.size());
    for (const SimFolder_t& stuFolder : folders.vec) {
        vecInfos.push_back(MakeInfo<Info>(stuFolder));
        const std::vector<int64_t>& vecChildren = ChildrenOf(folders, stuFolder.iID);
        vecInfos.back().setChildIDs.insert(vecChildren.begin(), vecChildren.end());
    }
}

// An unknown folder gives -1, a folder without children 0 with an empty list; the output is
// cleared in both cases.
int ChildIDs(const FolderList_t& folders, int64_t iID, std::vector<int64_t>& vecIDs)
{
    vecIDs.clear();
    if (!FindFolder(folders, iID))
        return -1;
    vecIDs = ChildrenOf(folders, iID);
    return 0;
}

int MemberIDs(const FolderList_t& folders, int64_t iID, std::vector<int64_t>& vecIDs)
{
    vecIDs.clear();
    const SimFolder_t* pFolder = FindFolder(folders, iID);
    if (!pFolder)
        return -1;
    vecIDs = pFolder->vecMemberIDs;
    return 0;
}

// The new folder's id, or -1 when refused.
int64_t CreateFolder(FolderList_t& folders, int64_t iParentID, const char* szName,
                     const std::set<std::string>& setRefused)
{
    // The null test must come first, since count() builds a std::string from szName. A parent must
    // exist unless it is -1.
    if (!szName || !*szName || setRefused.count(szName) ||
        (iParentID != -1 && !FindFolder(folders, iParentID)))
        return -1;
    // One more than the highest id present: ids 3 and 7 give 8, an empty list gives 1. After the
    // folder with the highest id is removed, that id can be given out again.
    int64_t iID = 1;
    for (const SimFolder_t& stuFolder : folders.vec)
        iID = std::max(iID, stuFolder.iID + 1);
    SimFolder_t stuFolder;
    stuFolder.iID = iID;
    stuFolder.iParentID = iParentID;
    stuFolder.strName = szName;
    folders.vec.push_back(stuFolder);
    folders.bDirty = true;
    return iID;
}

// Refuses a folder that still has members, maps or child folders, so a tree is taken down from the
// leaves.
int RemoveFolder(FolderList_t& folders, int64_t iID)
{
    const auto it =
        std::find_if(folders.vec.begin(), folders.vec.end(),
                     [&](const SimFolder_t& stuFolder) { return stuFolder.iID == iID; });
    // ChildrenOf() may rebuild the index here, but it does not change folders.vec, so the iterator
    // stays valid.
    if (it == folders.vec.end() || !it->vecMemberIDs.empty() || !it->vecEmapIDs.empty() ||
        !ChildrenOf(folders, iID).empty())
        return -1;
    folders.vec.erase(it);
    // Erasing shifts the folders behind it, which makes the stored positions wrong until the next
    // rebuild.
    folders.bDirty = true;
    return 0;
}

int RenameFolder(FolderList_t& folders, int64_t iID, const char* szName,
                 const std::set<std::string>& setRefused)
{
    if (!szName || !*szName || setRefused.count(szName))
        return -1;
    Reindex(folders);
    const auto it = folders.mapIndex.find(iID);
    if (it == folders.mapIndex.end())
        return -1;
    // The name is not part of the index, so the list need not be marked dirty.
    folders.vec[it->second].strName = szName;
    return 0;
}

// Takes the ids out of every folder of the list, since an id may be a member of several. Members
// are not indexed, so bDirty stays as it is.
void RemoveMembers(FolderList_t& folders, const std::set<int64_t>& setIDs)
{
    for (SimFolder_t& stuFolder : folders.vec) {
        auto& vec = stuFolder.vecMemberIDs;
        vec.erase(
            std::remove_if(vec.begin(), vec.end(), [&](int64_t i) { return setIDs.count(i) > 0; }),
            vec.end());
    }
}

} // namespace

SimDeviceManager::SimDeviceManager(const SimSiteData_t& stuSite)
    : m_vecEmaps(stuSite.vecEmaps), m_pOutstanding(std::make_shared<std::atomic<int>>(0))
{
    m_groups.vec = stuSite.vecGroups;
    m_regions.vec = stuSite.vecRegions;
    // No lock is taken: no other thread can know this object before its constructor has finished.
    for (const SimDevice_t& stuDevice : stuSite.vecDevices)
        AddDeviceLocked(stuDevice);
}

SimDeviceManager::~SimDeviceManager()
{
    Shutdown();
}

// The caller holds m_mutex, except in the constructor. Channels are stored twice, inside the
// device and in m_mapChannels, and later changes must update both. The device id has to be new,
// because a repeated one would be listed twice in m_vecDeviceOrder.
void SimDeviceManager::AddDeviceLocked(const SimDevice_t& stuDevice)
{
    m_vecDeviceOrder.push_back(stuDevice.iID);
    m_mapDevices[stuDevice.iID] = stuDevice;
    // The highest ids seen are remembered for AddAcsDevice() and are not lowered when a device is
    // removed.
    m_iMaxDeviceID = std::max(m_iMaxDeviceID, stuDevice.iID);
    for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
        ChannelInfo_t stuInfo;
        stuInfo.iChannelID = stuChannel.iChannelID;
        stuInfo.iUniqueID = stuDevice.iID;
        stuInfo.strName = stuChannel.strName;
        stuInfo.iNo = stuChannel.iNo;
        stuInfo.iType = stuChannel.iType;
        m_mapChannels[stuChannel.iChannelID] = stuInfo;
        m_iMaxChannelID = std::max(m_iMaxChannelID, stuChannel.iChannelID);
    }
}

int SimDeviceManager::AttachObserver(KorvLogic::IKorvLogicObserver* pObserver)
{
    m_calls.Add("AttachObserver");
    return m_notifier.Attach(pObserver) ? 0 : -1;
}

int SimDeviceManager::DetachObserver(KorvLogic::IKorvLogicObserver* pObserver)
{
    m_calls.Add("DetachObserver");
    return m_notifier.Detach(pObserver) ? 0 : -1;
}

int SimDeviceManager::GetAllDeviceIDs(std::vector<int64_t>& vecIDs)
{
    m_calls.Add("GetAllDeviceIDs");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Given in the order of adding, not in the order of the map.
    vecIDs = m_vecDeviceOrder;
    return 0;
}

// Returns -1 for an unknown device or one switched to fail, and then leaves stuInfo as it was.
int SimDeviceManager::GetDeviceInfo(int64_t iUniqueID, DeviceInfo_t& stuInfo)
{
    m_calls.Add("GetDeviceInfo", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    if (it == m_mapDevices.end() || m_setFailDeviceInfo.count(iUniqueID))
        return -1;
    stuInfo.strName = it->second.strName;
    stuInfo.strIP = it->second.strIP;
    stuInfo.setChannelID.clear();
    for (const SimChannel_t& stuChannel : it->second.vecChannels)
        stuInfo.setChannelID.insert(stuChannel.iChannelID);
    return 0;
}

int SimDeviceManager::GetDeviceType(int64_t iUniqueID)
{
    m_calls.Add("GetDeviceType", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    // 0 stands for an unknown device here, unlike the -1 of the other calls.
    return it == m_mapDevices.end() ? 0 : it->second.iType;
}

bool SimDeviceManager::IsDeviceOnline(int64_t iUniqueID)
{
    m_calls.Add("IsDeviceOnline", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    return it != m_mapDevices.end() && it->second.bOnline;
}

// The caller owns the result and must call Release() on it. The object is a snapshot: renaming,
// switching or removing the device later does not change it.
KorvLogic::IDevice* SimDeviceManager::GetDevice(int64_t iUniqueID)
{
    m_calls.Add("GetDevice", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    // Switched off for this device, the object is null although the other calls still know the
    // device.
    if (it == m_mapDevices.end() || m_setNoObject.count(iUniqueID))
        return nullptr;
    return new SimDeviceObject(it->second, m_setNullTexts.count(iUniqueID) > 0, m_pOutstanding);
}

// Checks that the device is known and online; no state changes and no message is posted.
int SimDeviceManager::RestartDevice(int64_t iUniqueID)
{
    m_calls.Add("RestartDevice", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    return it != m_mapDevices.end() && it->second.bOnline ? 0 : -1;
}

// The flag is written to the call log but not stored.
int SimDeviceManager::SetDeviceFlag(int64_t iUniqueID, int iFlag)
{
    m_calls.Add("SetDeviceFlag", iUniqueID, iFlag);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mapDevices.count(iUniqueID) ? 0 : -1;
}

int SimDeviceManager::GetDeviceChannelIDs(int64_t iUniqueID, std::vector<int64_t>& vecIDs)
{
    m_calls.Add("GetDeviceChannelIDs", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared before the lookup, so an unknown device leaves an empty list and not the caller's
    // old content.
    vecIDs.clear();
    const auto it = m_mapDevices.find(iUniqueID);
    if (it == m_mapDevices.end())
        return -1;
    for (const SimChannel_t& stuChannel : it->second.vecChannels)
        vecIDs.push_back(stuChannel.iChannelID);
    return 0;
}

int SimDeviceManager::GetAllChannels(std::vector<ChannelInfo_t>& vecChannels)
{
    m_calls.Add("GetAllChannels");
    std::lock_guard<std::mutex> lock(m_mutex);
    vecChannels.clear();
    for (int64_t iUniqueID : m_vecDeviceOrder) {
        // at() throws if the containers disagree, so this relies on every listed device being in
        // m_mapDevices and each of its channels being in m_mapChannels.
        for (const SimChannel_t& stuChannel : m_mapDevices.at(iUniqueID).vecChannels)
            vecChannels.push_back(m_mapChannels.at(stuChannel.iChannelID));
    }
    return 0;
}

// The failure switch makes a channel unreadable here while GetAllChannels() still lists it.
int SimDeviceManager::GetChannelInfo(int64_t iChannelID, ChannelInfo_t& stuInfo)
{
    m_calls.Add("GetChannelInfo", iChannelID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapChannels.find(iChannelID);
    if (it == m_mapChannels.end() || m_setFailChannelInfo.count(iChannelID))
        return -1;
    stuInfo = it->second;
    return 0;
}

// Looks at the number alone, so a channel of any type with that number counts. The state follows
// the device: 2 when online, 1 when offline, and -1 when the device or the number is unknown.
int SimDeviceManager::GetChannelState(int64_t iUniqueID, int iNo)
{
    m_calls.Add("GetChannelState", iUniqueID, iNo);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    if (it == m_mapDevices.end())
        return -1;
    const auto& vec = it->second.vecChannels;
    if (std::none_of(vec.begin(), vec.end(), [&](const SimChannel_t& c) { return c.iNo == iNo; }))
        return -1;
    return it->second.bOnline ? 2 : 1;
}

int SimDeviceManager::GetAllGroups(std::vector<GroupInfo_t>& vecGroups)
{
    m_calls.Add("GetAllGroups");
    std::lock_guard<std::mutex> lock(m_mutex);
    AllFolders(m_groups, vecGroups);
    return 0;
}

int SimDeviceManager::GetGroupInfo(int64_t iID, GroupInfo_t& stuInfo)
{
    m_calls.Add("GetGroupInfo", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    return FolderInfo(m_groups, iID, stuInfo);
}

int SimDeviceManager::GetChildGroupIDs(int64_t iID, std::vector<int64_t>& vecIDs)
{
    m_calls.Add("GetChildGroupIDs", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    return ChildIDs(m_groups, iID, vecIDs);
}

int SimDeviceManager::GetGroupMemberIDs(int64_t iID, std::vector<int64_t>& vecIDs)
{
    m_calls.Add("GetGroupMemberIDs", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A provoked failure looks like an unknown group to the caller: an empty list and -1.
    if (m_setFailGroupMembers.count(iID)) {
        vecIDs.clear();
        return -1;
    }
    return MemberIDs(m_groups, iID, vecIDs);
}

// Posts a message for a refused creation too, with -1 as its id and its last argument, while
// removing and renaming post on success alone. The parent travels in iHandle. The new id is not
// returned, so a caller learns it from the message or by reading the groups.
int SimDeviceManager::CreateGroup(int64_t iParentID, const char* szName)
{
    m_calls.Add("CreateGroup", iParentID, szName);
    int64_t iID = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        iID = CreateFolder(m_groups, iParentID, szName, m_setRefusedNames);
    }
    LogicNotifyMsg_t stuMsg =
        LogicNotifier::Message(LOGIC_MSG_GROUP_INSERTED, iID, 0, iID == -1 ? -1 : 0);
    stuMsg.iHandle = iParentID;
    Post(stuMsg, false);
    return iID == -1 ? -1 : 0;
}

// Groups with members, maps or child groups are refused with -1, and no message follows.
int SimDeviceManager::RemoveGroup(int64_t iID)
{
    m_calls.Add("RemoveGroup", iID);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (RemoveFolder(m_groups, iID) != 0)
            return -1;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_GROUP_DELETED, iID), false);
    return 0;
}

// A missing, empty or refused name or an unknown group gives -1 without a message.
int SimDeviceManager::SetGroupName(int64_t iID, const char* szName)
{
    m_calls.Add("SetGroupName", iID, szName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (RenameFolder(m_groups, iID, szName, m_setRefusedNames) != 0)
            return -1;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_GROUP_MODIFIED, iID), false);
    return 0;
}

// The region calls mirror the group calls on m_regions. The members differ: groups hold device
// ids, regions hold channel ids, as RemoveDevice() shows.
int SimDeviceManager::GetAllRegions(std::vector<RegionInfo_t>& vecRegions)
{
    m_calls.Add("GetAllRegions");
    std::lock_guard<std::mutex> lock(m_mutex);
    AllFolders(m_regions, vecRegions);
    return 0;
}

int SimDeviceManager::GetRegionInfo(int64_t iID, RegionInfo_t& stuInfo)
{
    m_calls.Add("GetRegionInfo", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    return FolderInfo(m_regions, iID, stuInfo);
}

int SimDeviceManager::GetChildRegionIDs(int64_t iID, std::vector<int64_t>& vecIDs)
{
    m_calls.Add("GetChildRegionIDs", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    return ChildIDs(m_regions, iID, vecIDs);
}

int SimDeviceManager::GetRegionMemberIDs(int64_t iID, std::vector<int64_t>& vecIDs)
{
    m_calls.Add("GetRegionMemberIDs", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept separately from the switch for groups, so a group and a region with the same id can
    // fail independently.
    if (m_setFailRegionMembers.count(iID)) {
        vecIDs.clear();
        return -1;
    }
    return MemberIDs(m_regions, iID, vecIDs);
}

int SimDeviceManager::CreateRegion(int64_t iParentID, const char* szName)
{
    m_calls.Add("CreateRegion", iParentID, szName);
    int64_t iID = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        iID = CreateFolder(m_regions, iParentID, szName, m_setRefusedNames);
    }
    LogicNotifyMsg_t stuMsg =
        LogicNotifier::Message(LOGIC_MSG_REGION_INSERTED, iID, 0, iID == -1 ? -1 : 0);
    // As with groups, the parent goes along and the message is posted for a refusal as well.
    stuMsg.iHandle = iParentID;
    Post(stuMsg, false);
    return iID == -1 ? -1 : 0;
}

int SimDeviceManager::RemoveRegion(int64_t iID)
{
    m_calls.Add("RemoveRegion", iID);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (RemoveFolder(m_regions, iID) != 0)
            return -1;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_REGION_DELETED, iID), false);
    return 0;
}

int SimDeviceManager::SetRegionName(int64_t iID, const char* szName)
{
    m_calls.Add("SetRegionName", iID, szName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (RenameFolder(m_regions, iID, szName, m_setRefusedNames) != 0)
            return -1;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_REGION_MODIFIED, iID), false);
    return 0;
}

// Searches the list from the start. Child ids are turned into a set, so duplicates and their order
// are dropped; an unknown id leaves stuInfo unchanged.
int SimDeviceManager::GetEmapInfo(int64_t iID, EmapInfo_t& stuInfo)
{
    m_calls.Add("GetEmapInfo", iID);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const SimEmap_t& stuEmap : m_vecEmaps) {
        if (stuEmap.iID != iID)
            continue;
        stuInfo.strName = stuEmap.strName;
        stuInfo.strFilePath1 = stuEmap.strFilePath1;
        stuInfo.strFilePath2 = stuEmap.strFilePath2;
        stuInfo.setChildIDs =
            std::set<int64_t>(stuEmap.vecChildIDs.begin(), stuEmap.vecChildIDs.end());
        return 0;
    }
    return -1;
}

// Also removes the references to the map from groups, regions and other maps, so no dangling id
// remains there. The map's own children stay in the list. A folder that held nothing but this map
// can be removed afterwards.
int SimDeviceManager::RemoveEmap(int64_t iID)
{
    m_calls.Add("RemoveEmap", iID);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find_if(m_vecEmaps.begin(), m_vecEmaps.end(),
                                     [&](const SimEmap_t& stuEmap) { return stuEmap.iID == iID; });
        if (it == m_vecEmaps.end() || m_setRefusedEmaps.count(iID))
            return -1;
        m_vecEmaps.erase(it);
        // Map ids are not part of the folder index, so neither list is marked dirty.
        for (auto* pFolders : {&m_groups, &m_regions}) {
            for (SimFolder_t& stuFolder : pFolders->vec) {
                auto& vec = stuFolder.vecEmapIDs;
                vec.erase(std::remove(vec.begin(), vec.end(), iID), vec.end());
            }
        }
        for (SimEmap_t& stuEmap : m_vecEmaps) {
            auto& vec = stuEmap.vecChildIDs;
            vec.erase(std::remove(vec.begin(), vec.end(), iID), vec.end());
        }
    }
    Post(LogicNotifier::Message(LOGIC_MSG_EMAP_DELETED, iID), false);
    return 0;
}

int SimDeviceManager::SetEmapName(int64_t iID, const char* szName)
{
    m_calls.Add("SetEmapName", iID, szName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find_if(m_vecEmaps.begin(), m_vecEmaps.end(),
                                     [&](const SimEmap_t& stuEmap) { return stuEmap.iID == iID; });
        // The null and empty tests stand before count(), which needs a valid string.
        if (it == m_vecEmaps.end() || !szName || !*szName || m_setRefusedNames.count(szName))
            return -1;
        it->strName = szName;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_EMAP_MODIFIED, iID), false);
    return 0;
}

// Device objects handed out earlier keep the old name, as they are copies. The message is posted
// with the notify-event flag set, unlike the channel, group, region and map messages.
int SimDeviceManager::SetDeviceName(int64_t iUniqueID, const char* szName)
{
    m_calls.Add("SetDeviceName", iUniqueID, szName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapDevices.find(iUniqueID);
        if (it == m_mapDevices.end() || !szName || !*szName || m_setRefusedNames.count(szName))
            return -1;
        it->second.strName = szName;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, iUniqueID), true);
    return 0;
}

int SimDeviceManager::SetChannelName(int64_t iChannelID, const char* szName)
{
    m_calls.Add("SetChannelName", iChannelID, szName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!szName || !*szName || m_setRefusedNames.count(szName))
            return -1;
    }
    return RenameChannel(iChannelID, szName) ? 0 : -1;
}

// Replaces the whole set. It applies to groups, regions, maps, devices and channels in the service
// calls that create or rename; RenameChannel() called directly ignores it.
void SimDeviceManager::SetRefusedNames(const std::set<std::string>& setNames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setRefusedNames = setNames;
}

void SimDeviceManager::SetRefuseRemoveEmap(int64_t iID, bool bRefuse)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bRefuse)
        m_setRefusedEmaps.insert(iID);
    else
        m_setRefusedEmaps.erase(iID);
}

// Read when GetDevice() creates an object, so objects already handed out keep their behaviour.
void SimDeviceManager::SetNullTexts(int64_t iUniqueID, bool bNull)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bNull)
        m_setNullTexts.insert(iUniqueID);
    else
        m_setNullTexts.erase(iUniqueID);
}

void SimDeviceManager::SetNoDeviceObject(int64_t iUniqueID, bool bNone)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bNone)
        m_setNoObject.insert(iUniqueID);
    else
        m_setNoObject.erase(iUniqueID);
}

void SimDeviceManager::SetFailMemberRead(bool bRegion, int64_t iID, bool bFail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A reference picks the set, so the change goes into the member and not into a copy.
    std::set<int64_t>& setFail = bRegion ? m_setFailRegionMembers : m_setFailGroupMembers;
    if (bFail)
        setFail.insert(iID);
    else
        setFail.erase(iID);
}

// Sets the parent without any check, so it can produce a missing parent or a loop. Code that walks
// the tree must be prepared for both. No message is posted.
bool SimDeviceManager::ForceFolderParent(bool bRegion, int64_t iID, int64_t iParentID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FolderList_t& folders = bRegion ? m_regions : m_groups;
    for (SimFolder_t& stuFolder : folders.vec) {
        if (stuFolder.iID != iID)
            continue;
        stuFolder.iParentID = iParentID;
        // The child lists are built from the parent ids and would otherwise still show the old
        // parent.
        folders.bDirty = true;
        return true;
    }
    return false;
}

// The ids are taken as given, so a map can be made its own child or refer to one that does not
// exist.
bool SimDeviceManager::ForceEmapChildren(int64_t iID, const std::vector<int64_t>& vecChildren)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SimEmap_t& stuEmap : m_vecEmaps) {
        if (stuEmap.iID == iID) {
            stuEmap.vecChildIDs = vecChildren;
            return true;
        }
    }
    return false;
}

// Posts the message even when the state was the same before; its third argument is 1 for online
// and 0 for offline.
bool SimDeviceManager::SetDeviceOnline(int64_t iUniqueID, bool bOnline)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapDevices.find(iUniqueID);
        if (it == m_mapDevices.end())
            return false;
        it->second.bOnline = bOnline;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_DEVICE_ONLINE, iUniqueID, bOnline ? 1 : 0), true);
    return true;
}

// Removes the device from the map, the order list, the channel map and the folders under one lock,
// so no reader sees it half gone.
bool SimDeviceManager::RemoveDevice(int64_t iUniqueID)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapDevices.find(iUniqueID);
        if (it == m_mapDevices.end())
            return false;
        // Collected before the device is erased, which invalidates the iterator; the regions need
        // these ids further down.
        std::set<int64_t> setChannels;
        for (const SimChannel_t& stuChannel : it->second.vecChannels) {
            setChannels.insert(stuChannel.iChannelID);
            m_mapChannels.erase(stuChannel.iChannelID);
        }
        m_mapDevices.erase(it);
        m_vecDeviceOrder.erase(
            std::find(m_vecDeviceOrder.begin(), m_vecDeviceOrder.end(), iUniqueID));
        // The device id leaves the groups and its channel ids leave the regions, matching what
        // each kind of folder holds.
        RemoveMembers(m_groups, {iUniqueID});
        RemoveMembers(m_regions, setChannels);
    }
    Post(LogicNotifier::Message(LOGIC_MSG_DEVICE_DELETED, iUniqueID), false);
    return true;
}

bool SimDeviceManager::RenameChannel(int64_t iChannelID, const std::string& strUtf8Name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapChannels.find(iChannelID);
        if (it == m_mapChannels.end())
            return false;
        // Both copies are changed: GetChannelInfo() reads the map, while the device objects read
        // the list inside the device.
        it->second.strName = strUtf8Name;
        for (SimChannel_t& stuChannel : m_mapDevices.at(it->second.iUniqueID).vecChannels) {
            if (stuChannel.iChannelID == iChannelID)
                stuChannel.strName = strUtf8Name;
        }
    }
    Post(LogicNotifier::Message(LOGIC_MSG_CHANNEL_MODIFIED, iChannelID), false);
    return true;
}

// The channel id stays the same even if it was derived from the old number. The new number is not
// compared with the device's other channels.
bool SimDeviceManager::RenumberChannel(int64_t iChannelID, int iNo)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapChannels.find(iChannelID);
        if (it == m_mapChannels.end())
            return false;
        it->second.iNo = iNo;
        for (SimChannel_t& stuChannel : m_mapDevices.at(it->second.iUniqueID).vecChannels) {
            if (stuChannel.iChannelID == iChannelID)
                stuChannel.iNo = iNo;
        }
    }
    Post(LogicNotifier::Message(LOGIC_MSG_CHANNEL_MODIFIED, iChannelID), false);
    return true;
}

// Changes nothing itself; it announces an update of a device that exists.
bool SimDeviceManager::UpdateDevice(int64_t iUniqueID)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_mapDevices.count(iUniqueID))
            return false;
    }
    Post(LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, iUniqueID), true);
    return true;
}

// Returns the new device's id, or 0 when no device or channel id is left. Nothing is added or
// posted in that case. An nDoors of 0 or less makes a device without channels.
int64_t SimDeviceManager::AddAcsDevice(const std::string& strName, int nDoors, bool bOnline)
{
    SimDevice_t stuDevice;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iMaxDeviceID >= kMaxDeviceID)
            return 0;
        stuDevice.iID = m_iMaxDeviceID + 1;
        stuDevice.strName = strName;
        // Keeps the last part between 1 and 250: device id 260 gives 11. Ids that are 250 apart
        // share an address.
        stuDevice.strIP = "192.168.200." + std::to_string(stuDevice.iID % 250 + 1);
        stuDevice.iType = DEVICE_TYPE_ACS;
        stuDevice.bOnline = bOnline;
        stuDevice.strModel = "AC-400";
        stuDevice.strSerialNo = "ADD" + std::to_string(stuDevice.iID);
        stuDevice.strVersion = "1.0.0";
        for (int iNo = 1; iNo <= nDoors; ++iNo) {
            SimChannel_t stuDoor;
            stuDoor.iType = UNIT_TYPE_DOOR;
            stuDoor.iNo = iNo;
            stuDoor.strName = "Door " + std::to_string(iNo);
            stuDoor.iChannelID = DefaultChannelID(stuDevice.iID, UNIT_TYPE_DOOR, iNo);
            // The derived id is used when the number is small enough for it and the id is still
            // free. Otherwise the door gets the next id above the highest one seen.
            if (iNo > kMaxDerivedChannelNo || m_mapChannels.count(stuDoor.iChannelID)) {
                // Checked before adding one, since overflowing a signed integer is undefined.
                if (m_iMaxChannelID == std::numeric_limits<int64_t>::max())
                    return 0;
                stuDoor.iChannelID = m_iMaxChannelID + 1;
            }
            // Raised inside the loop because the doors enter m_mapChannels later, in
            // AddDeviceLocked(). With a highest id of 500, two doors that need a replacement get
            // 501 and 502.
            m_iMaxChannelID = std::max(m_iMaxChannelID, stuDoor.iChannelID);
            stuDevice.vecChannels.push_back(stuDoor);
        }
        AddDeviceLocked(stuDevice);
    }
    // A new device is announced with the same message as a changed one, after the lock is gone, so
    // a receiver can look it up at once.
    Post(LogicNotifier::Message(LOGIC_MSG_DEVICE_UPDATED, stuDevice.iID), true);
    return stuDevice.iID;
}

void SimDeviceManager::Post(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent)
{
    m_notifier.Post(stuMsg, bNotifyEvent);
}

int SimDeviceManager::ObserverCount() const
{
    return m_notifier.Count();
}

int SimDeviceManager::WaitingDetaches() const
{
    return m_notifier.WaitingRemovals();
}

void SimDeviceManager::SetFailGetDeviceInfo(int64_t iUniqueID, bool bFail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bFail)
        m_setFailDeviceInfo.insert(iUniqueID);
    else
        m_setFailDeviceInfo.erase(iUniqueID);
}

void SimDeviceManager::SetFailGetChannelInfo(int64_t iChannelID, bool bFail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bFail)
        m_setFailChannelInfo.insert(iChannelID);
    else
        m_setFailChannelInfo.erase(iChannelID);
}

QStringList SimDeviceManager::Calls() const
{
    return m_calls.Calls();
}

void SimDeviceManager::ClearCalls()
{
    m_calls.Clear();
}

void SimDeviceManager::SetCallLogEnabled(bool bEnabled)
{
    m_calls.SetEnabled(bEnabled);
}

// Device and channel objects share this counter. A value above 0 after the users have finished
// means that a Release() is still due.
int SimDeviceManager::OutstandingObjects() const
{
    return m_pOutstanding->load();
}

void SimDeviceManager::SetReplyDelayMs(int iDelayMs)
{
    m_notifier.SetDelayMs(iDelayMs);
}

void SimDeviceManager::Shutdown()
{
    m_notifier.Shutdown();
}

// Answers in one locked step whether a device is known and online; two separate queries could see
// it change in between. It leaves no entry in the call log.
SimDeviceManager::Reach SimDeviceManager::CheckDevice(int64_t iUniqueID) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    if (it == m_mapDevices.end())
        return Reach::Unknown;
    return it->second.bOnline ? Reach::Online : Reach::Offline;
}

// Unlike GetChannelState(), this asks for a door with that number, so another channel type with
// the same number does not count. A missing door gives Unknown even when the device is offline.
SimDeviceManager::Reach SimDeviceManager::CheckDoor(int64_t iUniqueID, int iNo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDevices.find(iUniqueID);
    if (it == m_mapDevices.end())
        return Reach::Unknown;
    const auto& vec = it->second.vecChannels;
    if (std::none_of(vec.begin(), vec.end(), [&](const SimChannel_t& stuChannel) {
            return stuChannel.iType == UNIT_TYPE_DOOR && stuChannel.iNo == iNo;
        }))
        return Reach::Unknown;
    return it->second.bOnline ? Reach::Online : Reach::Offline;
}

// Returns full copies in the order of adding, so the caller can go through them without the lock
// while the site changes.
std::vector<SimDevice_t> SimDeviceManager::Devices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SimDevice_t> vecDevices;
    for (int64_t iUniqueID : m_vecDeviceOrder)
        vecDevices.push_back(m_mapDevices.at(iUniqueID));
    return vecDevices;
}

} // namespace Sim
