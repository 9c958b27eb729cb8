#include "sim/SimACSLogicManager.h"

#include "KorvLogic/DeviceTypes.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimTreeModelExpand.h"

#include <algorithm>
#include <cstddef>

namespace Sim {

SimACSLogicManager::SimACSLogicManager(const SimSiteData_t& stuSite, SimDeviceManager* pDevices,
                                       SimTreeModelExpand* pTree)
    : m_pDevices(pDevices), m_pTree(pTree)
{
    for (const SimDevice_t& stuDevice : stuSite.vecDevices) {
        for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
            // Only open doors get an entry, as IsDoorOpen reads a missing entry as closed and
            // DoorMode reads it as DOOR_MODE_NORMAL.
            if (stuChannel.iType == UNIT_TYPE_DOOR && stuChannel.bOpen)
                m_mapDoors[{stuDevice.iID, stuChannel.iNo}].bOpen = true;
        }
    }
}

SimACSLogicManager::~SimACSLogicManager()
{
    // Stops the notifier while the other members still exist.
    Shutdown();
}

int SimACSLogicManager::AttachObserver(KorvLogic::IKorvLogicObserver* pObserver)
{
    m_calls.Add("AttachObserver");
    // A null observer gives -1, as does one the registry does not take.
    return m_notifier.Attach(pObserver) ? 0 : -1;
}

int SimACSLogicManager::DetachObserver(KorvLogic::IKorvLogicObserver* pObserver)
{
    m_calls.Add("DetachObserver");
    return m_notifier.Detach(pObserver) ? 0 : -1;
}

// Finds the first reason a door cannot be operated, so the order of the checks decides the answer:
// a door marked as failing on an offline device reports SIM_RESULT_DEVICE_OFFLINE, not
// kResultDoorFailed. It locks m_mutexHeld itself, so a caller must not hold that mutex.
int SimACSLogicManager::DoorResult(int64_t iUniqueID, int iNo) const
{
    switch (m_pDevices->CheckDoor(iUniqueID, iNo)) {
    case SimDeviceManager::Reach::Unknown:
        return SIM_RESULT_NO_SUCH_DOOR;
    case SimDeviceManager::Reach::Offline:
        return SIM_RESULT_DEVICE_OFFLINE;
    case SimDeviceManager::Reach::Online:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutexHeld);
        if (m_setFailingDoors.count({iUniqueID, iNo}))
            return kResultDoorFailed;
    }
    // Applies only to devices in the tree's expand list; for other devices, or without a tree, the
    // checks above are enough.
    if (m_pTree && m_pTree->DeviceIsInExpandList(iUniqueID)) {
        if (!m_pTree->IsExitsDoor(iUniqueID, iNo))
            return SIM_RESULT_NO_SUCH_DOOR;
        if (!m_pTree->IsDoorReachable(iUniqueID, iNo))
            return SIM_RESULT_SUBCONTROL_OFFLINE;
    }
    return SIM_RESULT_OK;
}

int SimACSLogicManager::Command(int iMsgType, int64_t iUniqueID, int iNo, bool bOpen)
{
    {
        std::lock_guard<std::mutex> lock(m_mutexHeld);
        if (m_setRefusingDoors.count({iUniqueID, iNo}))
            return kResultRefused;
        if (m_bHold) {
            Held_t stuHeld;
            stuHeld.bCommand = true;
            stuHeld.bOpen = bOpen;
            stuHeld.stuMsg = LogicNotifier::Message(iMsgType, iUniqueID, iNo);
            m_vecHeld.push_back(stuHeld);
            return 0;
        }
    }
    CarryOut(iMsgType, iUniqueID, iNo, bOpen, -1);
    return 0;
}

void SimACSLogicManager::PostStateChanged(int64_t iUniqueID, int iNo, bool bOpen)
{
    // Goes through Send, so a state change is held back together with the other answers.
    Send(LogicNotifier::Message(LOGIC_MSG_DOOR_STATE_CHANGED, iUniqueID, iNo, 0, bOpen ? 1 : 0));
}

int SimACSLogicManager::OpenDoor(int64_t iUniqueID, int iNo)
{
    m_calls.Add("OpenDoor", iUniqueID, iNo);
    return Command(LOGIC_MSG_OPEN_DOOR_RESULT, iUniqueID, iNo, true);
}

int SimACSLogicManager::CloseDoor(int64_t iUniqueID, int iNo)
{
    m_calls.Add("CloseDoor", iUniqueID, iNo);
    return Command(LOGIC_MSG_CLOSE_DOOR_RESULT, iUniqueID, iNo, false);
}

