/*
 * Turns the host's manager list into a table of service pointers, and posts notifications for the
 * pages. A fill looks up the plug-in manager by name, asks it for one service after another and
 * stores the answers, null included. Lease objects raise and lower one shared counter; while it is
 * above zero, g_HostManagerTable is not refilled.
 */
#include "HostManagerTable.h"

#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "kest/DLog.h"

#include <algorithm>

HostManagerTable g_HostManagerTable;
// One count serves the whole program rather than one table. It is atomic, so leases may be taken
// and dropped on different threads.
std::atomic<int> HostManagerTable::s_iLeases{0};

HostManagerTable::~HostManagerTable()
{
    Clear();
}

// Forgets the pointers without deleting what they point to, since the services belong to the host.
void HostManagerTable::Clear()
{
    m_pMainWindow = nullptr;
    m_pWndSplitInfo = nullptr;
    m_pPicAccessCtrl = nullptr;
    m_pMirrSDKEntity = nullptr;
    m_pRenderComponent = nullptr;
    m_pIvsDrawComponent = nullptr;
    m_pRealStreamComponent = nullptr;
    m_pQueryComponent = nullptr;
    m_pPlaybackComponent = nullptr;
    m_pTalkStreamComponent = nullptr;
    m_pPresetManager = nullptr;
    m_pRecordComponent = nullptr;
    m_pRecordService = nullptr;
    m_pDeviceManager = nullptr;
    m_pStreamTypeManager = nullptr;
    m_pACSLogicManager = nullptr;
    m_pACSTreeModelExpand = nullptr;
    m_pACSUserDataManager = nullptr;
}

void HostManagerTable::ShowHostNotification(const QString& strTitle, const QString& strContext,
                                            int eType) const
{
    LumGUI::LumMessageNotify* pNotify = LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
    switch (eType) {
    case NOTIFY_PICTURE:
        pNotify->AddPictureNotification(strTitle, strContext);
        break;
    case NOTIFY_RECORD:
        pNotify->AddRecordNotification(strTitle, strContext);
        break;
    case NOTIFY_FILE:
        pNotify->AddFileNotification(strTitle, strContext);
        break;
    // Takes NOTIFY_TEXT and unlisted values alike, for example 7. The title is dropped here, as a
    // text notification gets the content alone.
    default:
        pNotify->AddTextNotification(strContext);
        break;
    }
}

HostManagerTable::Lease::Lease()
{
    ++s_iLeases;
}

HostManagerTable::Lease::~Lease()
{
    --s_iLeases;
}

bool HostManagerTable::IsLeased()
{
    return s_iLeases.load() > 0;
}

bool AddResourceManager(ManagerList& list, LumPluginAPI::IAbstractResourceManager* pManager)
{
    // Compares addresses, not names, so two managers with the same name can both be listed. A null
    // pointer is accepted once like any other value, which is why the search below tests for null.
    if (std::find(list.begin(), list.end(), pManager) != list.end())
        return false;
    list.push_back(pManager);
    return true;
}

LumPluginAPI::IAbstractResourceManager* FindResourceManager(const ManagerList& list,
                                                            const std::string& strName)
{
    // The earliest added manager wins when several share the name.
    for (LumPluginAPI::IAbstractResourceManager* pManager : list) {
        if (pManager && pManager->GetResourceName() == strName)
            return pManager;
    }
    return nullptr;
}

LumPluginAPI::ITarnManager* FindTarnManager(const ManagerList* pList)
{
    if (!pList)
        return nullptr;
    // Gives null both when no manager has the name and when the one found does not implement
    // ITarnManager.
    return dynamic_cast<LumPluginAPI::ITarnManager*>(
        FindResourceManager(*pList, "TarnPluginManager"));
}

bool FillHostManagerTable(const ManagerList* pList, HostManagerTable& table)
{
    // The check concerns the global table alone; another table is filled even while leases are
    // held. Keeping the old content counts as success.
    if (&table == &g_HostManagerTable && HostManagerTable::IsLeased()) {
        KEST_LOG(kest::LOG_LEVEL_INFO, "host manager table kept: a page still uses its services");
        return true;
    }
    using LumPluginAPI::ITarnManager;
    // Each assignment replaces the old pointer, so a null list or a missing plug-in manager leaves
    // the fields null, and the result is still true. Callers have to test the fields they need.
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
    return true;
}
