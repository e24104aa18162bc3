// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <string>
#include <vector>

namespace r14::db::Internal {

// Texts of one column as UTF-8 in a single buffer, addressed by offset. Equal texts
// share one offset while sharing pays: a column whose texts turn out to be nearly all
// different (document numbers) stops looking them up and just appends.
class StringStore
{
public:
    quint32 intern(QByteArrayView text);
    QByteArrayView at(quint32 offset) const;
    // Drops the index used for sharing; later texts are still shared with each other.
    void releaseIndex();
    qint64 memoryUsage() const;

private:
    quint32 append(QByteArrayView text);
    void grow();

    struct Slot
    {
        quint32 hash = 0;
        quint32 offset = 0; // offset + 1, 0 = empty
    };

    std::string m_bytes;
    std::vector<Slot> m_slots;
    size_t m_used = 0;
    quint32 m_last = 0;
    bool m_hasLast = false;
    bool m_sharing = true;
    quint32 m_lookups = 0;
    quint32 m_hits = 0;
};

} // namespace r14::db::Internal
