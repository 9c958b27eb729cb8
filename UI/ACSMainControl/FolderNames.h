#pragma once

#include "KorvLogic/IKorvLogicObserver.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvLogic {
class IDeviceManager;
}

// The names of the host's groups (and regions), read in one go and read again once the device
// manager reports one created, removed or renamed (1060..1062; regions 1063..1065): the
// unique-name rule of new folders then walks memory instead of every host record. Names are
// UTF-8 bytes, compared exactly. Walks visit each folder once, so a circle in the host's data
// ends them. Safe to use from any thread.
class FolderNames : public KorvLogic::IKorvLogicObserver
{
public:
    // Attaches to the device manager, when there is one, until destroyed.
    explicit FolderNames(KorvLogic::IDeviceManager* pDeviceManager);
    ~FolderNames() override;
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // A new folder's name below iParentID (-1: top level): not the name of a top-level folder
    // for -1; else neither the name of the parent's top-level folder nor of any folder below
    // it. True when no top-level folder is found above the parent: the host's creation decides.
    bool IsUnique(bool bRegion, int64_t iParentID, const std::string& strName);
    // No folder below iFolderID, at any depth, has the name; true for an unknown folder.
    bool IsUniqueBelow(bool bRegion, int64_t iFolderID, const std::string& strName);
    // Reads the folders again at the next question (after a change made by this module).
    void Forget(bool bRegion);

    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override;
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override;

private:
    struct Folder_t
    {
        int64_t iParentID = -1;
        std::string strName;
        std::vector<int64_t> vecChildren;
    };
    struct Snapshot_t
    {
        std::unordered_map<int64_t, Folder_t> mapFolders;
        std::vector<int64_t> vecTops;
    };

    std::shared_ptr<const Snapshot_t> Get(bool bRegion);
    static bool NoneBelow(const Snapshot_t& stuSnap, int64_t iFolderID, const std::string& strName);

    KorvLogic::IDeviceManager* m_pDeviceManager;
    bool m_bAttached = false;
    std::mutex m_mutex;
    std::shared_ptr<const Snapshot_t> m_apSnap[2];
    // Counts forgets, so that folders read while one ran are not stored stale.
    uint64_t m_auGeneration[2] = {0, 0};
};
