#pragma once

#include "ACSMainControl/ACSMainControlTreeTypes.h"
#include "ACSMainControl/ChunkQueue.h"
#include "ACSMainControl/EventListRules.h"
#include "ACSMainControl/EventRecords.h"
#include "ACSMainControl/FaceDataMessage.h"
#include "ACSMainControl/TreeMenuRules.h"
#include "ACSMainControl/doorboard/DoorBoardTypes.h"
#include "ACSMainControl/eventpopup/LinkEventInfo.h"
#include "KorvLogic/DeviceTypes.h"
#include "KorvLogic/IACSLogicManager.h"
#include "KorvLogic/IKorvLogicObserver.h"
#include "LumGUI/LumTableView.h"
#include "MirrSdk/MirrSdkMsg.h"
#include "SysCommon/AlarmEventManager.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "Vexa/VexaComponents.h"
#include "hostservices/HostManagerTable.h"
#include "kest/DMutex.h"

#include <QDateTime>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

class CustomSplit;
class DeviceDetailedInfo;
class DrawCardInfo;
class DrawUserFaceDataInfo;
class EntranceGuardWidget;
class EventLinkVideo;
class EventListItemDelegate;
class FolderNames;
class ISdkModule;
class QKeyEvent;
class QLabel;
class QSliceBar;
class QStandardItem;
class QStandardItemModel;
class VideoOpenManager;
class WaitingWidget;
class Ui_ACSMainControl;

// The door monitoring console: the one page the module shows inside the host.
class ACSMainControl : public QWidget,
                       public IPlayCtrlListener,
                       public Vexa::IRealStreamListener,
                       public Vexa::IRecordAccessListen,
                       public KorvLogic::IKorvLogicObserver,
                       public IACSAlarmEventListener
{
    Q_OBJECT

public:
    explicit ACSMainControl(QWidget* parent = nullptr);
    ~ACSMainControl() override;

    // The one-time initialisation; a second call does nothing.
    void Init(ManagerList* pManagerList);
    bool IsInitialised() const { return m_bInit; }

    int DealWithSdkMessage(const MirrSdkMsg_t* pMsg);
    // Runs the event loop for at least iMs milliseconds.
    void WaitMs(unsigned int iMs);

    // The services this page registers with, as the table held them when the page was built.
    const HostManagerTable& HostServices() const { return m_stuHost; }
    EntranceGuardWidget* GetEntranceGuardWidget() const { return m_pEntranceGuardWidget; }
    QRealPlayCtrl* GetRealPlayCtrl() const { return m_pRealPlayCtrl; }
    // A snapshot: the GUI thread changes the list while host threads read it.
    std::vector<int64_t> UnmonitoredDevices() const;

    // Alarm events (host thread).
    int OnACSEventOccur(const AlarmEvent_t& stuEvent) override;
    int OnACSEventChanged(const AlarmEvent_t& stuEvent) override;

signals:
    void SignalRefreshDoorEventInfo();
    void SignalStartRecord(int iWndIndex);
    void SignalStopRecord(int iWndIndex);
    void sgnNotification(QString strTitle, QString strContext, int eType);
    void SignalInsertEmap(qlonglong iMapId, qlonglong mission);
    void SignalDelEmap(qlonglong iMapId);
    void SignalModifyEmap(qlonglong);
    void SignalDrawCardInfomation(QString strUserID, QString strUserName, QString strCard,
                                  QString strCardPwd, int iType, int iNum,
                                  QList<QString> listFingerData, QString strCitizenIDNo);
    void SignalStopDrawCardRec(bool bRec);
    void SignalAddDevResponse(int iResult, int64_t iDevID);
    void SignalDelDevResponse(int iResult, int64_t iDevID);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalOpenStatusChanged(int64_t iUniqueID, bool bOpen);
    void SignalStopWaiting(bool bStop);
    void SignalRefreshSliceBtn();
    void SignalLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus);
    void SignalGetFaceDataFinish(int64_t iUniqueID, QString strUserID, bool bOk,
                                 QString strFaceData);
    void SignalRefreshMainControl(int64_t iUniqueID);

public slots:
    // Asks the logic service for the state of every door shown.
    void OnGetDoorStatus();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    // Set-up (ACSMainControlSetup.cpp).
    void InitUi(ManagerList* pManagerList);
    void InitRecordConnections();
    void InitPageControls();
    void InitVideoGrid();
    void InitEventList();

    // Door state (ACSMainControlDoorState.cpp).
    int GetAllVisibleDoors(QVector<ChannelInfo_t>& vecDoors);

public:
    // One window's local recording; both handles -1 when idle.
    struct LocalRecordSlot
    {
        int iStreamHandle = -1;
        int iRecordHandle = -1;
        std::string strRecordPath;
        std::string strChannelID;
        int iStreamType = 1;
    };

