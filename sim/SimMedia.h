/*
 * Declares the media side of a simulated site: a stream component and a record component with
 * working state, plus placeholder services that add nothing to their base classes. The two working
 * components are built alike, each with its own listener registry, handle counter and call log,
 * and share nothing. Test code drives them from both ends, calling the interface as a client would
 * and the Report methods to play the part of the media engine.
 */
#pragma once

#include "SysCommon/SysServices.h"
#include "Vexa/VexaComponents.h"
#include "sim/CallLog.h"
#include "sim/Registry.h"

#include <QStringList>
#include <atomic>
#include <utility>

namespace Sim {

// The site's real-time stream component: streams open and close, nothing is played.
class SimRealStreamComponent : public Vexa::IRealStreamComponent
{
public:
    int AddListener(Vexa::IRealStreamListener* pListener, void* pUser) override;
    int RemoveListener(Vexa::IRealStreamListener* pListener, void* pUser) override;
    // Handles count up from 1.
    int OpenStream(const char* szChannelID, int iStreamType, Vexa::IDataSink* pSink,
                   void* pRecordComponent, void* pOwner, int iParam1, int iParam2) override;
    int CloseStream(int iStreamHandle) override;

    // Reports a stream's state to every listener on the calling thread.
    void ReportExceptionStatus(int iStatus, int iStreamHandle);
    int ListenerCount() const { return m_listeners.Count(); }
    QStringList Calls() const { return m_calls.Calls(); }
    // Empties the log only; listeners stay registered and handles go on counting from where they
    // were.
    void ClearCalls() { m_calls.Clear(); }

private:
    using Entry = std::pair<Vexa::IRealStreamListener*, void*>;
    // Entries hold raw pointers that the component does not own, so a listener must be removed
    // before it is destroyed.
    Registry<Entry> m_listeners;
    std::atomic<int> m_iNextHandle{1};
    CallLog m_calls;
};

// The site's record component: records are created and started, no file is written.
class SimRecordComponent : public IRecordComponent
{
public:
    int AddListener(Vexa::IRecordAccessListen* pListener, void* pUser) override;
    int RemoveListener(Vexa::IRecordAccessListen* pListener, void* pUser) override;
    // The sink is a member, so the pointer is valid only as long as this component and must not be
    // deleted by the caller.
    Vexa::IDataSink* GetDataSink() override { return &m_sink; }
    int CreateRecord(int iStreamHandle, const char* szChannelID, int iStreamType,
                     const char* szFolder, std::string strDeviceName, std::string strChannelName,
                     void* pOwner, int iParam) override;
    int StartRecord(int iRecordHandle) override;
    int StopRecord(int iRecordHandle) override;
    int GetRecordFilePath(std::string& strPath, int iRecordHandle) override;

    void ReportRecordStatus(int iRecordHandle, int iStatus);
    int ListenerCount() const { return m_listeners.Count(); }
    QStringList Calls() const { return m_calls.Calls(); }
    void ClearCalls() { m_calls.Clear(); }

private:
    using Entry = std::pair<Vexa::IRecordAccessListen*, void*>;
    Registry<Entry> m_listeners;
    Vexa::IDataSink m_sink;
    // Counts apart from the stream handles, so stream 1 and record 1 can exist together. Starting
    // at 1 matters to GetRecordFilePath, which gives no path for handles below 1.
    std::atomic<int> m_iNextHandle{1};
    CallLog m_calls;
};

class SimRecordService : public IRecordService
{
};
class SimRenderComponent : public Vexa::IRenderComponent
{
};
class SimTalkStreamComponent : public Vexa::ITalkStreamComponent
{
};
class SimIvsDrawComponent : public Vexa::IIvsDrawComponent
{
};
class SimQueryComponent : public Vexa::CQueryComponent
{
};

// The video and record services of the site.
struct SimMediaServices
{
    // Held by value, so pointers to these components stay good exactly as long as the struct does.
    SimRealStreamComponent realStream;
    SimRecordComponent record;
    SimRecordService recordService;
    SimRenderComponent render;
    SimTalkStreamComponent talk;
    SimIvsDrawComponent ivsDraw;
    SimQueryComponent query;
};

} // namespace Sim
