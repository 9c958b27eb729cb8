/*
 * One thread runs tasks from a map sorted by due time and then by posting number, all guarded by
 * one mutex. Post inserts a task, and Run takes the first one once it is due and calls it with the
 * mutex released, so a task may itself post. Stop raises the stop flag, empties the map and joins
 * the thread.
 */
#include "sim/Worker.h"

#include <cassert>

namespace Sim {

// The thread member is declared last, so the mutex, map and flags that Run uses exist before it
// starts.
Worker::Worker() : m_thread([this] { Run(); }) {}

Worker::~Worker()
{
    Stop();
}

void Worker::Post(int iDelayMs, std::function<void()> fnTask)
{
    const Clock::time_point due =
        Clock::now() + std::chrono::milliseconds(iDelayMs > 0 ? iDelayMs : 0);
    bool bWake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStopped)
            return;
        const auto it = m_mapTasks.emplace(Key(due, m_uNextSeq++), std::move(fnTask)).first;
        // A busy thread looks at the tasks again before it sleeps; a sleeping one needs waking
        // only when this task comes first.
        bWake = m_bWaiting && it == m_mapTasks.begin();
    }
    if (bWake)
        m_cvWake.notify_one();
}

void Worker::Stop()
{
    assert(!IsWorkerThread());
    std::map<Key, std::function<void()>> mapDropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopped = true;
        mapDropped.swap(m_mapTasks);
    }
    m_cvWake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    // The dropped tasks' captures are destroyed here, outside the lock.
}

int Worker::PendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_mapTasks.size());
}

void Worker::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStopped) {
        if (m_mapTasks.empty()) {
            m_bWaiting = true;
            m_cvWake.wait(lock);
            m_bWaiting = false;
            continue;
        }
        const auto it = m_mapTasks.begin();
        if (Clock::now() < it->first.first) {
            m_bWaiting = true;
            m_cvWake.wait_until(lock, it->first.first);
            m_bWaiting = false;
            continue;
        }
        std::function<void()> fnTask = std::move(it->second);
        m_mapTasks.erase(it);
        lock.unlock();
        fnTask();
        // Destroys the captures while still unlocked, so a destructor that calls Post does not
        // deadlock.
        fnTask = nullptr;
        lock.lock();
    }
}

} // namespace Sim
