#pragma once

#include <cstddef>
#include <cstdint>

// Head of every platform SDK message.
struct MirrSdkMsg_t
{
    uint32_t uSize = sizeof(MirrSdkMsg_t); // whole message, head included
    uint32_t uSeq = 0;
    int32_t iMsgType = 0;
    int32_t iReserved = 0;
};

static_assert(offsetof(MirrSdkMsg_t, iMsgType) == 8, "MirrSdkMsg_t layout");
