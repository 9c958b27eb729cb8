/*
 * Wraps a recursive mutex, with a guard that holds it for a scope.
 */
#pragma once

#include <mutex>

namespace kest {

class DMutex
{
public:
    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    bool TryLock() { return m_mutex.try_lock(); }

private:
    // Recursive, so the thread holding it may lock again, but must unlock as many times.
    std::recursive_mutex m_mutex;
};

class DLockGuard
{
public:
    explicit DLockGuard(DMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~DLockGuard() { m_mutex.Unlock(); }
    DLockGuard(const DLockGuard&) = delete;
    DLockGuard& operator=(const DLockGuard&) = delete;

private:
    DMutex& m_mutex;
};

} // namespace kest
