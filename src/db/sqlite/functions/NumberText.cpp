// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/functions/NumberText.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace r14::db::sqlite {

namespace {

// |value| as decimal digits: integer part and fraction part, no exponent,
// from 15 significant digits so that binary noise (0.1 + 0.2) does not show.
void decimalDigits(double value, QByteArray *integerPart, QByteArray *fractionPart)
{
    // %.14e gives one digit before the point and fourteen after, 15 significant digits; e.g.
    // 1234.5 becomes "1.23450000000000e+03".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.ddddddddddddddde[+-]xx
    QByteArray mantissa;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            mantissa.append(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // Value = 0.mantissa * 10^(exponent + 1)
    const int pointAt = exponent + 1;
    // Worked: 1234.5 has exponent 3, so pointAt 4 gives integer "1234" and fraction "50000000000",
    // trimmed below to "5"; 0.001 has exponent -3 and pointAt -2, so two zeros are put before the
    // fraction.
    if (pointAt <= 0) {
        *integerPart = QByteArray();
        *fractionPart = QByteArray(-pointAt, '0') + mantissa;
    } else if (pointAt >= mantissa.size()) {
        *integerPart = mantissa + QByteArray(pointAt - mantissa.size(), '0');
        *fractionPart = QByteArray();
    } else {
        *integerPart = mantissa.left(pointAt);
        *fractionPart = mantissa.mid(pointAt);
    }
    while (integerPart->size() > 1 && integerPart->startsWith('0'))
        integerPart->remove(0, 1);
    // A zero integer part comes back empty, so zero itself gives two empty strings; callers test
    // for emptiness, not "0".
    if (*integerPart == "0")
        integerPart->clear();
    while (fractionPart->endsWith('0'))
        fractionPart->chop(1);
}

// Rounds the decimal digits half away from zero to `digits` fraction digits.
void roundDigits(QByteArray *integerPart, QByteArray *fractionPart, int digits)
{
    // Both parts must hold only digits; a short fraction is padded with zeros to exactly digits.
    if (fractionPart->size() <= digits) {
        *fractionPart += QByteArray(digits - fractionPart->size(), '0');
        return;
    }
    // Only the first dropped digit is examined and callers handle the sign, so this rounds the
    // magnitude half away from zero.
    const bool up = fractionPart->at(digits) >= '5';
    QByteArray all = *integerPart + fractionPart->left(digits);
    // The carry runs through the integer and kept fraction digits together: "9" and "96" to one
    // digit become "99" plus one, "100", so integer "10" and fraction "0".
    if (up) {
        int i = int(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                all[i] = char(all[i] + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend('1');
    }
    *integerPart = all.left(all.size() - digits);
    *fractionPart = all.right(digits);
    while (integerPart->size() > 0 && integerPart->startsWith('0'))
        integerPart->remove(0, 1);
}

// Parsed number mask; width has one leading slot for the sign plus each pattern character, the
// decimal point and the fraction digits. E.g. "9,990.00" gives pattern "9,990", 4 integer digits,
// zeroFrom 3, 2 fraction digits, width 9.
struct Mask
{
    bool fillMode = false;
    int integerDigits = 0;
    int zeroFrom = -1; // first integer position printed even when it is a leading zero
    int fractionDigits = 0;
    bool hasDecimal = false;
    QByteArray integerPattern; // '9', '0' and ',' in order
    int width = 0;
};

bool parseMask(QByteArrayView text, Mask *mask)
{
    qsizetype i = 0;
    // FM counts only as the mask's first two characters.
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f') && (text[1] == 'M' || text[1] == 'm')) {
        mask->fillMode = true;
        i = 2;
    }
    bool sawDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '0' || c == '9') {
            sawDigit = true;
            if (mask->hasDecimal) {
                ++mask->fractionDigits;
            } else {
                if (c == '0' && mask->zeroFrom < 0)
                    mask->zeroFrom = mask->integerDigits;
                ++mask->integerDigits;
                mask->integerPattern.append(c);
            }
        } else if (c == '.' || c == 'D' || c == 'd') {
            if (mask->hasDecimal)
                return false;
            mask->hasDecimal = true;
        } else if (c == ',' || c == 'G' || c == 'g') {
            // A group separator needs a digit before it and is refused after the decimal.
            if (mask->hasDecimal || mask->integerDigits == 0)
                return false;
            mask->integerPattern.append(',');
        } else {
            return false;
        }
    }
    if (!sawDigit)
        return false;
    mask->width = 1 + int(mask->integerPattern.size()) + (mask->hasDecimal ? 1 : 0)
        + mask->fractionDigits;
    return true;
}

} // namespace

// Integers print as plain digits; reals go through decimalDigits and get no zero before the
// decimal, so -0.5 gives "-.5". NaN and infinities get fixed spellings.
QByteArray formatNumber(const NumberValue &value, char decimal)
{
    if (value.isInteger)
        return QByteArray::number(value.integer);
    const double v = value.real;
    if (std::isnan(v))
        return QByteArrayLiteral("Nan");
    if (std::isinf(v))
        return v > 0 ? QByteArrayLiteral("~") : QByteArrayLiteral("-~");
    QByteArray integerPart, fractionPart;
    decimalDigits(v, &integerPart, &fractionPart);
    QByteArray out;
    // Negative zero has no digits, so it prints "0" without a sign.
    if (v < 0 && !(integerPart.isEmpty() && fractionPart.isEmpty()))
        out.append('-');
    out.append(integerPart);
    if (!fractionPart.isEmpty()) {
        out.append(decimal);
        out.append(fractionPart);
    }
    if (integerPart.isEmpty() && fractionPart.isEmpty())
        out = "0";
    return out;
}

