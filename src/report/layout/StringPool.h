// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArrayView>

#include <string>
#include <vector>

namespace r14::report {

// Texts of a laid-out report, each stored once as UTF-8 in one buffer and addressed
// by offset: a long report repeats few distinct texts, and its pages hold offsets.
class StringPool
{
public:
    quint32 intern(QByteArrayView text);
    QByteArrayView at(quint32 offset) const;
    // Drops the lookup table; texts stay readable, later ones are no longer shared.
    void releaseIndex();
    qint64 memoryUsage() const;

private:
    quint32 append(QByteArrayView text);
    void grow();

    std::string m_bytes;
    std::vector<quint32> m_slots; // offset + 1, 0 = empty
    size_t m_used = 0;
};

} // namespace r14::report
