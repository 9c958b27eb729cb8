#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Sim {

// One channel of a device: a door (unit type 6), a video channel (1) or an alarm input (3).
struct SimChannel_t
{
    int64_t iChannelID = 0;
    int iType = 0;
    int iNo = 0;
    std::string strName; // UTF-8
    bool bOpen = false;  // doors only: the state the site starts with
};

struct SimSubControl_t
{
    int iNo = 0;
    bool bOnline = true;
    std::vector<int> vecDoorNos;
    bool bBidirection = false;     // an entry and an exit reader
    std::vector<int> vecReaderNos; // reader numbers, the entry reader first
};

struct SimDevice_t
{
    int64_t iID = 0;
    std::string strName; // UTF-8
    std::string strIP;
    int iType = 0; // DeviceType_e
    bool bOnline = true;
    std::string strModel;
    std::string strSerialNo;
    std::string strVersion;
    std::string strVersionSuffix;
    std::vector<SimChannel_t> vecChannels; // doors, then video channels, then alarm inputs
    std::vector<SimSubControl_t> vecSubControls;
    bool bBidirection = false; // every door has an entry and an exit reader
};

// A group (members are device ids) or a region (members are channel ids).
struct SimFolder_t
{
    int64_t iID = 0;
    int64_t iParentID = -1;
    std::string strName; // UTF-8
    std::vector<int64_t> vecMemberIDs;
    std::vector<int64_t> vecEmapIDs; // the folder's other ids
};

struct SimEmap_t
{
    int64_t iID = 0;
    std::string strName; // UTF-8
    std::string strFilePath1;
    std::string strFilePath2;
    std::vector<int64_t> vecChildIDs;
};

// A door's reader binding in the user database.
struct SimDoorBinding_t
{
    bool bEnterIsIn = true;
    bool bEnable = true;
    std::string strEnterReader; // UTF-8
    std::string strExitReader;
};

struct SimPerson_t
{
    std::string strPersonID;
    std::string strName; // UTF-8
    std::string strDepartment;
    std::string strPhone;
    std::vector<std::string> vecCardNos;
    int iSex = 0; // as the user database keeps it: 0 man, 1 woman
};

struct SimSiteData_t
{
    std::vector<SimDevice_t> vecDevices;
    std::vector<SimFolder_t> vecGroups;
    std::vector<SimFolder_t> vecRegions;
    std::vector<SimPerson_t> vecPersons;
    std::map<int64_t, int64_t> mapDoorCameras; // door channel id -> video channel id
    std::vector<SimEmap_t> vecEmaps;
    std::map<int64_t, SimDoorBinding_t> mapDoorBindings; // door channel id -> binding
};

// Channels get a derived id only for numbers up to this.
constexpr int kMaxDerivedChannelNo = 99;
// The largest device id whose derived channel ids all fit in int64 (unit types go up to 6).
constexpr int64_t kMaxDeviceID =
    (std::numeric_limits<int64_t>::max() - (6 * 100 + kMaxDerivedChannelNo)) / 1000;

// The channel id a site file implies when it gives none.
inline int64_t DefaultChannelID(int64_t iDeviceID, int iUnitType, int iNo)
{
    return iDeviceID * 1000 + iUnitType * 100 + iNo;
}

} // namespace Sim
