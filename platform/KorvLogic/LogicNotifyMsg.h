#pragma once

#include <cstddef>
#include <cstdint>

enum LogicNotifyCode_e
{
    LOGIC_MSG_DEVICE_DELETED = 1020,
    LOGIC_MSG_CHANNEL_MODIFIED = 1031,
    LOGIC_MSG_EMAP_INSERTED = 1034,
    LOGIC_MSG_EMAP_DELETED = 1035,
    LOGIC_MSG_EMAP_MODIFIED = 1036,
    LOGIC_MSG_DEVICE_ONLINE = 1039,
    LOGIC_MSG_DEVICE_UPDATED = 1040,
    // Folders of the device manager (ProcessMessage): iID the folder, iHandle its parent;
    // an insertion with iResult not 0 is a refused creation (iID -1).
    LOGIC_MSG_GROUP_INSERTED = 1060,
    LOGIC_MSG_GROUP_DELETED = 1061,
    LOGIC_MSG_GROUP_MODIFIED = 1062,
    LOGIC_MSG_REGION_INSERTED = 1063,
    LOGIC_MSG_REGION_DELETED = 1064,
    LOGIC_MSG_REGION_MODIFIED = 1065,
    LOGIC_MSG_OPEN_DOOR_RESULT = 1154,
    LOGIC_MSG_CLOSE_DOOR_RESULT = 1155,
    LOGIC_MSG_DOOR_STATE = 1157,
    LOGIC_MSG_DOOR_STATE_CHANGED = 1158,
    LOGIC_MSG_SUBCONTROL_NAME_SET = 1182,
};

enum DoorMode_e
{
    DOOR_MODE_NORMAL = 0,
    DOOR_MODE_ALWAYS_OPEN = 1,
    DOOR_MODE_ALWAYS_CLOSE = 2,
};

// Message record of the logic services; its layout is shared with the host.
struct LogicNotifyMsg_t
{
    uint32_t uSize = sizeof(LogicNotifyMsg_t);
    uint32_t uVersion = 1;
    int32_t iSource = 0;
    int32_t iMsgType = 0;
    int32_t iParam = 0;
    int32_t iResult = 0;
    // Six 4-byte fields end at offset 24, a multiple of 8, so this 64-bit field needs no padding
    // before it and iID lands at 32.
    int64_t iHandle = 0;
    int64_t iID = 0;
    int32_t iNo = 0;
    int32_t iState = 0;
};

static_assert(offsetof(LogicNotifyMsg_t, iMsgType) == 12, "LogicNotifyMsg_t layout");
static_assert(offsetof(LogicNotifyMsg_t, iParam) == 16, "LogicNotifyMsg_t layout");
static_assert(offsetof(LogicNotifyMsg_t, iResult) == 20, "LogicNotifyMsg_t layout");
static_assert(offsetof(LogicNotifyMsg_t, iID) == 32, "LogicNotifyMsg_t layout");
static_assert(offsetof(LogicNotifyMsg_t, iNo) == 40, "LogicNotifyMsg_t layout");
static_assert(offsetof(LogicNotifyMsg_t, iState) == 44, "LogicNotifyMsg_t layout");
static_assert(sizeof(LogicNotifyMsg_t) == 48, "LogicNotifyMsg_t layout");