private:
    const HostManagerTable m_stuHost;
    Ui_ACSMainControl* ui = nullptr;
    EntranceGuardWidget* m_pEntranceGuardWidget = nullptr;
    QRealPlayCtrlWithPageBar* m_pRealPlayCtrl = nullptr;
    QStandardItemModel* m_pEventModel = nullptr;
    EventListItemDelegate* m_pEventDelegate = nullptr;
    CustomSplit* m_pCustomSplit = nullptr;
    WaitingWidget* m_pWaitingWidget = nullptr;
    QSliceBar* m_pSliceBar = nullptr;
    VideoOpenManager* m_pVideoOpenManager = nullptr;
    QPicAccessCtrl* m_pPicAccess = nullptr;
    IRecordComponent* m_pRecordComp = nullptr;
    std::vector<int64_t> m_vecUnmonitoredDevices;
    int m_iLikeSplit[3] = {0, 0, 0};
    bool m_bInit = false;
    int m_iDoorCommandContext = 2;
    QTimer m_timerUpdateDB;
    // Guards the queued access records.
    kest::DMutex m_mutexAccessRecords;
    std::vector<AcsEventDbRecord_t> m_vecAccessRecords;
    // Guards the local-record slots.
    mutable kest::DMutex m_mutexRecord;
    LocalRecordSlot m_stuRecordSlots[QRealPlayCtrl::k_iMaxWnd];
    kest::DMutex m_mutexOpenDoor;
    std::vector<int64_t> m_vecOpenDoors;

    // Door and device state (ACSMainControlDoorState.cpp).
public:
    // The source name of a door (alarm input when bAlarmInput) and its channel; runs on any
    // thread and touches only the device manager. Always 0.
    int GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& iChannelID, QString& strName,
                          bool bAlarmInput);
    // The code table; iCommandKind (DoorCommandKind_e) is the kind of the door command the
    // event answers, which chooses the text of a remote open. Always 0.
    static int GetEventInfoByType(int iEventType, QString& strText, int& iLevel, bool& bPersonEvent,
                                  int iCommandKind);
    static bool IsDuressCard(QString strCardNo, const _PERSON& stuPerson);

    // Device status from the device manager (host threads).
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override;

    // Whether the device's real-time monitoring is stopped; safe on any thread.
    bool IsMonitorStopped(int64_t iUniqueID) const;
    // The channels checked in the tree of the tree mode whose device is an access device, in
    // tree order. Always 0.
    int GetCheckedDoors(QVector<ChannelInfo_t>& vecOut);
    // The channels of a device, less doors missing from its sub-controllers and, with
    // bOnlineOnly, doors on an absent or offline sub-controller; -1 (nothing) when bOnlineOnly
    // and the device is offline, else 0.
    int GetOnlineDoorChannels(int64_t iUniqueID, QVector<ChannelInfo_t>& vecOut, bool bOnlineOnly);
    // Device menu: stop or start real-time monitoring, reboot, "Show All Door".
    void ToggleRealTimeMonitor(int64_t iUniqueID);
    void RebootDevice(int64_t iUniqueID);
    void ShowAllDoorsOfDevice(int64_t iUniqueID);
    // Stores a door's reader binding; refuses a channel id the user database cannot hold (it
    // keys doors by 32-bit ids). A binding stored disabled takes the door off the board.
    bool AddDoorReader(int64_t iChannelID, const KorvModel::_AcsReaderInfo& info);
    // Sends every door channel of the device the state, under its number.
    void SetDeviceDoorsState(int64_t iUniqueID, DoorType_e eState);

    // What the ids of m_vecShownDevices name: devices, door channels, or the tree node that was
    // clicked (a sub-controller) while the board shows something else.
    enum class ShownIds_e
    {
        Devices,
        Channels,
        Node,
    };
    ShownIds_e ShownIdsKind() const { return m_eShownIds; }
    // Snapshots for the other areas and tests.
    std::vector<int64_t> OpenDoors() const;
    std::set<int64_t> OfflineDevices() const;

signals:
    void SignalLoadDoorEventInfo(EventListInfo_t& stuEventListInfo);

public slots:
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnOpenStatusChanged(int64_t iUniqueID, bool bOpen);
    void OnRefreshDoorEnable(int64_t iUniqueID);
    void OnDealWithAddDevResponse(int iResult, int64_t iDevID);
    void OnDealWithDelDevResponse(int iResult, int64_t iDevID);

private:
    void ConnectDeviceState();
    void NotifyDeviceOnline(const LogicNotifyMsg_t& stuMsg);
    void NotifyDeviceUpdated(int64_t iUniqueID);
    // Gives the doors of a device the state they really have: an offline device's doors show
    // offline; an online device is asked (the answers set the tiles), or, with no logic service
    // to ask, the page's own open-door records decide.
    void RefreshDoorsOfDevice(int64_t iUniqueID, bool bOnline);
    void RefreshDoor(const ChannelInfo_t& stuDoor, bool bOnline, bool bStopped);
    void StopVideosOfDevice(int64_t iUniqueID, int iCloseReason);
    void SetShownIds(const QVector<int64_t>& vecIDs, ShownIds_e eKind);
    void ReshowBoard();

    // Guards m_vecUnmonitoredDevices and m_setOfflineDevices, read and changed on host threads.
    mutable kest::DMutex m_mutexDeviceState;
    std::set<int64_t> m_setOfflineDevices;
    ShownIds_e m_eShownIds = ShownIds_e::Devices;

