// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <memory>
#include <vector>

namespace r14::db::Internal {

// An append-only array kept in fixed blocks. Growing never copies what is already
// stored, and the blocks are small enough for the allocator to reuse them from one
// dataset to the next instead of mapping fresh pages each time.
template<typename T>
class ChunkedVector
{
public:
    static constexpr size_t chunkBits = 10;
    static constexpr size_t chunkSize = size_t(1) << chunkBits;

    size_t size() const { return m_size; }

    void push_back(const T &value)
    {
        if ((m_size & (chunkSize - 1)) == 0)
            m_chunks.push_back(std::make_unique_for_overwrite<T[]>(chunkSize));
        m_chunks.back()[m_size & (chunkSize - 1)] = value;
        ++m_size;
    }

    T &operator[](size_t index) { return m_chunks[index >> chunkBits][index & (chunkSize - 1)]; }
    const T &operator[](size_t index) const
    {
        return m_chunks[index >> chunkBits][index & (chunkSize - 1)];
    }

    size_t memoryUsage() const
    {
        return m_chunks.size() * chunkSize * sizeof(T) + m_chunks.capacity() * sizeof(void *);
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    size_t m_size = 0;
};

} // namespace r14::db::Internal
