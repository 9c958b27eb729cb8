#pragma once

#include "SysCommon/QPicAccessCtrl.h"
#include "SysCommon/SysServices.h"
#include "Vexa/VexaComponents.h"
#include "sim/CallLog.h"
#include "sim/Registry.h"
#include "sim/Worker.h"

#include <QHash>
#include <QSize>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace Sim {

// The site's real-time stream component. Each opened stream reports its state once through
// OnExceptionStatus from the component's own thread, as scripted; CloseStream returns only once
// a running report of that stream has ended.
class SimRealStreamComponent : public Vexa::IRealStreamComponent
{
public:
    enum class Report_e
    {
        Success,      // status 0, soon after the open
        Failure,      // the failure status, soon after the open
        Late,         // status 0 once ReleaseLateReports is called
        Never,        // no report
        BeforeReturn, // status 0, delivered before OpenStream returns
        FailureBeforeReturn,
        OpenFails, // OpenStream gives -1
    };

    SimRealStreamComponent();
    ~SimRealStreamComponent() override;

    int AddListener(Vexa::IRealStreamListener* pListener, void* pUser) override;
    int RemoveListener(Vexa::IRealStreamListener* pListener, void* pUser) override;
    // Handles count up from 1.
    int OpenStream(const char* szChannelID, int iStreamType, Vexa::IDataSink* pSink,
                   void* pRecordComponent, void* pOwner, int iParam1, int iParam2) override;
    int CloseStream(int iStreamHandle) override;

    // The next opens take these, one each; after them every open takes the default.
    void ScriptOpens(const std::vector<Report_e>& vecReports);
    void SetDefaultReport(Report_e eReport);
    void SetFailureStatus(int iStatus) { m_iFailureStatus = iStatus; }
    // A report of any handle, open or not, from the component's thread.
    void PostReport(int iStatus, int iStreamHandle);
    // The held reports of Late streams still open; how many were posted.
    int ReleaseLateReports();
    // Runs on the component's thread inside each report, before the listeners are called.
    void SetReportHook(std::function<void(int iStatus, int iStreamHandle)> fnHook);
    // Waits until every report posted so far has been delivered.
    void WaitForReports();

    int ListenerCount() const { return m_listeners.Count(); }
    int OpenStreamCount() const;
    QStringList Calls() const { return m_calls.Calls(); }
    void ClearCalls() { m_calls.Clear(); }
    // Stops the thread; pending reports are dropped.
    void Shutdown();

private:
    using Entry = std::pair<Vexa::IRealStreamListener*, void*>;
    Report_e TakeReport();
    // bOnlyOpen drops the report of a stream closed meanwhile.
    void Deliver(int iStatus, int iStreamHandle, bool bOnlyOpen);

    Registry<Entry> m_listeners;
    std::atomic<int> m_iNextHandle{1};
    std::atomic<int> m_iFailureStatus{1};
    CallLog m_calls;
    mutable std::mutex m_mutex;
    std::condition_variable m_cvIdle;
    std::set<int> m_setOpen;
    std::vector<int> m_vecLate;
    std::deque<Report_e> m_dequeScript;
    Report_e m_eDefault = Report_e::Success;
    bool m_bReporting = false;
    int m_iReportingHandle = 0;
    std::function<void(int, int)> m_fnHook;
    Worker m_worker;
};

// The site's record component: a started record writes the test frames of its channel into a
// file in the folder it was given (concatenated JPEG pictures, ".mjpg"), one at the start, one
// every frame interval and one at the stop.
class SimRecordComponent : public IRecordComponent
{
public:
    SimRecordComponent();
    ~SimRecordComponent() override;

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
    // The file of a started record; empty for any other handle.
    int GetRecordFilePath(std::string& strPath, int iRecordHandle) override;

