#pragma once

#include <QString>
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

    // A page copies the table when it is built and keeps to that copy: a later refill of the
    // table cannot pull a service from under a page that registered with it.
    // Posts into the host's notification area; reads no field.
    void ShowHostNotification(const QString& strTitle, const QString& strContext, int eType) const;
};

extern HostManagerTable g_HostManagerTable;
