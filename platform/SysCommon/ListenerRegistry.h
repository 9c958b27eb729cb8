#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace SysCommon {

// The host's thread-safe list of listeners. Any number of threads may deliver
// through ForEach at once.
//
// Remove takes the listener off the list when it is there, then returns only once no call of
// that listener is running on another thread, whether or not it was still registered: a
// destructor that removes a listener which already removed itself from inside its own call
// waits for that call to end.
//
// A removal never waits for a call on its own thread, so a listener may remove itself (or the
// listener whose call it is nested in) from inside its own call. Removals made from inside
// callbacks never wait for each other in a circle: when waiting for a thread would close one
// (that thread is, through removals begun earlier, waiting for this one), the removal begun
// last does not wait for that thread's call; every other removal waits. Such a removal can
// return while the listener still runs on that thread, so code that removes a listener from
// inside another listener's call must not free it there.
template <typename T> class ListenerRegistry
{
public:
    // False when the listener is already registered.
    bool Add(const T& item)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::find(m_vecItems.begin(), m_vecItems.end(), item) != m_vecItems.end())
            return false;
        m_vecItems.push_back(item);
        return true;
    }

    // False when the listener was not registered; it has waited all the same.
    bool Remove(const T& item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto it = std::find(m_vecItems.begin(), m_vecItems.end(), item);
        const bool bFound = it != m_vecItems.end();
        if (bFound)
            m_vecItems.erase(it);
        const std::thread::id self = std::this_thread::get_id();
        const uint64_t uOrder = m_uNextOrder++;
        m_vecWaiting.push_back({self, item, uOrder});
        m_cvIdle.wait(lock, [&] { return !MustWaitLocked(self, item, uOrder); });
        // Leaving can only add waits for removals begun later, never end one: nobody to wake.
        m_vecWaiting.erase(std::find_if(m_vecWaiting.begin(), m_vecWaiting.end(),
                                        [&](const Waiting& w) { return w.uOrder == uOrder; }));
        return bFound;
    }

    bool Contains(const T& item) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_vecItems.begin(), m_vecItems.end(), item) != m_vecItems.end();
    }

    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_vecItems.size());
    }

    // Removals under way, those waiting for a running call among them.
    int WaitingRemovals() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_vecWaiting.size());
    }

    // Calls fn for every listener registered when its turn comes, without holding the lock, so
    // that fn may add or remove listeners.
    template <typename F> void ForEach(F&& fn)
    {
        std::vector<T> vecSnapshot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            vecSnapshot = m_vecItems;
        }
        const std::thread::id self = std::this_thread::get_id();
        for (const T& item : vecSnapshot) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (std::find(m_vecItems.begin(), m_vecItems.end(), item) == m_vecItems.end())
                    continue;
                m_vecRunning.push_back({item, self});
            }
            RunningGuard guard{*this, item, self};
            fn(item);
        }
    }

private:
    struct Running
    {
        T item;
        std::thread::id thread;
    };

    // A removal under way; a thread has at most one, as Remove runs no callback.
    struct Waiting
    {
        std::thread::id thread;
        T item;
        uint64_t uOrder;
    };

    struct RunningGuard
    {
        ListenerRegistry& registry;
        const T& item;
        std::thread::id thread;
        ~RunningGuard()
        {
            {
                std::lock_guard<std::mutex> lock(registry.m_mutex);
                auto& vec = registry.m_vecRunning;
                const auto it = std::find_if(vec.begin(), vec.end(), [&](const Running& r) {
                    return r.item == item && r.thread == thread;
                });
                if (it != vec.end())
                    vec.erase(it);
            }
            registry.m_cvIdle.notify_all();
        }
    };

    bool MustWaitLocked(std::thread::id self, const T& item, uint64_t uOrder) const
    {
        for (const Running& r : m_vecRunning) {
            if (!(r.item == item) || r.thread == self)
                continue;
            std::vector<std::thread::id> vecVisited;
            if (!ReachesLocked(r.thread, self, uOrder, vecVisited))
                return true;
        }
        return false;
    }

    // Whether thread `from` waits, directly or through other threads, for thread `to`, counting
    // only removals begun before uBefore and only the waits those removals keep.
    bool ReachesLocked(std::thread::id from, std::thread::id to, uint64_t uBefore,
                       std::vector<std::thread::id>& vecVisited) const
    {
        if (std::find(vecVisited.begin(), vecVisited.end(), from) != vecVisited.end())
            return false;
        vecVisited.push_back(from);
        const auto itWait = std::find_if(m_vecWaiting.begin(), m_vecWaiting.end(),
                                         [&](const Waiting& w) { return w.thread == from; });
        if (itWait == m_vecWaiting.end() || itWait->uOrder >= uBefore)
            return false;
        for (const Running& r : m_vecRunning) {
            if (!(r.item == itWait->item) || r.thread == from)
                continue;
            // A wait that removal gave up, because it would have closed a circle, leads nowhere.
            std::vector<std::thread::id> vecInner;
            if (ReachesLocked(r.thread, from, itWait->uOrder, vecInner))
                continue;
            if (r.thread == to || ReachesLocked(r.thread, to, uBefore, vecVisited))
                return true;
        }
        return false;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_cvIdle;
    std::vector<T> m_vecItems;
    std::vector<Running> m_vecRunning;
    std::vector<Waiting> m_vecWaiting;
    uint64_t m_uNextOrder = 0;
};

} // namespace SysCommon
