// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/internal/StringStore.h"

#include "db/DatabaseError.h"

#include <QHashFunctions>

namespace r14::db::Internal {

namespace {

// Lengths are written as a base-128 varint in front of the bytes.
size_t readLength(const char *p, size_t *len)
{
    size_t value = 0;
    int shift = 0;
    size_t i = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(p[i++]);
        value |= size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
        shift += 7;
    }
    *len = value;
    return i;
}

} // namespace

QByteArrayView StringStore::at(quint32 offset) const
{
    size_t len = 0;
    const char *p = m_bytes.data() + offset;
    const size_t head = readLength(p, &len);
    return QByteArrayView(p + head, qsizetype(len));
}

quint32 StringStore::append(QByteArrayView text)
{
    if (m_bytes.size() + size_t(text.size()) + 10 > 0xFFFFFFF0u)
        throw DatabaseError(DatabaseError::Kind::Execution,
                            QStringLiteral("Resultado grande demais para a memória do conjunto de dados"));
    const auto offset = quint32(m_bytes.size());
    size_t len = size_t(text.size());
    do {
        unsigned char byte = len & 0x7f;
        len >>= 7;
        if (len)
            byte |= 0x80;
        m_bytes.push_back(char(byte));
    } while (len);
    m_bytes.append(text.data(), size_t(text.size()));
    return offset;
}

void StringStore::grow()
{
    std::vector<quint32> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, 0);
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

quint32 StringStore::intern(QByteArrayView text)
{
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = qHash(text) & mask;
    while (quint32 slot = m_slots[i]) {
        if (at(slot - 1) == text)
            return slot - 1;
        i = (i + 1) & mask;
    }
    const quint32 offset = append(text);
    m_slots[i] = offset + 1;
    ++m_used;
    return offset;
}

void StringStore::releaseIndex()
{
    std::vector<quint32>().swap(m_slots);
    m_used = 0;
    m_bytes.shrink_to_fit();
}

qint64 StringStore::memoryUsage() const
{
    return qint64(m_bytes.capacity() + m_slots.capacity() * sizeof(quint32));
}

} // namespace r14::db::Internal
