// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "forms/LibraryLocale.h"

#include <QLocale>
#include <QString>

namespace r14::forms {

// Reads a number the way the numeric edit does: digits and the first decimal point
// count, everything else (group separators, blanks, signs) is skipped, and a text
// that begins with "-" is negative. An empty text reads as 0.
double numberFromText(const QString &text, const QLocale &locale = libraryLocale());

// Fixed-point text with exactly `decimals` decimals and no group separators.
QString fixedNumberText(double value, int decimals, const QLocale &locale = libraryLocale());

// The same with group separators ("1.000,50" in pt-BR).
QString groupedNumberText(double value, int decimals, const QLocale &locale = libraryLocale());

} // namespace r14::forms
