/*
 * Imitates streaming and recording by handing out numbered handles, logging calls and passing
 * statuses on to listeners. A caller registers a listener, then opens a stream or creates a record
 * to get a handle; a Report call later sends a status for a handle to the listeners. No table of
 * open handles is kept, so closing, starting and stopping return 0 for any number.
 */
#include "sim/SimMedia.h"

namespace Sim {

int SimRealStreamComponent::AddListener(Vexa::IRealStreamListener* pListener, void* pUser)
{
    m_calls.Add("AddListener");
    // A null listener is refused before it reaches the registry, because ReportExceptionStatus
    // calls through the stored pointer without checking it.
    return pListener && m_listeners.Add({pListener, pUser}) ? 0 : -1;
}

int SimRealStreamComponent::RemoveListener(Vexa::IRealStreamListener* pListener, void* pUser)
{
    m_calls.Add("RemoveListener");
    return m_listeners.Remove({pListener, pUser}) ? 0 : -1;
}

int SimRealStreamComponent::OpenStream(const char* szChannelID, int iStreamType, Vexa::IDataSink*,
                                       void*, void*, int, int)
{
    // The atomic increment gives simultaneous opens different handles: the first returns 1 and
    // leaves 2 for the next.
    const int iHandle = m_iNextHandle++;
    m_calls.Add("OpenStream", szChannelID, iStreamType, iHandle);
    return iHandle;
}

int SimRealStreamComponent::CloseStream(int iStreamHandle)
{
    m_calls.Add("CloseStream", iStreamHandle);
    return 0;
}

void SimRealStreamComponent::ReportExceptionStatus(int iStatus, int iStreamHandle)
{
    m_listeners.ForEach(
        [&](const Entry& entry) { entry.first->OnExceptionStatus(iStatus, iStreamHandle); });
}

int SimRecordComponent::AddListener(Vexa::IRecordAccessListen* pListener, void* pUser)
{
    m_calls.Add("AddListener");
    return pListener && m_listeners.Add({pListener, pUser}) ? 0 : -1;
}

int SimRecordComponent::RemoveListener(Vexa::IRecordAccessListen* pListener, void* pUser)
{
    m_calls.Add("RemoveListener");
    return m_listeners.Remove({pListener, pUser}) ? 0 : -1;
}

int SimRecordComponent::CreateRecord(int iStreamHandle, const char* szChannelID, int iStreamType,
                                     const char* szFolder, std::string, std::string, void*, int)
{
    const int iHandle = m_iNextHandle++;
    m_calls.Add("CreateRecord", iStreamHandle, szChannelID, iStreamType, szFolder);
    return iHandle;
}

int SimRecordComponent::StartRecord(int iRecordHandle)
{
    m_calls.Add("StartRecord", iRecordHandle);
    return 0;
}

int SimRecordComponent::StopRecord(int iRecordHandle)
{
    m_calls.Add("StopRecord", iRecordHandle);
    return 0;
}

int SimRecordComponent::GetRecordFilePath(std::string& strPath, int iRecordHandle)
{
    strPath.clear();
    // Handle 3 gives "record_3.dav"; zero or a negative handle leaves the path empty, and the
    // result is 0 either way.
    if (iRecordHandle > 0)
        strPath = "record_" + std::to_string(iRecordHandle) + ".dav";
    return 0;
}

void SimRecordComponent::ReportRecordStatus(int iRecordHandle, int iStatus)
{
    m_listeners.ForEach(
        [&](const Entry& entry) { entry.first->OnRecordStatus(iRecordHandle, iStatus); });
}

} // namespace Sim
