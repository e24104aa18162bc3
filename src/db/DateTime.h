// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDateTime>

namespace r14::db {

// Date-times in the data layer are naive wall-clock values, as Oracle's DATE is:
// no time zone, no daylight-saving shift. In Qt they travel as QDateTime with
// Qt::UTC so that no conversion ever moves them.

// Milliseconds since 1970-01-01 00:00:00 of the wall-clock value.
qint64 toNaiveMsecs(const QDateTime &value);
QDateTime fromNaiveMsecs(qint64 msecs);
// The same wall-clock date and time, whatever time zone setting value had.
QDateTime naive(const QDateTime &value);
QDateTime naive(const QDate &date, const QTime &time = QTime(0, 0));

// The host's day count: days since 1899-12-30 with the time of day as fraction.
double toDayCount(const QDateTime &value);
QDateTime fromDayCount(double days);

// Parses "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; returns false when the text is not such a date.
bool parseIsoDateTime(const char *text, qsizetype length, qint64 *msecs);
// Formats as "YYYY-MM-DD HH:MM:SS".
QByteArray formatIsoDateTime(qint64 msecs);

} // namespace r14::db
