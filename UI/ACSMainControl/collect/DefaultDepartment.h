#pragma once

#include <QString>
#include <cstdint>

namespace KorvModel {
class ACSUserDataManager;
}

// The department that extracted persons go to.
namespace DefaultDepartment {

// The first department (ascending id) whose name equals strName ignoring letter case, else the
// one with the smallest id; false, and nDepID untouched, when the database has none.
bool GetDepartmentIdByName(KorvModel::ACSUserDataManager* pUserData, const QString& strName,
                           uint32_t& nDepID);

struct Result_t
{
    bool bFound = false; // an existing department serves
    uint32_t nFoundID = 0;
    uint32_t nNewID = 0;  // asked for every time
    bool bStored = false; // the new department was stored (only when not found)

    // Where new persons go: the found department, else the new one.
    uint32_t DepartmentID() const { return bFound ? nFoundID : nNewID; }
    // False when persons would go to a department that is not there.
    bool IsUsable() const { return bFound || bStored; }
};

// Finds strName's department, or creates it (flag 1) when the database has none.
Result_t Ensure(KorvModel::ACSUserDataManager* pUserData, const QString& strName);

} // namespace DefaultDepartment
