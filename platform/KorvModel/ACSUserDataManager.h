#pragma once

#include "KorvModel/ACSPerson.h"

#include <QString>
#include <cstdint>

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
class ACSUserDataManager
{
public:
    virtual ~ACSUserDataManager();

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

    // Persons, cards and departments.
    // The holder of a card: code 0 and an empty name when the card is unknown.
    virtual bool GetPersonByID(const QString& strCardNo, uint32_t& nPersonCode,
                               QString& strName) = 0;
    // The code of the person with that user ID, 0 when none.
    virtual uint32_t GetPersonCode(const QString& strUserID) = 0;
    // False, and stuPerson untouched, when no person has that code.
    virtual bool GetPersonByID(uint32_t nPersonCode, _PERSON& stuPerson) = 0;
    // A stored card number in the form the database shows it, and back.
    virtual QString GetShowCardNumber(const QString& strCardNo) = 0;
    virtual QString GetActualCardNumber(const QString& strShownCardNo) = 0;
    virtual bool GetDepartmentByDepID(uint32_t nDepartmentID, _DepartmentnodeInfo& stuDep) = 0;
    virtual QString ChangeDepStuToString(const _DepartmentnodeInfo& stuDep) = 0;
};

} // namespace KorvModel
