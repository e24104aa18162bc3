// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/StringPool.h"

#include "report/ReportError.h"

#include <QHashFunctions>

#include <cstring>

namespace r14::report {

// Each text is a 32-bit length followed by its bytes.
QByteArrayView StringPool::at(quint32 offset) const
{
    // Reads the 32-bit length in native byte order. memcpy is used because an offset points just
    // past the previous text's bytes and need not be aligned. The offset must be one that append
    // returned.
    quint32 length = 0;
    std::memcpy(&length, m_bytes.data() + offset, sizeof length);
    return QByteArrayView(m_bytes.data() + offset + sizeof length, qsizetype(length));
}

quint32 StringPool::append(QByteArrayView text)
{
    // The check comes before anything is appended, so every offset and length the pool hands out
    // fits in 32 bits.
    if (m_bytes.size() + size_t(text.size()) + sizeof(quint32) > 0xFFFFFFF0u)
        throw ReportError(QStringLiteral("Relatório grande demais: textos além do limite de memória"));
    const auto offset = quint32(m_bytes.size());
    const auto length = quint32(text.size());
    m_bytes.append(reinterpret_cast<const char *>(&length), sizeof length);
    m_bytes.append(text.data(), size_t(text.size()));
    return offset;
}

void StringPool::grow()
{
    std::vector<quint32> old;
    old.swap(m_slots);
    // The table starts at 1024 slots and doubles, so its size stays a power of two and `& mask`
    // can stand in for a modulo; entries are rehashed from their stored text.
    m_slots.assign(old.empty() ? 1024 : old.size() * 2, 0);
    const size_t mask = m_slots.size() - 1;
    for (quint32 slot : old) {
        if (!slot)
            continue;
        size_t i = qHash(at(slot - 1)) & mask;
        while (m_slots[i])
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

quint32 StringPool::intern(QByteArrayView text)
{
    // Growing before the table is half full keeps at least one slot empty, so the probe loop below
    // always ends.
    if (m_slots.empty() || (m_used + 1) * 2 > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = qHash(text) & mask;
    while (quint32 slot = m_slots[i]) {
        if (at(slot - 1) == text)
            return slot - 1;
        i = (i + 1) & mask;
    }
    const quint32 offset = append(text);
    // Slots hold offset + 1 so that the text at offset 0 can be told apart from an empty slot.
    m_slots[i] = offset + 1;
    ++m_used;
    return offset;
}

void StringPool::releaseIndex()
{
    std::vector<quint32>().swap(m_slots);
    m_used = 0;
    m_bytes.shrink_to_fit();
}

qint64 StringPool::memoryUsage() const
{
    return qint64(m_bytes.capacity() + m_slots.capacity() * sizeof(quint32));
}

} // namespace r14::report
