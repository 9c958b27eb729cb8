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
    bool GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode, QString& strName) override;
    bool GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson) override;
    // Cards are stored as they are shown.
    QString GetShowCardNumber(const QString& strCardNo) override;
    QString GetActualCardNumber(const QString& strShownCardNo) override;
    bool GetDepartmentByDepID(uint32_t nDepartmentID, _DepartmentnodeInfo& stuDep) override;
    // The department's name behind the names of its parents, joined by "/".
    QString ChangeDepStuToString(const _DepartmentnodeInfo& stuDep) override;

    // Control operations for tests and the demo host.
    void SetDoorBinding(int64_t iChannelID, const SimDoorBinding_t& stuBinding);
    void RemoveDoorBinding(int64_t iChannelID);
    // Creates a binding without reader names when the door has none.
    void SetDoorEnable(int64_t iChannelID, bool bEnable);
    // Stores a person under a new code (1, 2, ...), found by its strCardNo and every card of
    // vecCards; returns the code.
    uint32_t AddPerson(const _PERSON& stuPerson);
    void SetDepartment(const _DepartmentnodeInfo& stuDep);

    int InitCount() const;
    QStringList Calls() const;
    void ClearCalls();
    void SetCallLogEnabled(bool bEnabled);

private:
    mutable std::mutex m_mutex;
    std::map<int64_t, SimDoorBinding_t> m_mapBindings;
    std::map<uint32_t, _PERSON> m_mapPersons;
    std::map<QString, uint32_t> m_mapCards;
    std::map<uint32_t, _DepartmentnodeInfo> m_mapDepartments;
    int m_iInitCount = 0;
    CallLog m_calls;
};

} // namespace Sim
