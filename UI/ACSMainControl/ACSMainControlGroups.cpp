#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/FolderNames.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "SysCommon/QSystem.h"
#include "UICommonMdl/TarnAddGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItem>
#include <QTextCodec>
#include <map>
#include <unordered_set>

namespace {

// The fields of a group or a region that the name rule and the deletion read.
struct Folder_t
{
    int64_t iID = 0;
    int64_t iParentID = -1;
    std::string strName;
    std::set<int64_t> setChildIDs;
    bool bEmpty = true;
};

template <typename Info> Folder_t FolderOf(const Info& stuInfo)
{
    Folder_t stuFolder;
    stuFolder.iID = stuInfo.iID;
    stuFolder.iParentID = stuInfo.iParentID;
    stuFolder.strName = stuInfo.strName;
    stuFolder.setChildIDs = stuInfo.setChildIDs;
    stuFolder.bEmpty =
        stuInfo.setChildIDs.empty() && stuInfo.setMemberIDs.empty() && stuInfo.setOtherIDs.empty();
    return stuFolder;
}

int ReadFolder(KorvLogic::IDeviceManager* pDevices, bool bRegion, int64_t iID, Folder_t& stuOut)
{
    if (bRegion) {
        RegionInfo_t stuInfo;
        if (pDevices->GetRegionInfo(iID, stuInfo) != 0)
            return -1;
        stuOut = FolderOf(stuInfo);
        return 0;
    }
    GroupInfo_t stuInfo;
    if (pDevices->GetGroupInfo(iID, stuInfo) != 0)
        return -1;
    stuOut = FolderOf(stuInfo);
    return 0;
}

// The top-level folder above iID, walking up parent by parent; false when a record is missing
// or the chain runs in a circle.
bool TopFolder(KorvLogic::IDeviceManager* pDevices, bool bRegion, int64_t iID, Folder_t& stuOut)
{
    std::unordered_set<int64_t> setSeen;
    for (int64_t iCurrent = iID; setSeen.insert(iCurrent).second;) {
        Folder_t stuFolder;
        if (ReadFolder(pDevices, bRegion, iCurrent, stuFolder) != 0)
            return false;
        if (stuFolder.iParentID == -1) {
            stuOut = std::move(stuFolder);
            return true;
        }
        iCurrent = stuFolder.iParentID;
    }
    return false;
}

// The e-map pictures that may be deleted: files standing inside the host's e-map folder, each
// kept while a map the host still has names it.
class EmapPictures
{
public:
    // No folder set means no folder: then nothing is deleted.
    explicit EmapPictures(const QString& strFolder)
    {
        if (!strFolder.isEmpty())
            m_strFolder = QDir(strFolder).canonicalPath();
    }

    // Counts the pictures of every map below the host's groups and regions.
    void CountAll(KorvLogic::IDeviceManager* pDevices)
    {
        if (m_strFolder.isEmpty())
            return;
        std::vector<int64_t> vecPending;
        std::vector<GroupInfo_t> vecGroups;
        if (pDevices->GetAllGroups(vecGroups) == 0) {
            for (const GroupInfo_t& stuGroup : vecGroups)
                vecPending.insert(vecPending.end(), stuGroup.setOtherIDs.begin(),
                                  stuGroup.setOtherIDs.end());
        }
        std::vector<RegionInfo_t> vecRegions;
        if (pDevices->GetAllRegions(vecRegions) == 0) {
            for (const RegionInfo_t& stuRegion : vecRegions)
                vecPending.insert(vecPending.end(), stuRegion.setOtherIDs.begin(),
                                  stuRegion.setOtherIDs.end());
        }
        while (!vecPending.empty()) {
            const int64_t iID = vecPending.back();
            vecPending.pop_back();
            EmapInfo_t stuInfo;
            if (m_setCounted.count(iID) || pDevices->GetEmapInfo(iID, stuInfo) != 0)
                continue;
            Count(iID, stuInfo);
            vecPending.insert(vecPending.end(), stuInfo.setChildIDs.begin(),
                              stuInfo.setChildIDs.end());
        }
    }

