#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Sim {

// Thread-safe list of listeners, as the host keeps them. Remove returns only once no call of
// that listener is running on another thread; a listener may remove itself from inside its own
// call without waiting for itself.
template <typename T> class Registry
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

    // False when the listener was not registered.
    bool Remove(const T& item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto it = std::find(m_vecItems.begin(), m_vecItems.end(), item);
        if (it == m_vecItems.end())
            return false;
        m_vecItems.erase(it);
        const std::thread::id self = std::this_thread::get_id();
        ++m_iWaitingRemovals;
        m_cvIdle.wait(lock, [&] {
            return std::none_of(m_vecRunning.begin(), m_vecRunning.end(), [&](const Running& r) {
                return r.item == item && r.thread != self;
            });
        });
        --m_iWaitingRemovals;
        return true;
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

    // Removals that are waiting for a running call to return.
    int WaitingRemovals() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_iWaitingRemovals;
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

    struct RunningGuard
    {
        Registry& registry;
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

    mutable std::mutex m_mutex;
    std::condition_variable m_cvIdle;
    std::vector<T> m_vecItems;
    std::vector<Running> m_vecRunning;
    int m_iWaitingRemovals = 0;
};

} // namespace Sim
