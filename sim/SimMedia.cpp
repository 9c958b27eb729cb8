/*
 * Plays the media side of the simulated site: live streams that send reports but no pictures,
 * recordings and snapshots made of drawn test frames, and a video size kept per port. The stream
 * and record components each have a worker that runs their delayed work, and a mutex guards the
 * state it shares with callers. An opened stream gets a handle and, as scripted, a report that
 * Deliver passes to the listeners. A record is created, started and stopped in that order, with
 * Tick adding frames in between. SimMediaServices stops both workers and makes the picture control
 * on first use.
 */
#include "sim/SimMedia.h"

#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "UICommonMdl/QCommon.h"
#include "sim/TestFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace Sim {

namespace {

const QSize kRecordFrameSize(320, 180);
const QSize kPictureSize(640, 360);

// File names the site makes itself: the channel identifier with anything but letters, digits
// and "-" made "_".
QString FileNamePart(const QString& strText)
{
    // Works on a copy. "$" becomes "-", so "a$1#b" gives "a-1_b"; letters outside ASCII become "_"
    // too. Different identifiers can give the same text, so callers add a handle or a counter to
    // the file name.
    QString strOut = strText;
    for (QChar& c : strOut) {
        if (c == QLatin1Char('$'))
            c = QLatin1Char('-');
        else if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return strOut;
}

} // namespace

SimRealStreamComponent::SimRealStreamComponent() = default;

// Queued tasks capture this, so the worker has to stop before the members they use are destroyed.
SimRealStreamComponent::~SimRealStreamComponent()
{
    Shutdown();
}

// Runs again from the destructor after an explicit call, so stopping the worker twice has to stay
// harmless.
void SimRealStreamComponent::Shutdown()
{
    m_worker.Stop();
}

// The pair of listener and pUser is the key: RemoveListener needs the same two values. A null
// listener gives -1.
int SimRealStreamComponent::AddListener(Vexa::IRealStreamListener* pListener, void* pUser)
{
    m_calls.Add("AddListener");
    return pListener && m_listeners.Add({pListener, pUser}) ? 0 : -1;
}

int SimRealStreamComponent::RemoveListener(Vexa::IRealStreamListener* pListener, void* pUser)
{
    m_calls.Add("RemoveListener");
    return m_listeners.Remove({pListener, pUser}) ? 0 : -1;
}

// Each open uses up one script entry, then the default applies. With the script {Failure, Late}
// and the default Success, three opens get Failure, Late and Success.
SimRealStreamComponent::Report_e SimRealStreamComponent::TakeReport()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_dequeScript.empty())
        return m_eDefault;
    const Report_e eReport = m_dequeScript.front();
    m_dequeScript.pop_front();
    return eReport;
}

// The scripted report decides the result: OpenFails gives -1 and no handle, the others give a
// handle and differ in when, or whether, the listeners hear of it. The sink is ignored.
int SimRealStreamComponent::OpenStream(const char* szChannelID, int iStreamType, Vexa::IDataSink*,
                                       void*, void*, int, int)
{
    const Report_e eReport = TakeReport();
    if (eReport == Report_e::OpenFails) {
        m_calls.Add("OpenStream", szChannelID, iStreamType, -1);
        return -1;
    }
    const int iHandle = m_iNextHandle++;
    m_calls.Add("OpenStream", szChannelID, iStreamType, iHandle);
    {
        // The handle must be in m_setOpen before a report is posted, as Deliver drops an open
        // report whose handle is not there. A Late handle waits in m_vecLate for
        // ReleaseLateReports.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_setOpen.insert(iHandle);
        if (eReport == Report_e::Late)
            m_vecLate.push_back(iHandle);
    }
    switch (eReport) {
    case Report_e::Success:
        m_worker.Post(0, [this, iHandle] { Deliver(0, iHandle, true); });
        break;
    case Report_e::Failure: {
        // Read now, so a status changed later does not alter a report already queued.
        const int iStatus = m_iFailureStatus;
        m_worker.Post(0, [this, iStatus, iHandle] { Deliver(iStatus, iHandle, true); });
        break;
    }
    case Report_e::BeforeReturn:
    case Report_e::FailureBeforeReturn: {
        // The listener hears of the stream before its owner knows the handle.
        const int iStatus = eReport == Report_e::BeforeReturn ? 0 : m_iFailureStatus.load();
        // Shared between this call and the worker task; a plain bool is enough because both sides
        // touch it under m_mutex.
        auto pDone = std::make_shared<bool>(false);
        m_worker.Post(0, [this, iStatus, iHandle, pDone] {
            // Deliver locks m_mutex itself, so it has to return before the lock below is taken.
            Deliver(iStatus, iHandle, true);
            std::lock_guard<std::mutex> lock(m_mutex);
            *pDone = true;
            m_cvIdle.notify_all();
        });
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits until the listeners have returned. The task needs the worker to run it, so this
        // kind of open has to come from another thread.
        m_cvIdle.wait(lock, [&] { return *pDone; });
        break;
    }
    case Report_e::Late:
    case Report_e::Never:
    case Report_e::OpenFails:
        break;
    }
    return iHandle;
}

