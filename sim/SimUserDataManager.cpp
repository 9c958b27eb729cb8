#include "sim/SimUserDataManager.h"

namespace Sim {

SimUserDataManager::SimUserDataManager(const SimSiteData_t& stuSite)
    : m_mapBindings(stuSite.mapDoorBindings)
{
}

void SimUserDataManager::InitDoorBindInfo()
{
    m_calls.Add("InitDoorBindInfo");
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_iInitCount;
}

bool SimUserDataManager::GetDoorReaderByDoorID(int64_t iChannelID, KorvModel::_AcsReaderInfo& info)
{
    m_calls.Add("GetDoorReaderByDoorID", iChannelID);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapBindings.find(iChannelID);
    if (it == m_mapBindings.end())
        return false;
    info.bEnterIsIn = it->second.bEnterIsIn;
    info.bEnable = it->second.bEnable;
    info.strEnterReader = QString::fromStdString(it->second.strEnterReader);
    info.strExitReader = QString::fromStdString(it->second.strExitReader);
    return true;
}

void SimUserDataManager::SetDoorBinding(int64_t iChannelID, const SimDoorBinding_t& stuBinding)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[iChannelID] = stuBinding;
}

void SimUserDataManager::RemoveDoorBinding(int64_t iChannelID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings.erase(iChannelID);
}

void SimUserDataManager::SetDoorEnable(int64_t iChannelID, bool bEnable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[iChannelID].bEnable = bEnable;
}

int SimUserDataManager::InitCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iInitCount;
}

QStringList SimUserDataManager::Calls() const
{
    return m_calls.Calls();
}

void SimUserDataManager::ClearCalls()
{
    m_calls.Clear();
}

void SimUserDataManager::SetCallLogEnabled(bool bEnabled)
{
    m_calls.SetEnabled(bEnabled);
}

bool SimUserDataManager::AddDoorReader(uint32_t uChannelID, const KorvModel::_AcsReaderInfo& info)
{
    m_calls.Add("AddDoorReader", uChannelID, static_cast<int>(info.bEnable));
    SimDoorBinding_t stuBinding;
    stuBinding.bEnterIsIn = info.bEnterIsIn;
    stuBinding.bEnable = info.bEnable;
    stuBinding.strEnterReader = info.strEnterReader.toStdString();
    stuBinding.strExitReader = info.strExitReader.toStdString();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapBindings[uChannelID] = stuBinding;
    return true;
}

} // namespace Sim
