/*
 * Hands the simulated services to the plug-in through the ITarnManager getters. Getters with a
 * service behind them pass their own name and the pointer to Offer(), which returns null instead
 * when a test has marked that name as missing. The services are borrowed: four come with the
 * constructor, the others through setters, and none is freed here. One mutex guards the set of
 * missing names and the setters, and it is not recursive, so code that holds it must not call
 * Offer().
 */
#include "sim/SimTarnManager.h"

#include "sim/SimACSLogicManager.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimMedia.h"
#include "sim/SimSdk.h"
#include "sim/SimTreeModelExpand.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVideo.h"

#include <QtGlobal>

namespace Sim {

namespace {
// The names that SetServiceMissing accepts. They must match the strings the getters pass to
// Offer() letter for letter: a getter whose name is not in this set cannot be switched off. The
// set is built once, on first use, which C++ makes safe between threads.
const std::set<std::string>& GetterNames()
{
    static const std::set<std::string> s_setNames = {
        "GetMirrSDKEntity",     "GetDeviceManager",       "GetACSLogicManager",
        "GetStreamTypeManager", "GetACSTreeModelExpand",  "GetACSUserDataManager",
        "GetRenderComponent",   "GetRealStreamComponent", "GetTalkStreamComponent",
        "GetRecordComponent",   "GetRecordService",       "GetIvsDrawComponent",
        "GetPlaybackComponent", "GetQueryComponent",      "GetPresetManager",
        "GetWndSplitInfo",      "GetPicAccessCtrl",       "GetMainWindow",
    };
    return s_setNames;
}
} // namespace

// Keeps plain pointers without taking ownership; the four services must outlive this object.
SimTarnManager::SimTarnManager(SimSdkEntity* pSdk, SimDeviceManager* pDevices,
                               SimACSLogicManager* pLogic, SimTreeModelExpand* pTree)
    : m_pSdk(pSdk), m_pDevices(pDevices), m_pLogic(pLogic), m_pTree(pTree)
{
}

SimTarnManager::~SimTarnManager() = default;

std::string SimTarnManager::GetResourceName()
{
    return "TarnPluginManager";
}

// Looks the getter's name up at the moment of the call, so a change by SetServiceMissing shows in
// the next call, while pointers handed out before stay usable. After
// SetServiceMissing("GetDeviceManager", true) the count is 1 and the result null; with false it is
// 0 and the service comes back. T is named by the callers so that the derived pointer is converted
// to the interface on the way in.
template <typename T> T* SimTarnManager::Offer(const char* szGetter, T* pService) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setMissing.count(szGetter) ? nullptr : pService;
}

MirrSdk::IMirrSDKEntity* SimTarnManager::GetMirrSDKEntity()
{
    return Offer<MirrSdk::IMirrSDKEntity>("GetMirrSDKEntity", m_pSdk);
}

KorvLogic::IDeviceManager* SimTarnManager::GetDeviceManager()
{
    return Offer<KorvLogic::IDeviceManager>("GetDeviceManager", m_pDevices);
}

IACSLogicManager* SimTarnManager::GetACSLogicManager()
{
    return Offer<IACSLogicManager>("GetACSLogicManager", m_pLogic);
}

// Null whatever SetServiceMissing was told; its name is in GetterNames() all the same, so
// switching it is accepted and changes nothing.
IStreamTypeManager* SimTarnManager::GetStreamTypeManager()
{
    return nullptr;
}

KorvModel::ACSTreeModelExpand* SimTarnManager::GetACSTreeModelExpand()
{
    return Offer<KorvModel::ACSTreeModelExpand>("GetACSTreeModelExpand", m_pTree);
}

KorvModel::ACSUserDataManager* SimTarnManager::GetACSUserDataManager()
{
    SimUserDataManager* pUserData = nullptr;
    {
        // The lock ends with this block because Offer() takes the same mutex again; holding it
        // across that call would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        pUserData = m_pUserData;
    }
    return Offer<KorvModel::ACSUserDataManager>("GetACSUserDataManager", pUserData);
}