// Once the handle is erased, open reports still queued for it are dropped by Deliver. Erasing and
// checking m_bReporting happen under the same mutex as Deliver's own check, so a report is either
// dropped or seen as running. On the worker thread the wait is skipped: a listener closing its
// stream from the callback would otherwise wait for itself. A second close gives -1.
int SimRealStreamComponent::CloseStream(int iStreamHandle)
{
    m_calls.Add("CloseStream", iStreamHandle);
    std::unique_lock<std::mutex> lock(m_mutex);
    const bool bOpen = m_setOpen.erase(iStreamHandle) > 0;
    m_vecLate.erase(std::remove(m_vecLate.begin(), m_vecLate.end(), iStreamHandle),
                    m_vecLate.end());
    // As real components do: a report of this stream that is running is waited for.
    if (!m_worker.IsWorkerThread())
        m_cvIdle.wait(lock, [&] { return !(m_bReporting && m_iReportingHandle == iStreamHandle); });
    return bOpen ? 0 : -1;
}

// Appends to entries not yet used; it does not replace them.
void SimRealStreamComponent::ScriptOpens(const std::vector<Report_e>& vecReports)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dequeScript.insert(m_dequeScript.end(), vecReports.begin(), vecReports.end());
}

void SimRealStreamComponent::SetDefaultReport(Report_e eReport)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_eDefault = eReport;
}

// Delivered whether or not the handle is open, so listeners can be given a report for a closed or
// unknown stream.
void SimRealStreamComponent::PostReport(int iStatus, int iStreamHandle)
{
    m_worker.Post(0, [this, iStatus, iStreamHandle] { Deliver(iStatus, iStreamHandle, false); });
}

// Reports success for the streams opened with Late. The swap empties the list under the lock, so
// each handle is released once. The result counts the reports posted; one whose stream is closed
// before its turn is still dropped by Deliver.
int SimRealStreamComponent::ReleaseLateReports()
{
    std::vector<int> vecLate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        vecLate.swap(m_vecLate);
    }
    for (const int iHandle : vecLate)
        m_worker.Post(0, [this, iHandle] { Deliver(0, iHandle, true); });
    return static_cast<int>(vecLate.size());
}

void SimRealStreamComponent::SetReportHook(std::function<void(int, int)> fnHook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fnHook = std::move(fnHook);
}

// Posts a marker task and waits for it, which relies on the worker running tasks of equal delay in
// the order posted. Late reports not yet released are not waited for. Call it from a thread other
// than the worker.
void SimRealStreamComponent::WaitForReports()
{
    auto pDone = std::make_shared<bool>(false);
    m_worker.Post(0, [this, pDone] {
        std::lock_guard<std::mutex> lock(m_mutex);
        *pDone = true;
        m_cvIdle.notify_all();
    });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvIdle.wait(lock, [&] { return *pDone; });
}

