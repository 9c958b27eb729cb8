#pragma once

// A simulated site behind the host's interfaces, for tests, benchmarks and the demo host.
//
// Site file: one JSON object of at most 64 MB; keys not listed here are errors, and so is a key
// given twice in one object. Optional fields show their default. Integers are read exactly as
// written (any that int64 cannot hold are out of range); strings hold no NUL character, and
// names are neither empty nor only spaces.
//
// {
//   "description": "free text",
//   "devices": [{
//     "id": 1001,                    1..9223372036854775 (so derived channel ids fit), unique
//                                    among devices
//     "name": "Lobby Controller",    non-empty
//     "type": 12,                    12 access control, 1 video
//     "ip": "",  "online": true,
//     "model": "", "serialNo": "", "version": "", "versionSuffix": "",
//     "doors": [{                    type 12 only
//       "no": 1,                     door number 1..9999, unique within the device's doors
//       "name": "Lobby Main Door",
//       "channelId": <derived>,      see below
//       "open": false                the door's state when the site starts
//     }],
//     "subControllers": [{           type 12 only; a device with any is in the expand list
//       "no": 1, "online": true,
//       "doors": [1, 2],             door numbers of this device, each on one sub-controller
//                                    at most; doors on none do not exist on the device
//       "bidirection": false,        an entry and an exit reader per door
//       "readers": [1, 2]            reader numbers 1..9999, the entry reader first, each once
//     }],
//     "bidirection": false,          type 12 only: every door has an entry and an exit reader
//     "videoChannels": [{ "no": 1, "name": "Lobby Camera", "channelId": <derived> }],
//     "alarmInputs":   [{ "no": 1, "name": "Reader 1",     "channelId": <derived> }]
//   }],                              numbered like doors, each list on its own
//   "emaps": [{ "id": 1, "name": "Ground Floor", "file1": "", "file2": "",
//               "children": [2] }],   ids unique; children are e-map ids of this list, each
//                                    held by one map at most, never (through others) itself
//   "groups":  [{ "id": 1, "parent": -1, "name": "Headquarters", "devices": [1001],
//                 "emaps": [1] }],
//   "regions": [{ "id": 1, "parent": -1, "name": "Campus", "channels": [1001601],
//                 "emaps": [] }],     e-map ids; each e-map in one group and one region at most
//   "persons": [{ "id": "P0001", "name": "...", "gender": "man", "department": "",
//                 "phone": "", "cards": ["A1B2C3D4"] }],    person ids and card numbers
//                                    unique; "gender" is "man" or "woman"
//   "doorCameras": [{ "door": 1001601, "camera": 2001101 }],
//   "doorReaders": [{ "door": 1001601, "enable": true, "enterIsIn": true,
//                     "enterReader": "", "exitReader": "" }]   one per door channel; a door
//                                    that is not enabled is left out of the trees
// }
//
// A channel without "channelId" gets device id * 1000 + unit type * 100 + number (unit types:
// 6 door, 1 video, 3 alarm input), so door 1 of device 1001 is 1001601; its number must then be
// at most 99. Channel ids are unique across the site. Group and region ids are unique within
// their list; "parent" is -1 or an id of the same list, without cycles. Group members are device
// ids, region members channel ids, "doorCameras" bind a door channel to a video channel.

#include "sim/SiteData.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace LumPluginAPI {
class IAbstractResourceManager;
}

namespace Sim {

class SimACSLogicManager;
class SimAlarmEvents;
class SimDeviceManager;
class SimResourceManager;
class SimSdkEntity;
class SimTarnManager;
class SimTreeModelExpand;
struct SimMediaServices;
struct SimVideoServices;
class SimUserDataManager;

class SimSite
{
public:
    // Null with *pError naming the file (its file name) and the problem when the file cannot be
    // read or is not a valid site.
    static std::unique_ptr<SimSite> LoadFile(const QString& strPath, QString* pError);
    // strName names the source in errors.
    static std::unique_ptr<SimSite> LoadJson(const QByteArray& json, const QString& strName,
                                             QString* pError);
    // nDevices online access devices (ids 1..nDevices) with doors 1..nDoorsPerDevice (at most
    // 99) and one group holding them all.
    static QByteArray MakeSiteJson(int nDevices, int nDoorsPerDevice);
    // A site built from data in memory, e.g. from GenerateSite (sim/SiteGenerator.h).
    static std::unique_ptr<SimSite> FromData(SimSiteData_t stuData);

    // Stops every service thread first; pending deliveries are dropped.
    ~SimSite();
    SimSite(const SimSite&) = delete;
    SimSite& operator=(const SimSite&) = delete;

    SimDeviceManager* DeviceManager() const;
    SimACSLogicManager* LogicManager() const;
    SimSdkEntity* SdkEntity() const;
    SimTreeModelExpand* TreeModelExpand() const;
    SimTarnManager* TarnManager() const;
    // Stream, record, render, talk, query and analytics components.
    SimMediaServices* Media() const;
    // Split layouts and camera presets.
    SimVideoServices* Video() const;
    SimUserDataManager* UserDataManager() const;
    // Puts the user database in that file instead of a temporary one: a new file is seeded from
    // the site, an existing one taken as it is. False, with *pError, when it cannot be opened;
    // the database in use then stays. The logic service's access records go there too. Call
    // before the managers are handed to the plug-in.
    bool UseUserDatabaseFile(const QString& strPath, QString* pError);
    // The alarm-event thread; idle until started.
    SimAlarmEvents* AlarmEvents() const;
    // What a host hands the plug-in: the "TarnPluginManager" first, then "LogManager" and
    // "ConfigManager", which are plain resource managers.
    std::vector<LumPluginAPI::IAbstractResourceManager*> ResourceManagers() const;

    // For every service; 20 ms unless set.
    void SetReplyDelayMs(int iDelayMs);
    // The call logs of the services that keep one; a host left running keeps none, or they
    // grow with every look-up.
    void SetCallLogsEnabled(bool bEnabled);

    // The user the host has logged in ("operator") and the right bits it holds; a new site logs
    // that user in with every right.
    static const char* const kUserName;
    void SetUserRights(uint32_t nRights);

    // Persons and door cameras as the site file gives them; no simulated service serves them yet.
    const std::vector<SimPerson_t>& Persons() const;
    // The whole site as loaded.
    const SimSiteData_t& Data() const { return m_stuData; }
    const std::map<int64_t, int64_t>& DoorCameras() const;
    // The video channel bound to a door channel, 0 when none.
    int64_t CameraOfDoor(int64_t iDoorChannelID) const;

private:
    explicit SimSite(SimSiteData_t stuData);

    SimSiteData_t m_stuData;
    std::unique_ptr<SimSdkEntity> m_pSdk;
    std::unique_ptr<SimDeviceManager> m_pDevices;
    std::unique_ptr<SimTreeModelExpand> m_pTree;
    std::unique_ptr<SimUserDataManager> m_pUserData;
    std::unique_ptr<SimACSLogicManager> m_pLogic;
    std::unique_ptr<SimMediaServices> m_pMedia;
    std::unique_ptr<SimVideoServices> m_pVideo;
    std::unique_ptr<SimTarnManager> m_pTarn;
    std::vector<std::unique_ptr<SimResourceManager>> m_vecOtherManagers;
    std::unique_ptr<SimAlarmEvents> m_pAlarmEvents;
};

} // namespace Sim
