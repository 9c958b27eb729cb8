// Door commands against plain Qt doing the same hand-over directly:
//  door_all_close          "All Close" over every device of a generated site of 10,000 doors,
//                          from the command until every result has become an event line and a
//                          tile state, against a thread queuing as many results to the GUI
//                          thread as the site sends (a command result and a state change per
//                          door), each updating an item found in a hash;
//  door_all_close_scaling  ours per door at 10,000 doors against ours per door at 1,000.
// "--short" or PELMORA_BENCH_SHORT=1: small sites, one run each.
#include "BenchUtil.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SiteGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

void WaitFor(const std::function<bool()>& fnDone)
{
    while (!fnDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The page over a generated site, its first door-state sweep settled.
class Ours
{
public:
    explicit Ours(int nDoors) : m_nDoors(nDoors)
    {
        Sim::SiteGeneratorOptions stuOptions;
        stuOptions.nAccessDevices = nDoors / 10;
        stuOptions.nDoors = nDoors;
        m_pSite = Sim::SimSite::FromData(Sim::GenerateSite(stuOptions));
        m_pSite->SetReplyDelayMs(0);
        m_pSite->LogicManager()->SetCallLogEnabled(false);
        m_pSite->DeviceManager()->SetCallLogEnabled(false);
        m_listManagers = m_pSite->ResourceManagers();
        FillHostManagerTable(&m_listManagers, g_HostManagerTable);
        m_pPage = std::make_unique<ACSMainControl>();
        m_pPage->resize(1600, 1000);
        m_pPage->Init(&m_listManagers);
        m_pPage->show();
        std::vector<int64_t> vecDevices;
        m_pSite->DeviceManager()->GetAllDeviceIDs(vecDevices);
        for (const int64_t iDevice : vecDevices)
            m_vecDevices.append(iDevice);
        // The state sweep 100 ms after set-up answers every door once.
        WaitFor([this] { return Board()->GetStateCount() >= m_nDoors; });
    }
    ~Ours()
    {
        m_pPage.reset();
        g_HostManagerTable = HostManagerTable();
    }

    double AllCloseMs()
    {
        // Lines are counted where the page's list takes them, states where the board gets them.
        const int iFirstLine = m_pPage->EventSeq();
        const int iFirstState = Board()->GetStateCount();
        QElapsedTimer timer;
        timer.start();
        m_pPage->CloseDoorsOfDevices(m_vecDevices);
        WaitFor([this, iFirstLine, iFirstState] {
            return m_pPage->EventSeq() - iFirstLine >= m_nDoors &&
                   Board()->GetStateCount() - iFirstState >= m_nDoors;
        });
        return timer.nsecsElapsed() / 1e6;
    }

private:
    EntranceGuardGraphics* Board() const
    {
        return m_pPage->GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
    }

    int m_nDoors;
    std::unique_ptr<Sim::SimSite> m_pSite;
    ManagerList m_listManagers;
    std::unique_ptr<ACSMainControl> m_pPage;
    QVector<int64_t> m_vecDevices;
};

// Plain Qt: a thread queues the two results of each door (the command's and the state change)
// to the GUI thread, which updates the door's item found in a hash: the line for the one, the
// state for the other.
double BaselineMs(int nDoors)
{
    struct Item
    {
        QString strLine;
        int iState = 0;
    };
    QHash<QPair<qint64, int>, Item> hashItems;
    for (int i = 0; i < nDoors; ++i)
        hashItems.insert(qMakePair(qint64(i / 10 + 1), i % 10 + 1), Item());
    QObject receiver;
    int nDone = 0;
    QElapsedTimer timer;
    timer.start();
    std::thread sender([&] {
        for (int i = 0; i < nDoors; ++i) {
            const qint64 iDevice = i / 10 + 1;
            const int iNo = i % 10 + 1;
            QMetaObject::invokeMethod(
                &receiver,
                [&hashItems, iDevice, iNo] {
                    Item& item = hashItems[qMakePair(iDevice, iNo)];
                    item.strLine = QStringLiteral("Close %1/%2").arg(iDevice).arg(iNo);
                },
                Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                &receiver,
                [&hashItems, &nDone, iDevice, iNo] {
                    hashItems[qMakePair(iDevice, iNo)].iState = 4;
                    ++nDone;
                },
                Qt::QueuedConnection);
        }
    });
    WaitFor([&] { return nDone >= nDoors; });
    const double dMs = timer.nsecsElapsed() / 1e6;
    sender.join();
    return dMs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = Bench::IsShortMode(argc, argv);
    const int nBig = bShort ? 1000 : 10000;
    const int nSmall = bShort ? 100 : 1000;
    const int iRuns = bShort ? 1 : 7;

    Ours big(nBig);
    Ours small(nSmall);
    Bench::Print("door_all_close",
                 Bench::Interleave(
                     iRuns, [&] { return big.AllCloseMs(); }, [&] { return BaselineMs(nBig); }));
    // Cost per door at 10,000 doors against at 1,000.
    Bench::Print("door_all_close_scaling", Bench::Interleave(
                                               iRuns, [&] { return big.AllCloseMs() / nBig; },
                                               [&] { return small.AllCloseMs() / nSmall; }));
    return 0;
}
