#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

// A first-in first-out queue stored in fixed-size chunks: growing never moves what is queued,
// a chunk is freed as soon as it has been read, and an empty queue keeps one chunk at most, so
// the storage follows what is pending, not what went through. Not locked: the owner locks.
template <typename T, size_t N = 128> class ChunkQueue
{
public:
    static constexpr size_t k_nChunk = N;

    bool empty() const { return m_nSize == 0; }
    size_t size() const { return m_nSize; }
    // Slots held, read or not; for tests and benchmarks.
    size_t capacity() const { return m_dequeChunks.size() * N; }

    void push_back(T&& value)
    {
        if (m_dequeChunks.empty() || m_dequeChunks.back()->vecItems.size() == N) {
            m_dequeChunks.push_back(std::make_unique<Chunk_t>());
            m_dequeChunks.back()->vecItems.reserve(N);
        }
        m_dequeChunks.back()->vecItems.push_back(std::move(value));
        ++m_nSize;
    }

    // Moves the oldest item out; the queue must not be empty.
    T take_front()
    {
        Chunk_t& stuFront = *m_dequeChunks.front();
        T value = std::move(stuFront.vecItems[stuFront.nRead++]);
        --m_nSize;
        if (stuFront.nRead == stuFront.vecItems.size()) {
            if (m_dequeChunks.size() > 1) {
                m_dequeChunks.pop_front();
            } else {
                stuFront.vecItems.clear();
                stuFront.nRead = 0;
            }
        }
        return value;
    }

private:
    struct Chunk_t
    {
        std::vector<T> vecItems;
        size_t nRead = 0;
    };
    std::deque<std::unique_ptr<Chunk_t>> m_dequeChunks;
    size_t m_nSize = 0;
};
