// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace r14::db::sqlite {

// What TO_DATE uses for the parts its input does not give: Oracle takes the
// current year and month, and day 1.
struct DateDefaults
{
    int year = 2000;
    int month = 1;
};

// Dates travel as "YYYY-MM-DD HH:MM:SS" text. Masks use Oracle's elements YYYY,
// RRRR, YY, RR, MM, MON, MONTH, DD, HH24, HH12, HH, MI, SS, AM/PM, punctuation
// and "quoted text".

// TO_CHAR(date, mask); false with an "ORA-nnnnn: " message in `error`.
bool formatDate(QByteArrayView iso, QByteArrayView mask, QByteArray *out, QString *error);
// TO_DATE(text, mask) with Oracle's lenient matching; the result is ISO text.
bool parseOracleDate(QByteArrayView text, QByteArrayView mask, const DateDefaults &defaults,
                     QByteArray *iso, QString *error);
// Width of TO_CHAR(date, mask)'s result, -1 for a mask it does not support.
int dateMaskWidth(QStringView mask);

} // namespace r14::db::sqlite