// Accepts surrounding spaces, an optional sign, digits with at most one decimal character, and an
// optional exponent, with at least one mantissa digit. Integral results below 2^53 in magnitude
// become integers: "2.0" and "1e3" give 2 and 1000, while "0.5" stays real.
bool parseNumber(QByteArrayView text, char decimal, NumberValue *value)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    QByteArray plain;
    qsizetype i = b;
    if (i < e && (text[i] == '+' || text[i] == '-'))
        plain.append(text[i++]);
    int digits = 0;
    bool sawDecimal = false, sawExponent = false;
    while (i < e && text[i] >= '0' && text[i] <= '9') {
        plain.append(text[i++]);
        ++digits;
    }
    if (i < e && text[i] == decimal) {
        sawDecimal = true;
        // The caller's decimal character becomes '.' so strtod reads one form.
        plain.append('.');
        ++i;
        while (i < e && text[i] >= '0' && text[i] <= '9') {
            plain.append(text[i++]);
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        sawExponent = true;
        plain.append('e');
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            plain.append(text[i++]);
        int expDigits = 0;
        while (i < e && text[i] >= '0' && text[i] <= '9') {
            plain.append(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    if (!sawDecimal && !sawExponent) {
        bool ok = false;
        const qint64 v = plain.toLongLong(&ok);
        // Digit strings that overflow qint64 fall through to strtod and may end as reals.
        if (ok) {
            *value = NumberValue{true, v, 0.0};
            return true;
        }
    }
    const double d = std::strtod(plain.constData(), nullptr);
    // 9007199254740992 is 2^53, above which doubles no longer hold every integer.
    if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0) {
        *value = NumberValue{true, qint64(d), 0.0};
        return true;
    }
    *value = NumberValue{false, 0, d};
    return true;
}

bool formatNumberMask(const NumberValue &value, QByteArrayView maskText, char decimal, char group,
                      QByteArray *out)
{
    Mask mask;
    if (!parseMask(maskText, &mask))
        return false;
    QByteArray integerPart, fractionPart;
    bool negative = false;
    if (value.isInteger) {
        negative = value.integer < 0;
        integerPart = QByteArray::number(value.integer).replace('-', "");
        if (integerPart == "0")
            integerPart.clear();
    } else {
        negative = value.real < 0;
        decimalDigits(value.real, &integerPart, &fractionPart);
    }
    roundDigits(&integerPart, &fractionPart, mask.fractionDigits);
    if (integerPart.isEmpty() && fractionPart.count('0') == fractionPart.size())
        negative = false; // rounded to zero: no sign
    // Too many integer digits give a field of '#' as wide as the mask: 12345 with "9,990.00" gives
    // nine '#'.
    if (integerPart.size() > mask.integerDigits) {
        *out = QByteArray(mask.width, '#');
        return true;
    }

    // Integer positions from the left; a leading position prints a zero when the
    // mask has a 0 at or before it, else a blank.
    QByteArray integerText;
    // Worked: 5 with "9,990.00" has lead 3; positions 0 to 2 are blanks because zeroFrom is 3, and
    // a separator after a blank is blank too, giving "    5" and in the end "     5.00".
    const int lead = mask.integerDigits - int(integerPart.size());
    int digit = 0;
    for (const char c : std::as_const(mask.integerPattern)) {
        if (c == ',') {
            const bool blank = integerText.isEmpty() || integerText.endsWith(' ');
            integerText.append(blank ? ' ' : group);
            continue;
        }
        if (digit < lead)
            integerText.append(mask.zeroFrom >= 0 && digit >= mask.zeroFrom ? '0' : ' ');
        else
            integerText.append(integerPart[digit - lead]);
        ++digit;
    }
    // A zero with no fraction digits and no 0 in the mask still shows one digit: 0 with "999"
    // gives "  0".
    if (integerPart.isEmpty() && mask.fractionDigits == 0 && integerText.endsWith(' '))
        integerText[integerText.size() - 1] = '0';

    QByteArray text = " " + integerText;
    if (mask.hasDecimal) {
        text.append(decimal);
        text.append(fractionPart);
    }
    // The minus takes the blank just before the first non-blank character; the leading slot added
    // above guarantees one exists, so -5 with "9,990.00" gives "    -5.00".
    if (negative) {
        qsizetype k = 1;
        while (k < text.size() && text[k] == ' ')
            ++k;
        text[k - 1] = '-';
    }
    // FM removes leading blanks only, the sign slot included, and leaves the rest as is.
    if (mask.fillMode) {
        qsizetype k = 0;
        while (k < text.size() && text[k] == ' ')
            ++k;
        text.remove(0, k);
    }
    *out = text;
    return true;
}

// The mask is read as Latin-1; -1 means parseMask refused it.
int numberMaskWidth(QStringView maskText)
{
    Mask mask;
    if (!parseMask(maskText.toLatin1(), &mask))
        return -1;
    return mask.width;
}

} // namespace r14::db::sqlite
