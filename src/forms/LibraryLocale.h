// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QLocale>
#include <QString>

namespace r14::forms {

// The library's own locale, Portuguese (Brazil): decimal comma, short dates
// "dd/MM/yyyy". The host's default locale is left alone.
QLocale libraryLocale();
inline QString shortDateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

// A number typed the Brazilian way ("2", "2,5"); an empty, non-numeric or non-finite
// text gives 0.
double textToNumberOrZero(const QString &text);

} // namespace r14::forms
