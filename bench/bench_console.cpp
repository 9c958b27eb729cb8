// The console page against plain Qt doing the same visible work directly:
//  console_init          construct and initialise the page over a generated site of 10,000
//                        doors until its trees are built and the board is laid out, against
//                        QStandardItemModel trees of the same nodes in QTreeViews beside the
//                        same board of those doors;
//  console_init_scaling  ours at 10,000 doors against ours at 1,000;
//  console_memory        heap the page holds at 10,000 doors against the baseline's (KiB in
//                        the ours/baseline fields).
// --short (or PELMORA_BENCH_SHORT=1) runs each once over 1,000 and 100 doors, so that CI keeps
// this code building and running; --only NAME runs one line.
#include "BenchUtil.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvLogic/IDeviceManager.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SimUserDataManager.h"
#include "sim/SiteGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>

namespace {

const QSize k_sizePage(1600, 1000);

void Settle(QWidget* pWidget)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    pWidget->repaint();
}

size_t HeapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void FlushBoard(EntranceGuardWidget* pWidget)
{
    if (EntranceGuardGraphics* pBoard = pWidget->GetGraphicsView()->CurrentGraphics())
        pBoard->FlushLayout();
}

// A generated site with the host table filled from it.
class Site
{
public:
    explicit Site(int nDoors)
    {
        Sim::SiteGeneratorOptions stuOptions;
        stuOptions.nAccessDevices = nDoors / 10;
        stuOptions.nDoors = nDoors;
        m_pSite = Sim::SimSite::FromData(Sim::GenerateSite(stuOptions));
        m_pSite->SetReplyDelayMs(0);
        m_pSite->LogicManager()->SetCallLogEnabled(false);
        m_pSite->DeviceManager()->SetCallLogEnabled(false);
        m_pSite->UserDataManager()->SetCallLogEnabled(false);
        m_listManagers = m_pSite->ResourceManagers();
    }
    ~Site() { g_HostManagerTable = HostManagerTable(); }

    void Fill() { FillHostManagerTable(&m_listManagers, g_HostManagerTable); }
    ManagerList* Managers() { return &m_listManagers; }
    KorvLogic::IDeviceManager* Devices() const { return m_pSite->DeviceManager(); }

private:
    std::unique_ptr<Sim::SimSite> m_pSite;
    ManagerList m_listManagers;
};

// Ours: the page, built and initialised, shown at a fixed size.
std::unique_ptr<ACSMainControl> BuildOurs(Site& site)
{
    site.Fill();
    auto pPage = std::make_unique<ACSMainControl>();
    pPage->resize(k_sizePage);
    pPage->Init(site.Managers());
    pPage->show();
    FlushBoard(pPage->GetEntranceGuardWidget());
    Settle(pPage.get());
    return pPage;
}

// Baseline: the same nodes as our two trees (groups with their devices and door channels; regions
// with their door channels), every node with a check box as ours, each tree in a plain item
// model in a tree view (the region tree hidden, as ours starts), beside the board showing the
// doors of every access device. The site's data already comes in our trees' order, so the
// baseline does not sort.
struct Baseline
{
    QWidget widget;
    QStandardItemModel modelGroups;
    QStandardItemModel modelRegions;
    QTreeView* pGroupTree = nullptr;
    QTreeView* pRegionTree = nullptr;
    EntranceGuardWidget* pBoard = nullptr;
};

QStandardItem* NewNode(const std::string& strName)
{
    auto* pItem = new QStandardItem(QString::fromStdString(strName));
    pItem->setEditable(false);
    pItem->setCheckable(true);
    pItem->setCheckState(Qt::Unchecked);
    return pItem;
}

QStandardItem* NewChannelNode(KorvLogic::IDeviceManager* pDevices, int64_t iChannel)
{
    ChannelInfo_t stuChannel;
    if (pDevices->GetChannelInfo(iChannel, stuChannel) != 0)
        return nullptr;
    return NewNode(stuChannel.strName);
}

template <typename Info, typename FillFn>
void AddFolders(const std::vector<Info>& vecFolders, QStandardItem* pRoot, FillFn fnFill)
{
    std::multimap<int64_t, const Info*> mapChildren;
    for (const Info& stuFolder : vecFolders)
        mapChildren.emplace(stuFolder.iParentID, &stuFolder);
    std::vector<std::pair<const Info*, QStandardItem*>> vecStack;
    const auto range = mapChildren.equal_range(-1);
    for (auto it = range.first; it != range.second; ++it)
        vecStack.emplace_back(it->second, pRoot);
    while (!vecStack.empty()) {
        const auto stuPending = vecStack.back();
        vecStack.pop_back();
        QStandardItem* pItem = NewNode(stuPending.first->strName);
        stuPending.second->appendRow(pItem);
        const auto children = mapChildren.equal_range(stuPending.first->iID);
        std::vector<const Info*> vecChildren;
        for (auto it = children.first; it != children.second; ++it)
            vecChildren.push_back(it->second);
        for (auto it = vecChildren.rbegin(); it != vecChildren.rend(); ++it)
            vecStack.emplace_back(*it, pItem);
        fnFill(*stuPending.first, pItem);
    }
}

