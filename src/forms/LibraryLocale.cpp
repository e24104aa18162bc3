// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/LibraryLocale.h"

#include <cmath>

namespace r14::forms {

QLocale libraryLocale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

double textToNumberOrZero(const QString &text)
{
    QLocale locale = libraryLocale();
    // A thousands separator is not part of a typed number: "1.000" is not a thousand.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace r14::forms
