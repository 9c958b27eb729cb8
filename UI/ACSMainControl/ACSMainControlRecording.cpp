#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/RecordFolder.h"
#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "SysCommon/QPicAccessCtrl.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/SysServices.h"
#include "UICommonMdl/QCommon.h"

#include <QDate>
#include <QDateTime>

// Local recording: the window's channel is opened a second time into the record component, and
// the record is made once the stream reports that it runs. The report comes on the stream
// component's thread and is only handed on from there; the slots, the grid, the device manager
// and the record component are all used on the GUI thread. Host calls that may wait for a
// report are never made while m_mutexRecord is held.

namespace {

bool IsWndIndex(int iWnd)
{
    return iWnd >= 0 && iWnd < QRealPlayCtrl::k_iMaxWnd;
}

// The names a record is filed under. The device object is given back on every way out.
bool ReadRecordNames(KorvLogic::IDeviceManager* pDevices, int64_t iDeviceID, int iChannelNo,
                     std::string& strDeviceName, std::string& strChannelName)
{
    KorvLogic::IDevice* pDevice = pDevices->GetDevice(iDeviceID);
    if (!pDevice)
        return false;
    const char* szDeviceName = pDevice->GetDeviceName();
    strDeviceName = szDeviceName ? szDeviceName : "";
    const int iUnitType = pDevice->GetType() == DEVICE_TYPE_ACS ? UNIT_TYPE_DOOR : UNIT_TYPE_VIDEO;
    KorvLogic::IChannel* pChannel = pDevice->GetChannel(iUnitType, iChannelNo);
    if (pChannel) {
        const char* szChannelName = pChannel->GetChannelName();
        strChannelName = szChannelName ? szChannelName : "";
        pChannel->Release();
    }
    pDevice->Release();
    return pChannel != nullptr;
}

} // namespace

void ACSMainControl::ToggleLocalRecord(int iWnd)
{
    Vexa::IRealStreamComponent* pStreams = m_stuHost.m_pRealStreamComponent;
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    IStreamTypeManager* pStreamTypes = m_stuHost.m_pStreamTypeManager;
    if (!IsWndIndex(iWnd) || !m_pRecordComp || !pStreams || !pStreamTypes || !pDevices ||
        !m_pRealPlayCtrl)
        return;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetWndInfo(iWnd, stuInfo) != 0)
        return;

    if (stuInfo.bLocalRecord) {
        // A recording stops whatever became of its device meanwhile.
        const LocalRecordSlot stuSlot = TakeRecordSlot(iWnd);
        AnnounceStoppedRecord(stuSlot.iRecordHandle);
        CloseRecordHandles(stuSlot);
        emit SignalStopRecord(iWnd);
        return;
    }

    int64_t iDeviceID = 0;
    int iChannelNo = 0;
    DeviceInfo_t stuDevice;
    if (QCommon::GetDevIdAndChannelId(stuInfo.strChannelID.c_str(), iDeviceID, iChannelNo) != 0 ||
        pDevices->GetDeviceInfo(iDeviceID, stuDevice) != 0)
        return;
    // A slot still opening or recording for this window is let go first, not left behind.
    ReleaseHeldHandles(TakeRecordSlot(iWnd));

    const QString strFolder = RecordFolder::MakeRecordFolder(
        QSystem::GetInstance()->strRecordPath, QString::fromStdString(stuDevice.strName),
        QDate::currentDate(), iDeviceID);
    if (strFolder.isEmpty()) {
        AnnounceRecord(iWnd, false);
        return;
    }
    pStreamTypes->SetStreamType(iDeviceID, iChannelNo, stuInfo.iStreamType);
    Vexa::IDataSink* pSink = m_pRecordComp->GetDataSink();
    const int iStream =
        pStreams->OpenStream(stuInfo.strChannelID.c_str(), stuInfo.iStreamType, pSink,
                             m_pRecordComp, static_cast<void*>(this), -1, -1);
    if (iStream < 0) {
        AnnounceRecord(iWnd, false);
        return;
    }
    LocalRecordSlot stuSlot;
    stuSlot.iStreamHandle = iStream;
    stuSlot.strRecordPath = strFolder.toStdString();
    stuSlot.strChannelID = stuInfo.strChannelID;
    stuSlot.iStreamType = stuInfo.iStreamType;
    kest::DLockGuard lock(m_mutexRecord);
    m_stuRecordSlots[iWnd] = std::move(stuSlot);
}