    // Counts one map's pictures, once per map.
    void Count(int64_t iID, const EmapInfo_t& stuInfo)
    {
        if (m_strFolder.isEmpty() || !m_setCounted.insert(iID).second)
            return;
        for (const std::string* pPath : {&stuInfo.strFilePath1, &stuInfo.strFilePath2}) {
            const QString strFile = StandingPath(*pPath);
            if (!strFile.isEmpty())
                m_mapNamed[strFile] += 1;
        }
    }

    // The map is gone: its pictures that no other map names go with it.
    void Release(int64_t iID, const EmapInfo_t& stuInfo)
    {
        if (!m_setCounted.erase(iID))
            return;
        for (const std::string* pPath : {&stuInfo.strFilePath1, &stuInfo.strFilePath2}) {
            const QString strFile = StandingPath(*pPath);
            const auto it = m_mapNamed.find(strFile);
            if (strFile.isEmpty() || it == m_mapNamed.end() || --it->second > 0)
                continue;
            m_mapNamed.erase(it);
            QFile::remove(strFile);
        }
    }

private:
    // Where the file stands, its folder resolved: a link is the link itself, not its target,
    // and it counts as inside the e-map folder only when it stands there. Empty for a file
    // that is elsewhere or missing.
    QString StandingPath(const std::string& strPath) const
    {
        if (strPath.empty())
            return QString();
        const QFileInfo info(QString::fromStdString(strPath));
        const QString strName = info.fileName();
        if (strName.isEmpty() || strName == QLatin1String(".") || strName == QLatin1String(".."))
            return QString();
        const QString strDir = info.absoluteDir().canonicalPath();
        if (strDir.isEmpty())
            return QString();
        const QString strFile = strDir + QLatin1Char('/') + strName;
        const QFileInfo standing(strFile);
        if (!standing.isSymLink() && !standing.isFile())
            return QString();
        if (!strFile.startsWith(m_strFolder + QLatin1Char('/')))
            return QString();
        return strFile;
    }

    QString m_strFolder;
    std::unordered_set<int64_t> m_setCounted;
    std::map<QString, int> m_mapNamed;
};

} // namespace

void ACSMainControl::NewGroup(int64_t iParentID)
{
    RunAddGroup(false, iParentID);
}

void ACSMainControl::NewRegion(int64_t iParentID)
{
    RunAddGroup(true, iParentID);
}

void ACSMainControl::RunAddGroup(bool bRegion, int64_t iParentID)
{
    m_strNewGroupName.clear();
    QPointer<ACSMainControl> pGuard(this);
    QPointer<AddGroup> pDialog = new AddGroup(this, bRegion ? GROUP_TYPE_REGION : GROUP_TYPE_GROUP);
    pDialog->SetParentGroupID(iParentID);
    connect(pDialog, SIGNAL(SignalNewName(QString)), this, SLOT(OnNewGroup(QString)));
    if (bRegion)
        connect(pDialog, SIGNAL(SignalSaveAndNew(long long, QString)), this,
                SLOT(OnSaveAndNewRegion(qlonglong, QString)));
    else
        connect(pDialog, SIGNAL(SignalSaveAndNew(long long, QString)), this,
                SLOT(OnSaveAndNewGroup(qlonglong, QString)));
    pDialog->exec();
    if (!pGuard)
        return;
    // One dialog per creation: it is not kept until the page goes.
    delete pDialog.data();
    if (!m_strNewGroupName.isEmpty())
        CreateFolderIfUnique(bRegion, iParentID, m_strNewGroupName);
}

void ACSMainControl::OnNewGroup(QString strName)
{
    m_strNewGroupName = strName;
}

void ACSMainControl::OnSaveAndNewGroup(qlonglong iUniqueID, QString strName)
{
    if (!strName.isEmpty())
        CreateFolderIfUnique(false, iUniqueID, strName);
}

void ACSMainControl::OnSaveAndNewRegion(qlonglong iUniqueID, QString strName)
{
    if (!strName.isEmpty())
        CreateFolderIfUnique(true, iUniqueID, strName);
}