int SimACSLogicManager::SetDoorMode(int64_t iUniqueID, int iNo, DoorMode_e eMode)
{
    m_calls.Add("SetDoorMode", iUniqueID, iNo, static_cast<int>(eMode));
    // Unlike opening and closing, a mode change reports its outcome directly in the return value
    // and sends no result message.
    if (eMode != DOOR_MODE_NORMAL && eMode != DOOR_MODE_ALWAYS_OPEN &&
        eMode != DOOR_MODE_ALWAYS_CLOSE)
        return -1;
    const int iResult = DoorResult(iUniqueID, iNo);
    if (iResult != SIM_RESULT_OK)
        return iResult;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        DoorState_t& stuDoor = m_mapDoors[{iUniqueID, iNo}];
        stuDoor.eMode = eMode;
        // Normal mode leaves the door as it stands: an open door set to DOOR_MODE_ALWAYS_CLOSE
        // closes, and stays closed when the mode returns to normal. That is also why normal mode
        // posts no state change below.
        if (eMode != DOOR_MODE_NORMAL)
            stuDoor.bOpen = eMode == DOOR_MODE_ALWAYS_OPEN;
    }
    if (eMode != DOOR_MODE_NORMAL)
        PostStateChanged(iUniqueID, iNo, eMode == DOOR_MODE_ALWAYS_OPEN);
    return 0;
}

int SimACSLogicManager::QueryDoorState(int64_t iUniqueID, int iNo)
{
    m_calls.Add("QueryDoorState", iUniqueID, iNo);
    const int iResult = DoorResult(iUniqueID, iNo);
    // The state is read now, so a held answer reports the door as it was when asked, not when
    // released. An unreachable door is reported as not open, with the reason in iResult.
    const bool bOpen = iResult == SIM_RESULT_OK && IsDoorOpen(iUniqueID, iNo);
    Send(LogicNotifier::Message(LOGIC_MSG_DOOR_STATE, iUniqueID, iNo, iResult, bOpen ? 1 : 0));
    return 0;
}

int SimACSLogicManager::StopCollect(int64_t iHandle)
{
    m_calls.Add("StopCollect", iHandle);
    std::function<void(int64_t)> fnHook;
    {
        std::lock_guard<std::mutex> lock(m_mutexStopHook);
        fnHook = m_fnStopCollect;
    }
    if (fnHook)
        fnHook(iHandle);
    return 0;
}

void SimACSLogicManager::SetStopCollectHook(std::function<void(int64_t)> fnHook)
{
    std::lock_guard<std::mutex> lock(m_mutexStopHook);
    m_fnStopCollect = std::move(fnHook);
}

int SimACSLogicManager::CancelHandle(int64_t iHandle)
{
    m_calls.Add("CancelHandle", iHandle);
    return 0;
}

int SimACSLogicManager::ReleaseHandle(int64_t iHandle)
{
    m_calls.Add("ReleaseHandle", iHandle);
    return 0;
}

int SimACSLogicManager::SaveAccessRecords(std::vector<AcsEventDbRecord_t>& vecRecords)
{
    m_calls.Add("SaveAccessRecords", vecRecords.size());
    m_records.Save(vecRecords);
    return 0;
}