int SimRealStreamComponent::OpenStreamCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_setOpen.size());
}

// Runs as a worker task, one report at a time, so one flag and one handle are enough to tell
// CloseStream what is running. bOnlyOpen drops the report when the stream has been closed
// meanwhile.
void SimRealStreamComponent::Deliver(int iStatus, int iStreamHandle, bool bOnlyOpen)
{
    std::function<void(int, int)> fnHook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (bOnlyOpen && !m_setOpen.count(iStreamHandle))
            return;
        // Set before the hook runs, so a close from another thread waits for the hook as well as
        // for the listeners.
        m_bReporting = true;
        m_iReportingHandle = iStreamHandle;
        fnHook = m_fnHook;
    }
    // The hook and the listeners are called without m_mutex, so they may call back into methods
    // that lock it, such as CloseStream.
    if (fnHook)
        fnHook(iStatus, iStreamHandle);
    m_listeners.ForEach(
        [&](const Entry& entry) { entry.first->OnExceptionStatus(iStatus, iStreamHandle); });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bReporting = false;
    // Wakes all waiters, because closes, opens and WaitForReports wait on this one condition with
    // different predicates.
    m_cvIdle.notify_all();
}

SimRecordComponent::SimRecordComponent() = default;

SimRecordComponent::~SimRecordComponent()
{
    Shutdown();
}

void SimRecordComponent::Shutdown()
{
    m_worker.Stop();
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

// Only registers the record; the folder and the file are made by StartRecord. The call is logged
// even when it is refused.
int SimRecordComponent::CreateRecord(int iStreamHandle, const char* szChannelID, int iStreamType,
                                     const char* szFolder, std::string strDeviceName,
                                     std::string strChannelName, void*, int iParam)
{
    m_calls.Add("CreateRecord", iStreamHandle, szChannelID, iStreamType, szFolder, strDeviceName,
                strChannelName, iParam);
    if (m_bFailCreate || !szChannelID || !szFolder)
        return -1;
    const int iHandle = m_iNextHandle++;
    Record_t stuRecord;
    stuRecord.strChannelID = szChannelID;
    stuRecord.iStreamType = iStreamType;
    stuRecord.strFolder = szFolder;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapRecords.emplace(iHandle, std::move(stuRecord));
    return iHandle;
}

// Gives -1 for an unknown handle or a record already started. When the folder or file cannot be
// made, the record stays registered without a file, so it can be started again.
int SimRecordComponent::StartRecord(int iRecordHandle)
{
    m_calls.Add("StartRecord", iRecordHandle);
    if (m_bFailStart)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapRecords.find(iRecordHandle);
    if (it == m_mapRecords.end() || it->second.pFile)
        return -1;
    Record_t& stuRecord = it->second;
    const QString strFolder = QString::fromStdString(stuRecord.strFolder);
    if (!QDir().mkpath(strFolder))
        return -1;
    // Channel "a$1" with handle 7 gives "a-1_", the time, then "_7.mjpg". The handle keeps apart
    // two records of one channel started in the same second.
    const QString strPath = QDir(strFolder).filePath(
        QStringLiteral("%1_%2_%3.mjpg")
            .arg(FileNamePart(QString::fromStdString(stuRecord.strChannelID)),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
            .arg(iRecordHandle));
    stuRecord.pFile.reset(std::fopen(QFile::encodeName(strPath).constData(), "wb"));
    if (!stuRecord.pFile)
        return -1;
    stuRecord.strPath = strPath.toStdString();
    m_listFiles.append(strPath);
    // The first frame is written at once, so the file has content before the first tick.
    WriteFrameLocked(stuRecord);
    // One chain of ticks serves all records. A second chain would double the frame rate of each,
    // so a record started while one is pending just joins it.
    if (!m_bTicking) {
        m_bTicking = true;
        m_worker.Post(m_iFrameIntervalMs, [this] { Tick(); });
    }
    return 0;
}

void SimRecordComponent::SetStopHook(std::function<void(int)> fnHook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fnStopHook = std::move(fnHook);
}

// The hook runs before the look-up and without the lock, so it can still ask for the path of the
// record, and it also runs for an unknown handle.
int SimRecordComponent::StopRecord(int iRecordHandle)
{
    m_calls.Add("StopRecord", iRecordHandle);
    std::function<void(int)> fnHook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fnHook = m_fnStopHook;
    }
    if (fnHook)
        fnHook(iRecordHandle);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapRecords.find(iRecordHandle);
    if (it == m_mapRecords.end())
        return -1;
    // A last frame goes in before the record and its file are dropped. A record started and
    // stopped between two ticks thus holds two frames.
    if (it->second.pFile)
        WriteFrameLocked(it->second);
    m_mapRecords.erase(it);
    return 0;
}

// Gives -1 and an empty path for a record not started, unknown or already stopped. The path goes
// with the record, so read it before StopRecord; WrittenFiles keeps it afterwards.
int SimRecordComponent::GetRecordFilePath(std::string& strPath, int iRecordHandle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapRecords.find(iRecordHandle);
    strPath = it == m_mapRecords.end() ? std::string() : it->second.strPath;
    return strPath.empty() ? -1 : 0;
}

// The caller holds m_mutex and has checked that pFile is set.
void SimRecordComponent::WriteFrameLocked(Record_t& stuRecord)
{
    const QByteArray bytes =
        EncodeTestFrame(QString::fromStdString(stuRecord.strChannelID), stuRecord.iStreamType,
                        QDateTime::currentDateTime(), kRecordFrameSize);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stuRecord.pFile.get());
    // Flushed after each frame, so the file can be read while the recording goes on.
    std::fflush(stuRecord.pFile.get());
}

