// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <string>
#include <vector>

namespace r14::db::Internal {

// Texts of one column, stored once each as UTF-8 in a single buffer. A text is
// addressed by its offset; equal texts share one offset.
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

    std::string m_bytes;
    std::vector<quint32> m_slots; // offset + 1, 0 = empty
    size_t m_used = 0;
};

} // namespace r14::db::Internal
