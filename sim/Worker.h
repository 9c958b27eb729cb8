#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Sim {

// One service thread of the simulated host: runs posted tasks after their delay, in the order of
// their due time (tasks due at the same time in the order they were posted).
class Worker
{
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Dropped silently once the worker is stopped.
    void Post(int iDelayMs, std::function<void()> fnTask);

    // Drops every pending task and waits for the running one. Must not be called from a task.
    void Stop();

    bool IsWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }
    int PendingCount() const;

private:
    using Clock = std::chrono::steady_clock;
    using Key = std::pair<Clock::time_point, uint64_t>;

    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_cvWake;
    std::map<Key, std::function<void()>> m_mapTasks;
    uint64_t m_uNextSeq = 0;
    bool m_bStopped = false;
    // The thread sleeps in a wait; a post wakes it only when it must run earlier than planned.
    bool m_bWaiting = false;
    std::thread m_thread;
};

} // namespace Sim