int ACSMainControl::OnExceptionStatus(int iStatus, int iStreamHandle)
{
    // Queued, so that a report sent before OpenStream returned finds its slot stored.
    CloseHandOverBatch();
    QMetaObject::invokeMethod(
        this, [this, iStatus, iStreamHandle] { OnRecordStreamStatus(iStatus, iStreamHandle); },
        Qt::QueuedConnection);
    return 0;
}

void ACSMainControl::OnRecordStreamStatus(int iStatus, int iStreamHandle)
{
    // Idle slots hold -1; the destructor stops every slot itself.
    if (iStreamHandle < 0 || m_bClosing)
        return;
    for (int i = 0; i < QRealPlayCtrl::k_iMaxWnd; ++i) {
        const LocalRecordSlot stuSlot = RecordSlot(i);
        if (stuSlot.iStreamHandle != iStreamHandle)
            continue;
        if (iStatus != 0) {
            // Before the record exists the window is given up; a running record only reports.
            if (stuSlot.iRecordHandle == -1)
                FailRecordOfSlot(i, iStreamHandle, -1);
            else
                AnnounceRecord(i, false);
        } else if (stuSlot.iRecordHandle == -1) {
            StartRecordOfSlot(i, stuSlot);
        }
    }
}

void ACSMainControl::StartRecordOfSlot(int iWnd, const LocalRecordSlot& stuSlot)
{
    Play_Wnd_Info stuInfo;
    const bool bWndInfo = m_pRealPlayCtrl && m_pRealPlayCtrl->GetWndInfoByIndex(iWnd, stuInfo) == 0;
    int64_t iDeviceID = -1;
    int iChannelNo = -1;
    std::string strDeviceName;
    std::string strChannelName;
    int iRecord = -1;
    bool bStarted = false;
    if (m_pRecordComp && m_stuHost.m_pDeviceManager &&
        QCommon::GetDevIdAndChannelId(stuSlot.strChannelID.c_str(), iDeviceID, iChannelNo) >= 0 &&
        iDeviceID >= 0 && iChannelNo >= 0 &&
        ReadRecordNames(m_stuHost.m_pDeviceManager, iDeviceID, iChannelNo, strDeviceName,
                        strChannelName)) {
        iRecord =
            m_pRecordComp->CreateRecord(stuSlot.iStreamHandle, stuSlot.strChannelID.c_str(),
                                        stuSlot.iStreamType, stuSlot.strRecordPath.c_str(),
                                        strDeviceName, strChannelName, static_cast<void*>(this), 1);
        bStarted = iRecord > 0 && m_pRecordComp->StartRecord(iRecord) != -1;
    }
    if (!bStarted) {
        FailRecordOfSlot(iWnd, stuSlot.iStreamHandle, iRecord > 0 ? iRecord : -1);
        return;
    }
    bool bStillHeld = false;
    {
        kest::DLockGuard lock(m_mutexRecord);
        LocalRecordSlot& stuHeld = m_stuRecordSlots[iWnd];
        bStillHeld = stuHeld.iStreamHandle == stuSlot.iStreamHandle && stuHeld.iRecordHandle == -1;
        if (bStillHeld)
            stuHeld.iRecordHandle = iRecord;
    }
    if (!bStillHeld) {
        // The window let go of the stream while the record was made: the record goes too.
        m_pRecordComp->StopRecord(iRecord);
        return;
    }
    emit SignalStartRecord(iWnd);
    AnnounceRecord(iWnd, true);
    if (m_pPicAccess && bWndInfo)
        m_pPicAccess->CapturePicForRecord(
            stuInfo.iPlayPort, QString::fromStdString(stuInfo.strChannelID), stuInfo.iStreamType,
            Vexa::PIC_FORMAT_JPG, QString(), true);
}

