// How late a 10 ms timer of the GUI thread fires while a host thread sends access events at a
// steady rate, the page shown, against the same timer while the same events go the plain-Qt way:
// each queued to the GUI thread on its own and put on top of a 3-column list shown in a table
// view, capped at 100 rows like the page's list.
//  event_timer_<rate>      99th percentile of the lateness in ms at 1,000, 10,000 and 100,000
//                          events/s
//  event_timer_max_<rate>  largest lateness in ms
// Under each pair a line gives median, 99th percentile, maximum and ticks lost of both sides,
// and one the resident memory after the rate's runs.
// A tick is late by how much it fires after its due time; due is the last due time plus 10 ms,
// or, once a tick was a whole interval late, the tick's own time plus 10 ms, as Qt reschedules.
// Each rate runs ours, the baseline, the baseline, ours, 4 s each; --short (or
// PELMORA_BENCH_SHORT=1) runs each side once for 0.2 s, and its figures mean nothing.
#include "BenchUtil.h"
#include "EventBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr qint64 k_iIntervalNs = 10 * 1000 * 1000;

struct Ticks_t
{
    std::vector<double> vecLateMs;
    qint64 iExpected = 0;
};

// Runs the GUI thread's loop for dSeconds while fnSend(n) is called from a host thread at
// iRate calls a second, and returns the lateness of every tick of a 10 ms precise timer.
Ticks_t MeasureTicks(int iRate, double dSeconds, const std::function<void(uint64_t)>& fnSend)
{
    Ticks_t stuTicks;
    QElapsedTimer clock;
    qint64 iDue = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 iNow = clock.nsecsElapsed();
        stuTicks.vecLateMs.push_back(double(std::max<qint64>(0, iNow - iDue)) / 1e6);
        iDue = iNow - iDue >= k_iIntervalNs ? iNow + k_iIntervalNs : iDue + k_iIntervalNs;
    });
    std::atomic<bool> bStop{false};
    clock.start();
    iDue = k_iIntervalNs;
    timer.start();
    // The host stops by itself at the end as well: a GUI thread slower than the rate (a
    // sanitizer's build) may be inside one long pass of the loop then, and must not find an
    // ever longer queue behind it.
    const auto tRun = std::chrono::duration<double>(dSeconds);
    std::thread host([&] {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point tStart = Clock::now();
        uint64_t nSent = 0;
        for (int iSlice = 1; !bStop.load() && Clock::now() - tStart < tRun; ++iSlice) {
            std::this_thread::sleep_until(tStart + std::chrono::milliseconds(iSlice));
            const double dElapsed = std::chrono::duration<double>(Clock::now() - tStart).count();
            const uint64_t nDue = static_cast<uint64_t>(dElapsed * iRate);
            for (; nSent < nDue; ++nSent)
                fnSend(nSent);
        }
    });
    const qint64 iEnd = qint64(dSeconds * 1e9);
    while (clock.nsecsElapsed() < iEnd)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    bStop = true;
    host.join();
    timer.stop();
    stuTicks.iExpected = iEnd / k_iIntervalNs;
    // What the host sent last is taken before the next run starts.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    return stuTicks;
}

double Percentile(std::vector<double> vec, double dShare)
{
    if (vec.empty())
        return 0;
    std::sort(vec.begin(), vec.end());
    const size_t i = std::min(vec.size() - 1, static_cast<size_t>(dShare * double(vec.size())));
    return vec[i];
}

// A short run under a sanitizer may see no tick at all.
double Largest(const std::vector<double>& vec)
{
    return vec.empty() ? 0 : *std::max_element(vec.begin(), vec.end());
}

struct Side_t
{
    std::vector<double> vecLateMs;
    qint64 iExpected = 0;
    void Add(const Ticks_t& stuTicks)
    {
        vecLateMs.insert(vecLateMs.end(), stuTicks.vecLateMs.begin(), stuTicks.vecLateMs.end());
        iExpected += stuTicks.iExpected;
    }
    long long Lost() const
    {
        return std::max<long long>(0, iExpected - static_cast<long long>(vecLateMs.size()));
    }
    double LostShare() const { return iExpected > 0 ? double(Lost()) / double(iExpected) : 0.0; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = Bench::IsShortMode(argc, argv);
    const double dSeconds = bShort ? 0.2 : 4.0;

    Bench::EventSite site;
    if (!site.Load(bShort ? 1000 : 100000, "bench_eventtimer"))
        return 1;
    ACSMainControl* pPage = site.Page();
    pPage->resize(1400, 850);
    pPage->show();

    Bench::PlainSender sender;
    Bench::PlainReceiver receiver;
    QObject::connect(&sender, &Bench::PlainSender::SignalEvent, &receiver,
                     &Bench::PlainReceiver::OnEvent, Qt::QueuedConnection);
    QTableView plainList;
    plainList.setModel(&receiver.model);
    plainList.horizontalHeader()->setStretchLastSection(true);
    plainList.resize(1400, 850);
    plainList.show();
    QCoreApplication::processEvents();

    const std::vector<AlarmEvent_t>& vecEvents = site.Events();
    auto sendOurs = [&](uint64_t n) { site.Dispatch(n); };
    auto sendPlain = [&](uint64_t n) { emit sender.SignalEvent(vecEvents[n % vecEvents.size()]); };

    for (const int iRate : {1000, 10000, 100000}) {
        Side_t stuOurs, stuPlain;
        stuOurs.Add(MeasureTicks(iRate, dSeconds, sendOurs));
        stuPlain.Add(MeasureTicks(iRate, dSeconds, sendPlain));
        if (!bShort) {
            stuPlain.Add(MeasureTicks(iRate, dSeconds, sendPlain));
            stuOurs.Add(MeasureTicks(iRate, dSeconds, sendOurs));
        }
        char szName[64];
        std::snprintf(szName, sizeof(szName), "event_timer_%d", iRate);
        Bench::PrintLine(szName, Percentile(stuOurs.vecLateMs, 0.99),
                         Percentile(stuPlain.vecLateMs, 0.99));
        char szMax[64];
        std::snprintf(szMax, sizeof(szMax), "event_timer_max_%d", iRate);
        Bench::PrintLine(szMax, Largest(stuOurs.vecLateMs), Largest(stuPlain.vecLateMs));
        std::printf("  late %s ours median=%.2f p99=%.2f max=%.2f lost=%lld/%lld (%.1f%%) "
                    "baseline median=%.2f p99=%.2f max=%.2f lost=%lld/%lld (%.1f%%)\n",
                    szName, Bench::Median(stuOurs.vecLateMs), Percentile(stuOurs.vecLateMs, 0.99),
                    Largest(stuOurs.vecLateMs), stuOurs.Lost(), stuOurs.iExpected,
                    100.0 * stuOurs.LostShare(), Bench::Median(stuPlain.vecLateMs),
                    Percentile(stuPlain.vecLateMs, 0.99), Largest(stuPlain.vecLateMs),
                    stuPlain.Lost(), stuPlain.iExpected, 100.0 * stuPlain.LostShare());
        std::printf("  resident %s %.1f MiB\n", szName, Bench::ResidentMiB());
        std::fflush(stdout);
    }
    return 0;
}
