#pragma once

#include "KorvModel/ACSTreeModelExpand.h"
#include "sim/SiteData.h"
#include "sim/Worker.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace Sim {

// Sub-controllers of the site's access devices. A device with sub-controllers is in the expand
// list, and only the doors wired to one of them exist.
class SimTreeModelExpand : public KorvModel::ACSTreeModelExpand
{
    Q_OBJECT
public:
    explicit SimTreeModelExpand(const SimSiteData_t& stuSite, QObject* parent = nullptr);
    ~SimTreeModelExpand() override;

    bool DeviceIsInExpandList(int64_t iUniqueID) override;
    bool IsExitsDoor(int64_t iUniqueID, int iNo) override;
    // -1 when the door is on no sub-controller.
    int GetSubControlNo(int64_t iUniqueID, int iNo) override;
    // False for an unknown sub-controller.
    bool GetSubControlStatus(int64_t iUniqueID, int iSubControlNo) override;
    bool SubControlIsBidirection(int64_t iUniqueID, int iNo) override;
    bool GetReadersOfSubControl(int64_t iUniqueID, int iNo, std::vector<int>& vecReaders) override;
    bool IsBidirectionDevice(int64_t iUniqueID) override;

    // Changes the flag at once, then emits SignalRefreshDeviceStatusItem(iUniqueID) from the
    // extension's own thread after the reply delay. False for an unknown sub-controller.
    bool SetSubControlOnline(int64_t iUniqueID, int iSubControlNo, bool bOnline);

    // For the logic service: whether a command can reach the door (true for devices without
    // sub-controllers).
    bool IsDoorReachable(int64_t iUniqueID, int iNo) const;
    bool HasSubControl(int64_t iUniqueID, int iSubControlNo) const;

    void SetReplyDelayMs(int iDelayMs);
    void Shutdown();

private:
    const SimSubControl_t* FindSubOfDoor(int64_t iUniqueID, int iNo) const;

    mutable std::mutex m_mutex;
    std::map<int64_t, std::vector<SimSubControl_t>> m_mapSubControls;
    std::set<int64_t> m_setBidirection;
    std::atomic<int> m_iDelayMs{20};
    Worker m_worker;
};

} // namespace Sim
