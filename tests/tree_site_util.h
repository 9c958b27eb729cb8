#pragma once

// A small site in memory for the device-tree tests, with the host table filled while it lives.

#include "KorvLogic/DeviceTypes.h"
#include "shell/HostManagers.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SimTreeModelExpand.h"
#include "sim/SimUserDataManager.h"
#include "sim/SiteData.h"

#include <QtGlobal>
#include <memory>

namespace TreeSite {

constexpr int64_t kBigDevice = (int64_t(1) << 32) + 7;

inline Sim::SimChannel_t Channel(int64_t iDevice, int iType, int iNo, const std::string& strName)
{
    Sim::SimChannel_t stuChannel;
    stuChannel.iChannelID = Sim::DefaultChannelID(iDevice, iType, iNo);
    stuChannel.iType = iType;
    stuChannel.iNo = iNo;
    stuChannel.strName = strName;
    return stuChannel;
}

inline Sim::SimDevice_t Device(int64_t iID, int iType, int nDoors, const std::string& strName,
                               bool bOnline = true)
{
    Sim::SimDevice_t stuDevice;
    stuDevice.iID = iID;
    stuDevice.iType = iType;
    stuDevice.strName = strName;
    stuDevice.bOnline = bOnline;
    for (int i = 1; i <= nDoors; ++i)
        stuDevice.vecChannels.push_back(
            Channel(iID, UNIT_TYPE_DOOR, i, strName + " door " + std::to_string(i)));
    return stuDevice;
}

inline Sim::SimFolder_t Folder(int64_t iID, int64_t iParent, const std::string& strName,
                               std::vector<int64_t> vecMembers)
{
    Sim::SimFolder_t stuFolder;
    stuFolder.iID = iID;
    stuFolder.iParentID = iParent;
    stuFolder.strName = strName;
    stuFolder.vecMemberIDs = std::move(vecMembers);
    return stuFolder;
}

// Group 1 "HQ": access devices 1 (doors 1, 2 and a camera) and 2 (door 1), video device 3,
// e-map 1; its sub-group 2 holds access device kBigDevice (door 1). Group 3 holds device 6,
// whose doors hang on sub-controllers 0 (doors 1, 2) and 2 (door 3; door 4 is on none), the
// other device types 2 and 20, and the offline access device 9. Region 1 holds door 1 of
// devices 1 and 2 and the camera of device 1; its sub-region 2 door 1 of kBigDevice; region 3
// door 1 of device 9.
inline Sim::SimSiteData_t MakeSite()
{
    Sim::SimSiteData_t stuSite;
    Sim::SimDevice_t stuOne = Device(1, DEVICE_TYPE_ACS, 2, "Alpha");
    stuOne.vecChannels.push_back(Channel(1, UNIT_TYPE_VIDEO, 1, "Alpha camera"));
    stuSite.vecDevices.push_back(stuOne);
    stuSite.vecDevices.push_back(Device(2, DEVICE_TYPE_ACS, 1, "Bravo"));
    Sim::SimDevice_t stuVideo = Device(3, DEVICE_TYPE_VIDEO, 0, "Cam");
    stuVideo.vecChannels.push_back(Channel(3, UNIT_TYPE_VIDEO, 1, "Cam 1"));
    stuSite.vecDevices.push_back(stuVideo);
    Sim::SimDevice_t stuBig = Device(kBigDevice, DEVICE_TYPE_ACS, 1, "Big");
    stuBig.vecChannels[0].iChannelID = 5000001;
    stuSite.vecDevices.push_back(stuBig);
    Sim::SimDevice_t stuSub = Device(6, DEVICE_TYPE_ACS, 4, "Subs");
    Sim::SimSubControl_t stuSub0;
    stuSub0.iNo = 0;
    stuSub0.vecDoorNos = {1, 2};
    Sim::SimSubControl_t stuSub2;
    stuSub2.iNo = 2;
    stuSub2.vecDoorNos = {3};
    stuSub.vecSubControls = {stuSub0, stuSub2};
    stuSite.vecDevices.push_back(stuSub);
    stuSite.vecDevices.push_back(Device(7, 2, 1, "Type two"));
    stuSite.vecDevices.push_back(Device(8, 20, 1, "Type twenty"));
    stuSite.vecDevices.push_back(Device(9, DEVICE_TYPE_ACS, 1, "Offline", false));

    Sim::SimFolder_t stuHQ = Folder(1, -1, "HQ", {1, 2, 3});
    stuHQ.vecEmapIDs = {1};
    stuSite.vecGroups = {stuHQ, Folder(2, 1, "Wing", {kBigDevice}),
                         Folder(3, -1, "Others", {6, 7, 8, 9})};
    Sim::SimEmap_t stuMap;
    stuMap.iID = 1;
    stuMap.strName = "Floor plan";
    stuSite.vecEmaps = {stuMap};
    stuSite.vecRegions = {Folder(1, -1, "Campus", {1601, 2601, 1101}),
                          Folder(2, 1, "Annex", {5000001}), Folder(3, -1, "Far", {9601})};
    return stuSite;
}

// The site's services in the host table while it lives.
class Host
{
public:
    explicit Host(Sim::SimSiteData_t stuSite = MakeSite())
        : m_pSite(Sim::SimSite::FromData(std::move(stuSite)))
    {
        m_pSite->SetReplyDelayMs(1);
        m_listManagers = m_pSite->ResourceManagers();
        FillHostManagerTable(&m_listManagers, g_HostManagerTable);
    }
    ~Host() { FillHostManagerTable(nullptr, g_HostManagerTable); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Sim::SimSite* Site() const { return m_pSite.get(); }
    Sim::SimDeviceManager* Devices() const { return m_pSite->DeviceManager(); }
    Sim::SimUserDataManager* UserData() const { return m_pSite->UserDataManager(); }
    Sim::SimTreeModelExpand* Tree() const { return m_pSite->TreeModelExpand(); }
    ManagerList& Managers() { return m_listManagers; }

private:
    std::unique_ptr<Sim::SimSite> m_pSite;
    ManagerList m_listManagers;
};

} // namespace TreeSite