// Adds a frame to every started record and posts itself again while there is one. Otherwise it
// clears m_bTicking, and the next StartRecord begins a new chain.
void SimRecordComponent::Tick()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool bAny = false;
    for (auto& entry : m_mapRecords) {
        if (entry.second.pFile) {
            WriteFrameLocked(entry.second);
            bAny = true;
        }
    }
    m_bTicking = bAny;
    // Posted with m_mutex held; Tick locks it too, so the task must run later and not inside Post.
    if (bAny)
        m_worker.Post(m_iFrameIntervalMs, [this] { Tick(); });
}

// Calls the listeners directly, not through the worker. Starting and stopping a record send no
// status by themselves.
void SimRecordComponent::ReportRecordStatus(int iRecordHandle, int iStatus)
{
    m_listeners.ForEach(
        [&](const Entry& entry) { entry.first->OnRecordStatus(iRecordHandle, iStatus); });
}

// Counts records created and not yet stopped, started or not.
int SimRecordComponent::OpenRecordCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_mapRecords.size());
}

QStringList SimRecordComponent::WrittenFiles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listFiles;
}

int SimStreamTypeManager::SetStreamType(int64_t iDeviceID, int iChannelNo, int iStreamType)
{
    m_calls.Add("SetStreamType", iDeviceID, iChannelNo, iStreamType);
    return 0;
}

// A port without a size set by SetVideoSize answers 1920 x 1080. On -1 the outputs are left
// untouched.
int SimRenderComponent::GetVideoSize(int iPlayPort, int* pWidth, int* pHeight)
{
    m_calls.Add("GetVideoSize", iPlayPort);
    if (iPlayPort < 0 || !pWidth || !pHeight)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const QSize size = m_hashSizes.value(iPlayPort, QSize(1920, 1080));
    *pWidth = size.width();
    *pHeight = size.height();
    return 0;
}

void SimRenderComponent::SetVideoSize(int iPlayPort, const QSize& size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hashSizes.insert(iPlayPort, size);
}

