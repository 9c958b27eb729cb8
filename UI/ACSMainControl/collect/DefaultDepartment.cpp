#include "ACSMainControl/collect/DefaultDepartment.h"

#include "KorvModel/ACSUserDataManager.h"

#include <map>

namespace DefaultDepartment {

bool GetDepartmentIdByName(KorvModel::ACSUserDataManager* pUserData, const QString& strName,
                           uint32_t& nDepID)
{
    std::map<uint32_t, _DepartmentnodeInfo> mapDepartments;
    pUserData->GetMapDepartmentInfo(mapDepartments);
    if (mapDepartments.empty())
        return false;
    const QString strUpper = strName.toUpper();
    for (const auto& entry : mapDepartments) {
        if (entry.second.strDepName.toUpper() == strUpper) {
            nDepID = entry.second.nDepID;
            return true;
        }
    }
    nDepID = mapDepartments.begin()->second.nDepID;
    return true;
}

Result_t Ensure(KorvModel::ACSUserDataManager* pUserData, const QString& strName)
{
    Result_t stuResult;
    stuResult.bFound = GetDepartmentIdByName(pUserData, strName, stuResult.nFoundID);
    stuResult.nNewID = static_cast<uint32_t>(pUserData->GetNewDepID());
    if (stuResult.bFound)
        return stuResult;
    _DepartmentnodeInfo stuDep;
    stuDep.nDepID = stuResult.nNewID;
    stuDep.strDepName = strName;
    stuDep.iDepFlag = 1;
    if (pUserData->AddDepartmentInfoToDepDB(stuResult.nNewID, stuDep) == 0) {
        pUserData->AddDepartmentInfo(stuDep);
        pUserData->UpdateMaxDepID(stuResult.nNewID);
        stuResult.bStored = true;
    }
    return stuResult;
}

} // namespace DefaultDepartment
