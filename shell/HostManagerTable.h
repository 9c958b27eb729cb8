#pragma once

#include <QString>
#include <atomic>
#include <string>
#include <vector>

#include "LumPluginAPI/IAbstractResourceManager.h"
#include "LumPluginAPI/ITarnManager.h"

// The host's resource managers, in the order the host added them, without duplicates.
using ManagerList = std::vector<LumPluginAPI::IAbstractResourceManager*>;

enum NotificationType_e
{
    NOTIFY_TEXT = 1,
    NOTIFY_PICTURE = 2,
    NOTIFY_RECORD = 3,
    NOTIFY_FILE = 4,
};

// Non-owning pointers to the host's services; a field is null when the host lacks the service.
struct HostManagerTable
{
    QObject* m_pMainWindow = nullptr;
    WndSplitInfo* m_pWndSplitInfo = nullptr;
    QPicAccessCtrl* m_pPicAccessCtrl = nullptr;
    MirrSdk::IMirrSDKEntity* m_pMirrSDKEntity = nullptr;
    Vexa::IRenderComponent* m_pRenderComponent = nullptr;
    Vexa::IIvsDrawComponent* m_pIvsDrawComponent = nullptr;
    Vexa::IRealStreamComponent* m_pRealStreamComponent = nullptr;
    Vexa::CQueryComponent* m_pQueryComponent = nullptr;
    Vexa::IPlaybackComponent* m_pPlaybackComponent = nullptr;
    Vexa::ITalkStreamComponent* m_pTalkStreamComponent = nullptr;
    IPresetManager* m_pPresetManager = nullptr;
    IRecordComponent* m_pRecordComponent = nullptr;
    IRecordService* m_pRecordService = nullptr;
    KorvLogic::IDeviceManager* m_pDeviceManager = nullptr;
    IStreamTypeManager* m_pStreamTypeManager = nullptr;
    IACSLogicManager* m_pACSLogicManager = nullptr;
    KorvModel::ACSTreeModelExpand* m_pACSTreeModelExpand = nullptr;
    KorvModel::ACSUserDataManager* m_pACSUserDataManager = nullptr;

    HostManagerTable() = default;
    ~HostManagerTable();
    HostManagerTable(const HostManagerTable&) = delete;
    HostManagerTable& operator=(const HostManagerTable&) = delete;

    // Posts into the host's notification area; reads no field.
    void ShowHostNotification(const QString& strTitle, const QString& strContext, int eType) const;

    // Held by every page object that registers with the table's services. While one is held
    // the fields stay as they are, so a live page keeps the services it registered with, even
    // when a later UI refills the table from a list that lacks them.
    class Lease
    {
    public:
        Lease();
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
    };
    static bool IsLeased();

private:
    void Clear();
    static std::atomic<int> s_iLeases;
};

extern HostManagerTable g_HostManagerTable;

bool AddResourceManager(ManagerList& list, LumPluginAPI::IAbstractResourceManager* pManager);
LumPluginAPI::IAbstractResourceManager* FindResourceManager(const ManagerList& list,
                                                            const std::string& strName);

// The host's plug-in manager under "TarnPluginManager", or null.
LumPluginAPI::ITarnManager* FindTarnManager(const ManagerList* pList);

// One accessor per getter: repeats the look-up and the cast on every call.
template <typename T>
T* QueryTarnManager(const ManagerList* pList, T* (LumPluginAPI::ITarnManager::*pGetter)())
{
    LumPluginAPI::ITarnManager* pTarn = FindTarnManager(pList);
    return pTarn ? (pTarn->*pGetter)() : nullptr;
}

bool FillHostManagerTable(const ManagerList* pList, HostManagerTable& table);