int SimACSLogicManager::AddUnmonitoredDevice(int64_t iUniqueID)
{
    m_calls.Add("AddUnmonitoredDevice", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a device twice keeps one entry and still returns 0, while removing an unknown one
    // returns -1.
    if (std::find(m_vecUnmonitored.begin(), m_vecUnmonitored.end(), iUniqueID) ==
        m_vecUnmonitored.end())
        m_vecUnmonitored.push_back(iUniqueID);
    return 0;
}

int SimACSLogicManager::RemoveUnmonitoredDevice(int64_t iUniqueID)
{
    m_calls.Add("RemoveUnmonitoredDevice", iUniqueID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = std::find(m_vecUnmonitored.begin(), m_vecUnmonitored.end(), iUniqueID);
    if (it == m_vecUnmonitored.end())
        return -1;
    m_vecUnmonitored.erase(it);
    return 0;
}

int SimACSLogicManager::QueryEventPictures(int64_t iCameraID, int iType, std::string strTime,
                                           std::vector<int>& vecIndexes,
                                           std::vector<std::string>& vecPaths)
{
    m_calls.Add("QueryEventPictures", iCameraID, iType, strTime);
    // The outputs are emptied so that nothing from an earlier query remains; the simulation has no
    // pictures to offer.
    vecIndexes.clear();
    vecPaths.clear();
    return 0;
}

// Returns a flat table whose first two cells are the column titles. Devices 7 and 9 give RowID,
// DeviceID, 1, 7, 2, 9 with *piRows = 2, so the title row is not counted. The cells and the
// pointer array belong to this object and are rebuilt by the next call, so the caller must not
// free them.
char** SimACSLogicManager::QueryUnmonitoredDevices(int* piRows, int* piColumns)
{
    m_calls.Add("QueryUnmonitoredDevices");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vecTableCells = {"RowID", "DeviceID"};
    for (size_t i = 0; i < m_vecUnmonitored.size(); ++i) {
        m_vecTableCells.push_back(std::to_string(i + 1));
        m_vecTableCells.push_back(std::to_string(m_vecUnmonitored[i]));
    }
    // Pointers are taken only after the last cell is added, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    m_vecTable.clear();
    for (std::string& strCell : m_vecTableCells)
        m_vecTable.push_back(&strCell[0]);
    if (piRows)
        *piRows = static_cast<int>(m_vecUnmonitored.size());
    if (piColumns)
        *piColumns = 2;
    return m_vecTable.data();
}

int SimACSLogicManager::SetSubControlName(int64_t iUniqueID, int iSubControl,
                                          const std::string& strName)
{
    m_calls.Add("SetSubControlName", iUniqueID, iSubControl, strName);
    int iResult = SIM_RESULT_OK;
    // Without a tree no sub-control is known. Existence is tested before reachability, so an
    // unknown sub-control on an offline device reports SIM_RESULT_NO_SUCH_SUBCONTROL.
    if (!m_pTree || !m_pTree->HasSubControl(iUniqueID, iSubControl))
        iResult = SIM_RESULT_NO_SUCH_SUBCONTROL;
    else if (m_pDevices->CheckDevice(iUniqueID) != SimDeviceManager::Reach::Online)
        iResult = SIM_RESULT_DEVICE_OFFLINE;
    if (iResult == SIM_RESULT_OK) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapSubControlNames[{iUniqueID, iSubControl}] = strName;
    }
    // The name is stored before the message is posted, so an observer that reads it back on
    // success finds the new one.
    Send(LogicNotifier::Message(LOGIC_MSG_SUBCONTROL_NAME_SET, iUniqueID, iSubControl, iResult));
    return 0;
}

// Moves the door as if by hand: an offline device or a door marked as failing does not prevent it,
// only an unknown door does. The change is posted even when the door already had that state.
bool SimACSLogicManager::SetDoorOpen(int64_t iUniqueID, int iNo, bool bOpen)
{
    if (m_pDevices->CheckDoor(iUniqueID, iNo) == SimDeviceManager::Reach::Unknown)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapDoors[{iUniqueID, iNo}].bOpen = bOpen;
    }
    PostStateChanged(iUniqueID, iNo, bOpen);
    return true;
}

bool SimACSLogicManager::IsDoorOpen(int64_t iUniqueID, int iNo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Uses find rather than the index operator, which would add an entry for each door asked
    // about.
    const auto it = m_mapDoors.find({iUniqueID, iNo});
    return it != m_mapDoors.end() && it->second.bOpen;
}

DoorMode_e SimACSLogicManager::DoorMode(int64_t iUniqueID, int iNo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDoors.find({iUniqueID, iNo});
    return it == m_mapDoors.end() ? DOOR_MODE_NORMAL : it->second.eMode;
}

std::vector<AcsEventDbRecord_t> SimACSLogicManager::SavedRecords()
{
    return m_records.Records();
}

size_t SimACSLogicManager::SavedRecordCount()
{
    return static_cast<size_t>(m_records.Count());
}

size_t SimACSLogicManager::ClearSavedRecords()
{
    return static_cast<size_t>(m_records.Clear());
}

bool SimACSLogicManager::UseRecordFile(const QString& strPath, QString* pError)
{
    return m_records.UseFile(strPath, pError);
}

std::vector<int64_t> SimACSLogicManager::UnmonitoredDevices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vecUnmonitored;
}

std::string SimACSLogicManager::SubControlName(int64_t iUniqueID, int iSubControl) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapSubControlNames.find({iUniqueID, iSubControl});
    return it == m_mapSubControlNames.end() ? std::string() : it->second;
}

int SimACSLogicManager::ObserverCount() const
{
    return m_notifier.Count();
}

int SimACSLogicManager::WaitingDetaches() const
{
    return m_notifier.WaitingRemovals();
}

QStringList SimACSLogicManager::Calls() const
{
    return m_calls.Calls();
}

void SimACSLogicManager::ClearCalls()
{
    m_calls.Clear();
}

void SimACSLogicManager::SetCallLogEnabled(bool bEnabled)
{
    m_calls.SetEnabled(bEnabled);
}

void SimACSLogicManager::SetReplyDelayMs(int iDelayMs)
{
    m_notifier.SetDelayMs(iDelayMs);
}

