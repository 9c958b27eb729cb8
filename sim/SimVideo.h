#pragma once

#include "SysCommon/SysServices.h"
#include "SysCommon/WndSplitInfo.h"
#include "sim/CallLog.h"

#include <QStringList>
#include <map>
#include <mutex>
#include <string>

namespace Sim {

// The site's camera preset service: every channel offers presets unless told otherwise.
class SimPresetManager : public IPresetManager
{
public:
    int GetPresetState(const char* szChannelID, int iKind) override;
    int GotoPreset(const char* szChannelID, int iPreset, const char* szName) override;

    // The state GetPresetState gives for a channel (0 unless set).
    void SetPresetState(const std::string& strChannelID, int iState);
    // The preset a channel was last turned to, 0 when none.
    int CurrentPreset(const std::string& strChannelID) const;
    QStringList Calls() const { return m_calls.Calls(); }
    void ClearCalls() { m_calls.Clear(); }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_mapStates;
    std::map<std::string, int> m_mapPresets;
    CallLog m_calls;
};

// The video services of the site that are no media components: split layouts and presets.
struct SimVideoServices
{
    WndSplitInfo splitInfo;
    SimPresetManager presets;
};

} // namespace Sim
