#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace Sim {

// The own thread of a simulated source that sends at its own pace: it sleeps in waits that a
// stop cuts short, so stopping never waits out an interval.
class PacedThread
{
public:
    PacedThread() = default;
    ~PacedThread() { Stop(); }
    PacedThread(const PacedThread&) = delete;
    PacedThread& operator=(const PacedThread&) = delete;

    // Waits for a previous thread that ended (or was asked to end) and runs fnRun on a new one.
    template <typename Fn> void Start(Fn&& fnRun)
    {
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = false;
        m_thread = std::thread(std::forward<Fn>(fnRun));
    }

    // Asks the thread to end and waits for it; called from the thread itself it only asks.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_cvStop.notify_all();
        if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
            m_thread.join();
    }

    // On the thread: sleeps until tWake; false once a stop was asked for.
    template <typename TimePoint> bool WaitUntil(const TimePoint& tWake)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return !m_cvStop.wait_until(lock, tWake, [this] { return m_bStop; });
    }
    bool WaitFor(std::chrono::milliseconds tDelay)
    {
        return WaitUntil(std::chrono::steady_clock::now() + tDelay);
    }
    bool StopAsked() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bStop;
    }
    bool IsActive() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_thread.joinable() && !m_bStop;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cvStop;
    bool m_bStop = false;
    std::thread m_thread;
};

} // namespace Sim