void ACSMainControl::FailRecordOfSlot(int iWnd, int iStreamHandle, int iRecordHandle)
{
    LocalRecordSlot stuHeld;
    stuHeld.iRecordHandle = iRecordHandle;
    {
        kest::DLockGuard lock(m_mutexRecord);
        LocalRecordSlot& stuSlot = m_stuRecordSlots[iWnd];
        if (stuSlot.iStreamHandle == iStreamHandle) {
            stuHeld.iStreamHandle = iStreamHandle;
            stuSlot.iStreamHandle = -1;
            stuSlot.iRecordHandle = -1;
        }
    }
    ReleaseHeldHandles(stuHeld);
    AnnounceRecord(iWnd, false);
}

int ACSMainControl::StopWndLocalRecord(int iWnd)
{
    return EndWndLocalRecord(iWnd, false);
}

int ACSMainControl::EndWndLocalRecord(int iWnd, bool bAnnounce)
{
    if (!m_pRealPlayCtrl)
        return 0;
    Play_Wnd_Info stuInfo;
    const int iResult = iWnd == -1 ? m_pRealPlayCtrl->GetSelectedWndInfo(stuInfo)
                                   : m_pRealPlayCtrl->GetWndInfoByIndex(iWnd, stuInfo);
    if (iResult != 0 || !IsWndIndex(stuInfo.iWndIndex))
        return 0;
    const int w = stuInfo.iWndIndex;
    const LocalRecordSlot stuSlot = TakeRecordSlot(w);
    if (bAnnounce && stuSlot.iRecordHandle != -1)
        AnnounceStoppedRecord(stuSlot.iRecordHandle);
    CloseRecordHandles(stuSlot);
    if (stuInfo.bLocalRecord)
        emit SignalStopRecord(w);
    return 0;
}

void ACSMainControl::StopAllLocalRecords(bool bAnnounce)
{
    for (int iWnd = 0; iWnd < QRealPlayCtrl::k_iMaxWnd; ++iWnd)
        EndWndLocalRecord(iWnd, bAnnounce);
    for (int iWnd = 0; iWnd < QRealPlayCtrl::k_iMaxWnd; ++iWnd) {
        const LocalRecordSlot stuSlot = TakeRecordSlot(iWnd);
        if (bAnnounce && stuSlot.iRecordHandle != -1)
            AnnounceStoppedRecord(stuSlot.iRecordHandle);
        ReleaseHeldHandles(stuSlot);
    }
}

ACSMainControl::LocalRecordSlot ACSMainControl::TakeRecordSlot(int iWnd)
{
    LocalRecordSlot stuHeld;
    if (!IsWndIndex(iWnd))
        return stuHeld;
    kest::DLockGuard lock(m_mutexRecord);
    LocalRecordSlot& stuSlot = m_stuRecordSlots[iWnd];
    stuHeld = stuSlot;
    stuSlot.iStreamHandle = -1;
    stuSlot.iRecordHandle = -1;
    return stuHeld;
}

ACSMainControl::LocalRecordSlot ACSMainControl::RecordSlot(int iWnd) const
{
    if (!IsWndIndex(iWnd))
        return LocalRecordSlot();
    kest::DLockGuard lock(m_mutexRecord);
    return m_stuRecordSlots[iWnd];
}

void ACSMainControl::CloseRecordHandles(const LocalRecordSlot& stuSlot)
{
    if (m_stuHost.m_pRecordComponent)
        m_stuHost.m_pRecordComponent->StopRecord(stuSlot.iRecordHandle);
    if (m_stuHost.m_pRealStreamComponent)
        m_stuHost.m_pRealStreamComponent->CloseStream(stuSlot.iStreamHandle);
}

void ACSMainControl::ReleaseHeldHandles(const LocalRecordSlot& stuSlot)
{
    if (stuSlot.iRecordHandle != -1 && m_stuHost.m_pRecordComponent)
        m_stuHost.m_pRecordComponent->StopRecord(stuSlot.iRecordHandle);
    if (stuSlot.iStreamHandle != -1 && m_stuHost.m_pRealStreamComponent)
        m_stuHost.m_pRealStreamComponent->CloseStream(stuSlot.iStreamHandle);
}

