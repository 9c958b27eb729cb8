#pragma once

#include "ACSMainControl/doorboard/DoorBoardTypes.h"
#include "KorvLogic/DeviceTypes.h"
#include "KorvLogic/IACSLogicManager.h"
#include "KorvLogic/IKorvLogicObserver.h"
#include "MirrSdk/MirrSdkMsg.h"
#include "SysCommon/AlarmEventManager.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "Vexa/VexaComponents.h"
#include "hostservices/HostManagerTable.h"
#include "kest/DMutex.h"

#include <QList>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <vector>

class CustomSplit;
class EntranceGuardWidget;
class EventListItemDelegate;
class QSliceBar;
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
    const std::vector<int64_t>& UnmonitoredDevices() const { return m_vecUnmonitoredDevices; }
    const QVector<int64_t>& ShownDevices() const { return m_vecShownDevices; }

    // Alarm events (host thread).
    int OnACSEventOccur(const AlarmEvent_t& stuEvent) override;
    int OnACSEventChanged(const AlarmEvent_t& stuEvent) override;

    // Local recording of one window (-1: the selected one), whether it records or not.
    int StopWndLocalRecord(int iWnd);

signals:
    void SignalRefreshDoorEventInfo();
    void SignalSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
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
    // Hands the access records queued since the last tick to the logic service.
    void OnUpdateACSDataDB();
    // Asks the logic service for the state of every door shown.
    void OnGetDoorStatus();
    void OnStartRecord(int iWndIndex);
    void OnStopRecord(int iWndIndex);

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

    // One window's local recording; both handles -1 when idle.
    struct LocalRecordSlot
    {
        int iStreamHandle = -1;
        int iRecordHandle = -1;
        std::string strRecordPath;
        std::string strChannelID;
        int iStreamType = 1;
    };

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
    // The access devices whose doors the board shows, in tree order.
    QVector<int64_t> m_vecShownDevices;
    int m_iLikeSplit[3] = {0, 0, 0};
    bool m_bInit = false;
    int m_iDoorCommandContext = 2;
    QTimer m_timerUpdateDB;
    std::vector<AcsEventDbRecord_t> m_vecAccessRecords;
    kest::DMutex m_mutexRecord;
    LocalRecordSlot m_stuRecordSlots[QRealPlayCtrl::k_iMaxWnd];
    kest::DMutex m_mutexOpenDoor;
    std::vector<int64_t> m_vecOpenDoors;

    // Device trees (ACSMainControlTrees.cpp). Set-up calls CreateDeviceTrees where the trees
    // are built, InitAcsDeviceList and HideDisabledDoors at their steps; the resize handling
    // calls LayoutDeviceTrees.
public:
    void InitAcsDeviceList();
    void HideDisabledDoors();

private:
    void CreateDeviceTrees();
    void LayoutDeviceTrees();
};
