#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace SysCommon {

// The host's thread-safe listener list. Remove returns only once no call of that listener is
// running on another thread; a listener may remove itself from inside its own call.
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

    // False when the listener was not registered.
    bool Remove(const T& item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto it = std::find(m_vecItems.begin(), m_vecItems.end(), item);
        if (it == m_vecItems.end())
            return false;
        m_vecItems.erase(it);
        const std::thread::id self = std::this_thread::get_id();
        m_cvIdle.wait(lock, [&] {
            return std::none_of(m_vecRunning.begin(), m_vecRunning.end(), [&](const Running& r) {
                return r.item == item && r.thread != self;
            });
        });
        return true;
    }

    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_vecItems.size());
    }

    // Calls fn for every listener still registered when its turn comes, without the lock held.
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
            fn(item);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto it =
                    std::find_if(m_vecRunning.begin(), m_vecRunning.end(), [&](const Running& r) {
                        return r.item == item && r.thread == self;
                    });
                if (it != m_vecRunning.end())
                    m_vecRunning.erase(it);
            }
            m_cvIdle.notify_all();
        }
    }

private:
    struct Running
    {
        T item;
        std::thread::id thread;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_cvIdle;
    std::vector<T> m_vecItems;
    std::vector<Running> m_vecRunning;
};

} // namespace SysCommon
