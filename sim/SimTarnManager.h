#pragma once

#include "LumPluginAPI/IAbstractResourceManager.h"
#include "LumPluginAPI/ITarnManager.h"

#include <mutex>
#include <set>
#include <string>

namespace Sim {

class SimACSLogicManager;
class SimDeviceManager;
class SimSdkEntity;
class SimTreeModelExpand;
struct SimMediaServices;
struct SimVideoServices;
class SimUserDataManager;

// The host's plug-in manager, "TarnPluginManager". Services the site does not simulate yet
// are null.
class SimTarnManager : public LumPluginAPI::IAbstractResourceManager,
                       public LumPluginAPI::ITarnManager
{
public:
    SimTarnManager(SimSdkEntity* pSdk, SimDeviceManager* pDevices, SimACSLogicManager* pLogic,
                   SimTreeModelExpand* pTree);
    ~SimTarnManager() override;

    std::string GetResourceName() override;

    MirrSdk::IMirrSDKEntity* GetMirrSDKEntity() override;
    KorvLogic::IDeviceManager* GetDeviceManager() override;
    IACSLogicManager* GetACSLogicManager() override;
    IStreamTypeManager* GetStreamTypeManager() override;
    KorvModel::ACSTreeModelExpand* GetACSTreeModelExpand() override;
    KorvModel::ACSUserDataManager* GetACSUserDataManager() override;
    Vexa::IRenderComponent* GetRenderComponent() override;
    Vexa::IRealStreamComponent* GetRealStreamComponent() override;
    Vexa::ITalkStreamComponent* GetTalkStreamComponent() override;
    IRecordComponent* GetRecordComponent() override;
    IRecordService* GetRecordService() override;
    Vexa::IIvsDrawComponent* GetIvsDrawComponent() override;
    Vexa::IPlaybackComponent* GetPlaybackComponent() override;
    Vexa::CQueryComponent* GetQueryComponent() override;
    IPresetManager* GetPresetManager() override;
    WndSplitInfo* GetWndSplitInfo() override;
    QPicAccessCtrl* GetPicAccessCtrl() override;
    QObject* GetMainWindow() override;

    void SetMainWindow(QObject* pMainWindow);
    // The video and record services offered; none until set.
    void SetMediaServices(SimMediaServices* pMedia);
    // Split layouts and presets; none until set.
    void SetVideoServices(SimVideoServices* pVideo);
    void SetUserDataManager(SimUserDataManager* pUserData);
    // Makes the getter of that name ("GetDeviceManager", ...) return null, as a host without
    // the service would. Returns false for a name that is no getter.
    bool SetServiceMissing(const std::string& strGetterName, bool bMissing);

private:
    template <typename T> T* Offer(const char* szGetter, T* pService) const;

    SimSdkEntity* m_pSdk;
    SimDeviceManager* m_pDevices;
    SimACSLogicManager* m_pLogic;
    SimTreeModelExpand* m_pTree;
    SimUserDataManager* m_pUserData = nullptr;
    QObject* m_pMainWindow = nullptr;
    SimMediaServices* m_pMedia = nullptr;
    SimVideoServices* m_pVideo = nullptr;
    mutable std::mutex m_mutex;
    std::set<std::string> m_setMissing;
};

// Any other resource manager a host hands in; the module only asks its name.
class SimResourceManager : public LumPluginAPI::IAbstractResourceManager
{
public:
    explicit SimResourceManager(std::string strName) : m_strName(std::move(strName)) {}
    std::string GetResourceName() override { return m_strName; }

private:
    std::string m_strName;
};

} // namespace Sim
