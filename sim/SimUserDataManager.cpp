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

bool SimUserDataManager::GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode,
                                       QString& strName)
{
    m_calls.Add("GetPersonByCard", strCardNo.toStdString());
    std::lock_guard<std::mutex> lock(m_mutex);
    nPersonCode = 0;
    strName.clear();
    const auto it = m_mapCards.find(strCardNo);
    if (strCardNo.isEmpty() || it == m_mapCards.end())
        return false;
    nPersonCode = it->second;
    strName = m_mapPersons.at(it->second).strName;
    return true;
}

bool SimUserDataManager::GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson)
{
    m_calls.Add("GetPersonByCode", static_cast<int64_t>(nPersonCode));
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapPersons.find(nPersonCode);
    if (it == m_mapPersons.end())
        return false;
    stuPerson = it->second;
    return true;
}

QString SimUserDataManager::GetShowCardNumber(const QString& strCardNo)
{
    return strCardNo;
}

QString SimUserDataManager::GetActualCardNumber(const QString& strShownCardNo)
{
    return strShownCardNo;
}

bool SimUserDataManager::GetDepartmentByDepID(uint32_t nDepartmentID, _DepartmentnodeInfo& stuDep)
{
    m_calls.Add("GetDepartmentByDepID", static_cast<int64_t>(nDepartmentID));
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapDepartments.find(nDepartmentID);
    if (it == m_mapDepartments.end())
        return false;
    stuDep = it->second;
    return true;
}

QString SimUserDataManager::ChangeDepStuToString(const _DepartmentnodeInfo& stuDep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QString strText = stuDep.strName;
    uint32_t nParent = stuDep.nParentID;
    // A loop in the parents stops after as many steps as there are departments.
    for (size_t i = 0; nParent != 0 && i < m_mapDepartments.size(); ++i) {
        const auto it = m_mapDepartments.find(nParent);
        if (it == m_mapDepartments.end())
            break;
        strText = it->second.strName + QLatin1Char('/') + strText;
        nParent = it->second.nParentID;
    }
    return strText;
}

uint32_t SimUserDataManager::AddPerson(const _PERSON& stuPerson)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint32_t nCode = static_cast<uint32_t>(m_mapPersons.size()) + 1;
    m_mapPersons[nCode] = stuPerson;
    if (!stuPerson.strCardNo.isEmpty())
        m_mapCards[stuPerson.strCardNo] = nCode;
    for (const PersonCardEntry& stuCard : stuPerson.vecCards) {
        if (!stuCard.strCardNo.isEmpty())
            m_mapCards[stuCard.strCardNo] = nCode;
    }
    return nCode;
}

void SimUserDataManager::SetDepartment(const _DepartmentnodeInfo& stuDep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapDepartments[stuDep.nDepartmentID] = stuDep;
}

} // namespace Sim