std::unique_ptr<Baseline> BuildBaseline(Site& site)
{
    site.Fill();
    auto pBase = std::make_unique<Baseline>();
    auto* pLayout = new QHBoxLayout(&pBase->widget);
    pBase->pGroupTree = new QTreeView(&pBase->widget);
    pBase->pGroupTree->setFixedWidth(200);
    pBase->pGroupTree->setHeaderHidden(true);
    pBase->pGroupTree->setUniformRowHeights(true);
    pBase->pRegionTree = new QTreeView(&pBase->widget);
    pBase->pRegionTree->setFixedWidth(200);
    pBase->pRegionTree->setHeaderHidden(true);
    pBase->pRegionTree->setUniformRowHeights(true);
    pBase->pRegionTree->hide();
    pBase->pBoard = new EntranceGuardWidget(&pBase->widget);
    pLayout->addWidget(pBase->pGroupTree);
    pLayout->addWidget(pBase->pRegionTree);
    pLayout->addWidget(pBase->pBoard);
    pBase->widget.resize(k_sizePage);
    KorvLogic::IDeviceManager* pDevices = site.Devices();

    std::vector<GroupInfo_t> vecGroups;
    pDevices->GetAllGroups(vecGroups);
    QVector<int64_t> vecShown;
    AddFolders(vecGroups, pBase->modelGroups.invisibleRootItem(),
               [&](const GroupInfo_t& stuGroup, QStandardItem* pGroupItem) {
                   for (const int64_t iDevice : stuGroup.setMemberIDs) {
                       DeviceInfo_t stuDevice;
                       if (pDevices->GetDeviceInfo(iDevice, stuDevice) != 0)
                           continue;
                       QStandardItem* pDeviceItem = NewNode(stuDevice.strName);
                       pGroupItem->appendRow(pDeviceItem);
                       for (const int64_t iChannel : stuDevice.setChannelID) {
                           if (QStandardItem* pChannel = NewChannelNode(pDevices, iChannel))
                               pDeviceItem->appendRow(pChannel);
                       }
                       if (pDevices->GetDeviceType(iDevice) == DEVICE_TYPE_ACS)
                           vecShown.append(iDevice);
                   }
               });
    std::vector<RegionInfo_t> vecRegions;
    pDevices->GetAllRegions(vecRegions);
    AddFolders(vecRegions, pBase->modelRegions.invisibleRootItem(),
               [&](const RegionInfo_t& stuRegion, QStandardItem* pRegionItem) {
                   for (const int64_t iChannel : stuRegion.setMemberIDs) {
                       if (QStandardItem* pChannel = NewChannelNode(pDevices, iChannel))
                           pRegionItem->appendRow(pChannel);
                   }
               });
    pBase->pGroupTree->setModel(&pBase->modelGroups);
    pBase->pRegionTree->setModel(&pBase->modelRegions);
    GraphicsGeometry_t stuGeometry;
    stuGeometry.rcRect = QRectF(0, 0, 1, 1);
    pBase->pBoard->AddGraphics(stuGeometry, QStringLiteral("1"), QVariant());
    pBase->pBoard->ShowDoors(vecShown, true);
    pBase->widget.show();
    FlushBoard(pBase->pBoard);
    Settle(&pBase->widget);
    return pBase;
}

template <typename T> double TimeMs(const std::function<std::unique_ptr<T>()>& fnBuild)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<T> p = fnBuild();
    const double dMs = timer.nsecsElapsed() / 1e6;
    p.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dMs;
}

template <typename T> double HeapKiB(const std::function<std::unique_ptr<T>()>& fnBuild)
{
    const size_t uBefore = HeapInUse();
    std::unique_ptr<T> p = fnBuild();
    const size_t uAfter = HeapInUse();
    p.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return uAfter > uBefore ? (uAfter - uBefore) / 1024.0 : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = Bench::IsShortMode(argc, argv);
    const int iRuns = bShort ? 1 : 7;
    const int nBigDoors = bShort ? 1000 : 10000;

    Site big(nBigDoors);
    Site small(nBigDoors / 10);
    const std::function<std::unique_ptr<ACSMainControl>()> fnOursBig = [&] {
        return BuildOurs(big);
    };
    const std::function<std::unique_ptr<ACSMainControl>()> fnOursSmall = [&] {
        return BuildOurs(small);
    };
    const std::function<std::unique_ptr<Baseline>()> fnBaseBig = [&] { return BuildBaseline(big); };

    if (Bench::Wanted(argc, argv, "console_init"))
        Bench::Print("console_init", Bench::Interleave(
                                         iRuns, [&] { return TimeMs(fnOursBig); },
                                         [&] { return TimeMs(fnBaseBig); }));
    if (Bench::Wanted(argc, argv, "console_init_scaling"))
        Bench::Print("console_init_scaling", Bench::Interleave(
                                                 iRuns, [&] { return TimeMs(fnOursBig); },
                                                 [&] { return TimeMs(fnOursSmall); }));
    if (Bench::Wanted(argc, argv, "console_memory"))
        Bench::Print("console_memory", Bench::Interleave(
                                           bShort ? 1 : 3, [&] { return HeapKiB(fnOursBig); },
                                           [&] { return HeapKiB(fnBaseBig); }));
    return 0;
}
