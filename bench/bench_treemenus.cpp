// The tree menus and the group management against plain Qt doing the same work directly:
//  menu_open_root          a right click on the top group of a generated site of 10,000 doors
//                          until its menu is built and "Delete" decided, against collecting the
//                          same device ids from an equivalent QStandardItemModel and building a
//                          five-entry QMenu;
//  menu_open_root_scaling  ours at 10,000 doors against ours at 1,000;
//  group_name_check        the unique-name check of a new sub-group below the deepest group of
//                          a 2,000-group tree, against a walk of the same names in a QHash tree;
//  group_create_scaling    a new sub-group through a scripted dialog until its node shows, at
//                          10,000 doors against 1,000 (the tree takes the node in place).
// --short (or PELMORA_BENCH_SHORT=1) runs each once over 1,000 and 100 doors, so that CI keeps
// this code building and running.

#include "BenchUtil.h"

#include "ACSMainControl/ACSMainControl.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/DeviceTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMenu.h"
#include "UICommonMdl/TarnAddGroup.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SiteGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QStandardItemModel>
#include <memory>
#include <vector>

namespace {

// A generated site with the host table filled from it, and the page over it.
class Console
{
public:
    explicit Console(Sim::SimSiteData_t stuSite)
        : m_pSite(Sim::SimSite::FromData(std::move(stuSite)))
    {
        m_pSite->SetReplyDelayMs(0);
        m_pSite->LogicManager()->SetCallLogEnabled(false);
        m_pSite->DeviceManager()->SetCallLogEnabled(false);
        m_listManagers = m_pSite->ResourceManagers();
        FillHostManagerTable(&m_listManagers, g_HostManagerTable);
        m_pPage = std::make_unique<ACSMainControl>();
        m_pPage->resize(1200, 800);
        m_pPage->Init(&m_listManagers);
        QCoreApplication::processEvents();
    }
    ~Console()
    {
        m_pPage.reset();
        g_HostManagerTable = HostManagerTable();
    }