private:
    // Door commands and their results (ACSMainControlDoorCommands.cpp).
public:
    // "All Open" / "All Close" of a group (device ids) or a region (member channel ids).
    void OpenDoorsOfDevices(const QVector<int64_t>& vecDevices);
    void CloseDoorsOfDevices(const QVector<int64_t>& vecDevices);
    void OpenDoorsOfChannels(const QVector<int64_t>& vecChannels);
    void CloseDoorsOfChannels(const QVector<int64_t>& vecChannels);

    // Command results and door states from the logic service (host threads).
    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override;

    // The kind of the last command sent (DoorCommandKind_e); safe on any thread.
    int DoorCommandContext() const;
    // The list calls this each time it takes a line.
    void ResetDoorCommandContext();
    // The kind of the last open command sent to that door (DOOR_COMMAND_NONE when none), which
    // names the device's remote-open event; safe on any thread.
    int OpenCommandKindOf(int64_t iUniqueID, int iNo) const;

public slots:
    // 0 when the logic service took the command.
    int OnOpenDoor(int iNo, int64_t iUniqueID);
    int OnCloseDoor(int iNo, int64_t iUniqueID);
    void OnLiveDoor(int iNo, int64_t iUniqueID);
    void OnACSClicked(int iNo, int64_t iUniqueID);
    void OnACSDoubleClicked(int iNo, int64_t iUniqueID);
    void OnAlwaysOpen();
    void OnAlwaysClose();
    void OnDoorReset();
    void OnLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus);
    void OnSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);

private:
    struct PendingDoorCommand_t
    {
        int iKind = 2;
        QString strMenuNodeName;
        quint64 iSeq = 0;
    };
    struct LastOpen_t
    {
        int iKind = 2;
        quint64 iSeq = 0;
    };
    using DoorKey_t = QPair<qint64, int>;

    void ConnectDoorCommands();
    // Whether the service took the command; a refused one is reported as failed at once.
    bool SendDoorCommand(bool bOpen, int64_t iUniqueID, int iNo, int iKind,
                         const QString& strMenuNodeName);
    void SendDoorsOfDevices(bool bOpen, const QVector<int64_t>& vecDevices);
    void SendDoorsOfChannels(bool bOpen, const QVector<int64_t>& vecChannels);
    void SetModeOfCheckedDoors(int iMode, const QString& strConfirm, int iEventType,
                               const QString& strText);
    // Takes the oldest command of that kind still waiting for its result.
    PendingDoorCommand_t TakePendingCommand(bool bOpen, int64_t iUniqueID, int iNo);
    DoorType_e DoorStateOf(int64_t iUniqueID, bool bOpen);
    // Whether a door of a device on the sub-controller list exists and, with bOnlineOnly, hangs
    // on a present, online sub-controller; true for a device not on the list.
    bool IsDoorReachable(int64_t iUniqueID, int iNo, bool bOnlineOnly) const;
    void EmitCommandResultLine(const LogicNotifyMsg_t& stuMsg,
                               const PendingDoorCommand_t& stuCommand);

    // Guards m_iDoorCommandContext and the pending commands, read on host threads.
    mutable kest::DMutex m_mutexDoorCommands;
    QHash<DoorKey_t, QList<PendingDoorCommand_t>> m_mapPendingOpen;
    QHash<DoorKey_t, QList<PendingDoorCommand_t>> m_mapPendingClose;
    QHash<DoorKey_t, LastOpen_t> m_mapLastOpenKind;
    quint64 m_iCommandSeq = 0;

    friend class TestDoorCommands;

    // Access-event intake (ACSMainControlEventIntake.cpp).
public:
    // The name of the group or region whose tree menu was opened last; read by the intake on
    // the alarm-event thread, so the tree menus set it through here.
    QString MenuNodeName() const;
    void SetMenuNodeName(const QString& strName);

private:
    // Door modes that an alarm scheme links to an external alarm.
    void LinkAlarmDoorModes(const AlarmEvent_t& stuEvent);
    // 1 in, 2 out, for a card event read on that reader.
    int DirectionOfEvent(int64_t iUniqueID, int iNo, int64_t iChannelID, int iReaderNo);
    // The person of a card or user ID: name, type, card and direction word on the line.
    void FillPersonOfLine(EventListInfo_t& stuLine, const char* szCardNo, const QString& strUserID);
    // The list line of an access event of a door as the intake makes it, with the event's text,
    // level and person flag; false when the event makes none (an empty text).
    bool MakeEventLine(const AlarmEvent_t& stuEvent, int64_t iUniqueID, int iNo, int iEventType,
                       const QString& strText, int iLevel, bool bPersonEvent,
                       EventListInfo_t& stuLine);
    // The same for an event alone, without its effects on doors.
    bool EventLineOf(const AlarmEvent_t& stuEvent, EventListInfo_t& stuLine);

    mutable kest::DMutex m_mutexMenuNode;

    // Live event list (ACSMainControlEventList.cpp).
