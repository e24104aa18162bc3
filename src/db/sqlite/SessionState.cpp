// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SessionState.h"

#include "db/DateTime.h"
#include "db/sqlite/functions/DateText.h"

#include <QDateTime>

namespace r14::db::sqlite {

int SessionState::dateTextWidth() const
{
    const int width = dateMaskWidth(QString::fromLatin1(nlsDateFormat));
    // A negative width from dateMaskWidth is clamped to zero, so callers always get a usable
    // width.
    return width < 0 ? 0 : width;
}

qint64 SessionState::sysdate() const
{
    if (fixedSysdate)
        return *fixedSysdate;
    const qint64 now = toNaiveMsecs(QDateTime::currentDateTime());
    // Drops the milliseconds: a clock reading of 1234567 ms becomes 1234000. A pinned value above
    // is returned as given, unrounded.
    return now - now % 1000;
}

} // namespace r14::db::sqlite
