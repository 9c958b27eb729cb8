/*
 * Holds the plain records and type codes in which devices, channels, folders and e-maps are
 * described. Records refer to one another by 64-bit ids instead of pointers, so following a link
 * takes another lookup.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>

enum DeviceType_e
{
    DEVICE_TYPE_VIDEO = 1,
    DEVICE_TYPE_ACS = 12,
};

enum UnitType_e
{
    UNIT_TYPE_VIDEO = 1,
    UNIT_TYPE_ALARM_IN = 3,
    UNIT_TYPE_DOOR = 6,
};

struct DeviceInfo_t
{
    std::string strName;
    std::string strIP;
    std::set<int64_t> setChannelID;
};

struct ChannelInfo_t
{
    int64_t iChannelID = 0;
    // The tree model stores this as the channel node's device id.
    int64_t iUniqueID = 0;
    std::string strName; // UTF-8
    int32_t iNo = 0;
    int32_t iType = 0; // UnitType_e
};

struct GroupInfo_t
{
    int64_t iID = 0;
    // BuildFolderTree puts a folder at the top level when its parent id matches no record.
    int64_t iParentID = -1;
    std::string strName; // UTF-8
    std::set<int64_t> setChildIDs;
    std::set<int64_t> setMemberIDs;
    std::set<int64_t> setOtherIDs;
};

struct RegionInfo_t
{
    int64_t iID = 0;
    int64_t iParentID = -1;
    std::string strName; // UTF-8
    std::set<int64_t> setChildIDs;
    std::set<int64_t> setMemberIDs; // channels
    std::set<int64_t> setOtherIDs;
};

struct EmapInfo_t
{
    std::string strName;
    std::string strFilePath1;
    std::string strFilePath2;
    std::set<int64_t> setChildIDs;
};