    ACSMainControl* Page() const { return m_pPage.get(); }
    KorvLogic::IDeviceManager* Devices() const { return m_pSite->DeviceManager(); }
    KorvModel::DeviceTreeModel* GroupModel() const
    {
        return qobject_cast<KorvModel::DeviceTreeModel*>(m_pPage->GroupTreeCtrl()->model());
    }

private:
    std::unique_ptr<Sim::SimSite> m_pSite;
    ManagerList m_listManagers;
    std::unique_ptr<ACSMainControl> m_pPage;
};

Sim::SimSiteData_t SiteOf(int nDoors)
{
    Sim::SiteGeneratorOptions stuOptions;
    stuOptions.nAccessDevices = std::max(1, nDoors / 10);
    stuOptions.nDoors = nDoors;
    return Sim::GenerateSite(stuOptions);
}

double Ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Ours: a right click on the top group, the menu closed unseen as soon as it runs.
double OpenRootMenu(Console& console)
{
    QStandardItem* pTop = console.GroupModel()->GetItem(TREE_NODE_GROUP, 1);
    const QModelIndex index = pTop->index();
    QElapsedTimer timer;
    timer.start();
    console.Page()->OnGroupTreeClick(index, 2);
    return Ms(timer);
}

// Baseline: the group tree's nodes (groups, devices, door channels) in a plain item model.
struct PlainTree
{
    QStandardItemModel model;
    QStandardItem* pTop = nullptr;
};

void FillPlainTree(const Sim::SimSiteData_t& stuSite, PlainTree& tree)
{
    QHash<qint64, QStandardItem*> hashGroups;
    QHash<qint64, const Sim::SimDevice_t*> hashDevices;
    for (const Sim::SimDevice_t& stuDevice : stuSite.vecDevices)
        hashDevices.insert(stuDevice.iID, &stuDevice);
    for (const Sim::SimFolder_t& stuGroup : stuSite.vecGroups) {
        auto* pItem = new QStandardItem(QString::fromStdString(stuGroup.strName));
        pItem->setData(qint64(stuGroup.iID), TREE_ROLE_ID);
        pItem->setData(int(TREE_NODE_GROUP), TREE_ROLE_NODE_TYPE);
        hashGroups.insert(stuGroup.iID, pItem);
        QStandardItem* pParent = hashGroups.value(stuGroup.iParentID, nullptr);
        (pParent ? pParent : tree.model.invisibleRootItem())->appendRow(pItem);
        if (!tree.pTop)
            tree.pTop = pItem;
        for (int64_t iDevice : stuGroup.vecMemberIDs) {
            const Sim::SimDevice_t* pDevice = hashDevices.value(iDevice, nullptr);
            auto* pDeviceItem = new QStandardItem(QString::fromStdString(pDevice->strName));
            pDeviceItem->setData(qint64(iDevice), TREE_ROLE_ID);
            pDeviceItem->setData(int(TREE_NODE_DEVICE), TREE_ROLE_NODE_TYPE);
            for (const Sim::SimChannel_t& stuChannel : pDevice->vecChannels) {
                auto* pChannel = new QStandardItem(QString::fromStdString(stuChannel.strName));
                pChannel->setData(qint64(stuChannel.iChannelID), TREE_ROLE_ID);
                pChannel->setData(int(TREE_NODE_CHANNEL), TREE_ROLE_NODE_TYPE);
                pDeviceItem->appendRow(pChannel);
            }
            pItem->appendRow(pDeviceItem);
        }
    }
}

double PlainRootMenu(PlainTree& tree, QWidget* pParent)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<qint64> vecDevices;
    size_t nVisible = 0;
    std::vector<QStandardItem*> vecStack{tree.pTop};
    while (!vecStack.empty()) {
        QStandardItem* pItem = vecStack.back();
        vecStack.pop_back();
        ++nVisible;
        if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_DEVICE)
            vecDevices.push_back(pItem->data(TREE_ROLE_ID).toLongLong());
        for (int i = pItem->rowCount() - 1; i >= 0; --i)
            vecStack.push_back(pItem->child(i));
    }
    auto* pMenu = new QMenu(pParent);
    const char* aTexts[] = {"New Group", "Rename", "Delete", "All Open", "All Close"};
    const int aCodes[] = {2, 22, 23, 20, 21};
    for (int i = 0; i < 5; ++i) {
        QAction* pAction = pMenu->addAction(QObject::tr(aTexts[i]));
        pAction->setData(aCodes[i]);
        pAction->setEnabled(i != 2 || (vecDevices.empty() && nVisible <= 1));
    }
    delete pMenu;
    return Ms(timer);
}

// A tree of nGroups groups below one top group, each with iFanOut sub-groups, the devices of a
// small site in its first group.
Sim::SimSiteData_t GroupTreeSite(int nGroups, int iFanOut)
{
    Sim::SimSiteData_t stuSite = SiteOf(100);
    std::vector<int64_t> vecMembers;
    for (const Sim::SimFolder_t& stuGroup : stuSite.vecGroups)
        vecMembers.insert(vecMembers.end(), stuGroup.vecMemberIDs.begin(),
                          stuGroup.vecMemberIDs.end());
    stuSite.vecGroups.clear();
    for (int k = 0; k < nGroups; ++k) {
        Sim::SimFolder_t stuGroup;
        stuGroup.iID = k + 1;
        stuGroup.iParentID = k == 0 ? -1 : (k - 1) / iFanOut + 1;
        stuGroup.strName = "Group " + std::to_string(k + 1);
        stuSite.vecGroups.push_back(std::move(stuGroup));
    }
    stuSite.vecGroups.front().vecMemberIDs = vecMembers;
    return stuSite;
}

struct PlainGroup_t
{
    QString strName;
    qint64 iParentID = -1;
    QVector<qint64> vecChildren;
};

// Baseline: up to the top group, then every name below it.
bool PlainIsUnique(const QHash<qint64, PlainGroup_t>& hashGroups, qint64 iParentID,
                   const QString& strName)
{
    qint64 iTop = iParentID;
    while (hashGroups.value(iTop).iParentID != -1)
        iTop = hashGroups.value(iTop).iParentID;
    if (hashGroups.value(iTop).strName == strName)
        return false;
    std::vector<qint64> vecStack{iTop};
    while (!vecStack.empty()) {
        const PlainGroup_t& stuGroup = *hashGroups.find(vecStack.back());
        vecStack.pop_back();
        for (qint64 iChild : stuGroup.vecChildren) {
            if (hashGroups.find(iChild)->strName == strName)
                return false;
            vecStack.push_back(iChild);
        }
    }
    return true;
}

