#include "ACSMainControl/FolderNames.h"

#include "KorvLogic/IDeviceManager.h"
#include "KorvLogic/LogicNotifyMsg.h"

#include <unordered_set>

FolderNames::FolderNames(KorvLogic::IDeviceManager* pDeviceManager)
    : m_pDeviceManager(pDeviceManager)
{
    if (m_pDeviceManager)
        m_bAttached = m_pDeviceManager->AttachObserver(this) == 0;
}

FolderNames::~FolderNames()
{
    // The manager waits for a running callback of ours.
    if (m_bAttached)
        m_pDeviceManager->DetachObserver(this);
}

std::shared_ptr<const FolderNames::Snapshot_t> FolderNames::Get(bool bRegion)
{
    uint64_t uGeneration = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_apSnap[bRegion])
            return m_apSnap[bRegion];
        uGeneration = m_auGeneration[bRegion];
    }
    // Read outside the lock: the device manager may call back into observers.
    auto pSnap = std::make_shared<Snapshot_t>();
    const auto take = [&pSnap](auto& vecInfos) {
        for (auto& stuInfo : vecInfos) {
            Folder_t& stuFolder = pSnap->mapFolders[stuInfo.iID];
            stuFolder.iParentID = stuInfo.iParentID;
            stuFolder.strName = std::move(stuInfo.strName);
            stuFolder.vecChildren.assign(stuInfo.setChildIDs.begin(), stuInfo.setChildIDs.end());
            if (stuInfo.iParentID == -1)
                pSnap->vecTops.push_back(stuInfo.iID);
        }
    };
    if (m_pDeviceManager) {
        if (bRegion) {
            std::vector<RegionInfo_t> vecInfos;
            m_pDeviceManager->GetAllRegions(vecInfos);
            take(vecInfos);
        } else {
            std::vector<GroupInfo_t> vecInfos;
            m_pDeviceManager->GetAllGroups(vecInfos);
            take(vecInfos);
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (uGeneration == m_auGeneration[bRegion])
        m_apSnap[bRegion] = pSnap;
    return pSnap;
}

bool FolderNames::NoneBelow(const Snapshot_t& stuSnap, int64_t iFolderID,
                            const std::string& strName)
{
    const auto itStart = stuSnap.mapFolders.find(iFolderID);
    if (itStart == stuSnap.mapFolders.end())
        return true;
    // A tree is walked without bookkeeping; a walk that meets more folders than there are has
    // met some twice (a circle, or a folder listed under two parents) and starts again, now
    // visiting each folder once.
    for (const bool bMarkSeen : {false, true}) {
        std::unordered_set<int64_t> setSeen;
        if (bMarkSeen)
            setSeen.insert(iFolderID);
        size_t nMet = 0;
        bool bOverrun = false;
        std::vector<const Folder_t*> vecStack{&itStart->second};
        while (!vecStack.empty() && !bOverrun) {
            const Folder_t* pFolder = vecStack.back();
            vecStack.pop_back();
            for (int64_t iChild : pFolder->vecChildren) {
                // A child whose record the host did not list is skipped.
                const auto it = stuSnap.mapFolders.find(iChild);
                if (it == stuSnap.mapFolders.end())
                    continue;
                if (it->second.strName == strName)
                    return false;
                if (bMarkSeen ? setSeen.insert(iChild).second
                              : ++nMet <= stuSnap.mapFolders.size()) {
                    vecStack.push_back(&it->second);
                } else if (!bMarkSeen) {
                    bOverrun = true;
                    break;
                }
            }
        }
        if (!bOverrun)
            return true;
    }
    return true;
}

bool FolderNames::IsUnique(bool bRegion, int64_t iParentID, const std::string& strName)
{
    const std::shared_ptr<const Snapshot_t> pSnap = Get(bRegion);
    if (iParentID == -1) {
        for (int64_t iTop : pSnap->vecTops) {
            if (pSnap->mapFolders.at(iTop).strName == strName)
                return false;
        }
        return true;
    }
    // Up to the top-level folder; a broken chain finds none, and so does a circle, which
    // takes more steps than there are folders.
    size_t nSteps = 0;
    for (int64_t iCurrent = iParentID; nSteps++ <= pSnap->mapFolders.size();) {
        const auto it = pSnap->mapFolders.find(iCurrent);
        if (it == pSnap->mapFolders.end())
            return true;
        if (it->second.iParentID == -1) {
            if (it->second.strName == strName)
                return false;
            return NoneBelow(*pSnap, iCurrent, strName);
        }
        iCurrent = it->second.iParentID;
    }
    return true;
}

bool FolderNames::IsUniqueBelow(bool bRegion, int64_t iFolderID, const std::string& strName)
{
    return NoneBelow(*Get(bRegion), iFolderID, strName);
}

void FolderNames::Forget(bool bRegion)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_auGeneration[bRegion];
    m_apSnap[bRegion].reset();
}

int FolderNames::ProcessMessage(const LogicNotifyMsg_t& stuMsg)
{
    switch (stuMsg.iMsgType) {
    case LOGIC_MSG_GROUP_INSERTED:
    case LOGIC_MSG_GROUP_DELETED:
    case LOGIC_MSG_GROUP_MODIFIED:
        Forget(false);
        break;
    case LOGIC_MSG_REGION_INSERTED:
    case LOGIC_MSG_REGION_DELETED:
    case LOGIC_MSG_REGION_MODIFIED:
        Forget(true);
        break;
    default:
        break;
    }
    return 0;
}

int FolderNames::NotifyEvent(const LogicNotifyMsg_t& stuMsg)
{
    return ProcessMessage(stuMsg);
}
