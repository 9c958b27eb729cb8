#pragma once

#include "SysCommon/WndSplitInfo.h"

#include <string>

namespace Vexa {
class IRecordAccessListen;
class IDataSink;
} // namespace Vexa

// Services of the host's system-common library that the module reaches through its manager table.

class IStreamTypeManager
{
public:
    virtual ~IStreamTypeManager();
};

// Local recordings of real-time streams.
class IRecordComponent
{
public:
    virtual ~IRecordComponent();
    // pUser identifies the registration; one listener per user.
    virtual int AddListener(Vexa::IRecordAccessListen* pListener, void* pUser) = 0;
    // Returns once a running call of that listener has finished.
    virtual int RemoveListener(Vexa::IRecordAccessListen* pListener, void* pUser) = 0;
    virtual Vexa::IDataSink* GetDataSink() = 0;
    // A record handle, > 0 on success.
    virtual int CreateRecord(int iStreamHandle, const char* szChannelID, int iStreamType,
                             const char* szFolder, std::string strDeviceName,
                             std::string strChannelName, void* pOwner, int iParam) = 0;
    // -1 on failure.
    virtual int StartRecord(int iRecordHandle) = 0;
    virtual int StopRecord(int iRecordHandle) = 0;
    virtual int GetRecordFilePath(std::string& strPath, int iRecordHandle) = 0;
};

class IRecordService
{
public:
    virtual ~IRecordService();
};

// Camera presets of the host's PTZ service.
class IPresetManager
{
public:
    virtual ~IPresetManager();
    // The channel's preset state for a kind of query (4: presets usable); negative when none.
    virtual int GetPresetState(const char* szChannelID, int iKind) = 0;
    // Turns the camera to a preset; 0 on success.
    virtual int GotoPreset(const char* szChannelID, int iPreset, const char* szName) = 0;
};

class QPicAccessCtrl
{
public:
    virtual ~QPicAccessCtrl();
};
