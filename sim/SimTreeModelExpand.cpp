/*
 * Answers which sub-controller a door hangs on and what state that sub-controller is in. The
 * constructor copies what it needs from the site data, and the look-ups then work on that copy
 * under one mutex, most of them through FindSubOfDoor. SetSubControlOnline changes a flag at once
 * and lets the worker thread announce it later. Shutdown() has to stop that worker before the
 * object goes, since its tasks use this.
 */
#include "sim/SimTreeModelExpand.h"

#include <QMetaType>
#include <algorithm>

namespace Sim {

SimTreeModelExpand::SimTreeModelExpand(const SimSiteData_t& stuSite, QObject* parent)
    : KorvModel::ACSTreeModelExpand(parent)
{
    // The type name "int64_t" is left to the module: registering it here would hide whether
    // the module's queued connections by signature text register it themselves.
    for (const SimDevice_t& stuDevice : stuSite.vecDevices) {
        // Devices without sub-controllers get no entry, so being a key of the map is the same as
        // being in the expand list.
        if (!stuDevice.vecSubControls.empty())
            m_mapSubControls[stuDevice.iID] = stuDevice.vecSubControls;
        // Kept apart from the sub-controllers: a device can be bidirectional as a whole without
        // having any.
        if (stuDevice.bBidirection)
            m_setBidirection.insert(stuDevice.iID);
    }
}

// Stops the worker while the members and the signal of this class still exist; a task running
// later would emit from a destroyed object.
SimTreeModelExpand::~SimTreeModelExpand()
{
    Shutdown();
}

bool SimTreeModelExpand::DeviceIsInExpandList(int64_t iUniqueID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mapSubControls.count(iUniqueID) > 0;
}

// Also false for a device that has no sub-controllers at all, so it means "wired to a
// sub-controller" and not merely "known".
bool SimTreeModelExpand::IsExitsDoor(int64_t iUniqueID, int iNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindSubOfDoor(iUniqueID, iNo) != nullptr;
}

int SimTreeModelExpand::GetSubControlNo(int64_t iUniqueID, int iNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const SimSubControl_t* pSub = FindSubOfDoor(iUniqueID, iNo);
    return pSub ? pSub->iNo : -1;
}

// Takes the sub-controller's own number, unlike GetSubControlNo and SubControlIsBidirection, whose
// iNo is a door number.
bool SimTreeModelExpand::GetSubControlStatus(int64_t iUniqueID, int iSubControlNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapSubControls.find(iUniqueID);
    if (it == m_mapSubControls.end())
        return false;
    for (const SimSubControl_t& stuSub : it->second) {
        if (stuSub.iNo == iSubControlNo)
            return stuSub.bOnline;
    }
    return false;
}

bool SimTreeModelExpand::SubControlIsBidirection(int64_t iUniqueID, int iNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const SimSubControl_t* pSub = FindSubOfDoor(iUniqueID, iNo);
    return pSub && pSub->bBidirection;
}

// The list is emptied before the search, so a door that is not found leaves no readers from an
// earlier call behind.
bool SimTreeModelExpand::GetReadersOfSubControl(int64_t iUniqueID, int iNo,
                                                std::vector<int>& vecReaders)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    vecReaders.clear();
    const SimSubControl_t* pSub = FindSubOfDoor(iUniqueID, iNo);
    if (!pSub)
        return false;
    vecReaders = pSub->vecReaderNos;
    return true;
}

bool SimTreeModelExpand::IsBidirectionDevice(int64_t iUniqueID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setBidirection.count(iUniqueID) > 0;
}

bool SimTreeModelExpand::SetSubControlOnline(int64_t iUniqueID, int iSubControlNo, bool bOnline)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapSubControls.find(iUniqueID);
        if (it == m_mapSubControls.end())
            return false;
        const auto itSub =
            std::find_if(it->second.begin(), it->second.end(),
                         [&](const SimSubControl_t& s) { return s.iNo == iSubControlNo; });
        if (itSub == it->second.end())
            return false;
        itSub->bOnline = bOnline;
    }
    // Posted after the lock is released, so a slot that asks this object for the new status finds
    // the mutex free. The signal is sent even when the flag already had that value.
    m_worker.Post(m_iDelayMs.load(),
                  [this, iUniqueID] { emit SignalRefreshDeviceStatusItem(iUniqueID); });
    return true;
}

// A device with sub-controllers needs the door's own one online. With door 1 on an online and door
// 3 on an offline sub-controller, door 1 gives true, door 3 false, and door 9, which is on
// neither, false.
bool SimTreeModelExpand::IsDoorReachable(int64_t iUniqueID, int iNo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_mapSubControls.count(iUniqueID))
        return true;
    const SimSubControl_t* pSub = FindSubOfDoor(iUniqueID, iNo);
    return pSub && pSub->bOnline;
}

// Tells an unknown sub-controller from an offline one; GetSubControlStatus gives false for both.
bool SimTreeModelExpand::HasSubControl(int64_t iUniqueID, int iSubControlNo) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapSubControls.find(iUniqueID);
    return it != m_mapSubControls.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [&](const SimSubControl_t& s) { return s.iNo == iSubControlNo; });
}

void SimTreeModelExpand::SetReplyDelayMs(int iDelayMs)
{
    m_iDelayMs = iDelayMs;
}

void SimTreeModelExpand::Shutdown()
{
    m_worker.Stop();
}

// The caller must hold m_mutex and may use the result only while it does, as the pointer leads
// into the map. With doors {1, 2} on the first sub-controller and {3} on the second, door 3 gives
// the second and door 4 null.
const SimSubControl_t* SimTreeModelExpand::FindSubOfDoor(int64_t iUniqueID, int iNo) const
{
    const auto it = m_mapSubControls.find(iUniqueID);
    if (it == m_mapSubControls.end())
        return nullptr;
    for (const SimSubControl_t& stuSub : it->second) {
        if (std::find(stuSub.vecDoorNos.begin(), stuSub.vecDoorNos.end(), iNo) !=
            stuSub.vecDoorNos.end())
            return &stuSub;
    }
    return nullptr;
}

} // namespace Sim