    void SetFailCreate(bool bFail) { m_bFailCreate = bFail; }
    void SetFailStart(bool bFail) { m_bFailStart = bFail; }
    void SetFrameIntervalMs(int iMs) { m_iFrameIntervalMs = iMs; }
    // Runs on the caller's thread at the start of each StopRecord.
    void SetStopHook(std::function<void(int iRecordHandle)> fnHook);
    void ReportRecordStatus(int iRecordHandle, int iStatus);
    int ListenerCount() const { return m_listeners.Count(); }
    // Records created and not stopped.
    int OpenRecordCount() const;
    // Every file a record wrote, in the order they were started.
    QStringList WrittenFiles() const;
    QStringList Calls() const { return m_calls.Calls(); }
    void ClearCalls() { m_calls.Clear(); }
    void Shutdown();

private:
    struct Record_t
    {
        std::string strChannelID;
        int iStreamType = 1;
        std::string strFolder;
        std::string strPath;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> pFile{nullptr, &std::fclose};
    };
    using Entry = std::pair<Vexa::IRecordAccessListen*, void*>;
    void WriteFrameLocked(Record_t& stuRecord);
    void Tick();

    Registry<Entry> m_listeners;
    Vexa::IDataSink m_sink;
    std::atomic<int> m_iNextHandle{1};
    std::atomic<bool> m_bFailCreate{false};
    std::atomic<bool> m_bFailStart{false};
    std::atomic<int> m_iFrameIntervalMs{200};
    CallLog m_calls;
    mutable std::mutex m_mutex;
    std::map<int, Record_t> m_mapRecords;
    QStringList m_listFiles;
    bool m_bTicking = false;
    std::function<void(int)> m_fnStopHook;
    Worker m_worker;
};

class SimStreamTypeManager : public IStreamTypeManager
{
public:
    int SetStreamType(int64_t iDeviceID, int iChannelNo, int iStreamType) override;
    QStringList Calls() const { return m_calls.Calls(); }
    void ClearCalls() { m_calls.Clear(); }

private:
    CallLog m_calls;
};

// Decodes every play port at one size unless told otherwise; negative ports are unknown.
class SimRenderComponent : public Vexa::IRenderComponent
{
public:
    int GetVideoSize(int iPlayPort, int* pWidth, int* pHeight) override;
    void SetVideoSize(int iPlayPort, const QSize& size);
    QStringList Calls() const { return m_calls.Calls(); }

private:
    mutable std::mutex m_mutex;
    QHash<int, QSize> m_hashSizes;
    CallLog m_calls;
};

// The picture service: every capture writes the channel's test frame as a picture file into its
// folder (a temporary folder unless set) and posts a picture notification.
class SimPicAccessCtrl : public QPicAccessCtrl
{
public:
    explicit SimPicAccessCtrl(QWidget* parent = nullptr);

    int CaptureSingle(CapPicDevInfo& stuInfo, long iPlayPort, Vexa::Pic_Format_e eFormat,
                      int iStreamType, bool bPreview, const QDateTime& dtTime,
                      bool bSilent) override;
    int CapturePicForRecord(int iPlayPort, QString strChannelID, int iStreamType,
                            Vexa::Pic_Format_e eFormat, QString strPath, bool bForRecord) override;

    void SetFolder(const QString& strFolder) { m_strFolder = strFolder; }
    QString Folder() const { return m_strFolder; }
    QStringList WrittenFiles() const { return m_listFiles; }
    QStringList Calls() const { return m_calls.Calls(); }

private:
    QString WritePicture(const QString& strChannelID, int iStreamType, Vexa::Pic_Format_e eFormat,
                         const QString& strPrefix);

    QString m_strFolder;
    QStringList m_listFiles;
    CallLog m_calls;
};

class SimRecordService : public IRecordService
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
    ~SimMediaServices();
    // Stops the stream and record threads.
    void Shutdown();
    // Made on first use on the GUI thread; null in a process without widgets or off that thread.
    SimPicAccessCtrl* PicAccessCtrl();

    SimRealStreamComponent realStream;
    SimRecordComponent record;
    SimRecordService recordService;
    SimStreamTypeManager streamType;
    SimRenderComponent render;
    SimTalkStreamComponent talk;
    SimIvsDrawComponent ivsDraw;
    SimQueryComponent query;

private:
    std::mutex m_mutexPicture;
    std::unique_ptr<SimPicAccessCtrl> m_pPicture;
};

} // namespace Sim