public:
    // Lines are taken one by one but reach the table in one pass per turn of the event loop;
    // this finishes that pass now. Everything below that reads the list does so first.
    void ApplyPendingEventLines();
    // The stored lines, oldest first, at most 100.
    const QVector<EventListInfo_t>& StoredEventLines();
    bool IsEventListLocked() const { return m_bEventListLocked; }
    // Running number of the lines taken.
    int EventSeq() const { return m_iEventSeq; }

public slots:
    void OnLoadDoorEventInfo(EventListInfo_t& stuEventListInfo);
    void OnRefreshDoorEventInfo();
    void OnStateChanged(int iState);
    void OnLockEventInfo();
    void OnClearAllEventInfo();
    void OnShowEventList();
    // Hands the access records queued since the last tick to the logic service.
    void OnUpdateACSDataDB();
    void OnRemoteIgnore(QString strDoorName);
    void OnLinkBtnClicked();
    void OnOperateBtnClicked(const QModelIndex& miItem,
                             LumGUI::struTreeViewData::LumItemDataRole enumItemRole);
    void OnLinkAlarmPicture(int iRow);
    void OnOperate();
    void OnStopWaiting(bool bStop);

private:
    // A line taken while the list was open, with what the filter said when it arrived.
    struct PendingLine_t
    {
        EventListInfo_t stuLine;
        bool bShown = false;
    };

    void ConnectEventList();
    void ConnectEventFilters();
    // Queues the line for the table; the pass stores and shows it.
    void InsertEventRow(const EventListInfo_t& stuLine);
    // Puts the row of a shown line on top of the table.
    void DisplayEventRow(const EventListInfo_t& stuLine);
    QList<QStandardItem*> MakeEventRow(const EventListInfo_t& stuLine);
    EventListRules::LevelFilter_t CurrentFilter() const;
    AcsEventDbRecord_t AccessRecordOf(const EventListInfo_t& stuLine);

    QVector<EventListInfo_t> m_vecEventInfo;
    QVector<EventListInfo_t> m_vecEventInfoCopy;
    bool m_bEventListLocked = false;
    int m_iEventSeq = 0;
    // Lines taken since the last pass, the newest 100 stored ones at most.
    std::deque<PendingLine_t> m_dequePendingLines;
    // The newest shown line of the pending ones fills the panel, even when pushed out.
    bool m_bPanelPending = false;
    EventListInfo_t m_stuPanelLine;
    bool m_bApplyPosted = false;
    // How long the last pass took: a paused delivery runs at least twice as long, so that on a
    // slow machine the passes its slices bring about do not outweigh the deliveries.
    qint64 m_iApplyNs = 0;
    // Set once the destructor has delivered what was queued for the page.
    bool m_bClosing = false;

    // Lines, door states and open states for the page's own slots (ACSMainControlHandOver.cpp).
    struct HandOver_t
    {
        enum Kind_e
        {
            LINE,
            DOOR_STATE,
            OPEN_STATUS
        };
        Kind_e eKind = LINE;
        EventListInfo_t stuLine;
        int iNo = 0;
        int64_t iUniqueID = 0;
        bool bFlag = false;
        DoorType_e eType = DOOR_CLOSE;
    };
    void ConnectHandOver();
    void HandOver(HandOver_t&& stuRecord);
    // Records handed over after this start a new delivery, behind anything queued meanwhile.
    void CloseHandOverBatch();
    void DrainHandOver();
    // Takes the oldest record while fewer than iEnd have been delivered.
    bool TakeHandOver(quint64 iEnd, HandOver_t& stuRecord);
    void Deliver(HandOver_t& stuRecord);
    kest::DMutex m_mutexHandOver;
    ChunkQueue<HandOver_t> m_queueHandOver;
    // Records handed over and delivered since the start; a batch ends at a handed-over count.
    quint64 m_iHandedOver = 0;
    quint64 m_iDelivered = 0;
    // A posted delivery: where it ends, and whether it may pause to let the event loop turn.
    struct HandOverBatch_t
    {
        quint64 iEnd = 0;
        // Batches closed before it was posted; another closing means an ordered event follows.
        quint64 iClosed = 0;
        bool bMayPause = false;
    };
    // Leaves the rest of the batch to a delivery on the loop's next turn when nothing ordered
    // was posted behind it; false when it must go on now.
    bool PauseHandOver(const HandOverBatch_t& stuBatch);
    bool MayWait(const HandOverBatch_t& stuBatch) const;
    void DeliverHandOver(const HandOverBatch_t& stuBatch);
    void ResumeHandOver();
    // Each posted delivery, oldest first; the last one takes more while open.
    std::deque<HandOverBatch_t> m_dequeHandOverBatches;
    bool m_bHandOverOpen = false;
    // The delivery posted by a pause, and what it takes.
    bool m_bHandOverResumePosted = false;
    HandOverBatch_t m_stuHandOverResume;
    quint64 m_iHandOverClosed = 0;