void ACSMainControl::ExchangeRecordSlots(int iWnd1, int iWnd2)
{
    if (!IsWndIndex(iWnd1) || !IsWndIndex(iWnd2))
        return;
    kest::DLockGuard lock(m_mutexRecord);
    std::swap(m_stuRecordSlots[iWnd1], m_stuRecordSlots[iWnd2]);
}

void ACSMainControl::AnnounceRecord(int iWnd, bool bStarted)
{
    const QString strText =
        bStarted ? tr("Window%1 local record start.") : tr("Window%1 local record failed.");
    emit sgnNotification(QObject::tr("Prompt"), strText.arg(iWnd + 1), NOTIFY_TEXT);
}

void ACSMainControl::AnnounceStoppedRecord(int iRecordHandle)
{
    if (!m_pRecordComp)
        return;
    std::string strPath;
    m_pRecordComp->GetRecordFilePath(strPath, iRecordHandle);
    if (!strPath.empty())
        emit sgnNotification(QObject::tr("Stop Record"), QString::fromStdString(strPath),
                             NOTIFY_RECORD);
}

void ACSMainControl::CaptureWindow(int iWnd)
{
    if (!m_pPicAccess || !m_pRealPlayCtrl)
        return;
    Play_Wnd_Info stuInfo;
    if (m_pRealPlayCtrl->GetWndInfo(iWnd, stuInfo) != 0 || stuInfo.iPlayState != 1)
        return;
    CapPicDevInfo stuDevice;
    QCommon::GetDeviceNameAndChannelName(stuInfo.strChannelID, stuDevice.strDeviceName,
                                         stuDevice.strChannelName);
    stuDevice.strChannelID = stuInfo.strChannelID;
    m_pPicAccess->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pPicAccess->CaptureSingle(
        stuDevice, stuInfo.iPlayPort,
        static_cast<Vexa::Pic_Format_e>(QSystem::GetInstance()->iSnapPicFormat),
        stuInfo.iStreamType, false, QDateTime(), false);
}

void ACSMainControl::ToggleAudio(int iAudioChannel)
{
    // Without a selected window there is no record to read.
    Play_Wnd_Info stuInfo;
    if (!m_pRealPlayCtrl || (iAudioChannel != 0 && iAudioChannel != 1) ||
        m_pRealPlayCtrl->GetSelectedWndInfo(stuInfo) != 0 || !IsWndIndex(stuInfo.iWndIndex))
        return;
    m_pRealPlayCtrl->SetSelectWndByIndex(stuInfo.iWndIndex);
    if (stuInfo.iPlayState != 1)
        return;
    const int iOn = (iAudioChannel == 0 ? stuInfo.bAudio : stuInfo.bAudio2) ? 0 : 1;
    m_pRealPlayCtrl->OpenAudioByIndex(stuInfo.iWndIndex, iOn, iAudioChannel, false);
}

void ACSMainControl::ToggleTalk()
{
    Play_Wnd_Info stuInfo;
    if (!m_pRealPlayCtrl || m_pRealPlayCtrl->GetSelectedWndInfo(stuInfo) != 0 ||
        !IsWndIndex(stuInfo.iWndIndex))
        return;
    m_pRealPlayCtrl->OpenSoundTalk(stuInfo.iWndIndex, stuInfo.bTalk == 0, true, false);
}

void ACSMainControl::OnStartRecord(int iWndIndex)
{
    if (m_pRealPlayCtrl)
        m_pRealPlayCtrl->UpdateLocalRecState(iWndIndex, 1);
}

void ACSMainControl::OnStopRecord(int iWndIndex)
{
    if (m_pRealPlayCtrl)
        m_pRealPlayCtrl->UpdateLocalRecState(iWndIndex, 0);
}

void ACSMainControl::OnUpdateLocalRecState(int iWndIndex, int iState)
{
    if (m_pRealPlayCtrl)
        m_pRealPlayCtrl->UpdateLocalRecState(iWndIndex, iState);
}
