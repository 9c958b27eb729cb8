/*
 * Keeps the host's managers in a list without repeated pointers and fills a service table from it.
 * Each table field is fetched through QueryTarnManager, which runs FindTarnManager and
 * FindResourceManager again, so a fill walks the list once per field. Managers are stored as plain
 * pointers and are not deleted here.
 */
#include "shell/HostManagers.h"

#include <algorithm>

bool AddResourceManager(ManagerList& list, LumPluginAPI::IAbstractResourceManager* pManager)
{
    // A pointer already listed leaves the list and its order unchanged. Null passes this test the
    // first time, so readers of the list have to expect it.
    if (std::find(list.begin(), list.end(), pManager) != list.end())
        return false;
    list.push_back(pManager);
    return true;
}

LumPluginAPI::IAbstractResourceManager* FindResourceManager(const ManagerList& list,
                                                            const std::string& strName)
{
    for (LumPluginAPI::IAbstractResourceManager* pManager : list) {
        // The null test has to come first, as the name is asked of the manager itself. With two
        // managers of one name, the one added earlier is returned.
        if (pManager && pManager->GetResourceName() == strName)
            return pManager;
    }
    return nullptr;
}

LumPluginAPI::ITarnManager* FindTarnManager(const ManagerList* pList)
{
    if (!pList)
        return nullptr;
    // The cast checks the real type at run time: a manager that has the name but another interface
    // yields null, just as a missing one does.
    return dynamic_cast<LumPluginAPI::ITarnManager*>(
        FindResourceManager(*pList, "TarnPluginManager"));
}

bool FillHostManagerTable(const ManagerList* pList, HostManagerTable& table)
{
    using LumPluginAPI::ITarnManager;
    // A service that cannot be found sets its field to null instead of leaving an earlier pointer
    // in place.
    table.m_pMirrSDKEntity = QueryTarnManager(pList, &ITarnManager::GetMirrSDKEntity);
    table.m_pDeviceManager = QueryTarnManager(pList, &ITarnManager::GetDeviceManager);
    table.m_pACSLogicManager = QueryTarnManager(pList, &ITarnManager::GetACSLogicManager);
    table.m_pStreamTypeManager = QueryTarnManager(pList, &ITarnManager::GetStreamTypeManager);
    table.m_pACSTreeModelExpand = QueryTarnManager(pList, &ITarnManager::GetACSTreeModelExpand);
    table.m_pACSUserDataManager = QueryTarnManager(pList, &ITarnManager::GetACSUserDataManager);
    table.m_pRenderComponent = QueryTarnManager(pList, &ITarnManager::GetRenderComponent);
    table.m_pRealStreamComponent = QueryTarnManager(pList, &ITarnManager::GetRealStreamComponent);
    table.m_pTalkStreamComponent = QueryTarnManager(pList, &ITarnManager::GetTalkStreamComponent);
    table.m_pRecordComponent = QueryTarnManager(pList, &ITarnManager::GetRecordComponent);
    table.m_pRecordService = QueryTarnManager(pList, &ITarnManager::GetRecordService);
    table.m_pIvsDrawComponent = QueryTarnManager(pList, &ITarnManager::GetIvsDrawComponent);
    table.m_pPlaybackComponent = QueryTarnManager(pList, &ITarnManager::GetPlaybackComponent);
    table.m_pQueryComponent = QueryTarnManager(pList, &ITarnManager::GetQueryComponent);
    table.m_pPresetManager = QueryTarnManager(pList, &ITarnManager::GetPresetManager);
    table.m_pWndSplitInfo = QueryTarnManager(pList, &ITarnManager::GetWndSplitInfo);
    table.m_pPicAccessCtrl = QueryTarnManager(pList, &ITarnManager::GetPicAccessCtrl);
    table.m_pMainWindow = QueryTarnManager(pList, &ITarnManager::GetMainWindow);
    // True says that the fill ran, not that any service was found.
    return true;
}
