/*
 * Answers the preset calls from two maps, one of states and one of last presets, keyed by channel
 * and guarded by one mutex. Both service calls treat a null channel as an empty one and log
 * themselves before checking or locking, so refused calls are logged too.
 */
#include "sim/SimVideo.h"

namespace Sim {

int SimPresetManager::GetPresetState(const char* szChannelID, int iKind)
{
    const std::string strChannel = szChannelID ? szChannelID : "";
    m_calls.Add("GetPresetState", strChannel, iKind);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapStates.find(strChannel);
    return it == m_mapStates.end() ? 0 : it->second;
}

int SimPresetManager::GotoPreset(const char* szChannelID, int iPreset, const char* szName)
{
    const std::string strChannel = szChannelID ? szChannelID : "";
    m_calls.Add("GotoPreset", strChannel, iPreset, std::string(szName ? szName : ""));
    // Refusing presets below 1 keeps 0 free for CurrentPreset to mean none.
    if (strChannel.empty() || iPreset < 1)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapPresets[strChannel] = iPreset;
    return 0;
}

void SimPresetManager::SetPresetState(const std::string& strChannelID, int iState)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapStates[strChannelID] = iState;
}

int SimPresetManager::CurrentPreset(const std::string& strChannelID) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapPresets.find(strChannelID);
    return it == m_mapPresets.end() ? 0 : it->second;
}

} // namespace Sim