void ACSMainControl::CreateFolderIfUnique(bool bRegion, int64_t iParentID, const QString& strName)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return;
    if (!IsFolderNameUnique(bRegion, iParentID, strName)) {
        LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->AddTextNotification(
            bRegion ? tr("Duplicate Region name, failed to create!")
                    : tr("Duplicate Group name, failed to create!"));
        return;
    }
    // The tree model shows the new node, or reports the host's refusal. The next check reads
    // the folders anew, also before the host's message about this one has arrived.
    const std::string strUtf8 = strName.toStdString();
    if (FolderNames* pNames = FolderNameIndex())
        pNames->Forget(bRegion);
    if (bRegion)
        pDevices->CreateRegion(iParentID, strUtf8.c_str());
    else
        pDevices->CreateGroup(iParentID, strUtf8.c_str());
}

bool ACSMainControl::IsGroupNameUnique(int64_t iParentID, const QString& strName)
{
    return IsFolderNameUnique(false, iParentID, strName);
}

bool ACSMainControl::IsRegionNameUnique(int64_t iParentID, const QString& strName)
{
    return IsFolderNameUnique(true, iParentID, strName);
}

bool ACSMainControl::IsNameUniqueInGroup(int64_t iGroupID, const QString& strName)
{
    return IsNameUniqueInFolder(false, iGroupID, strName);
}

bool ACSMainControl::IsNameUniqueInRegion(int64_t iRegionID, const QString& strName)
{
    return IsNameUniqueInFolder(true, iRegionID, strName);
}

bool ACSMainControl::GetTopGroupInfo(int64_t iGroupID, GroupInfo_t& stuOut)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    Folder_t stuTop;
    if (!pDevices || !TopFolder(pDevices, false, iGroupID, stuTop))
        return false;
    return pDevices->GetGroupInfo(stuTop.iID, stuOut) == 0;
}

bool ACSMainControl::GetTopRegionInfo(int64_t iRegionID, RegionInfo_t& stuOut)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    Folder_t stuTop;
    if (!pDevices || !TopFolder(pDevices, true, iRegionID, stuTop))
        return false;
    return pDevices->GetRegionInfo(stuTop.iID, stuOut) == 0;
}

FolderNames* ACSMainControl::FolderNameIndex()
{
    if (!m_pFolderNames && m_stuHost.m_pDeviceManager)
        m_pFolderNames = std::make_shared<FolderNames>(m_stuHost.m_pDeviceManager);
    return m_pFolderNames.get();
}

bool ACSMainControl::IsFolderNameUnique(bool bRegion, int64_t iParentID, const QString& strName)
{
    // Names compare as their UTF-8 bytes: exact, case-sensitive, untrimmed.
    FolderNames* pNames = FolderNameIndex();
    return !pNames || pNames->IsUnique(bRegion, iParentID, strName.toStdString());
}

bool ACSMainControl::IsNameUniqueInFolder(bool bRegion, int64_t iFolderID, const QString& strName)
{
    FolderNames* pNames = FolderNameIndex();
    return !pNames || pNames->IsUniqueBelow(bRegion, iFolderID, strName.toStdString());
}

void ACSMainControl::DeleteGroup(int64_t iGroupID)
{
    DeleteFolder(false, iGroupID);
}

void ACSMainControl::DeleteRegion(int64_t iRegionID)
{
    DeleteFolder(true, iRegionID);
}

void ACSMainControl::DeleteFolder(bool bRegion, int64_t iID)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    Folder_t stuFolder;
    if (!pDevices || ReadFolder(pDevices, bRegion, iID, stuFolder) != 0)
        return;
    if (!stuFolder.bEmpty) {
        LumGUI::LumMessageBox::ShowInformation(
            this, tr("Prompt"),
            bRegion ? tr("Can't delete this region, please empty it first!")
                    : tr("Can't delete this group, please empty it first!"),
            LumGUI::LumMessageBox::BUTTON_CLOSE);
        return;
    }
    QPointer<ACSMainControl> pGuard(this);
    const int iAnswer = LumGUI::LumMessageBox::ShowInformation(
        this, tr("Prompt"),
        bRegion ? tr("Are you sure to delete the region?")
                : tr("Are you sure to delete the group?"),
        LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL);
    if (!pGuard || iAnswer != LumGUI::LumMessageBox::BUTTON_OK || !m_stuHost.m_pDeviceManager)
        return;
    // What was confirmed was an empty folder; the box's loop may have changed that.
    if (ReadFolder(m_stuHost.m_pDeviceManager, bRegion, iID, stuFolder) != 0 || !stuFolder.bEmpty)
        return;
    if (bRegion)
        m_stuHost.m_pDeviceManager->RemoveRegion(iID);
    else
        m_stuHost.m_pDeviceManager->RemoveGroup(iID);
}

