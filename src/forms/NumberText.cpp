// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/NumberText.h"

namespace r14::forms {

double numberFromText(const QString &text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    QString collected = QStringLiteral("0");
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            collected += c;
        } else if (!seenPoint && text.mid(i, point.size()) == point) {
            seenPoint = true;
            collected += u'.';
        }
    }
    // A text ending in the decimal point, such as "12,", collects "012." and is completed to
    // "012.0".
    if (collected.endsWith(u'.'))
        collected += u'0';
    double value = collected.toDouble();
    // The sign is applied only when something beyond the leading "0" was collected, so "-" alone
    // reads as 0.
    if (collected != u"0" && text.startsWith(u'-'))
        value = -value;
    return value;
}

QString fixedNumberText(double value, int decimals, const QLocale &locale)
{
    // -0.0 compares equal to 0.0, so this branch also replaces a negative zero with a positive one
    // before formatting.
    if (value == 0.0)
        value = 0.0; // no "-0,00"
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

QString groupedNumberText(double value, int decimals, const QLocale &locale)
{
    if (value == 0.0)
        value = 0.0;
    QLocale grouped = locale;
    // The group separator option is cleared even if the caller's locale had it set, so groups
    // always appear.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value, 'f', decimals);
}

} // namespace r14::forms
