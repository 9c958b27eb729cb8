#pragma once

#include "KorvModel/ACSPerson.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>
#include <map>

namespace KorvModel {

// A door's reader binding as the user database stores it.
struct _AcsReaderInfo
{
    bool bEnterIsIn = true;
    bool bEnable = true; // false: the door is disabled and hidden in the trees
    QString strEnterReader;
    QString strExitReader; // empty for a one-way door
    bool bExtFlag = true;
};

// The host's user database: persons, departments, cards, face data, door bindings. Called from
// the GUI thread and from host threads.
class ACSUserDataManager : public QObject
{
    Q_OBJECT

public:
    explicit ACSUserDataManager(QObject* parent = nullptr);
    ~ACSUserDataManager() override;

    // Loads the stored door bindings.
    virtual void InitDoorBindInfo() = 0;
    // True and info filled when the door channel has a stored binding; info untouched otherwise.
    virtual bool GetDoorReaderByDoorID(int64_t iChannelID, _AcsReaderInfo& info) = 0;
    // Stores a door's binding; true when stored. The database keys doors by 32-bit ids.
    virtual bool AddDoorReader(uint32_t uChannelID, const _AcsReaderInfo& info) = 0;
    // The channel id ("<device>$1$0$<no>") of the camera bound to a door, given as
    // "<device>$1$0$<door no>"; empty when the door has no camera. The text is the database's
    // own and may be malformed.
    virtual QString GetUidByDoorid(const QString& strDoorID) = 0;

    // Persons and cards.
    // The holder of a card (stored form): code 0 and an empty name when the card is unknown.
    virtual bool GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode,
                               QString& strName) = 0;
    // The code of the person with that person ID, 0 when none.
    virtual unsigned long GetPersonCode(const QString& strUserID) = 0;
    // False, and stuPerson untouched, when no person has that code.
    virtual bool GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson) = 0;
    // Whether a person with that ID exists, and its code (untouched when none).
    virtual bool bCheckPersonIDIsExist(QString strPersonID, unsigned long& nPersonCode) = 0;
    // Inserts the persons all or none; 0 when all were inserted (an empty list included).
    virtual int AddPersonInfoToDB(QVector<_PERSON>& vecPersons) = 0;
    // Takes the card number, card type, card password and the three fingers of stuPerson into
    // the person of that code; 0 when stored.
    virtual int UpdatePersonInfoToDBFormCardInfo(long nPersonCode, const _PERSON& stuPerson) = 0;
    // A stored card number in the form the database shows it, and back; exact inverses.
    virtual QString GetShowCardNumber(const QString& strCardNo) = 0;
    virtual QString GetActualCardNumber(const QString& strShownCardNo) = 0;

    // Face data of persons.
    virtual bool IsPersonHasFaceData(const unsigned long& nPersonCode) = 0;
    // Replaces the stored face data of a person that has some; true when replaced.
    virtual bool UpdateFaceDataToDB(const unsigned long& nPersonCode,
                                    const QString& strFaceData) = 0;
    // Stores the first face data of a person that has none; true when stored.
    virtual bool InsertFaceDataToDB(const unsigned long& nPersonCode,
                                    const QString& strFaceData) = 0;

    // Departments. The manager keeps a list of them, read when it starts; storing one in the
    // database and adding it to the list are separate steps.
    virtual void GetMapDepartmentInfo(std::map<uint32_t, _DepartmentnodeInfo>& mapDepartments) = 0;
    virtual bool GetDepartmentByDepID(unsigned long nDepID, _DepartmentnodeInfo& stuDep) = 0;
    // A department id not yet in use; nothing is reserved.
    virtual unsigned long GetNewDepID() = 0;
    // 0 when stored in the database.
    virtual int AddDepartmentInfoToDepDB(unsigned long nDepID,
                                         const _DepartmentnodeInfo& stuDep) = 0;
    virtual void AddDepartmentInfo(_DepartmentnodeInfo& stuDep) = 0;
    // The highest department id now in use.
    virtual void UpdateMaxDepID(unsigned long nDepID) = 0;
    // The display text of a department.
    virtual QString ChangeDepStuToString(const _DepartmentnodeInfo& stuDep) = 0;

signals:
    // Raised by whoever changed them: tells the host's other pages about it.
    void SignalDepPersonChange(unsigned long nDepID);
    void SignalInsertDep(unsigned long nDepID);
};

} // namespace KorvModel
