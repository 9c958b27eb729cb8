#include "ACSMainControl/eventpopup/EventLinkVideo.h"

#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "SysCommon/QEmapView.h"
#include "SysCommon/SysServices.h"
#include "hostservices/HostManagerTable.h"
#include "ui_EventLinkVideo.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int k_iStreamEmap = -2;
constexpr int k_iBtnClose = 6;
constexpr int k_iBtnTalk = 29;

// Windows of a split, within what the grid holds.
int WndCountOf(const tagSplitInfo& stuSplit)
{
    return std::clamp(stuSplit.iWndCount, 1, QRealPlayCtrl::k_iMaxWnd);
}

int64_t FirstPartAsID(const QString& strChannelID, bool* pOk = nullptr)
{
    return strChannelID.section(QLatin1Char('$'), 0, 0).toLongLong(pOk);
}

} // namespace

LinkLayout_t EventLinkVideo::RequestLayout(const QString& strSourceID)
{
    LinkLayout_t stuLayout;
    // The first standard split; without the host's split service, one window.
    if (const WndSplitInfo* pSplits = g_HostManagerTable.m_pWndSplitInfo)
        stuLayout.stSplitInfo = pSplits->m_stuNormalSplit[0];
    else
        stuLayout.stSplitInfo = SplitLayout::MakeForCount(1);
    LinkChannel_t stuChannel;
    stuChannel.iPreset = -1;
    stuChannel.iStreamType = 1;
    stuChannel.bEnable = true;
    stuChannel.bLinked = false;
    stuChannel.iPlayTime = 20;
    stuChannel.strChannelID = strSourceID;
    KorvModel::ACSUserDataManager* pUsers = g_HostManagerTable.m_pACSUserDataManager;
    KorvLogic::IDeviceManager* pDevices = g_HostManagerTable.m_pDeviceManager;
    const QString strCamera = pUsers ? pUsers->GetUidByDoorid(strSourceID) : QString();
    // A binding the database holds in any other shape shows the door's own channel.
    if (!strCamera.isEmpty() && strCamera.split(QLatin1Char('$'), Qt::KeepEmptyParts).size() == 4) {
        bool bOk = false;
        const int64_t iCameraDevice = FirstPartAsID(strCamera, &bOk);
        if (bOk && pDevices && pDevices->IsDeviceOnline(iCameraDevice))
            stuChannel.strChannelID = strCamera;
    }
    stuLayout.mapChannel.insert(0, stuChannel);
    return stuLayout;
}

void EventLinkVideo::ApplySchemeLayout(const AlarmEvent_t& stuEvent)
{
    if (!m_pAlarmSchemeManager)
        return;
    LinkLayout_t stuLayout;
    tagSplitInfo stuCurrent;
    if (m_pAlarmSchemeManager->GetLinkLayout(stuEvent, stuLayout) != 0 ||
        stuLayout.stSplitInfo.iWndCount < 1 ||
        m_pUi->wgtRealPlayCtrl->GetWndSplitInfo(&stuCurrent) != 0 ||
        !g_HostManagerTable.m_pDeviceManager || !CheckChannelAlarm(stuEvent))
        return;
    ApplyLayout(stuLayout);
}

bool EventLinkVideo::CheckChannelAlarm(const AlarmEvent_t& stuEvent)
{
    KorvLogic::IDeviceManager* pDevices = g_HostManagerTable.m_pDeviceManager;
    const QStringList listParts = stuEvent.strEventID.split(QLatin1Char('$'), Qt::KeepEmptyParts);
    if (!pDevices || listParts.size() != 4)
        return false;
    KorvLogic::IDevice* pDevice = pDevices->GetDevice(listParts.at(0).toLongLong());
    if (!pDevice)
        return false;
    bool bAnswer = true;
    if (listParts.at(1).toInt() == 3 || (pDevice->GetType() != DEVICE_TYPE_VIDEO &&
                                         AlarmSchemeCommon::IsChannelAlarm(stuEvent.iEventType))) {
        ChannelInfo_t stuChannel;
        bAnswer = pDevices->GetChannelInfo(listParts.at(3).toLongLong(), stuChannel) == 0;
    }
    pDevice->Release();
    return bAnswer;
}

void EventLinkVideo::ApplyLayout(const LinkLayout_t& stuLayout)
{
    QRealPlayCtrl* pCtrl = m_pUi->wgtRealPlayCtrl;
    const int iWndCount = WndCountOf(stuLayout.stSplitInfo);
    for (int iWnd = iWndCount; iWnd < pCtrl->GetSmartWndSplitNum(); ++iWnd) {
        CloseWndVideo(iWnd);
        m_mapPlayTime.remove(iWnd);
        m_mapWndChannel.remove(iWnd);
    }
    tagSplitInfo stuSplit = stuLayout.stSplitInfo;
    stuSplit.iWndCount = iWndCount;
    pCtrl->SetWndSplitInfo(&stuSplit);
    for (int iWnd = 0; iWnd < iWndCount; ++iWnd) {
        const auto it = stuLayout.mapChannel.constFind(iWnd);
        if (it == stuLayout.mapChannel.constEnd()) {
            CloseWndVideo(iWnd);
            m_mapPlayTime.remove(iWnd);
            m_mapWndChannel.remove(iWnd);
        } else if (!it->bEnable) {
            m_mapWndChannel.insert(iWnd, *it);
            m_mapPlayTime.insert(iWnd, 0);
            CloseWndVideo(iWnd);
        } else {
            OpenChannelInWnd(iWnd, *it, false, m_stCurEvent);
        }
    }
}