void ACSMainControl::DeleteEmap(int64_t iEmapID)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return;
    // Pictures are deleted only from inside the host's e-map folder.
    EmapPictures pictures(QSystem::GetInstance()->strEmapPath);
    pictures.CountAll(pDevices);
    // Depth first, children in ascending order before their map; a map met again (a circle in
    // the host's data) is not walked twice.
    struct Pending_t
    {
        int64_t iID;
        bool bExpanded;
        bool bRead;
        EmapInfo_t stuInfo;
    };
    std::unordered_set<int64_t> setSeen{iEmapID};
    std::vector<Pending_t> vecStack;
    vecStack.push_back({iEmapID, false, false, {}});
    while (!vecStack.empty()) {
        Pending_t& stuTop = vecStack.back();
        if (!stuTop.bExpanded) {
            stuTop.bExpanded = true;
            stuTop.bRead = pDevices->GetEmapInfo(stuTop.iID, stuTop.stuInfo) == 0;
            if (!stuTop.bRead)
                continue;
            pictures.Count(stuTop.iID, stuTop.stuInfo);
            const std::set<int64_t> setChildren = stuTop.stuInfo.setChildIDs;
            for (auto it = setChildren.rbegin(); it != setChildren.rend(); ++it) {
                if (setSeen.insert(*it).second)
                    vecStack.push_back({*it, false, false, {}});
            }
            continue;
        }
        const Pending_t stuDone = std::move(stuTop);
        vecStack.pop_back();
        // The pictures stay with a map the host keeps.
        if (pDevices->RemoveEmap(stuDone.iID) == 0 && stuDone.bRead)
            pictures.Release(stuDone.iID, stuDone.stuInfo);
    }
}

void ACSMainControl::OnSignalCreactGroup(bool bRet)
{
    if (!bRet)
        LumGUI::LumMessageBox::ShowInformation(this, tr("Prompt"), tr("New Group Failed!"),
                                               LumGUI::LumMessageBox::BUTTON_CLOSE);
}

void ACSMainControl::OnSignalCreactRegin(bool bRet)
{
    if (!bRet)
        LumGUI::LumMessageBox::ShowInformation(this, tr("Prompt"), tr("New Region Failed!"),
                                               LumGUI::LumMessageBox::BUTTON_CLOSE);
}

void ACSMainControl::OnEditFinished(QModelIndex iIndex, QString strNewText, QString strOldText)
{
    IACSLogicManager* pLogic = m_stuHost.m_pACSLogicManager;
    if (!m_stuHost.m_pDeviceManager || !pLogic || !m_pGroupTreeCtrl)
        return;
    const QString strTrimmed = strNewText.trimmed();
    if (strTrimmed.isEmpty() || strTrimmed == strOldText)
        return;
    QStandardItem* pItem = m_pGroupTreeCtrl->GetItem(iIndex);
    if (!pItem || pItem->data(TREE_ROLE_NODE_TYPE).toInt() != TREE_NODE_SUBCONTROL)
        return;
    const int64_t iUniqueID = pItem->data(TREE_ROLE_ID).toLongLong();
    const int iNumber = pItem->data(TREE_ROLE_NUMBER).toInt();
    // The device takes the local 8-bit encoding; a name it cannot carry is not sent mangled.
    const QTextCodec* pCodec = QTextCodec::codecForLocale();
    if (pCodec && !pCodec->canEncode(strNewText)) {
        emit sgnNotification(QObject::tr("Prompt"), tr("Failed to modify sub control name!"), 1);
        return;
    }
    pLogic->SetSubControlName(iUniqueID, iNumber, strNewText.toLocal8Bit().toStdString());
}
