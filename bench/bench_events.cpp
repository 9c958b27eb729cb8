// Access-event intake against plain Qt doing the least the same events need:
//  events_intake   100,000 access events sent on a host thread through the alarm-event manager
//                  until each has become a line on the GUI thread and an access record queued
//                  for storage, against queuing the same events to the GUI thread and inserting
//                  each into a 3-column QStandardItemModel at row 0, trimmed to 100 rows;
//  events_memory   resident memory after 1,000,000 events against after 100,000 (ratio is the
//                  growth; both from the same page). Events are sent in chunks of 10,000, each
//                  taken before the next is sent, so that the figure is what the page keeps,
//                  not the backlog of a sender that outruns the GUI thread.
//
// Both sides run in turns, the side going first swapped every pair, after one unmeasured run
// each; figures are medians. --short (or PELMORA_BENCH_SHORT=1) runs each once with a hundredth
// of the events; its figures mean nothing.
#include "BenchUtil.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/AcsEventPayload.h"
#include "KorvLogic/IACSLogicManager.h"
#include "SysCommon/AlarmEventManager.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SimUserDataManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bench::Figure_t;
using Bench::Interleave;
using Bench::IsShortMode;
using Bench::Print;

// Resident memory once the allocator has handed back what it holds free, so that the figure is
// what the page keeps rather than the allocator's spare pages.
double ResidentMiB()
{
    malloc_trim(0);
    long nPages = 0, nResident = 0;
    if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(pFile);
    }
    return double(nResident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QString DemoSitePath()
{
    const QString strRoot = qEnvironmentVariable("PELMORA_SOURCE_DIR");
    const QString strRelative = QStringLiteral("sim/sites/demo.json");
    if (!strRoot.isEmpty() && QDir(strRoot).exists(strRelative))
        return QDir(strRoot).filePath(strRelative);
    return QStringLiteral("./") + strRelative;
}

// The baseline: the same events queued to the GUI thread into a 3-column model of 100 rows.
class PlainSender : public QObject
{
    Q_OBJECT
signals:
    void SignalEvent(AlarmEvent_t stuEvent);
};

class PlainReceiver : public QObject
{
    Q_OBJECT
public:
    PlainReceiver() : model(0, 3) {}
    QStandardItemModel model;
    uint64_t nTaken = 0;
public slots:
    void OnEvent(AlarmEvent_t stuEvent)
    {
        QList<QStandardItem*> listRow{
            new QStandardItem(stuEvent.dtEventTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
            new QStandardItem(stuEvent.strSourceID),
            new QStandardItem(QString::number(stuEvent.iEventType))};
        model.insertRow(0, listRow);
        if (model.rowCount() > 100)
            model.removeRow(100);
        ++nTaken;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = IsShortMode(argc, argv);
    const int nEvents = bShort ? 1000 : 100000;
    const int nRuns = bShort ? 1 : 5;
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");

    QString strError;
    std::unique_ptr<Sim::SimSite> pSite = Sim::SimSite::LoadFile(DemoSitePath(), &strError);
    if (!pSite) {
        std::fprintf(stderr, "bench_events: %s\n", qPrintable(strError));
        return 1;
    }
    pSite->DeviceManager()->SetCallLogEnabled(false);
    pSite->LogicManager()->SetCallLogEnabled(false);
    pSite->UserDataManager()->SetCallLogEnabled(false);
    std::vector<LumPluginAPI::IAbstractResourceManager*> listManagers = pSite->ResourceManagers();
    FillHostManagerTable(&listManagers, g_HostManagerTable);
    auto pPage = std::make_unique<ACSMainControl>();
    pPage->Init(&listManagers);
    // The page's own door-state queries stay out of the figures.
    pSite->LogicManager()->DetachObserver(pPage.get());
    Sim::SimACSLogicManager* pLogic = pSite->LogicManager();

    // Events of every family that make a line; prepared once for both sides.
    std::vector<AlarmEvent_t> vecEvents;
    for (uint64_t n = 0; vecEvents.size() < static_cast<size_t>(nEvents); ++n) {
        const Sim::SimAccessEvent_t stuSim = pSite->AlarmEvents()->StreamEvent(n);
        if (stuSim.iStatus != 2)
            vecEvents.push_back(Sim::SimAlarmEvents::MakeEvent(stuSim));
    }

    // Done when the page has taken every line (its record queued with it) and its list shows
    // the newest on top, with the panel filled from it.
    size_t nNext = 0;
    auto runOurs = [&](size_t nCount) {
        const int iTarget = pPage->EventSeq() + static_cast<int>(nCount);
        const size_t nFirst = nNext;
        nNext += nCount;
        QElapsedTimer timer;
        timer.start();
        std::thread host([&] {
            for (size_t i = 0; i < nCount; ++i)
                AlarmEventManager::Instance()->DispatchEvent(
                    vecEvents[(nFirst + i) % vecEvents.size()]);
        });
        while (pPage->EventSeq() < iTarget)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        host.join();
        const double dMs = double(timer.nsecsElapsed()) / 1e6;
        const QVector<EventListInfo_t>& vecLines = pPage->StoredEventLines();
        if (vecLines.isEmpty() || vecLines.last().iSeq != iTarget) {
            std::fprintf(stderr, "bench_events: the list does not end on the newest line\n");
            std::exit(1);
        }
        // What storage keeps is the host's, not the page's.
        pLogic->ClearSavedRecords();
        return dMs;
    };
    PlainSender sender;
    PlainReceiver receiver;
    QObject::connect(&sender, &PlainSender::SignalEvent, &receiver, &PlainReceiver::OnEvent,
                     Qt::QueuedConnection);
    auto runBaseline = [&]() {
        const uint64_t nTarget = receiver.nTaken + vecEvents.size();
        QElapsedTimer timer;
        timer.start();
        std::thread host([&] {
            for (const AlarmEvent_t& stuEvent : vecEvents)
                emit sender.SignalEvent(stuEvent);
        });
        while (receiver.nTaken < nTarget)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        host.join();
        return double(timer.nsecsElapsed()) / 1e6;
    };

    const Figure_t stuIntake = Interleave(
        nRuns, [&] { return runOurs(vecEvents.size()); }, runBaseline);
    Print("events_intake", stuIntake);
    std::printf("  rate events_intake ours=%.0f events/s baseline=%.0f events/s newest=%s\n",
                nEvents / (stuIntake.dOurs / 1000.0), nEvents / (stuIntake.dBaseline / 1000.0),
                qPrintable(pPage->StoredEventLines().last().strDescription));

    if (qEnvironmentVariableIntValue("PELMORA_BENCH_INTAKE_ONLY") != 0)
        return 0;
    // Memory: chunks of 10,000 (1,000 in short mode), each taken before the next is sent.
    const size_t nChunk = bShort ? 1000 : 10000;
    const int nSmall = bShort ? 1000 : 100000;
    const int nLarge = bShort ? 10000 : 1000000;
    uint64_t nSent = 0;
    double dAtSmall = 0;
    while (nSent < static_cast<uint64_t>(nLarge)) {
        runOurs(nChunk);
        nSent += nChunk;
        if (nSent == static_cast<uint64_t>(nSmall))
            dAtSmall = ResidentMiB();
    }
    const double dAtLarge = ResidentMiB();
    Figure_t stuMemory;
    stuMemory.dOurs = dAtLarge;
    stuMemory.dBaseline = dAtSmall;
    stuMemory.dMinRatio = stuMemory.dMaxRatio = dAtSmall > 0 ? dAtLarge / dAtSmall : 0;
    Print("events_memory", stuMemory);

    pPage.reset();
    g_HostManagerTable = HostManagerTable();
    return 0;
}

#include "bench_events.moc"