public:
    // Delivers every record handed over so far, before their posted deliveries come round.
    void FinishHandOver();
    // Slots the hand-over queue holds; for tests and benchmarks.
    size_t HandOverCapacity();

private:
    // Person and device panel (ACSMainControlPanel.cpp).
public:
    void ShowInfoPictures(const QString& strFacePath, const QString& strEventPath);
    void ClearPersonInfo();
    void SetElidedLabelText(QLabel* pLabel);

public slots:
    void OnTableItemClick(const QModelIndex& index);

private:
    // What the panel reads of a line (the first item's roles).
    struct PanelLine_t
    {
        bool bPersonEvent = false;
        int64_t iUniqueID = 0;
        QString strShownCard;
        uint32_t nPersonCode = 0;
        QString strPicturePath;
    };

    void ShowLineInPanel(const PanelLine_t& stuLine);
    void ShowPersonInPanel(const PanelLine_t& stuLine);
    void ShowDeviceInPanel(int64_t iUniqueID);
    // Shows the picture, else the default one, else nothing; never what was there before.
    void ShowPicture(QLabel* pLabel, const QString& strPath, const char* szDefault);
    // The picture of a file scaled to a size, null when it does not load. The last few are kept
    // while their file is unchanged: a burst shows the same faces and default pictures again.
    QPixmap ScaledPicture(const QString& strPath, const QSize& size);

    struct ScaledPicture_t
    {
        QString strPath;
        QSize size;
        QDateTime dtModified;
        qint64 iBytes = 0;
        QPixmap pixPicture;
    };
    std::deque<ScaledPicture_t> m_dequePictures;

    friend class TestEventList;
    friend class TestPanel;

    // Device trees (ACSMainControlTrees.cpp). Set-up calls CreateDeviceTrees where the trees
    // are built, InitAcsDeviceList and HideDisabledDoors at their steps; the resize handling
    // calls LayoutDeviceTrees.
public:
    void InitAcsDeviceList();
    void HideDisabledDoors();

    // The form's tree title, tree area and tree-switch button; handed over by the set-up
    // before CreateDeviceTrees. Any of them may be null.
    void SetTreeWidgets(QLabel* pTitle, QWidget* pArea, QAbstractButton* pSwitch);

    // Node queries. GetChannelIdOfDoor and GetDoorReaders are also called on host threads.
    int GetAcsDevicesOfNode(const QModelIndex& index, std::vector<int64_t>& vecOut);
    int GetDevicesOfGroup(int64_t iGroupID, std::vector<int64_t>& vecOut);
    int GetMembersOfRegion(int64_t iRegionID, std::vector<int64_t>& vecOut);
    int GetSubControlDoors(const QModelIndex& index, QVector<int64_t>& vecOut);
    bool IsNodeOnline(int64_t iID, bool bDevice);
    int64_t GetChannelIdOfDoor(int iNo, int64_t iUniqueID);
    int GetDoorNoOfChannel(int64_t iChannelID);
    bool GetDoorReaders(int64_t iChannelID, KorvModel::_AcsReaderInfo& info);
    void SelectChannelInTrees(const char* szChannelID);

    KorvComponent::GroupTreeCtrl* GroupTreeCtrl() const { return m_pGroupTreeCtrl; }
    KorvComponent::RegionTreeCtrl* RegionTreeCtrl() const { return m_pRegionTreeCtrl; }
    const QVector<int64_t>& ShownDevices() const { return m_vecShownDevices; }
    bool IsRegionTreeShown() const { return m_bRegionTree; }

signals:
    void SignalSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);

public slots:
    void OnChangeTreeModel();
    void OnGroupTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnRegionTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnGroupItemChecked(QModelIndex iIndex, bool checked);
    void OnReginItemChecked(QModelIndex iIndex, bool checked);

private:
    void CreateDeviceTrees();
    void LayoutDeviceTrees();
    void LocateDoorOfChannel(int64_t iChannelID);
    int CollectFolderMembers(bool bGroups, int64_t iID, std::vector<int64_t>& vecOut);
    bool GetDoorReadersOf(const ChannelInfo_t* pChannel, int64_t iChannelID,
                          KorvModel::_AcsReaderInfo& info);

    KorvComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    KorvComponent::RegionTreeCtrl* m_pRegionTreeCtrl = nullptr;
    KorvModel::ACSGroupTreeModel* m_pGroupTreeModel = nullptr;
    KorvModel::ACSRegionTreeModel* m_pRegionTreeModel = nullptr;
    bool m_bRegionTree = false;
    QVector<int64_t> m_vecShownDevices;
    QString m_strMenuNodeName;
    QLabel* m_pTreeTitle = nullptr;
    QWidget* m_pTreeArea = nullptr;
    QAbstractButton* m_pTreeSwitch = nullptr;
    std::unique_ptr<DoorChannelCache> m_pDoorChannels;

    friend class TestConsoleTrees;

    // First-show layout (ACSMainControl.cpp): the resize handling, also run when shown.
    void ApplyResizeRules();
    void SettleFormLayouts();
    // Where the resize handling last put the event table.
    QRect m_rcEventTable;

    // Video area (ACSMainControlVideo.cpp).
    friend class TestVideoArea;

