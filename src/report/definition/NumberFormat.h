// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

#include <vector>

class QDateTime;

namespace r14::report {

// A number pattern as report designers write it: up to three sections
// "positive;negative;zero"; in a section 0 is a digit always shown, # a digit shown
// when needed, the first "." the decimal point, a "," in the integer part turns on
// digit grouping, quoted text and other characters are printed as they stand.
// Output uses pt-BR separators: "#,0.000" prints 1234.5 as 1.234,500.
class NumberFormat
{
public:
    NumberFormat() = default;
    explicit NumberFormat(const QString &pattern);

    bool isEmpty() const { return m_pattern.isEmpty(); }
    const QString &pattern() const { return m_pattern; }
    QString format(double value) const;

    struct Section
    {
        QString prefix;
        QString suffix;
        int minInt = 0;
        int minDec = 0;
        int maxDec = 0;
        bool grouping = false;
    };

private:
    QString m_pattern;
    std::vector<Section> m_sections; // positive, negative, zero; parsed once
    double m_scale = 1;
};

// A date-time pattern as report designers write it: d, dd, m, mm, yy, yyyy, h, hh,
// n, nn, s, ss; "m" or "mm" right after an hour means minutes. Quoted text stays.
QString formatDateTime(const QString &pattern, const QDateTime &value);

} // namespace r14::report
