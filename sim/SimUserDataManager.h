#pragma once

#include "KorvModel/ACSUserDataManager.h"
#include "sim/CallLog.h"
#include "sim/SiteData.h"

#include <QStringList>
#include <map>
#include <mutex>

namespace Sim {

// The site's user database; so far the door reader bindings. Safe to call from any thread.
class SimUserDataManager : public KorvModel::ACSUserDataManager
{
public:
    explicit SimUserDataManager(const SimSiteData_t& stuSite);

    void InitDoorBindInfo() override;
    bool GetDoorReaderByDoorID(int64_t iChannelID, KorvModel::_AcsReaderInfo& info) override;
    bool AddDoorReader(uint32_t uChannelID, const KorvModel::_AcsReaderInfo& info) override;

    // Control operations for tests and the demo host.
    void SetDoorBinding(int64_t iChannelID, const SimDoorBinding_t& stuBinding);
    void RemoveDoorBinding(int64_t iChannelID);
    // Creates a binding without reader names when the door has none.
    void SetDoorEnable(int64_t iChannelID, bool bEnable);

    int InitCount() const;
    QStringList Calls() const;
    void ClearCalls();
    void SetCallLogEnabled(bool bEnabled);

private:
    mutable std::mutex m_mutex;
    std::map<int64_t, SimDoorBinding_t> m_mapBindings;
    int m_iInitCount = 0;
    CallLog m_calls;
};

} // namespace Sim