public:
    // The grid's listener (GUI thread).
    int OnClickWnd(int iWnd) override;
    int OnDbClickWnd(int iWnd) override;
    int OnPopupMenu(int iWnd) override;
    int OnMouseWheel(int iWnd, int iLeft, int iTop, int iRight, int iBottom, void* p) override;
    int OnBtnClicked(int iWnd, int iBtnID, QRealPlayCtrl* pSender) override;
    int OnRealPlayStatus(int iWnd, int iStatus) override;
    // 0, or -1 when no window is selected, the data is no tree node, the channel is unknown or
    // a bound camera is malformed.
    int OnAcceptDrop(QByteArray& baData, int iTreeKind) override;
    int OnWndExchange(int iSrcWnd, int iDstWnd) override;
    int OnMouseMove(int iWnd, int iLeft, int iTop, int iRight, int iBottom) override;
    int OnMousePress(int iWnd) override;
    int OnMouseRelease(int iWnd) override;
    int OnMouseDbClick(int iWnd) override;

    // A window number of -1 means the selected window.
    void OpenVideoInWnd(const char* szChannelID, int iWnd);
    void OpenEmapInWnd(int64_t iMapID, int iWnd);
    int RememberOpenVideo(int iWnd, std::string strChannelID, int iStreamType);
    bool IsMainStreamWnd(int iWnd);
    int ZoomByMouseWheel(int iWnd, int iLeft, int iTop, int iRight, int iBottom);

    int CurrentWndPage() const { return m_iCurWndPage; }
    bool IsFullScreen() const { return m_bFullScreen; }
    VideoOpenManager* GetVideoOpenManager() const { return m_pVideoOpenManager; }
    QSliceBar* GetSliceBar() const { return m_pSliceBar; }

public slots:
    void OnGroupTreeDblClick(QModelIndex iIndex);
    void OnRegionTreeDblClick(QModelIndex iIndex);
    void OnChangeCurrentWndPage(int iPageIndex);
    void OnRefreshSliceBtn();
    void OnShowList(bool bCkeched);
    void OnShowWindow(bool bCkeched);
    void OnShowListOrWindow(int iIndex);
    void OnBtnEZoom(int nWndIndex);
    void OnFullScreen();
    void OnKeyPressed(QKeyEvent* pEvent);
    void OnInsertEmap(qlonglong iMapId, qlonglong mission);
    void OnModifyEmap(qlonglong iMapId);
    void OnDelEmap(qlonglong iMapId);

private:
    // Where the windows of one open operation go: the selected one, then the following ones.
    struct OpenTarget_t
    {
        int iNextWnd = 0;
    };
    void ConnectVideoArea();
    int SelectedWnd() const;
    void ApplyTreeOpenScale(int iWnd);
    // 0 done, -1 the bound camera is malformed (the whole operation ends).
    int OpenDoorCamera(const char* szDoorID, int iWnd);
    int OpenFolderItems(bool bRegionTree, const std::vector<QStandardItem*>& vecItems,
                        OpenTarget_t& stuTarget, int64_t iDroppedDevice);
    int OpenDroppedChannel(int64_t iChannelID, OpenTarget_t& stuTarget);
    int OpenDroppedNode(int iTreeKind, int64_t iID, int iNodeType);
    void OpenDblClickedNode(bool bRegionTree, const QModelIndex& index);

    int m_iCurWndPage = 0;
    bool m_bFullScreen = false;
    QRect m_rectGrid;

    // Window menu and split layouts (ACSMainControlWindowMenu.cpp).
public:
    void ShowWndContextMenu();
    void OnVideoWndMenuAction(int iWnd, int iCode);
    void CloseAllVideo();
    void CloseVideoWindow(int iWnd);
    int LikeSplitPos() const { return m_iLikeSplitPos; }
    QList<int> LikeSplits() const { return {m_iLikeSplit[0], m_iLikeSplit[1], m_iLikeSplit[2]}; }

public slots:
    void OnNormalSplit(int iSplit);
    void OnCustomSplit(int iIndex);
    void OnCustom();
    void OnEditSplit();
    void OnLikeSplit(int iCode, int iCount);

private:
    void ConnectSplits();
    // Puts a split record on the grid and brings page, windows and book back in step.
    void ApplySplit(const tagSplitInfo* pSplit);

    int m_iLikeSplitPos = 0;

    // Local recording, capture, audio and talk (ACSMainControlRecording.cpp).