void SimACSLogicManager::Shutdown()
{
    m_notifier.Shutdown();
}

// Performs a command and posts its answer. The door changes at once and only the messages wait for
// the delay, so IsDoorOpen can show the new state before observers hear of it.
void SimACSLogicManager::CarryOut(int iMsgType, int64_t iUniqueID, int iNo, bool bOpen,
                                  int iDelayMs)
{
    const int iResult = DoorResult(iUniqueID, iNo);
    if (iResult == SIM_RESULT_OK) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapDoors[{iUniqueID, iNo}].bOpen = bOpen;
    }
    const LogicNotifyMsg_t stuResult = LogicNotifier::Message(iMsgType, iUniqueID, iNo, iResult);
    const LogicNotifyMsg_t stuState =
        LogicNotifier::Message(LOGIC_MSG_DOOR_STATE_CHANGED, iUniqueID, iNo, 0, bOpen ? 1 : 0);
    // A successful command sends the result first and the state change second. A failed one sends
    // the result alone, since the door did not move.
    if (iResult == SIM_RESULT_OK)
        m_notifier.PostAll(iDelayMs, {stuResult, stuState});
    else
        m_notifier.PostAll(iDelayMs, {stuResult});
}

void SimACSLogicManager::Send(const LogicNotifyMsg_t& stuMsg)
{
    {
        std::lock_guard<std::mutex> lock(m_mutexHeld);
        if (m_bHold) {
            Held_t stuHeld;
            stuHeld.stuMsg = stuMsg;
            // Finished messages share the queue with held commands, so release keeps the order in
            // which they were issued.
            m_vecHeld.push_back(stuHeld);
            return;
        }
    }
    m_notifier.Post(stuMsg, false);
}

void SimACSLogicManager::SetDoorFails(int64_t iUniqueID, int iNo, bool bFail)
{
    // Takes m_mutexHeld rather than m_mutex, because DoorResult reads the set under that lock.
    std::lock_guard<std::mutex> lock(m_mutexHeld);
    if (bFail)
        m_setFailingDoors.insert({iUniqueID, iNo});
    else
        m_setFailingDoors.erase({iUniqueID, iNo});
}

void SimACSLogicManager::SetDoorRefuses(int64_t iUniqueID, int iNo, bool bRefuse)
{
    std::lock_guard<std::mutex> lock(m_mutexHeld);
    if (bRefuse)
        m_setRefusingDoors.insert({iUniqueID, iNo});
    else
        m_setRefusingDoors.erase({iUniqueID, iNo});
}

void SimACSLogicManager::SetHoldAnswers(bool bHold)
{
    std::lock_guard<std::mutex> lock(m_mutexHeld);
    // Ending the hold sends nothing by itself. Queued entries wait for ReleaseAnswers, and later
    // messages can overtake them.
    m_bHold = bHold;
}

int SimACSLogicManager::ReleaseAnswers(int nCount)
{
    std::vector<Held_t> vecReleased;
    {
        std::lock_guard<std::mutex> lock(m_mutexHeld);
        // A negative count releases the whole queue, and a count that is too large is cut: 5 with
        // 3 held releases 3, oldest first.
        const size_t n =
            nCount < 0 ? m_vecHeld.size() : std::min(m_vecHeld.size(), static_cast<size_t>(nCount));
        vecReleased.assign(m_vecHeld.begin(), m_vecHeld.begin() + static_cast<ptrdiff_t>(n));
        m_vecHeld.erase(m_vecHeld.begin(), m_vecHeld.begin() + static_cast<ptrdiff_t>(n));
    }
    // Runs after the lock is dropped, as CarryOut reaches DoorResult, which locks the same
    // non-recursive mutex.
    for (const Held_t& stuHeld : vecReleased) {
        if (stuHeld.bCommand)
            CarryOut(stuHeld.stuMsg.iMsgType, stuHeld.stuMsg.iID, stuHeld.stuMsg.iNo, stuHeld.bOpen,
                     0);
        else
            m_notifier.PostAfter(0, stuHeld.stuMsg, false);
    }
    // Counts queue entries, not messages: one released OpenDoor that succeeds counts as 1 but
    // sends two.
    return static_cast<int>(vecReleased.size());
}

int SimACSLogicManager::HeldAnswers() const
{
    std::lock_guard<std::mutex> lock(m_mutexHeld);
    return static_cast<int>(m_vecHeld.size());
}

void SimACSLogicManager::PostNotifyEvent(const LogicNotifyMsg_t& stuMsg)
{
    // Skips the hold queue and reaches observers through NotifyEvent instead of ProcessMessage.
    m_notifier.Post(stuMsg, true);
}

} // namespace Sim