int EventLinkVideo::OpenChannelInWnd(int iWnd, const LinkChannel_t& stuChannel, bool bForced,
                                     const AlarmEvent_t& stuEvent)
{
    QRealPlayCtrl* pCtrl = m_pUi->wgtRealPlayCtrl;
    KorvLogic::IDeviceManager* pDevices = g_HostManagerTable.m_pDeviceManager;
    if (iWnd < 0 || iWnd >= pCtrl->GetSmartWndSplitNum() || !pDevices || stuChannel.iPlayTime < 1 ||
        (!bForced && !stuChannel.bEnable))
        return -1;
    if (!m_mapWndChannel.contains(iWnd))
        m_mapPlayTime.insert(iWnd, 0);
    m_mapWndChannel.insert(iWnd, stuChannel);
    pCtrl->CloseVideoByWnd(iWnd, true);
    const int64_t iFirst = FirstPartAsID(stuChannel.strChannelID);
    if (stuChannel.iStreamType == k_iStreamEmap) {
        pCtrl->OpenEmap(static_cast<long long>(iFirst), iWnd, false);
        Play_Wnd_Info stuWnd;
        if (!bForced && pCtrl->GetWndInfo(iWnd, &stuWnd) == 0 && stuWnd.pEmapView)
            stuWnd.pEmapView->OnACSEventOccur(stuEvent);
    } else {
        if (!pDevices->IsDeviceOnline(iFirst)) {
            // Left closed: nothing of the previous channel's time runs on.
            m_mapPlayTime.insert(iWnd, 0);
            return -2;
        }
        const QByteArray baChannel = stuChannel.strChannelID.toUtf8();
        pCtrl->OpenVideo(1, baChannel.constData(), stuChannel.iStreamType, iWnd, false, false, true,
                         -1, -1);
        IPresetManager* pPresets = g_HostManagerTable.m_pPresetManager;
        if (stuChannel.iStreamType != 0 && stuChannel.iPreset > 0 && pPresets &&
            pPresets->GetPresetState(baChannel.constData(), 4) >= 0)
            pPresets->GotoPreset(baChannel.constData(), stuChannel.iPreset, "");
    }
    m_mapPlayTime.insert(iWnd, stuChannel.iPlayTime * 1000);
    return 0;
}

void EventLinkVideo::CloseWndVideo(int iWnd)
{
    QRealPlayCtrl* pCtrl = m_pUi->wgtRealPlayCtrl;
    if (iWnd < 0 || iWnd >= pCtrl->GetSmartWndSplitNum())
        return;
    pCtrl->CloseVideoByWnd(iWnd, true);
    if (m_mapPlayTime.contains(iWnd))
        m_mapPlayTime.insert(iWnd, 0);
}

void EventLinkVideo::CloseAllVideo()
{
    const int iWndCount = m_pUi->wgtRealPlayCtrl->GetSmartWndSplitNum();
    for (int iWnd = 0; iWnd < iWndCount; ++iWnd)
        CloseWndVideo(iWnd);
}

void EventLinkVideo::OnBnClickedOpenLinkVideo()
{
    m_bManualVideo = sender() && sender() == m_pUi->m_btnOpenVideo;
    if (!m_pAlarmSchemeManager)
        return;
    const auto it = m_mapCurLayout.find(m_stShowInfo.strRecordKey);
    if (it == m_mapCurLayout.end()) {
        m_pUi->wgtRealPlayCtrl->CloseAllWnd();
        return;
    }
    ApplyLayout(it->second);
}

void EventLinkVideo::OnPlayVideoTimer()
{
    if (m_bManualVideo)
        return;
    for (auto it = m_mapPlayTime.begin(); it != m_mapPlayTime.end(); ++it) {
        if (it.value() < 1)
            continue;
        it.value() -= 200;
        if (it.value() <= 0) {
            const int iWnd = it.key();
            CloseWndVideo(iWnd);
            emit SignalPlayEnd(iWnd);
        }
    }
}

void EventLinkVideo::OnCloseVideo()
{
    if (!m_queue.Shown())
        m_pUi->wgtRealPlayCtrl->CloseAllWnd();
}

int EventLinkVideo::OnBtnClicked(int iWnd, int iBtnID, QRealPlayCtrl* pSender)
{
    if (pSender != m_pUi->wgtRealPlayCtrl)
        return 0;
    if (iBtnID == k_iBtnClose) {
        CloseWndVideo(iWnd);
        emit SignalPlayEnd(iWnd);
    } else if (iBtnID == k_iBtnTalk) {
        Play_Wnd_Info stuInfo;
        if (pSender->GetWndInfoByIndex(iWnd, stuInfo) == 0 && m_mapPlayTime.value(iWnd, 0) > 0)
            pSender->OpenSoundTalk(stuInfo.iWndIndex, stuInfo.bTalk == 0, true, false);
    }
    return 0;
}
