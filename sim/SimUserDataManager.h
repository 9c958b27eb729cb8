#pragma once

#include "KorvModel/ACSUserDataManager.h"
#include "sim/CallLog.h"
#include "sim/SiteData.h"

#include <QHash>
#include <QStringList>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

class QSqlDatabase;
class QTemporaryDir;

namespace Sim {

// The site's user database in an SQLite file. A file without a database is seeded with the
// site's persons (codes 1, 2, ... in file order, person IDs as the site gives them, the first
// card as card number) and a department per department name; an existing one is taken as it
// is, so that what was written survives a restart. Door bindings and cameras are the site's,
// kept in memory.
//
// Safe to call from any thread: each thread has its own connection, writes are serialised and
// each runs in one transaction. Which card and which person ID belong to which person is held in
// memory, read once when the file is opened and kept in step by every write that changes it, so
// that neither the access-event intake (known or unknown cards) nor an extraction asking for each
// person ID queries the file; person records are read once and kept until the next write.
class SimUserDataManager : public KorvModel::ACSUserDataManager
{
public:
    // An empty path puts the database in a temporary folder removed with the manager.
    explicit SimUserDataManager(const SimSiteData_t& stuSite, const QString& strPath = QString());
    ~SimUserDataManager() override;

    // False (with the reason) when the file could not be opened or set up; every operation
    // then fails.
    bool IsOpen() const { return m_bOpen; }
    QString ErrorText() const { return m_strError; }
    QString FilePath() const { return m_strPath; }
    // Whether this manager seeded the file from the site.
    bool WasSeeded() const { return m_bSeeded; }

    void InitDoorBindInfo() override;
    bool GetDoorReaderByDoorID(int64_t iChannelID, KorvModel::_AcsReaderInfo& info) override;
    bool AddDoorReader(uint32_t uChannelID, const KorvModel::_AcsReaderInfo& info) override;
    QString GetUidByDoorid(const QString& strDoorID) override;

    bool GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode, QString& strName) override;
    unsigned long GetPersonCode(const QString& strUserID) override;
    bool GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson) override;
    bool bCheckPersonIDIsExist(QString strPersonID, unsigned long& nPersonCode) override;
    // A person needs a person ID no other has; a card number held by anyone refuses the batch.
    int AddPersonInfoToDB(QVector<_PERSON>& vecPersons) override;
    // -1 for an unknown code or a card number another person holds.
    int UpdatePersonInfoToDBFormCardInfo(long nPersonCode, const _PERSON& stuPerson) override;
    // Cards are shown as stored unless SetShownCardsSwapCase is on.
    QString GetShowCardNumber(const QString& strCardNo) override;
    QString GetActualCardNumber(const QString& strShownCardNo) override;

    bool IsPersonHasFaceData(const unsigned long& nPersonCode) override;
    bool UpdateFaceDataToDB(const unsigned long& nPersonCode, const QString& strFaceData) override;
    bool InsertFaceDataToDB(const unsigned long& nPersonCode, const QString& strFaceData) override;

    void GetMapDepartmentInfo(std::map<uint32_t, _DepartmentnodeInfo>& mapDepartments) override;
    bool GetDepartmentByDepID(unsigned long nDepID, _DepartmentnodeInfo& stuDep) override;
    unsigned long GetNewDepID() override;
    // -1 for id 0, an id beyond 32 bits or one in use.
    int AddDepartmentInfoToDepDB(unsigned long nDepID, const _DepartmentnodeInfo& stuDep) override;
    void AddDepartmentInfo(_DepartmentnodeInfo& stuDep) override;
    void UpdateMaxDepID(unsigned long nDepID) override;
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
    // text (file names joined by "|"; every site person starts with "<person ID>.png"). False
    // for an unknown code or card.
    bool SetPersonCardType(uint32_t nPersonCode, int iCardType);
    bool SetCardDuress(const QString& strCardNo, bool bDuress);
    bool SetPersonPicture(uint32_t nPersonCode, const QString& strPicture);
    // Adds a person under the next code, found by its strCardNo and every card of vecCards;
    // a person ID or card number already held is refused (0).
    uint32_t AddPerson(const _PERSON& stuPerson);
    int PersonCount();
    // The stored face data, null when none.
    QString FaceData(uint32_t nPersonCode);
    // Writes a small face picture for every person into the folder under the first name of its
    // picture text; false when one cannot be written.
    bool WritePersonPictures(const QString& strFolder);
    // Stores the department in the database and in the manager's list.
    void SetDepartment(const _DepartmentnodeInfo& stuDep, uint32_t nParentID = 0);
    void SetDepartment(uint32_t nDepID, const QString& strName, uint32_t nParentID = 0);
    // Departments as the database holds them (the manager's list may hold fewer or more).
    std::map<uint32_t, _DepartmentnodeInfo> StoredDepartments();
    unsigned long MaxDepID() const;
    // Shown card numbers with the letter case of the stored ones swapped: lets a test see which
    // form a caller hands over.
    void SetShownCardsSwapCase(bool bSwap) { m_bSwapCase = bSwap; }
    // The iCallNo-th call from now of a writing operation ("AddPersonInfoToDB",
    // "UpdatePersonInfoToDBFormCardInfo", "AddDepartmentInfoToDepDB", "UpdateFaceDataToDB",
    // "InsertFaceDataToDB") fails without writing.
    void FailCall(const QString& strOperation, int iCallNo = 1);

    // Called on a thread that ends, for its connection.
    void DropThreadConnection(uint64_t iThread);
    // Connections open now, one per thread that used the database and still runs.
    int ConnectionCount();

    int InitCount() const;
    QStringList Calls() const;
    void ClearCalls();
    void SetCallLogEnabled(bool bEnabled);

