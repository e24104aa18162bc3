// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/internal/StringStore.h"

#include "db/DatabaseError.h"

#include <cstring>

namespace r14::db::Internal {

namespace {

// Lengths are written as a base-128 varint in front of the bytes.
size_t readLength(const char *p, size_t *len)
{
    // Reads the length 7 bits at a time, lowest group first, until it meets a byte without the
    // high bit, and returns how many bytes the prefix took. For 300 the prefix is 0xAC 0x02: 0x2C
    // plus 2 << 7 gives 300, and 2 is returned.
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

// A fast non-cryptographic hash: the texts are the database's, and the table only
// needs an even spread, not resistance to chosen collisions.
quint32 hashOf(QByteArrayView text)
{
    // Folding the size into the seed keeps apart texts whose zero-padded tails match, such as a
    // text and the same text with one more zero byte.
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(text.size());
    const char *p = text.data();
    qsizetype n = text.size();
    while (n >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    quint64 tail = 0;
    // Copies the last 0 to 7 bytes; when none are left, tail stays 0.
    std::memcpy(&tail, p, size_t(n));
    h = (h ^ tail) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    // Folds the high half into the low half for the 32-bit result.
    return quint32(h ^ (h >> 32));
}

// Lookups after which a column that hardly ever repeats a text stops sharing.
constexpr quint32 sampleSize = 4096;

} // namespace

// The view points into m_bytes, so a later intern that makes the buffer grow can leave it
// dangling.
QByteArrayView StringStore::at(quint32 offset) const
{
    size_t len = 0;
    const char *p = m_bytes.data() + offset;
    const size_t head = readLength(p, &len);
    return QByteArrayView(p + head, qsizetype(len));
}

quint32 StringStore::append(QByteArrayView text)
{
    // Keeps every offset, and the offset + 1 kept in a slot, inside quint32. The 10 covers the
    // longest prefix a 64-bit length can need.
    if (m_bytes.size() + size_t(text.size()) + 10 > 0xFFFFFFF0u)
        throw DatabaseError(DatabaseError::Kind::Execution,
                            QStringLiteral("Resultado grande demais para a memória do conjunto de dados"));
    // The offset is where the length prefix starts, which is where at() expects it.
    const auto offset = quint32(m_bytes.size());
    size_t len = size_t(text.size());
    // A do/while, so an empty text still gets its one-byte prefix of 0.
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

// Sizes stay powers of two (64, 128, ...), so `hash & mask` picks a slot. Entries are reinserted
// by linear probing, and empty slots are skipped.
void StringStore::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot());
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (!slot.offset)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].offset)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

quint32 StringStore::intern(QByteArrayView text)
{
    // Rows arrive sorted, so a text often repeats the one before it.
    if (m_hasLast && at(m_last) == text)
        return m_last;
    m_hasLast = true;
    // Once sharing has stopped, only a text equal to the one before it is shared, through the
    // m_last check above.
    if (!m_sharing)
        return m_last = append(text);
    // The test runs once, at the 4096th indexed lookup. Fewer than 512 hits (hits * 8 < 4096) drop
    // the index for good; 512 or more keep sharing.
    if (++m_lookups == sampleSize && m_hits * 8 < sampleSize) {
        releaseIndex();
        m_sharing = false;
        return m_last = append(text);
    }
    // Keeps the table at most half full, so probing always reaches an empty slot: with 64 slots,
    // the 33rd entry doubles the table. The first indexed call finds no slots and grows to 64.
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    const quint32 hash = hashOf(text);
    size_t i = hash & mask;
    while (m_slots[i].offset) {
        const Slot &slot = m_slots[i];
        // The hash is compared first, so most texts are only read on a likely match. The stored
        // offset is one past the text's offset.
        if (slot.hash == hash && at(slot.offset - 1) == text) {
            ++m_hits;
            return m_last = slot.offset - 1;
        }
        i = (i + 1) & mask;
    }
    const quint32 offset = append(text);
    // Stores offset + 1 because 0 marks an empty slot, and the first text's offset is 0.
    m_slots[i] = Slot{hash, offset + 1};
    ++m_used;
    return m_last = offset;
}

void StringStore::releaseIndex()
{
    // Swapping with an empty vector releases the slots' memory, which clear() would keep.
    std::vector<Slot>().swap(m_slots);
    m_used = 0;
    m_bytes.shrink_to_fit();
}

qint64 StringStore::memoryUsage() const
{
    return qint64(m_bytes.capacity() + m_slots.capacity() * sizeof(Slot));
}

} // namespace r14::db::Internal
