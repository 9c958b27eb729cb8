#pragma once

#include "ACSMainControl/eventpopup/LinkEventInfo.h"
#include "ACSMainControl/eventpopup/VerifyQueue.h"
#include "LumGUI/LumDialog.h"
#include "SysCommon/AlarmEventManager.h"
#include "SysCommon/QRealPlayCtrl.h"

#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <map>

class PixmapButtonEx;
class QTimer;
class Ui_EventLinkVideo;
namespace LumGUI {
class LumMessageBox;
}

// The event pop-up: shows each remote-verification request of an access-control device with
// the person's card and the door's video, counts down, and lets the operator open the door or
// let the request go. Every request ends exactly once, opened or reported ignored.
class EventLinkVideo : public LumGUI::LumDialog,
                       public IACSAlarmEventListener,
                       public IPlayCtrlListener
{
    Q_OBJECT

public:
    static constexpr int k_iMaxLaidOut = 200;

    explicit EventLinkVideo(QWidget* parent = nullptr);
    ~EventLinkVideo() override;

    // 0, or -1 when either manager is missing (the pop-up then takes no request).
    int Init(QSharedPointer<AlarmEventManager> pAlarmEventManager,
             QSharedPointer<AlarmSchemeManager> pAlarmSchemeManager);
    int Uninit();
    // Takes no more requests and ends every one it holds, those already on their way to the GUI
    // thread included, each reported ignored: nothing waiting is lost when the console goes.
    void Shutdown();

    // Alarm events (the alarm-event manager's thread).
    int OnACSEventOccur(const AlarmEvent_t& stuEvent) override;
    int OnACSEventChanged(const AlarmEvent_t& stuEvent) override;

    // Window tool-bar buttons of the pop-up's own video control.
    int OnBtnClicked(int iWnd, int iBtnID, QRealPlayCtrl* pSender) override;

    // Sends the remote open of a door: 0 when sent. The console hands in its own door-command
    // path so that the answer's line is named as its own command; without one the logic
    // service is called directly.
    using DoorOpener = std::function<int(int64_t iUniqueID, int iNo)>;
    void SetDoorOpener(DoorOpener fnOpener) { m_fnOpenDoor = std::move(fnOpener); }

    // The clock the countdown's waiting times are read from. Tests step their own clock and
    // the countdown with it, so the one-second timer no longer runs.
    void SetClock(VerifyQueue::Clock fnClock)
    {
        m_queue.SetClock(std::move(fnClock));
        m_bTimerTicks = false;
    }
    // One second of the countdown, as the countdown timer runs it.
    void CountdownTick();

    const VerifyQueue& Queue() const { return m_queue; }
    const LinkEventInfo_t& ShownInfo() const { return m_stShowInfo; }
    // Milliseconds a window has left to play; -1 for a window the pop-up has not opened.
    int PlayTimeLeft(int iWnd) const { return m_mapPlayTime.value(iWnd, -1); }
    int GetEventText(int iEventType, QString& strText);
    static int GetLocalUtcOffset();

signals:
    void SignalEventOccur(AlarmEvent_t stuEvent);
    void SignalPlayEnd(int iWnd);
    // An ignored request by its door's name, for outside receivers.
    void SignalRemoteIgnore(QString strDoorName);
    // The same, with the request itself, from which the console makes its failure line.
    void SignalRemoteIgnoreRequest(LinkEventInfo_t stuInfo);
    void SignalOK();
    void SignalCloseVideo();

public slots:
    void OnCloseBtmClicked() override;
    void OnClose();
    void OnDealWithEventOccur(const AlarmEvent_t& stuEvent);
    void OnAlarmEventInTimer();
    void OnPlayVideoTimer();
    void OnBtnOpenDoor();
    void OnBtnOK();
    void OnCloseVideo();
    void OnBnClickedOpenLinkVideo();

protected:
    void timerEvent(QTimerEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

private:
    void InitUi();
    // The entry of a request; false when the request is not one to show.
    bool BuildEntry(const AlarmEvent_t& stuEvent, int64_t iUniqueID, int iNo,
                    LinkEventInfo_t& stuInfo);
    void FillPerson(const QByteArray& baRawData, LinkEventInfo_t& stuInfo);
    // Window 0 of the first standard split plays the door's camera, or the door itself.
    LinkLayout_t RequestLayout(const QString& strSourceID);
    void Carry(const VerifyQueue::Outcomes_t& vecOutcomes);
    void ShowEntry(const VerifyQueue::Entry_t& stuEntry);
    void Report(const VerifyQueue::Entry_t& stuEntry);
    void HideAnswered();
    void StartCountdown();
    void StopCountdown();
    void ShakeRefreshWidget();
    // The open-door confirmation; closes when its entry ends first.
    int ShowMessageBox(QWidget* pParent, const QString& strTitle, const QString& strText,
                       int iButtons);
    void CloseMessageBox();
    bool SendOpenDoor(const LinkEventInfo_t& stuInfo);

    // Linked video (EventLinkVideoPlay.cpp).
    void ApplySchemeLayout(const AlarmEvent_t& stuEvent);
    bool CheckChannelAlarm(const AlarmEvent_t& stuEvent);
    void ApplyLayout(const LinkLayout_t& stuLayout);
    int OpenChannelInWnd(int iWnd, const LinkChannel_t& stuChannel, bool bForced,
                         const AlarmEvent_t& stuEvent);
    void CloseWndVideo(int iWnd);
    void CloseAllVideo();

    Ui_EventLinkVideo* m_pUi = nullptr;
    QSharedPointer<AlarmEventManager> m_pAlarmEventManager;
    QSharedPointer<AlarmSchemeManager> m_pAlarmSchemeManager;
    QTimer* m_pEventTimer = nullptr;
    QTimer* m_pPlayTimer = nullptr;
    PixmapButtonEx* m_arrCombiBtn[5] = {};

    AlarmEvent_t m_stCurEvent;
    VerifyQueue m_queue;
    LinkEventInfo_t m_stShowInfo;
    std::map<QString, LinkLayout_t> m_mapCurLayout;
    int m_iCountdownTimer = 0;
    bool m_bTimerTicks = true;
    bool m_bInModalRun = false;
    bool m_bManualVideo = false;
    QPointer<LumGUI::LumMessageBox> m_pMsgBox;
    uint64_t m_iConfirmID = 0;
    DoorOpener m_fnOpenDoor;

    QMap<int, int> m_mapPlayTime;
    QMap<int, LinkChannel_t> m_mapWndChannel;
};