private:
    struct Connection_t;
    struct Department_t
    {
        _DepartmentnodeInfo stuDep;
        uint32_t nParentID = 0;
    };
    struct CardHolder_t
    {
        uint32_t nCode = 0;
        QString strName;
    };

    bool Open(const SimSiteData_t& stuSite);
    bool Seed(QSqlDatabase& db, const SimSiteData_t& stuSite);
    void LoadDepartments();
    Connection_t* ThreadConnection();
    static void Close(Connection_t& stuConnection);
    // Runs fnWork in one transaction on this thread's connection; rolled back when it returns
    // false. The cache is cleared once it committed.
    bool Write(const std::function<bool(QSqlDatabase&)>& fnWork);
    bool ShouldFail(const QString& strOperation);
    bool ReadPerson(Connection_t* pConnection, uint32_t nCode, _PERSON& stuPerson);
    bool LoadIndexes();
    struct PersonInserts_t;
    bool InsertPerson(QSqlDatabase& db, const _PERSON& stuPerson, uint32_t* pCode);
    bool InsertPerson(PersonInserts_t& stuInserts, const _PERSON& stuPerson, uint32_t* pCode);
    static QString SwapCase(const QString& str);

    const uint64_t m_iSerial;
    QString m_strPath;
    std::unique_ptr<QTemporaryDir> m_pTempDir;
    bool m_bOpen = false;
    bool m_bSeeded = false;
    QString m_strError;
    std::atomic<bool> m_bSwapCase{false};

    std::mutex m_mutexConnections;
    std::map<uint64_t, std::unique_ptr<Connection_t>> m_mapConnections;
    std::mutex m_mutexWrite;

    // What a write changes in the indexes, taken over once it committed (under m_mutexWrite).
    struct IndexChanges_t
    {
        std::vector<std::pair<QString, uint32_t>> vecPersonIDs;
        std::vector<std::pair<QString, CardHolder_t>> vecCards; // code 0: the card is free again
    };
    IndexChanges_t m_stuPending;

    // Every stored card and person ID with its person; the person records read so far, which
    // every write drops. m_uCacheGeneration moves on with every write so that a record read
    // while a write went on is not kept.
    mutable std::shared_mutex m_mutexCache;
    QHash<QString, CardHolder_t> m_hashCards;
    QHash<QString, uint32_t> m_hashCodes;
    QHash<uint32_t, std::shared_ptr<const _PERSON>> m_hashPersons;
    uint64_t m_uCacheGeneration = 0;

    mutable std::mutex m_mutex;
    std::map<int64_t, SimDoorBinding_t> m_mapBindings;
    std::map<QString, QString> m_mapDoorCameras;
    std::map<uint32_t, Department_t> m_mapDepartments; // the manager's list
    unsigned long m_nMaxDepID = 0;
    std::map<QString, std::pair<int, std::vector<int>>> m_mapFailures; // calls made, calls to fail
    int m_iInitCount = 0;
    CallLog m_calls;
};

} // namespace Sim