void SimTarnManager::SetUserDataManager(SimUserDataManager* pUserData)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pUserData = pUserData;
}

Vexa::IRenderComponent* SimTarnManager::GetRenderComponent()
{
    // The component is a member of the media services, so the pointer is tested before the
    // member's address is taken. Before SetMediaServices there is no object to point into and the
    // getter gives null.
    return Offer<Vexa::IRenderComponent>("GetRenderComponent",
                                         m_pMedia ? &m_pMedia->render : nullptr);
}

Vexa::IRealStreamComponent* SimTarnManager::GetRealStreamComponent()
{
    return Offer<Vexa::IRealStreamComponent>("GetRealStreamComponent",
                                             m_pMedia ? &m_pMedia->realStream : nullptr);
}

Vexa::ITalkStreamComponent* SimTarnManager::GetTalkStreamComponent()
{
    return Offer<Vexa::ITalkStreamComponent>("GetTalkStreamComponent",
                                             m_pMedia ? &m_pMedia->talk : nullptr);
}

IRecordComponent* SimTarnManager::GetRecordComponent()
{
    return Offer<IRecordComponent>("GetRecordComponent", m_pMedia ? &m_pMedia->record : nullptr);
}

IRecordService* SimTarnManager::GetRecordService()
{
    return Offer<IRecordService>("GetRecordService", m_pMedia ? &m_pMedia->recordService : nullptr);
}

Vexa::IIvsDrawComponent* SimTarnManager::GetIvsDrawComponent()
{
    return Offer<Vexa::IIvsDrawComponent>("GetIvsDrawComponent",
                                          m_pMedia ? &m_pMedia->ivsDraw : nullptr);
}

Vexa::IPlaybackComponent* SimTarnManager::GetPlaybackComponent()
{
    return nullptr;
}

Vexa::CQueryComponent* SimTarnManager::GetQueryComponent()
{
    return Offer<Vexa::CQueryComponent>("GetQueryComponent", m_pMedia ? &m_pMedia->query : nullptr);
}

IPresetManager* SimTarnManager::GetPresetManager()
{
    // Copies the pointer under its own short lock, then asks Offer(), in the same way as
    // GetACSUserDataManager.
    SimVideoServices* pVideo = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pVideo = m_pVideo;
    }
    return Offer<IPresetManager>("GetPresetManager", pVideo ? &pVideo->presets : nullptr);
}

WndSplitInfo* SimTarnManager::GetWndSplitInfo()
{
    SimVideoServices* pVideo = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pVideo = m_pVideo;
    }
    return Offer<WndSplitInfo>("GetWndSplitInfo", pVideo ? &pVideo->splitInfo : nullptr);
}

void SimTarnManager::SetVideoServices(SimVideoServices* pVideo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pVideo = pVideo;
}

QPicAccessCtrl* SimTarnManager::GetPicAccessCtrl()
{
    return nullptr;
}

// Null until SetMainWindow has been given a window, and null as well while the name is marked
// missing.
QObject* SimTarnManager::GetMainWindow()
{
    QObject* pMainWindow = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pMainWindow = m_pMainWindow;
    }
    return Offer<QObject>("GetMainWindow", pMainWindow);
}

void SimTarnManager::SetMediaServices(SimMediaServices* pMedia)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pMedia = pMedia;
}

void SimTarnManager::SetMainWindow(QObject* pMainWindow)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pMainWindow = pMainWindow;
}

// The name is checked first, so a misspelt one is reported and leaves the set unchanged. Repeating
// a call does no harm: inserting a name twice or erasing one that is not there keeps the set as it
// is.
bool SimTarnManager::SetServiceMissing(const std::string& strGetterName, bool bMissing)
{
    if (!GetterNames().count(strGetterName)) {
        qWarning("SimTarnManager: no getter named %s", strGetterName.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bMissing)
        m_setMissing.insert(strGetterName);
    else
        m_setMissing.erase(strGetterName);
    return true;
}

} // namespace Sim
