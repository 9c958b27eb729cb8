/*
 * Builds a simulated site out of parsed or generated data and holds its services together. The
 * constructor creates the services in member order, so those that take raw pointers to others get
 * finished objects, and then registers the devices with the host's static look-ups. SimTarnManager
 * is the way the plug-in reaches the services; the SimSite accessors give tests the same objects.
 * SimSite owns them through unique_ptr and hands out borrowed pointers that end with the site. The
 * destructor stops the service threads before the members are freed.
 */
#include "sim/SimSite.h"

#include "SysCommon/QEmapView.h"
#include "SysCommon/UserRoleCommon.h"
#include "UICommonMdl/QCommon.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimMedia.h"
#include "sim/SimSdk.h"
#include "sim/SimTarnManager.h"
#include "sim/SimTreeModelExpand.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVideo.h"
#include "sim/SiteFile.h"

#include <QFileInfo>

namespace Sim {

std::unique_ptr<SimSite> SimSite::LoadFile(const QString& strPath, QString* pError)
{
    QByteArray bytes;
    if (!ReadSiteFile(strPath, bytes, pError))
        return nullptr;
    // The file name without its folder goes on as the source name, so errors raised while parsing
    // do not show the full path.
    return LoadJson(bytes, QFileInfo(strPath).fileName(), pError);
}

std::unique_ptr<SimSite> SimSite::LoadJson(const QByteArray& json, const QString& strName,
                                           QString* pError)
{
    SimSiteData_t stuData;
    if (!ParseSiteJson(json, strName, stuData, pError))
        return nullptr;
    // The constructor is private and std::make_unique could not call it, hence the plain new.
    return std::unique_ptr<SimSite>(new SimSite(std::move(stuData)));
}

QByteArray SimSite::MakeSiteJson(int nDevices, int nDoorsPerDevice)
{
    return MakeSyntheticSiteJson(nDevices, nDoorsPerDevice);
}

// Goes straight to the constructor without ParseSiteJson, so the rules that the parser checks for
// a file are here the caller's to keep.
std::unique_ptr<SimSite> SimSite::FromData(SimSiteData_t stuData)
{
    return std::unique_ptr<SimSite>(new SimSite(std::move(stuData)));
}

// Members are built in their order of declaration, not in the order of this list. The data comes
// first because the initialisers after it are given m_stuData; the parameter has been moved from
// by then. The logic service needs the devices and the tree, and the plug-in manager needs all
// three and the SDK, so moving a member up in the class would pass on pointers that are not set
// yet.
SimSite::SimSite(SimSiteData_t stuData)
    : m_stuData(std::move(stuData)), m_pSdk(std::make_unique<SimSdkEntity>()),
      m_pDevices(std::make_unique<SimDeviceManager>(m_stuData)),
      m_pTree(std::make_unique<SimTreeModelExpand>(m_stuData)),
      m_pUserData(std::make_unique<SimUserDataManager>(m_stuData)),
      m_pLogic(std::make_unique<SimACSLogicManager>(m_stuData, m_pDevices.get(), m_pTree.get())),
      m_pMedia(std::make_unique<SimMediaServices>()),
      m_pVideo(std::make_unique<SimVideoServices>()),
      m_pTarn(std::make_unique<SimTarnManager>(m_pSdk.get(), m_pDevices.get(), m_pLogic.get(),
                                               m_pTree.get()))
{
    // The plug-in manager's constructor does not take the media, video and user data services; its
    // getters for them return null until these setters have run.
    m_pTarn->SetMediaServices(m_pMedia.get());
    m_pTarn->SetVideoServices(m_pVideo.get());
    // E-map windows of the host grid read their maps from the host's device manager.
    QEmapView::SetDeviceManager(m_pDevices.get());
    // The host's own name look-ups go to the site's devices.
    QCommon::SetDeviceManager(m_pDevices.get());
    m_pTarn->SetUserDataManager(m_pUserData.get());
    // The logic service stores its access records in the user database's file.
    m_pLogic->UseRecordFile(m_pUserData->FilePath(), nullptr);
    // Both stay in the order they are added, and ResourceManagers() lists them in that order after
    // the plug-in manager.
    m_vecOtherManagers.push_back(std::make_unique<SimResourceManager>("LogManager"));
    m_vecOtherManagers.push_back(std::make_unique<SimResourceManager>("ConfigManager"));
    m_pAlarmEvents = std::make_unique<SimAlarmEvents>(m_stuData);
    // A face answer that takes its device offline does so through the device manager.
    SimDeviceManager* pDevices = m_pDevices.get();
    // The hook holds a plain pointer to the device manager, so it must not run once that is gone.
    // The destructor therefore shuts the SDK down before the devices.
    m_pSdk->Module(101)->SetDeviceOfflineHook(
        [pDevices](int64_t iUniqueID) { pDevices->SetDeviceOnline(iUniqueID, false); });
    // Sets all 32 right bits; a test that needs a user with fewer rights calls SetUserRights again
    // afterwards.
    SetUserRights(0xFFFFFFFFu);
}

const char* const SimSite::kUserName = "operator";

void SimSite::SetUserRights(uint32_t nRights)
{
    UserRoleCommon::SetUser(QString::fromLatin1(kUserName), nRights);
    UserRoleCommon::SetLogInUser(QString::fromLatin1(kUserName));
}

// After this body the members go in reverse order of declaration, so the alarm events are freed
// first and the site data last.
SimSite::~SimSite()
{
    // A callback running on one service's thread may call another service: stop them all
    // before any of them goes.
    m_pAlarmEvents->Stop();
    // The e-map windows lose the device manager before it shuts down, so they cannot start a new
    // look-up in one that is stopping.
    QEmapView::SetDeviceManager(nullptr);
    m_pSdk->Shutdown();
    m_pDevices->Shutdown();
    m_pTree->Shutdown();
    m_pLogic->Shutdown();
    m_pMedia->Shutdown();
    QCommon::SetDeviceManager(nullptr);
}

SimDeviceManager* SimSite::DeviceManager() const
{
    return m_pDevices.get();
}

SimACSLogicManager* SimSite::LogicManager() const
{
    return m_pLogic.get();
}

SimSdkEntity* SimSite::SdkEntity() const
{
    return m_pSdk.get();
}

SimTreeModelExpand* SimSite::TreeModelExpand() const
{
    return m_pTree.get();
}

SimTarnManager* SimSite::TarnManager() const
{
    return m_pTarn.get();
}

SimMediaServices* SimSite::Media() const
{
    return m_pMedia.get();
}

SimVideoServices* SimSite::Video() const
{
    return m_pVideo.get();
}

SimAlarmEvents* SimSite::AlarmEvents() const
{
    return m_pAlarmEvents.get();
}

SimUserDataManager* SimSite::UserDataManager() const
{
    return m_pUserData.get();
}

// Builds the new manager beside the old one, so a file that cannot be opened leaves the old
// database in use. On success the old manager is destroyed, and pointers taken earlier from
// UserDataManager() or GetACSUserDataManager() are then no longer valid.
bool SimSite::UseUserDatabaseFile(const QString& strPath, QString* pError)
{
    auto pUserData = std::make_unique<SimUserDataManager>(m_stuData, strPath);
    if (!pUserData->IsOpen()) {
        if (pError)
            *pError = pUserData->ErrorText();
        return false;
    }
    // Before the old database's file can go with it.
    if (!m_pLogic->UseRecordFile(strPath, pError))
        return false;
    // The plug-in manager must get the new pointer before the next line frees the object that the
    // old one points to.
    m_pTarn->SetUserDataManager(pUserData.get());
    m_pUserData = std::move(pUserData);
    return true;
}

std::vector<LumPluginAPI::IAbstractResourceManager*> SimSite::ResourceManagers() const
{
    std::vector<LumPluginAPI::IAbstractResourceManager*> vecManagers{m_pTarn.get()};
    for (const auto& pManager : m_vecOtherManagers)
        vecManagers.push_back(pManager.get());
    return vecManagers;
}

void SimSite::SetReplyDelayMs(int iDelayMs)
{
    m_pSdk->SetReplyDelayMs(iDelayMs);
    m_pDevices->SetReplyDelayMs(iDelayMs);
    m_pTree->SetReplyDelayMs(iDelayMs);
    m_pLogic->SetReplyDelayMs(iDelayMs);
}

// The flag goes to the managers that exist now. UseUserDatabaseFile creates another user data
// manager, so set the flag after that call if it is to count there.
void SimSite::SetCallLogsEnabled(bool bEnabled)
{
    m_pDevices->SetCallLogEnabled(bEnabled);
    m_pLogic->SetCallLogEnabled(bEnabled);
    m_pUserData->SetCallLogEnabled(bEnabled);
}

const std::vector<SimPerson_t>& SimSite::Persons() const
{
    return m_stuData.vecPersons;
}

const std::map<int64_t, int64_t>& SimSite::DoorCameras() const
{
    return m_stuData.mapDoorCameras;
}

// Returns 0 for a door without a camera. With the binding {door 1001601, camera 2001101}, 1001601
// gives 2001101 and 1001602 gives 0.
int64_t SimSite::CameraOfDoor(int64_t iDoorChannelID) const
{
    const auto it = m_stuData.mapDoorCameras.find(iDoorChannelID);
    return it == m_stuData.mapDoorCameras.end() ? 0 : it->second;
}

} // namespace Sim
