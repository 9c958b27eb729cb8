#pragma once

#include "KorvModel/ACSUserDataManager.h"
#include "sim/CallLog.h"
#include "sim/SiteData.h"

#include <QStringList>
#include <map>
#include <mutex>
#include <vector>

namespace Sim {

// The site's user database: door reader bindings and the site's persons, whose codes are their
// positions in the site file counted from 1 and whose user IDs are their person IDs. Card numbers
// are shown as stored. Safe to call from any thread.
class SimUserDataManager : public KorvModel::ACSUserDataManager
{
public:
    explicit SimUserDataManager(const SimSiteData_t& stuSite);

    void InitDoorBindInfo() override;
    bool GetDoorReaderByDoorID(int64_t iChannelID, KorvModel::_AcsReaderInfo& info) override;
    bool AddDoorReader(uint32_t uChannelID, const KorvModel::_AcsReaderInfo& info) override;
    QString GetUidByDoorid(const QString& strDoorID) override;
    bool GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode, QString& strName) override;
    uint32_t GetPersonCode(const QString& strUserID) override;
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
    // The stored camera text of a door ("<device>$1$0$<door no>"), as GetUidByDoorid answers it;
    // any text, malformed ones included. An empty text removes the camera.
    void SetDoorCamera(const QString& strDoorID, const QString& strCameraID);
    // Person records: the card type (CardType_e), a card marked as duress card, the picture
    // text (file names joined by "|"; every person starts with "<person ID>.png"). False for
    // an unknown code or card.
    bool SetPersonCardType(uint32_t nPersonCode, int iCardType);
    bool SetCardDuress(const QString& strCardNo, bool bDuress);
    bool SetPersonPicture(uint32_t nPersonCode, const QString& strPicture);
    // Adds a person under the next code (1, 2, ...), found by its strCardNo and every card of
    // vecCards; a card number already held is refused (0).
    uint32_t AddPerson(const _PERSON& stuPerson);
    // Writes a small face picture for every person into the folder under the first name of its
    // picture text; false when one cannot be written.
    bool WritePersonPictures(const QString& strFolder) const;
    void SetDepartment(const _DepartmentnodeInfo& stuDep);

    int InitCount() const;
    QStringList Calls() const;
    void ClearCalls();
    void SetCallLogEnabled(bool bEnabled);

private:
    mutable std::mutex m_mutex;
    std::map<int64_t, SimDoorBinding_t> m_mapBindings;
    std::map<QString, QString> m_mapDoorCameras;
    std::vector<_PERSON> m_vecPersons; // code - 1
    std::map<QString, uint32_t> m_mapCardOwners;
    std::map<uint32_t, _DepartmentnodeInfo> m_mapDepartments;
    int m_iInitCount = 0;
    CallLog m_calls;
};

} // namespace Sim
