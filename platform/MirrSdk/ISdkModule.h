#pragma once

#include "MirrSdk/MirrSdkMsg.h"

#include <cstdint>
#include <string>

class ISdkModule;

// The SDK calls this on a thread of its own.
typedef int (*MirrSdkMessageCallback)(ISdkModule* pModule, const MirrSdkMsg_t* pMsg, void* pUser);

// One sub-module of the platform SDK.
class ISdkModule
{
public:
    virtual ~ISdkModule();
    virtual int RegisterMessageCallback(MirrSdkMessageCallback pCallback, void* pUser) = 0;
    // Returns once a running call of that callback has finished.
    virtual int UnregisterMessageCallback(MirrSdkMessageCallback pCallback, void* pUser) = 0;
    // Asks the device for one user's face data (sub-module 101); the answer comes later as
    // message 11074 (FaceDataMsg_t) to the registered callbacks.
    virtual int RequestFaceData(int64_t iUniqueID, std::string strUserID) = 0;
};
