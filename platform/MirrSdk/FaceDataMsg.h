#pragma once

#include "MirrSdk/MirrSdkMsg.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Message 11074 of sub-module 101: one user's face data, the answer to
// ISdkModule::RequestFaceData. The SDK owns it; it is valid only during the callback, and only
// the first uSize bytes of it are there.
struct FaceDataMsg_t
{
    static constexpr int32_t k_iMsgType = 11074;

    MirrSdkMsg_t stuHead;
    int32_t iReserved = 0;
    int32_t iResult = 0; // 0 success, any other value failure
    int64_t iUniqueID = 0;
    std::string strUserID; // UTF-8
    char szReserved[32] = {};
    int32_t nDataLen = 0; // bytes at pData
    int32_t iReserved2 = 0;
    const char* pData = nullptr; // Latin-1 text
};

static_assert(sizeof(std::string) == 32, "the host's string layout");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(FaceDataMsg_t, stuHead.iMsgType) == 8, "FaceDataMsg_t layout");
static_assert(offsetof(FaceDataMsg_t, iResult) == 20, "FaceDataMsg_t layout");
static_assert(offsetof(FaceDataMsg_t, iUniqueID) == 24, "FaceDataMsg_t layout");
static_assert(offsetof(FaceDataMsg_t, strUserID) == 32, "FaceDataMsg_t layout");
static_assert(offsetof(FaceDataMsg_t, nDataLen) == 96, "FaceDataMsg_t layout");
static_assert(offsetof(FaceDataMsg_t, pData) == 104, "FaceDataMsg_t layout");
static_assert(sizeof(FaceDataMsg_t) == 112, "FaceDataMsg_t layout");
#pragma GCC diagnostic pop
