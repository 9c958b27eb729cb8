#pragma once

#include "KorvLogic/IACSLogicManager.h"
#include "sim/CallLog.h"
#include "sim/LogicNotifier.h"
#include "sim/SimAccessRecords.h"
#include "sim/SiteData.h"

#include <QStringList>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Sim {

class SimDeviceManager;
class SimTreeModelExpand;

// iResult of the simulated command answers.
enum SimCommandResult_e
{
    SIM_RESULT_OK = 0,
    SIM_RESULT_DEVICE_OFFLINE = 1,
    SIM_RESULT_NO_SUCH_DOOR = 2, // unknown device, or no door of that number
    SIM_RESULT_SUBCONTROL_OFFLINE = 3,
    SIM_RESULT_NO_SUCH_SUBCONTROL = 4,
};

// The site's access-control logic service. Commands return 0 at once (unless made to refuse);
// their answers reach the observers by ProcessMessage from the service's own thread after the
// reply delay.
class SimACSLogicManager : public IACSLogicManager
{
public:
    SimACSLogicManager(const SimSiteData_t& stuSite, SimDeviceManager* pDevices,
                       SimTreeModelExpand* pTree);
    ~SimACSLogicManager() override;

    int AttachObserver(KorvLogic::IKorvLogicObserver* pObserver) override;
    int DetachObserver(KorvLogic::IKorvLogicObserver* pObserver) override;
    // 1154 / 1155 (iID device, iNo door, iResult SimCommandResult_e), then on success 1158 with
    // iState 1 open, 0 closed.
    int OpenDoor(int64_t iUniqueID, int iNo) override;
    int CloseDoor(int64_t iUniqueID, int iNo) override;
    // Always-open opens the door and always-close closes it, each reported by 1158; normal
    // keeps the door as it is. Returns the SimCommandResult_e (no message when not 0).
    int SetDoorMode(int64_t iUniqueID, int iNo, DoorMode_e eMode) override;
    // 1157 with iState 1 open, 0 closed.
    int QueryDoorState(int64_t iUniqueID, int iNo) override;
    int StopCollect(int64_t iHandle) override;
    int CancelHandle(int64_t iHandle) override;
    int ReleaseHandle(int64_t iHandle) override;
    // Takes the batch (the vector is left empty); it is written to the record table later, on
    // the store's own thread.
    int SaveAccessRecords(std::vector<AcsEventDbRecord_t>& vecRecords) override;
    int AddUnmonitoredDevice(int64_t iUniqueID) override;
    int RemoveUnmonitoredDevice(int64_t iUniqueID) override;
    // No pictures are stored: clears both lists and returns 0.
    int QueryEventPictures(int64_t iCameraID, int iType, std::string strTime,
                           std::vector<int>& vecIndexes,
                           std::vector<std::string>& vecPaths) override;
    // Columns "RowID" and "DeviceID"; rows in the order the devices were added.
    char** QueryUnmonitoredDevices(int* piRows, int* piColumns) override;
    // 1182 (iID device, iNo sub-controller, iResult SimCommandResult_e).
    int SetSubControlName(int64_t iUniqueID, int iSubControl, const std::string& strName) override;

    // A door opened or closed at the device itself: 1158.
    bool SetDoorOpen(int64_t iUniqueID, int iNo, bool bOpen);
    bool IsDoorOpen(int64_t iUniqueID, int iNo) const;
    DoorMode_e DoorMode(int64_t iUniqueID, int iNo) const;
    // The record table, oldest first, once every batch handed over is written.
    std::vector<AcsEventDbRecord_t> SavedRecords();
    size_t SavedRecordCount();
    // Empties the record table; returns how many records it held.
    size_t ClearSavedRecords();
    // Writes the access records into a table of that SQLite file (the site's user database)
    // instead of an in-memory one; false, with *pError, when it cannot be opened.
    bool UseRecordFile(const QString& strPath, QString* pError);
    SimAccessRecordStore& RecordStore() { return m_records; }
    std::vector<int64_t> UnmonitoredDevices() const;
    // The last name given by SetSubControlName, empty when none.
    std::string SubControlName(int64_t iUniqueID, int iSubControl) const;

    int ObserverCount() const;
    int WaitingDetaches() const;
    QStringList Calls() const;
    void ClearCalls();
    void SetCallLogEnabled(bool bEnabled);
    void SetReplyDelayMs(int iDelayMs);
    // Stops the thread; pending messages are dropped.
    void Shutdown();

private:
    using DoorKey = std::pair<int64_t, int>;
    struct DoorState_t
    {
        bool bOpen = false;
        DoorMode_e eMode = DOOR_MODE_NORMAL;
    };

    int DoorResult(int64_t iUniqueID, int iNo) const;
    int Command(int iMsgType, int64_t iUniqueID, int iNo, bool bOpen);
    void PostStateChanged(int64_t iUniqueID, int iNo, bool bOpen);

    SimDeviceManager* m_pDevices;
    SimTreeModelExpand* m_pTree;
    mutable std::mutex m_mutex;
    std::map<DoorKey, DoorState_t> m_mapDoors;
    SimAccessRecordStore m_records;
    std::vector<int64_t> m_vecUnmonitored;
    std::map<DoorKey, std::string> m_mapSubControlNames;
    std::vector<std::string> m_vecTableCells;
    std::vector<char*> m_vecTable;
    CallLog m_calls;
    LogicNotifier m_notifier;

public:
    // Result of the open and close commands of a door made to fail.
    static constexpr int kResultDoorFailed = 5;

    // Open and close commands of that door are answered with kResultDoorFailed and change
    // nothing; mode commands return it.
    void SetDoorFails(int64_t iUniqueID, int iNo, bool bFail);
    // Returned at once by open and close commands of a door made to refuse them.
    static constexpr int kResultRefused = -6;
    // Open and close commands of that door are refused: they return kResultRefused and are
    // never answered.
    void SetDoorRefuses(int64_t iUniqueID, int iNo, bool bRefuse);
    // While held, every answer is kept back in the order it was caused. A held open or close
    // command is carried out when it is released, as a device answers when it gets to it: a
    // device gone offline meanwhile answers it as a failure.
    void SetHoldAnswers(bool bHold);
    // Sends the first nCount held answers (all when negative), in order, from the service's
    // thread with no delay; returns how many were released.
    int ReleaseAnswers(int nCount = -1);
    int HeldAnswers() const;

private:
    struct Held_t
    {
        bool bCommand = false;
        bool bOpen = false;
        LogicNotifyMsg_t stuMsg;
    };

    // Sends now, or keeps the answer back while answers are held.
    void Send(const LogicNotifyMsg_t& stuMsg);
    void CarryOut(int iMsgType, int64_t iUniqueID, int iNo, bool bOpen, int iDelayMs);

    mutable std::mutex m_mutexHeld;
    bool m_bHold = false;
    std::vector<Held_t> m_vecHeld;
    std::set<DoorKey> m_setFailingDoors;
    std::set<DoorKey> m_setRefusingDoors;

public:
    // Runs inside StopCollect on the caller's thread (a collecting device ends its collection);
    // an empty hook removes it.
    void SetStopCollectHook(std::function<void(int64_t iHandle)> fnHook);

private:
    std::mutex m_mutexStopHook;
    std::function<void(int64_t)> m_fnStopCollect;

public:
    // Delivers a device-status message by NotifyEvent from this service's thread, as a host
    // whose services both report devices does.
    void PostNotifyEvent(const LogicNotifyMsg_t& stuMsg);
};

} // namespace Sim
