#pragma once

#include <cstdint>

// Stream, render and query components, handed to the video control.
namespace Vexa {

// Listener of the real-time stream component; called on the component's thread.
class IRealStreamListener
{
public:
    virtual ~IRealStreamListener();
    virtual int OnGetStreamInfo(int iStreamHandle, int iInfo);
    virtual int OnConnectStatus(int iStreamHandle, int iStatus);
    virtual int OnStreamEnd(int iStreamHandle);
    virtual int OnRealData(int iStreamHandle, const char* pData, int iLength);
    virtual int OnExceptionStatus(int iStatus, int iStreamHandle);
    virtual int OnStreamData(int iStreamHandle, const char* pData, int iLength);
    virtual int OnStreamStatus(int iStreamHandle, int iStatus);
    virtual int OnOpenResult(int iStreamHandle, int iResult);
};

// Listener of the record component.
class IRecordAccessListen
{
public:
    virtual ~IRecordAccessListen();
    virtual int OnRecordStatus(int iRecordHandle, int iStatus);
    virtual int OnRecordError(int iRecordHandle, int iError);
};

// Where a stream's data goes; the record component hands out its own.
class IDataSink
{
public:
    virtual ~IDataSink();
};

class IRenderComponent
{
public:
    virtual ~IRenderComponent();
    // The picture size of a play port; 0 when known.
    virtual int GetVideoSize(int iPlayPort, int* pWidth, int* pHeight);
};

class IRealStreamComponent
{
public:
    virtual ~IRealStreamComponent();
    // pUser identifies the registration; one listener per user.
    virtual int AddListener(IRealStreamListener* pListener, void* pUser) = 0;
    // Returns once a running call of that listener has finished.
    virtual int RemoveListener(IRealStreamListener* pListener, void* pUser) = 0;
    // A handle, negative on failure.
    virtual int OpenStream(const char* szChannelID, int iStreamType, IDataSink* pSink,
                           void* pRecordComponent, void* pOwner, int iParam1, int iParam2) = 0;
    virtual int CloseStream(int iStreamHandle) = 0;
};

class ITalkStreamComponent
{
public:
    virtual ~ITalkStreamComponent();
};

class IIvsDrawComponent
{
public:
    virtual ~IIvsDrawComponent();
};

class IPlaybackComponent
{
public:
    virtual ~IPlaybackComponent();
};

class CQueryComponent
{
public:
    virtual ~CQueryComponent();
};

} // namespace Vexa