// Ours: a new sub-group of the top group, named in a scripted dialog, until its node shows.
double CreateGroup(Console& console, int& iSerial)
{
    const QString strName = QStringLiteral("Bench %1").arg(++iSerial);
    UICommonMdl::TarnAddGroup::SetExecHook([&strName](UICommonMdl::TarnAddGroup* pDialog) {
        pDialog->SetName(strName);
        pDialog->ClickOk();
        return int(QDialog::Accepted);
    });
    KorvModel::DeviceTreeModel* pModel = console.GroupModel();
    QStandardItem* pTop = pModel->GetItem(TREE_NODE_GROUP, 1);
    const int nRowsBefore = pTop->rowCount();
    QElapsedTimer timer;
    timer.start();
    console.Page()->NewGroup(1);
    while (pTop->rowCount() == nRowsBefore)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double dMs = Ms(timer);
    UICommonMdl::TarnAddGroup::SetExecHook(nullptr);
    return dMs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = Bench::IsShortMode(argc, argv);
    const int nRuns = bShort ? 1 : 15;
    const int nLarge = bShort ? 1000 : 10000;
    const int nSmall = bShort ? 100 : 1000;
    LumGUI::LumMenu::SetExecHook([](LumGUI::LumMenu*, const QPoint&) { return nullptr; });

    {
        const Sim::SimSiteData_t stuSite = SiteOf(nLarge);
        PlainTree plain;
        FillPlainTree(stuSite, plain);
        QWidget parent;
        Console console(stuSite);
        Bench::Print("menu_open_root", Bench::Interleave(
                                           nRuns, [&] { return OpenRootMenu(console); },
                                           [&] { return PlainRootMenu(plain, &parent); }));
    }
    {
        Console large(SiteOf(nLarge));
        Console small(SiteOf(nSmall));
        Bench::Print("menu_open_root_scaling", Bench::Interleave(
                                                   nRuns, [&] { return OpenRootMenu(large); },
                                                   [&] { return OpenRootMenu(small); }));
    }
    {
        const int nGroups = bShort ? 200 : 2000;
        const Sim::SimSiteData_t stuSite = GroupTreeSite(nGroups, 4);
        QHash<qint64, PlainGroup_t> hashGroups;
        for (const Sim::SimFolder_t& stuGroup : stuSite.vecGroups)
            hashGroups[stuGroup.iID] = {
                QString::fromStdString(stuGroup.strName), stuGroup.iParentID, {}};
        for (const Sim::SimFolder_t& stuGroup : stuSite.vecGroups) {
            if (stuGroup.iParentID != -1)
                hashGroups[stuGroup.iParentID].vecChildren.append(stuGroup.iID);
        }
        const qint64 iDeepest = stuSite.vecGroups.back().iID;
        const QString strName = QStringLiteral("Fresh name");
        Console console(stuSite);
        const int nChecks = 20;
        bool bAgree = true;
        Bench::Print("group_name_check",
                     Bench::Interleave(
                         nRuns,
                         [&] {
                             QElapsedTimer timer;
                             timer.start();
                             for (int i = 0; i < nChecks; ++i)
                                 bAgree &= console.Page()->IsGroupNameUnique(iDeepest, strName);
                             return Ms(timer) / nChecks;
                         },
                         [&] {
                             QElapsedTimer timer;
                             timer.start();
                             for (int i = 0; i < nChecks; ++i)
                                 bAgree &= PlainIsUnique(hashGroups, iDeepest, strName);
                             return Ms(timer) / nChecks;
                         }));
        if (!bAgree) {
            std::fprintf(stderr, "group_name_check: a fresh name was not found unique\n");
            return 1;
        }
    }
    {
        Console large(SiteOf(nLarge));
        Console small(SiteOf(nSmall));
        int iSerial = 0;
        Bench::Print("group_create_scaling", Bench::Interleave(
                                                 nRuns, [&] { return CreateGroup(large, iSerial); },
                                                 [&] { return CreateGroup(small, iSerial); }));
    }
    LumGUI::LumMenu::SetExecHook(nullptr);
    return 0;
}
