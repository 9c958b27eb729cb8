/*
 * Builds a simulated site in memory from a set of counts: access devices with their doors, then
 * video devices with their cameras, then the group and region trees that refer to them. The order
 * matters, because devices and door channels must exist before their ids can be dealt out to the
 * deepest folders. One channel counter serves high-numbered doors and cameras alike, and one door
 * count runs across the access devices. Nothing random or time-based goes in, so equal options
 * give equal sites.
 */
#include "sim/SiteGenerator.h"

#include "KorvLogic/DeviceTypes.h"

#include <algorithm>
#include <string>

namespace Sim {

namespace {

// A full folder tree, depth first; returns the folders of the deepest level.
std::vector<size_t> MakeFolderTree(std::vector<SimFolder_t>& vecFolders, const std::string& strTop,
                                   int iDepth, int iFanOut)
{
    // Holds indices rather than pointers, since vecFolders may reallocate while it grows. For a
    // depth below 1 it is returned empty, and the caller then hands out no members.
    std::vector<size_t> vecLeaves;
    if (iDepth < 1)
        return vecLeaves;
    struct Pending
    {
        int64_t iParentID;
        int iLevel;
        std::string strName;
    };
    // The stack replaces recursion, and parent -1 marks the top folder. With depth 3 and fan-out 4
    // the tree has 1 + 4 + 16 = 21 folders, 16 of them leaves.
    std::vector<Pending> vecStack{{-1, 1, strTop}};
    while (!vecStack.empty()) {
        // Must be a copy: pop_back destroys the entry, and the pushes below may move the stack.
        const Pending stuPending = vecStack.back();
        vecStack.pop_back();
        SimFolder_t stuFolder;
        stuFolder.iID = static_cast<int64_t>(vecFolders.size()) + 1;
        stuFolder.iParentID = stuPending.iParentID;
        stuFolder.strName = stuPending.strName;
        vecFolders.push_back(stuFolder);
        if (stuPending.iLevel == iDepth) {
            vecLeaves.push_back(vecFolders.size() - 1);
            continue;
        }
        // Pushed last to first, so that sub-folder 1 is popped first and its whole branch gets
        // lower ids than sub-folder 2. A fan-out below 1 counts as 1 and gives a single chain.
        for (int i = std::max(iFanOut, 1); i >= 1; --i)
            vecStack.push_back({stuFolder.iID, stuPending.iLevel + 1,
                                stuPending.strName + "." + std::to_string(i)});
    }
    return vecLeaves;
}

} // namespace

SimSiteData_t GenerateSite(const SiteGeneratorOptions& stuOptions)
{
    SimSiteData_t stuSite;
    const int nAcs = std::max(stuOptions.nAccessDevices, 0);
    const int nDoors = std::max(stuOptions.nDoors, 0);
    // Seeded from the first device id not in use. Doors and cameras numbered above 99 draw from
    // this one counter, so no two of them share an id.
    int64_t iNextChannelID =
        DefaultChannelID(nAcs + std::max(stuOptions.nVideoDevices, 0) + 1, 0, 0);
    std::vector<int64_t> vecDoorChannels;
    vecDoorChannels.reserve(nDoors);
    int iDoorCount = 0;
    for (int i = 0; i < nAcs; ++i) {
        SimDevice_t stuDevice;
        stuDevice.iID = i + 1;
        stuDevice.strName = "Controller " + std::to_string(stuDevice.iID);
        stuDevice.strIP = "10.0." + std::to_string(stuDevice.iID / 250) + "." +
                          std::to_string(stuDevice.iID % 250 + 1);
        stuDevice.iType = DEVICE_TYPE_ACS;
        stuDevice.strModel = "AC-400";
        stuDevice.strSerialNo = "GEN" + std::to_string(stuDevice.iID);
        stuDevice.strVersion = "1.0.0";
        stuDevice.bBidirection =
            stuOptions.iBidirectionEvery > 0 && (i + 1) % stuOptions.iBidirectionEvery == 0;
        // The first nDoors % nAcs devices take one extra door: 10 doors on 3 devices give 4, 3 and
        // 3.
        const int nOwn = nDoors / std::max(nAcs, 1) + (i < nDoors % std::max(nAcs, 1) ? 1 : 0);
        for (int iNo = 1; iNo <= nOwn; ++iNo) {
            SimChannel_t stuDoor;
            stuDoor.iType = UNIT_TYPE_DOOR;
            stuDoor.iNo = iNo;
            stuDoor.strName = "Door " + std::to_string(stuDevice.iID) + "-" + std::to_string(iNo);
            stuDoor.iChannelID =
                iNo <= 99 ? DefaultChannelID(stuDevice.iID, UNIT_TYPE_DOOR, iNo) : iNextChannelID++;
            stuDevice.vecChannels.push_back(stuDoor);
            vecDoorChannels.push_back(stuDoor.iChannelID);
            ++iDoorCount;
            // The disabled test comes first and wins: with iDisabledDoorEvery 4 and
            // iBoundDoorEvery 2, doors 4 and 8 are disabled while doors 2 and 6 get reader names.
            if (stuOptions.iDisabledDoorEvery > 0 &&
                iDoorCount % stuOptions.iDisabledDoorEvery == 0) {
                SimDoorBinding_t stuBinding;
                stuBinding.bEnable = false;
                stuSite.mapDoorBindings[stuDoor.iChannelID] = stuBinding;
            } else if (stuOptions.iBoundDoorEvery > 0 &&
                       iDoorCount % stuOptions.iBoundDoorEvery == 0) {
                SimDoorBinding_t stuBinding;
                stuBinding.strEnterReader = "Entry " + stuDoor.strName;
                stuBinding.strExitReader = "Exit " + stuDoor.strName;
                stuSite.mapDoorBindings[stuDoor.iChannelID] = stuBinding;
            }
        }
        if (stuOptions.iSubControlEvery > 0 && (i + 1) % stuOptions.iSubControlEvery == 0) {
            const int iPer = std::max(stuOptions.iDoorsPerSubControl, 1);
            for (int iNo = 1; iNo <= nOwn; ++iNo) {
                // With 4 doors per sub-controller, doors 1 to 4 give 1 and door 5 gives 2. Because
                // iNo climbs by one, iSub rises by at most one per step, so a single push is
                // enough and back() is the right entry.
                const int iSub = (iNo - 1) / iPer + 1;
                if (static_cast<int>(stuDevice.vecSubControls.size()) < iSub) {
                    SimSubControl_t stuSub;
                    stuSub.iNo = iSub;
                    stuDevice.vecSubControls.push_back(stuSub);
                }
                stuDevice.vecSubControls.back().vecDoorNos.push_back(iNo);
                stuDevice.vecSubControls.back().vecReaderNos.push_back(iNo);
            }
        }
        stuSite.vecDevices.push_back(std::move(stuDevice));
    }
    for (int i = 0; i < std::max(stuOptions.nVideoDevices, 0); ++i) {
        SimDevice_t stuDevice;
        // Continues after the access devices, which keeps device ids unique across both kinds.
        stuDevice.iID = nAcs + i + 1;
        stuDevice.strName = "Camera " + std::to_string(stuDevice.iID);
        stuDevice.iType = DEVICE_TYPE_VIDEO;
        for (int iNo = 1; iNo <= std::max(stuOptions.nVideoChannelsPerDevice, 0); ++iNo) {
            SimChannel_t stuCamera;
            stuCamera.iType = UNIT_TYPE_VIDEO;
            stuCamera.iNo = iNo;
            stuCamera.strName = stuDevice.strName + "-" + std::to_string(iNo);
            stuCamera.iChannelID = iNo <= 99 ? DefaultChannelID(stuDevice.iID, UNIT_TYPE_VIDEO, iNo)
                                             : iNextChannelID++;
            stuDevice.vecChannels.push_back(stuCamera);
        }
        stuSite.vecDevices.push_back(std::move(stuDevice));
    }

    const std::vector<size_t> vecLeafGroups =
        MakeFolderTree(stuSite.vecGroups, "Site", stuOptions.iGroupDepth, stuOptions.iGroupFanOut);
    if (!vecLeafGroups.empty()) {
        for (size_t i = 0; i < stuSite.vecDevices.size(); ++i)
            stuSite.vecGroups[vecLeafGroups[i % vecLeafGroups.size()]].vecMemberIDs.push_back(
                stuSite.vecDevices[i].iID);
        if (stuOptions.bEmaps) {
            // E-maps hang on leaf groups, so a site without groups has none even when bEmaps is
            // set.
            for (size_t iLeaf : vecLeafGroups) {
                SimEmap_t stuEmap;
                stuEmap.iID = static_cast<int64_t>(stuSite.vecEmaps.size()) + 1;
                stuEmap.strName = "Map " + stuSite.vecGroups[iLeaf].strName;
                stuSite.vecGroups[iLeaf].vecEmapIDs.push_back(stuEmap.iID);
                stuSite.vecEmaps.push_back(stuEmap);
            }
        }
    }
    const std::vector<size_t> vecLeafRegions = MakeFolderTree(
        stuSite.vecRegions, "Campus", stuOptions.iRegionDepth, stuOptions.iRegionFanOut);
    if (!vecLeafRegions.empty()) {
        // Region members are door channel ids, whereas group members are device ids; cameras join
        // no region.
        for (size_t i = 0; i < vecDoorChannels.size(); ++i)
            stuSite.vecRegions[vecLeafRegions[i % vecLeafRegions.size()]].vecMemberIDs.push_back(
                vecDoorChannels[i]);
    }
    return stuSite;
}

} // namespace Sim
