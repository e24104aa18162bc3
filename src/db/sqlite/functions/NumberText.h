// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace r14::db::sqlite {

// A number as SQLite holds it: a 64-bit integer when integral, else a double.
struct NumberValue
{
    bool isInteger = true;
    qint64 integer = 0;
    double real = 0.0;

    double toDouble() const { return isInteger ? double(integer) : real; }
};

// Oracle's text form of a number without a format model: the digits that matter,
// no leading zero before the decimal character (0.5 is ".5"), no exponent.
QByteArray formatNumber(const NumberValue &value, char decimal);

// Oracle's implicit TO_NUMBER of a text: blanks around, a sign, digits with one
// decimal character (the session's), an optional exponent; nothing else.
bool parseNumber(QByteArrayView text, char decimal, NumberValue *value);

// TO_CHAR(n, mask) for masks made of 0, 9, the decimal (. or D), the group
// separator (, or G) and a leading FM. Returns false for any other element.
bool formatNumberMask(const NumberValue &value, QByteArrayView mask, char decimal, char group,
                      QByteArray *out);
// Width of TO_CHAR(n, mask)'s result, -1 for a mask it does not support.
int numberMaskWidth(QStringView mask);

} // namespace r14::db::sqlite
