// The console page against plain Qt doing the same visible work directly:
//  console_init          construct and initialise the page over a generated site of 10,000
//                        doors until its trees are built and the board is laid out, against a
//                        QStandardItemModel tree of the same groups, devices and doors in a
//                        QTreeView beside the same board of those doors;
//  console_init_scaling  ours at 10,000 doors against ours at 1,000;
//  console_memory        heap the page holds at 10,000 doors against the baseline's (KiB in
//                        the ours/baseline fields).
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
#include <memory>
#include <vector>

namespace {

const QSize k_sizePage(1600, 1000);

void Print(const char* szName, double dOurs, double dBaseline)
{
    std::printf("BENCH %s ours=%.3f baseline=%.3f ratio=%.3f\n", szName, dOurs, dBaseline,
                dBaseline > 0 ? dOurs / dBaseline : 0.0);
    std::fflush(stdout);
}

double Median(std::vector<double> vec)
{
    std::sort(vec.begin(), vec.end());
    return vec[vec.size() / 2];
}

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

// Baseline: the same groups, devices and doors as a plain item tree in a tree view, beside the
// board showing the doors of every access device.
struct Baseline
{
    QWidget widget;
    QStandardItemModel model;
    QTreeView* pTree = nullptr;
    EntranceGuardWidget* pBoard = nullptr;
};

void AddGroup(KorvLogic::IDeviceManager* pDevices, const GroupInfo_t& stuGroup,
              const std::vector<GroupInfo_t>& vecGroups, QStandardItem* pParent,
              QVector<int64_t>& vecShown)
{
    auto* pGroupItem = new QStandardItem(QString::fromStdString(stuGroup.strName));
    pParent->appendRow(pGroupItem);
    for (const GroupInfo_t& stuChild : vecGroups) {
        if (stuChild.iParentID == stuGroup.iID)
            AddGroup(pDevices, stuChild, vecGroups, pGroupItem, vecShown);
    }
    for (const int64_t iDevice : stuGroup.setMemberIDs) {
        DeviceInfo_t stuDevice;
        if (pDevices->GetDeviceInfo(iDevice, stuDevice) != 0)
            continue;
        auto* pDeviceItem = new QStandardItem(QString::fromStdString(stuDevice.strName));
        pDeviceItem->setCheckable(true);
        pGroupItem->appendRow(pDeviceItem);
        for (const int64_t iChannel : stuDevice.setChannelID) {
            ChannelInfo_t stuChannel;
            if (pDevices->GetChannelInfo(iChannel, stuChannel) == 0)
                pDeviceItem->appendRow(
                    new QStandardItem(QString::fromStdString(stuChannel.strName)));
        }
        if (pDevices->GetDeviceType(iDevice) == DEVICE_TYPE_ACS)
            vecShown.append(iDevice);
    }
}

std::unique_ptr<Baseline> BuildBaseline(Site& site)
{
    site.Fill();
    auto pBase = std::make_unique<Baseline>();
    auto* pLayout = new QHBoxLayout(&pBase->widget);
    pBase->pTree = new QTreeView(&pBase->widget);
    pBase->pTree->setFixedWidth(200);
    pBase->pBoard = new EntranceGuardWidget(&pBase->widget);
    pLayout->addWidget(pBase->pTree);
    pLayout->addWidget(pBase->pBoard);
    pBase->widget.resize(k_sizePage);
    KorvLogic::IDeviceManager* pDevices = site.Devices();
    std::vector<GroupInfo_t> vecGroups;
    pDevices->GetAllGroups(vecGroups);
    QVector<int64_t> vecShown;
    for (const GroupInfo_t& stuGroup : vecGroups) {
        if (stuGroup.iParentID == -1)
            AddGroup(pDevices, stuGroup, vecGroups, pBase->model.invisibleRootItem(), vecShown);
    }
    pBase->pTree->setModel(&pBase->model);
    pBase->pTree->expandToDepth(1);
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
    const bool bShort = argc > 1 && std::strcmp(argv[1], "--short") == 0;
    const int iRuns = bShort ? 1 : 5;

    Site big(10000);
    Site small(1000);
    const std::function<std::unique_ptr<ACSMainControl>()> fnOursBig = [&] {
        return BuildOurs(big);
    };
    const std::function<std::unique_ptr<ACSMainControl>()> fnOursSmall = [&] {
        return BuildOurs(small);
    };
    const std::function<std::unique_ptr<Baseline>()> fnBaseBig = [&] { return BuildBaseline(big); };

    // One warm-up of each, then alternating runs.
    TimeMs(fnOursBig);
    TimeMs(fnBaseBig);
    std::vector<double> vecOurs, vecBase, vecOursSmall, vecMemOurs, vecMemBase;
    for (int i = 0; i < iRuns; ++i) {
        vecOurs.push_back(TimeMs(fnOursBig));
        vecBase.push_back(TimeMs(fnBaseBig));
        vecOursSmall.push_back(TimeMs(fnOursSmall));
    }
    for (int i = 0; i < (bShort ? 1 : 3); ++i) {
        vecMemOurs.push_back(HeapKiB(fnOursBig));
        vecMemBase.push_back(HeapKiB(fnBaseBig));
    }
    Print("console_init", Median(vecOurs), Median(vecBase));
    Print("console_init_scaling", Median(vecOurs), Median(vecOursSmall));
    Print("console_memory", Median(vecMemOurs), Median(vecMemBase));
    return 0;
}