SimPicAccessCtrl::SimPicAccessCtrl(QWidget* parent)
    : QPicAccessCtrl(parent), m_strFolder(QDir::temp().filePath(QStringLiteral("pelmora-pictures")))
{
}

// The notification is added only once the picture is on disk, as it carries the path.
int SimPicAccessCtrl::CaptureSingle(CapPicDevInfo& stuInfo, long iPlayPort,
                                    Vexa::Pic_Format_e eFormat, int iStreamType, bool,
                                    const QDateTime&, bool)
{
    m_calls.Add("CaptureSingle", stuInfo.strDeviceName, stuInfo.strChannelID,
                stuInfo.strChannelName, iPlayPort, static_cast<int>(eFormat), iStreamType);
    const QString strPath = WritePicture(QString::fromStdString(stuInfo.strChannelID), iStreamType,
                                         eFormat, QStringLiteral("snap"));
    if (strPath.isEmpty())
        return -1;
    LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->AddPictureNotification(
        QStringLiteral("Capture"), strPath);
    return 0;
}

// strPath goes only into the call log; the picture is written to m_strFolder like a snapshot, with
// the prefix "record".
int SimPicAccessCtrl::CapturePicForRecord(int iPlayPort, QString strChannelID, int iStreamType,
                                          Vexa::Pic_Format_e eFormat, QString strPath,
                                          bool bForRecord)
{
    m_calls.Add("CapturePicForRecord", iPlayPort, strChannelID.toStdString(), iStreamType,
                static_cast<int>(eFormat), strPath.toStdString(), bForRecord ? 1 : 0);
    return WritePicture(strChannelID, iStreamType, eFormat, QStringLiteral("record")).isEmpty() ? -1
                                                                                                : 0;
}

// Returns the path, or an empty string when the folder or the picture cannot be written. Formats
// other than BMP are saved as JPG.
QString SimPicAccessCtrl::WritePicture(const QString& strChannelID, int iStreamType,
                                       Vexa::Pic_Format_e eFormat, const QString& strPrefix)
{
    if (!QDir().mkpath(m_strFolder))
        return QString();
    const bool bBmp = eFormat == Vexa::PIC_FORMAT_BMP;
    const QDateTime dtNow = QDateTime::currentDateTime();
    // The number of pictures saved so far ends the name, so two taken in the same millisecond
    // differ: the first ends in "_0.jpg", the next in "_1.jpg".
    const QString strPath =
        QDir(m_strFolder)
            .filePath(QStringLiteral("%1_%2_%3_%4.%5")
                          .arg(strPrefix, FileNamePart(strChannelID),
                               dtNow.toString(QStringLiteral("yyyyMMddHHmmsszzz")))
                          .arg(m_listFiles.size())
                          .arg(bBmp ? QStringLiteral("bmp") : QStringLiteral("jpg")));
    if (!DrawTestFrame(strChannelID, iStreamType, dtNow, kPictureSize)
             .save(strPath, bBmp ? "BMP" : "JPG"))
        return QString();
    m_listFiles.append(strPath);
    return strPath;
}

SimMediaServices::~SimMediaServices()
{
    Shutdown();
}

void SimMediaServices::Shutdown()
{
    realStream.Shutdown();
    record.Shutdown();
}

// Made on the first call that comes from the application's own thread under a QApplication, as a
// widget needs both; until then callers get null. Once made, it is returned to any thread and
// stays owned by m_pPicture.
SimPicAccessCtrl* SimMediaServices::PicAccessCtrl()
{
    std::lock_guard<std::mutex> lock(m_mutexPicture);
    if (!m_pPicture) {
        QCoreApplication* pApp = QCoreApplication::instance();
        // The cast gives null for a null pApp too, so pApp->thread() is not reached without an
        // application.
        if (!qobject_cast<QApplication*>(pApp) || QThread::currentThread() != pApp->thread())
            return nullptr;
        m_pPicture = std::make_unique<SimPicAccessCtrl>();
    }
    return m_pPicture.get();
}

} // namespace Sim
