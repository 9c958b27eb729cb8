// Access-event intake against plain Qt doing the least the same events need:
//  events_intake   100,000 access events sent on a host thread through the alarm-event manager
//                  until each has become a line on the GUI thread and an access record queued
//                  for storage, against queuing the same events to the GUI thread and inserting
//                  each into a 3-column QStandardItemModel at row 0, trimmed to 100 rows;
//  events_memory   resident memory after 1,000,000 events against after 100,000 (ratio is the
//                  growth; both from the same page). Events are sent in chunks of 10,000, each
//                  taken before the next is sent, so that the figure is what the page keeps,
//                  not the backlog of a sender that outruns the GUI thread, and the records
//                  waiting for the page's two-second save are saved before each reading;
//  events_memory_long  the same page, after 5,000,000 events against after 1,000,000: what
//                  grows slowly, a little with every event, shows here.
//
// Both sides run in turns, the side going first swapped every pair, after one unmeasured run
// each; figures are medians. --short (or PELMORA_BENCH_SHORT=1) runs each once with a hundredth
// of the events; its figures mean nothing.
#include "BenchUtil.h"
#include "EventBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Bench::Figure_t;
using Bench::Interleave;
using Bench::IsShortMode;
using Bench::PlainReceiver;
using Bench::PlainSender;
using Bench::Print;
using Bench::ResidentMiB;

// Resident memory later against earlier; one measurement, so the range is the ratio itself.
Figure_t GrowthFigure(double dLater, double dEarlier)
{
    Figure_t stuFigure;
    stuFigure.dOurs = dLater;
    stuFigure.dBaseline = dEarlier;
    stuFigure.dMinRatio = stuFigure.dMaxRatio = dEarlier > 0 ? dLater / dEarlier : 0;
    return stuFigure;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = IsShortMode(argc, argv);
    const int nEvents = bShort ? 1000 : 100000;
    const int nRuns = bShort ? 1 : 5;
    Bench::EventSite site;
    if (!site.Load(static_cast<size_t>(nEvents), "bench_events"))
        return 1;
    ACSMainControl* pPage = site.Page();
    Sim::SimACSLogicManager* pLogic = site.Logic();
    const std::vector<AlarmEvent_t>& vecEvents = site.Events();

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
                site.Dispatch(nFirst + i);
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
    const uint64_t nSmall = bShort ? 1000 : 100000;
    const uint64_t nLarge = bShort ? 10000 : 1000000;
    const uint64_t nLong = bShort ? 50000 : 5000000;
    // Each mark reads resident memory after each of the five chunks that end there and takes
    // the median: the allocator's own ups and downs are a few MiB either way. The records
    // waiting for the page's two-second save go to storage first: they are what the last two
    // seconds brought, whatever went before.
    const int nReadings = 5;
    auto residentKept = [&] {
        pPage->OnUpdateACSDataDB();
        pLogic->ClearSavedRecords();
        return ResidentMiB();
    };
    std::vector<double> vecAtSmall, vecAtLarge, vecAtLong;
    auto markOf = [&](uint64_t nSent, uint64_t nMark, std::vector<double>& vecAt) {
        if (nSent <= nMark && nSent + nReadings * nChunk > nMark)
            vecAt.push_back(residentKept());
    };
    auto printMark = [](uint64_t nMark, const std::vector<double>& vecAt) {
        std::printf("  kept after %llu events: resident %.1f MiB (%.1f..%.1f)\n",
                    static_cast<unsigned long long>(nMark), Bench::Median(vecAt),
                    *std::min_element(vecAt.begin(), vecAt.end()),
                    *std::max_element(vecAt.begin(), vecAt.end()));
    };
    for (uint64_t nSent = nChunk; nSent <= nLong; nSent += nChunk) {
        runOurs(nChunk);
        markOf(nSent, nSmall, vecAtSmall);
        markOf(nSent, nLarge, vecAtLarge);
        markOf(nSent, nLong, vecAtLong);
        if (nSent == nLarge) {
            printMark(nSmall, vecAtSmall);
            printMark(nLarge, vecAtLarge);
            Print("events_memory",
                  GrowthFigure(Bench::Median(vecAtLarge), Bench::Median(vecAtSmall)));
        }
    }
    printMark(nLong, vecAtLong);
    Print("events_memory_long", GrowthFigure(Bench::Median(vecAtLong), Bench::Median(vecAtLarge)));
    return 0;
}
