// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Windows1252.h"

namespace r14::db {

namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Converts between Windows-1252 bytes and UTF-16 text. Decoding maps each byte to one UTF-16 unit:
// bytes 0x80 through 0x9F go through the 32-entry table and all others keep their value. Encoding
// undoes this through the identity ranges or a linear search of the same table, and writes '?' for
// anything else. The lossless flag reports whether any substitution happened.
char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (highControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each byte yields exactly one UTF-16 unit, so the text is as long as the input.
        out[i] = (b >= 0x80 && b < 0xA0) ? highControls[b - 0x80] : char16_t(b);
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text, bool *lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool exact = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // One '?' for a character outside the basic plane, not one per half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // For a surrogate pair, c is still the high surrogate, which encodeOne turns into '?'.
        const char byte = encodeOne(c.unicode());
        // A literal '?' in the text leaves the result lossless.
        if (byte == '?' && c != u'?')
            exact = false;
        bytes.append(byte);
    }
    if (lossless)
        *lossless = exact;
    return bytes;
}

} // namespace r14::db