public:
    // Starts the window's local recording, or stops it when the window records.
    void ToggleLocalRecord(int iWnd);
    // Local recording of one window (-1: the selected one), whether it records or not.
    int StopWndLocalRecord(int iWnd);
    // Snapshot of a playing window.
    void CaptureWindow(int iWnd);
    // Sound (audio channel 0 or 1) and two-way talk of the selected window, on or off.
    void ToggleAudio(int iAudioChannel);
    void ToggleTalk();
    // Window exchange: a recording follows its window.
    void ExchangeRecordSlots(int iWnd1, int iWnd2);
    // A copy of a window's record slot; safe on any thread.
    LocalRecordSlot RecordSlot(int iWnd) const;

    // Stream state, on the stream component's thread.
    int OnExceptionStatus(int iStatus, int iStreamHandle) override;

public slots:
    void OnStartRecord(int iWndIndex);
    void OnStopRecord(int iWndIndex);
    void OnUpdateLocalRecState(int iWndIndex, int iState);

private:
    // The stream report, on the GUI thread.
    void OnRecordStreamStatus(int iStatus, int iStreamHandle);
    void StartRecordOfSlot(int iWnd, const LocalRecordSlot& stuSlot);
    // Closes what the slot holds when it still holds that stream; announces the failure.
    void FailRecordOfSlot(int iWnd, int iStreamHandle, int iRecordHandle);
    // Empties a slot and hands back what it held.
    LocalRecordSlot TakeRecordSlot(int iWnd);
    // Stops the record and closes the stream a slot held; both may be -1.
    void CloseRecordHandles(const LocalRecordSlot& stuSlot);
    // Stops the record and closes the stream a slot held, those that exist only.
    void ReleaseHeldHandles(const LocalRecordSlot& stuSlot);
    // StopWndLocalRecord; with bAnnounce a stopped record's file is named as the toggle does.
    int EndWndLocalRecord(int iWnd, bool bAnnounce);
    // The stop of windows 0 to 63, and of any slot the grid did not name.
    void StopAllLocalRecords(bool bAnnounce = false);
    void AnnounceRecord(int iWnd, bool bStarted);
    // "Stop Record" with the record's file, when the record component names one.
    void AnnounceStoppedRecord(int iRecordHandle);

    // Tree context menus (ACSMainControlTreeMenus.cpp). The set-up calls ConnectTreeMenus
    // once the trees stand; the trees' click handlers hand right clicks to OnTreeRightClick.
public:
    void ShowTreeTitleMenu(bool bGroupTree);
    void ShowGroupMenu(int64_t iID, QVector<int64_t> vecIDs, QModelIndex index, bool bGroupTree);
    // The index, when given, is the clicked node: nothing is done once it has left the tree.
    void ShowDeviceMenu(int64_t iUniqueID, int iDeviceType, QModelIndex index = QModelIndex());
    void ShowChannelMenu(int64_t iChannelID, int iDeviceType, QModelIndex index);
    void ShowSubControlMenu(int64_t iUniqueID, int iDeviceType, QModelIndex index);
    void ShowEmapMenu(int64_t iEmapID, QModelIndex index);

    void OnTreeTitleMenuAction(int iCode);
    void OnGroupMenuAction(int64_t iID, const QVector<int64_t>& vecIDs, int iCode,
                           const QModelIndex& index);
    void OnDeviceMenuAction(int64_t iUniqueID, int iCode);
    void OnChannelMenuAction(int64_t iChannelID, int iCode, const QModelIndex& index);
    void OnEmapMenuAction(int64_t iEmapID, int iCode, const QModelIndex& index);

    // Gathers the device's facts and shows them in a modal dialog.
    void ShowDeviceDetail(int64_t iUniqueID);
    DeviceDetailedInfo* DeviceDetailedInfoDialog() const;

private:
    void ConnectTreeMenus();
    void OnTreeRightClick(bool bGroupTree, const QModelIndex& index);
    // Runs the entries as a menu at the cursor: the code chosen, 0 for none, -1 when the page
    // went away meanwhile.
    int RunTreeMenu(const QVector<TreeMenuRules::MenuEntry_t>& vecEntries);

    QPointer<DeviceDetailedInfo> m_pDeviceDetailedInfo;

    friend class TestTreeMenus;

    // Group and region management (ACSMainControlGroups.cpp).
public:
    void NewGroup(int64_t iParentID);
    void NewRegion(int64_t iParentID);
    void DeleteGroup(int64_t iGroupID);
    void DeleteRegion(int64_t iRegionID);
    // Child maps first, then the map; a map's pictures go once the host has removed it, and
    // only from the host's e-map folder.
    void DeleteEmap(int64_t iEmapID);
    // Unique within the parent's top-level tree (the top level among top-level folders); true
    // when no top-level folder is found above the parent, so that the host decides.
    bool IsGroupNameUnique(int64_t iParentID, const QString& strName);
    bool IsRegionNameUnique(int64_t iParentID, const QString& strName);
    bool IsNameUniqueInGroup(int64_t iGroupID, const QString& strName);
    bool IsNameUniqueInRegion(int64_t iRegionID, const QString& strName);
    // False, out unchanged, when the chain up to a top-level folder breaks or runs in a circle.
    bool GetTopGroupInfo(int64_t iGroupID, GroupInfo_t& stuOut);
    bool GetTopRegionInfo(int64_t iRegionID, RegionInfo_t& stuOut);
    QString NewGroupName() const { return m_strNewGroupName; }

