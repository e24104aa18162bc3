// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DateTime.h"

#include <QTimeZone>

#include <cmath>

namespace r14::db {

namespace {

// Converts naive wall-clock date-times between QDateTime, milliseconds since 1970-01-01,
// fractional day counts since 1899-12-30 and "YYYY-MM-DD[ HH:MM:SS]" text. Into milliseconds, both
// toNaiveMsecs and parseIsoDateTime count whole days with the same civil-calendar arithmetic and
// then add the time of day. Back out, every route builds a QDateTime in UTC, so Qt applies no zone
// or daylight-saving shift and the same figures come back.
constexpr qint64 msecsPerDay = 86400000;
// 1899-12-30 as days before 1970-01-01.
constexpr qint64 dayCountEpochOffset = 25569;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
qint64 daysFromCivil(int y, int m, int d)
{
    // March becomes the first month, which puts the leap day at the end of the counted year;
    // January and February count in the previous year.
    y -= m <= 2;
    // Splits the year into 400-year eras of 146097 days; subtracting 399 first makes the division
    // round down for negative years.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // Day of the March-based year, e.g. March 1 gives 0, and January 1 gives (153*10+2)/5 = 306.
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y=1969, era=4, yoe=369 and doy=306, so doe=135080; then
    // 4*146097+135080-719468 = 0.
    return era * 146097 + doe - 719468;
}

// Reads exactly count ASCII digits with no sign; *out is written only when all of them are digits.
bool digits(const char *p, int count, int *out)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    *out = v;
    return true;
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    // m must be 1..12; parseIsoDateTime checks the month before calling this, so the array index
    // stays in range.
    return days[m - 1];
}

} // namespace

qint64 toNaiveMsecs(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // Reads the date and time fields as shown and ignores the value's zone, so a local-time 08:00
    // yields the same count as a UTC 08:00.
    return daysFromCivil(d.year(), d.month(), d.day()) * msecsPerDay + t.msecsSinceStartOfDay();
}

QDateTime fromNaiveMsecs(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

QDateTime naive(const QDateTime &value)
{
    return QDateTime(value.date(), value.time(), QTimeZone::utc());
}

QDateTime naive(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, QTimeZone::utc());
}

double toDayCount(const QDateTime &value)
{
    const qint64 msecs = toNaiveMsecs(value);
    // Noon on 1970-01-01 gives 43200000/86400000 + 25569 = 25569.5.
    return double(msecs) / double(msecsPerDay) + double(dayCountEpochOffset);
}

QDateTime fromDayCount(double days)
{
    const double msecs = (days - double(dayCountEpochOffset)) * double(msecsPerDay);
    // Rounds to the nearest millisecond, which absorbs floating-point error: 25569.5 gives
    // 43200000 exactly.
    return fromNaiveMsecs(qint64(std::llround(msecs)));
}

bool parseIsoDateTime(const char *p, qsizetype length, qint64 *msecs)
{
    // Only the two exact shapes are accepted; a date alone means midnight.
    if (length != 10 && length != 19)
        return false;
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!digits(p, 4, &y) || p[4] != '-' || !digits(p + 5, 2, &mo) || p[7] != '-'
        || !digits(p + 8, 2, &d))
        return false;
    if (length == 19) {
        if (p[10] != ' ' || !digits(p + 11, 2, &h) || p[13] != ':' || !digits(p + 14, 2, &mi)
            || p[16] != ':' || !digits(p + 17, 2, &s))
            return false;
    }
    // The hour, minute and second fields cannot be negative because digits() takes no sign.
    // Example: "2024-02-30" fails because February 2024 has 29 days.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return false;
    *msecs = daysFromCivil(y, mo, d) * msecsPerDay + ((h * 60 + mi) * 60 + s) * 1000LL;
    return true;
}

QByteArray formatIsoDateTime(qint64 msecs)
{
    // Milliseconds are dropped; the text has whole seconds only.
    const QDateTime dt = fromNaiveMsecs(msecs);
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                  t.hour(), t.minute(), t.second());
    return QByteArray(buf);
}

} // namespace r14::db