public slots:
    void OnNewGroup(QString strName);
    void OnSaveAndNewGroup(qlonglong iUniqueID, QString strName);
    void OnSaveAndNewRegion(qlonglong iUniqueID, QString strName);
    void OnSignalCreactGroup(bool bRet);
    void OnSignalCreactRegin(bool bRet);
    void OnEditFinished(QModelIndex iIndex, QString strNewText, QString strOldText);

private:
    void RunAddGroup(bool bRegion, int64_t iParentID);
    void CreateFolderIfUnique(bool bRegion, int64_t iParentID, const QString& strName);
    bool IsFolderNameUnique(bool bRegion, int64_t iParentID, const QString& strName);
    bool IsNameUniqueInFolder(bool bRegion, int64_t iFolderID, const QString& strName);
    FolderNames* FolderNameIndex();
    void DeleteFolder(bool bRegion, int64_t iID);

    QString m_strNewGroupName;
    // Made at the first name check; shared so that its type stays unknown to the page's other
    // sources.
    std::shared_ptr<FolderNames> m_pFolderNames;

    // Collected card data (ACSMainControlCollect.cpp).
public:
    DrawCardInfo* GetDrawCardInfo() const { return m_pDrawCardInfo; }
    // Records handed to either collection dialog since the last stop.
    int CollectCount() const { return m_iCollectCount; }

public slots:
    void OnDrawCardInfomation(QString strUserID, QString strUserName, QString strCard,
                              QString strCardPwd, int iType, int iNum,
                              QList<QString> listFingerData, QString strCitizenIDNo);
    void OnStopDrawInfo();

private:
    void InitCardDialog();
    void ConnectCardIntake();

    DrawCardInfo* m_pDrawCardInfo = nullptr;
    int m_iCollectCount = 0;
    bool m_bDropQueuedCards = false;

    // Collected face data (ACSMainControlFaces.cpp).
public:
    DrawUserFaceDataInfo* GetDrawUserFaceDataInfo() const { return m_pDrawUserFaceDataInfo; }
    bool IsFaceFetching() const { return m_bFaceFetching.load(); }
    // The SDK calls this on its own thread; user is the page.
    static int FaceDataMessageCallback(ISdkModule*, const MirrSdkMsg_t* pMsg, void* pUser);

public slots:
    // Starts a face collection: the device's users' face data, one user at a time, into the
    // face dialog, which is shown waiting. Invoked by name; false when one already runs or
    // there is nothing to ask.
    bool StartFaceCollection(int64_t iUniqueID, QList<QString> listUserIDs);
    void OnGetFaceDataFinish(const int64_t& iUniqueID, const QString& strUserID, const bool& bOk,
                             const QString& strFaceData);

private:
    void InitFaceDialog();
    void InitFaceData();
    void ReleaseFaceData();
    void StopFaceFetch();
    void RequestFace(int64_t iUniqueID, const QString& strUserID);

    DrawUserFaceDataInfo* m_pDrawUserFaceDataInfo = nullptr;
    ISdkModule* m_pSdkFaceModule = nullptr;
    std::atomic<bool> m_bFaceFetching{false};
    // The device of the running fetch, for an answer too short to name one.
    std::atomic<int64_t> m_iFaceDevice{0};
    std::vector<QString> m_vecFaceUserIDs;
    // Every request still unanswered, also of collections stopped since: a late answer is
    // matched to what asked for it. Its size is read by the SDK callback.
    FaceDataMessage::RequestLedger m_stuFaceRequests;
    std::atomic<size_t> m_nFaceRequestsWaiting{0};
    int m_iFaceCollection = 0;

    // Event pop-up (eventpopup/, ACSMainControlEventPopup.cpp).
public:
    EventLinkVideo* GetEventLinkVideo() const { return m_pEventLinkVideo; }

public slots:
    // The failure line of an ignored request: a copy of that request's own line.
    void OnRemoteIgnoreRequest(const LinkEventInfo_t& stuInfo);

private:
    void InitEventPopup();
    // Takes no more requests and ends those it holds (the page's shutdown starts with it).
    void StopEventPopup();
    void DeleteEventPopup();
    EventLinkVideo* m_pEventLinkVideo = nullptr;

    // Notifications.
public slots:
    // Posts a notification of the page to the host, its arguments as they came.
    void OnNotification(QString strTitle, QString strContext, int eType);

private:
    void ConnectNotifications();
};
