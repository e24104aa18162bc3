// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/functions/DateText.h"

#include <QHash>

#include <cstdio>
#include <vector>

namespace r14::db::sqlite {

namespace {

// Mask elements as tokenize recognises them; formatDate prints Year4 and RoundYear4 alike, and
// Year2 and RoundYear2 alike, so the Round variants differ only when parsing.
enum class Element { Year4, Year2, RoundYear2, RoundYear4, Month, MonthAbbrev, MonthName, Day,
                     Hour24, Hour12, Minute, Second, Meridian, Punctuation, Literal };

// How a name element (MON, MONTH, AM/PM) is printed; it is taken from the case of the element's
// first two letters in the mask.
enum class Case { Upper, Capital, Lower };

// One token of a compiled mask; text is used only by Punctuation and Literal items.
struct Item
{
    Element element;
    QByteArray text; // punctuation character or literal text
    Case letterCase = Case::Upper;
};

// Upper-case names indexed by month minus 1; the first three letters of each serve as the
// abbreviation, and the longest, SEPTEMBER, sets the 9-character MONTH width.
const char *const monthNames[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE",
                                  "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// True when text holds word at position at, comparing ASCII letters without regard to case; word
// must be upper case because only text is folded, and running past the end of text gives false
// rather than a partial match.
bool startsWithNoCase(QByteArrayView text, qsizetype at, const char *word)
{
    qsizetype i = 0;
    for (; word[i]; ++i) {
        if (at + i >= text.size())
            return false;
        char c = text[at + i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        if (c != word[i])
            return false;
    }
    return true;
}

bool tokenize(QByteArrayView mask, std::vector<Item> *items)
{
    struct Word { const char *text; Element element; };
    // The first prefix match wins, so HH24 and HH12 must stay before HH and MONTH before MON, or
    // the longer elements would never be recognised.
    static const Word words[] = {
        {"HH24", Element::Hour24}, {"HH12", Element::Hour12}, {"HH", Element::Hour12},
        {"MONTH", Element::MonthName}, {"MON", Element::MonthAbbrev}, {"MM", Element::Month},
        {"MI", Element::Minute}, {"YYYY", Element::Year4}, {"RRRR", Element::RoundYear4},
        {"YY", Element::Year2}, {"RR", Element::RoundYear2}, {"DD", Element::Day},
        {"SS", Element::Second}, {"AM", Element::Meridian}, {"PM", Element::Meridian},
    };
    qsizetype i = 0;
    while (i < mask.size()) {
        const char c = mask[i];
        // Double-quoted text is kept verbatim without the quotes; an unclosed quote makes the
        // whole mask unrecognised.
        if (c == '"') {
            const qsizetype end = mask.indexOf('"', i + 1);
            if (end < 0)
                return false;
            items->push_back({Element::Literal, mask.sliced(i + 1, end - i - 1).toByteArray(), Case::Upper});
            i = end + 1;
            continue;
        }
        // Any byte that is not a letter or digit, space included, becomes a one-byte punctuation
        // item.
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            items->push_back({Element::Punctuation, QByteArray(1, c), Case::Upper});
            ++i;
            continue;
        }
        // FM and FX are accepted and dropped, so they change neither output nor parsing.
        if (startsWithNoCase(mask, i, "FM") || startsWithNoCase(mask, i, "FX")) {
            i += 2;
            continue;
        }
        bool matched = false;
        for (const Word &w : words) {
            if (!startsWithNoCase(mask, i, w.text))
                continue;
            Item item{w.element, {}};
            // A lowercase first letter wins over the second, so "mON" is Lower; "Mon" is Capital
            // and "MON" is Upper.
            const bool firstUpper = c >= 'A' && c <= 'Z';
            const bool secondUpper = i + 1 < mask.size() && mask[i + 1] >= 'A' && mask[i + 1] <= 'Z';
            item.letterCase = !firstUpper ? Case::Lower : (secondUpper ? Case::Upper : Case::Capital);
            items->push_back(item);
            i += qsizetype(qstrlen(w.text));
            matched = true;
            break;
        }
        // Letters or digits that start no known element, such as a bare digit, make the mask
        // unrecognised.
        if (!matched)
            return false;
    }
    return true;
}

// Masks are few and used on every row: keep them tokenised.
const std::vector<Item> *compiled(QByteArrayView mask)
{
    // Per thread, so the cache needs no lock; a pointer it hands out is only to be used until the
    // next call on the same thread, since inserting or clearing can move or drop entries.
    thread_local QHash<QByteArray, std::vector<Item>> cache;
    auto it = cache.constFind(mask.toByteArray());
    if (it != cache.constEnd())
        return &*it;
    std::vector<Item> items;
    // Bad or empty masks are not cached, so they are tokenised again on every call.
    if (!tokenize(mask, &items) || items.empty())
        return nullptr;
    // Once more than 64 masks are cached the whole cache is dropped rather than evicting one
    // entry, which bounds its size.
    if (cache.size() > 64)
        cache.clear();
    return &*cache.insert(mask.toByteArray(), std::move(items));
}

// Printed width of an item, also used by parseOracleDate as the most digits a numeric element may
// take; the default covers the two-digit elements and AM/PM.
int elementWidth(const Item &item)
{
    switch (item.element) {
    case Element::Year4:
    case Element::RoundYear4: return 4;
    case Element::MonthAbbrev: return 3;
    case Element::MonthName: return 9;
    case Element::Punctuation:
    case Element::Literal: return int(item.text.size());
    default: return 2;
    }
}

// Names are stored upper case, so Upper returns them unchanged; Capital lowers everything and
// raises the first byte again, e.g. "MARCH" becomes "March", which needs that byte to be a letter.
QByteArray applyCase(QByteArray word, Case letterCase)
{
    if (letterCase == Case::Upper)
        return word;
    word = word.toLower();
    if (letterCase == Case::Capital && !word.isEmpty())
        word[0] = char(word[0] - 32);
    return word;
}

// m must be 1 to 12 because it indexes the table; February follows the Gregorian leap rule, so
// year 2000 gives 29 and 1900 gives 28.
int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

// Sets the message and returns false so that callers can write return fail(...).
bool fail(QString *error, const char *message)
{
    *error = QString::fromLatin1(message);
    return false;
}

// Date and time fields during parsing or formatting; -1 marks year, month, day, hour12 and
// meridian as not given, while the time fields default to 0.
struct Parts
{
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
    int hour12 = -1;
    int meridian = -1; // 0 AM, 1 PM
};

// Only the exact 10- or 19-byte shapes are accepted and the month must be 1 to 12, which
// formatDate relies on when indexing monthNames; day and time are not range-checked, and *p is
// written only on success.
bool readIso(QByteArrayView iso, Parts *p)
{
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"
    const auto number = [&](qsizetype at, int digits, int *out) {
        int v = 0;
        for (int i = 0; i < digits; ++i) {
            const char c = iso[at + i];
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        *out = v;
        return true;
    };
    if (iso.size() != 10 && iso.size() != 19)
        return false;
    Parts parts;
    if (!number(0, 4, &parts.year) || iso[4] != '-' || !number(5, 2, &parts.month) || iso[7] != '-'
        || !number(8, 2, &parts.day) || parts.month < 1 || parts.month > 12)
        return false;
    if (iso.size() == 19
        && (iso[10] != ' ' || !number(11, 2, &parts.hour) || iso[13] != ':'
            || !number(14, 2, &parts.minute) || iso[16] != ':' || !number(17, 2, &parts.second)))
        return false;
    *p = parts;
    return true;
}

} // namespace

// Tokenises without the cache; e.g. "DD-MON-YYYY" sums 2+1+3+1+4 = 11.
int dateMaskWidth(QStringView mask)
{
    std::vector<Item> items;
    if (!tokenize(mask.toUtf8(), &items) || items.empty())
        return -1;
    int width = 0;
    for (const Item &item : items)
        width += elementWidth(item);
    return width;
}

// The mask is checked before the date, so a bad mask reports ORA-01821 even when the date is bad
// too; *out is left untouched on failure.
bool formatDate(QByteArrayView iso, QByteArrayView mask, QByteArray *out, QString *error)
{
    const std::vector<Item> *compiledItems = compiled(mask);
    if (!compiledItems)
        return fail(error, "ORA-01821: date format not recognized");
    const std::vector<Item> &items = *compiledItems;
    Parts p;
    if (!readIso(iso, &p))
        return fail(error, "ORA-01858: a non-numeric character was found where a numeric was expected");
    char buf[16];
    QByteArray text;
    for (const Item &item : items) {
        switch (item.element) {
        case Element::Year4:
        case Element::RoundYear4: std::snprintf(buf, sizeof buf, "%04d", p.year); text += buf; break;
        case Element::Year2:
        // Year 7 prints "0007" under YYYY and "07" under YY.
        case Element::RoundYear2: std::snprintf(buf, sizeof buf, "%02d", p.year % 100); text += buf; break;
        case Element::Month: std::snprintf(buf, sizeof buf, "%02d", p.month); text += buf; break;
        case Element::MonthAbbrev:
            text += applyCase(QByteArray(monthNames[p.month - 1]).left(3), item.letterCase);
            break;
        case Element::MonthName:
            // Full names are padded on the right with spaces to 9, e.g. "MAY" gains six spaces, so
            // the result has the fixed width dateMaskWidth reports.
            text += applyCase(QByteArray(monthNames[p.month - 1]).leftJustified(9, ' '), item.letterCase);
            break;
        case Element::Day: std::snprintf(buf, sizeof buf, "%02d", p.day); text += buf; break;
        case Element::Hour24: std::snprintf(buf, sizeof buf, "%02d", p.hour); text += buf; break;
        case Element::Hour12:
            // Hours 0 and 12 both print 12, and 13 prints 01.
            std::snprintf(buf, sizeof buf, "%02d", p.hour % 12 == 0 ? 12 : p.hour % 12);
            text += buf;
            break;
        case Element::Minute: std::snprintf(buf, sizeof buf, "%02d", p.minute); text += buf; break;
        case Element::Second: std::snprintf(buf, sizeof buf, "%02d", p.second); text += buf; break;
        case Element::Meridian: text += applyCase(p.hour < 12 ? "AM" : "PM", item.letterCase); break;
        case Element::Punctuation:
        case Element::Literal: text += item.text; break;
        }
    }
    *out = text;
    return true;
}

// One cursor i walks the input item by item, storing fields in Parts; afterwards leftover input,
// missing date parts, defaults and ranges are checked in that order, and the result is always the
// full 19-character ISO form.
bool parseOracleDate(QByteArrayView input, QByteArrayView mask, const DateDefaults &defaults,
                     QByteArray *iso, QString *error)
{
    const std::vector<Item> *compiledItems = compiled(mask);
    if (!compiledItems)
        return fail(error, "ORA-01821: date format not recognized");
    const std::vector<Item> &items = *compiledItems;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isAlnum = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    Parts p;
    qsizetype i = 0;
    const qsizetype n = input.size();
    bool dateMissing = false;
    for (const Item &item : items) {
        // Spaces are skipped before every non-punctuation item, so "  5" still matches DD.
        while (i < n && input[i] == ' ' && item.element != Element::Punctuation)
            ++i;
        // A space in the mask is punctuation too, so it absorbs at most one input byte that is
        // neither letter nor digit.
        if (item.element == Element::Punctuation) {
            if (i < n && !isAlnum(input[i]))
                ++i; // any punctuation matches, and it may be left out
            continue;
        }
        if (item.element == Element::Literal) {
            // Literals compare without regard to case and must be present in full.
            if (i + item.text.size() > n
                || input.sliced(i, item.text.size()).toByteArray().toUpper() != item.text.toUpper())
                return fail(error, "ORA-01861: literal does not match format string");
            i += item.text.size();
            continue;
        }
        if (i >= n) {
            // Trailing parts may be left out; only a missing time of day is harmless.
            if (item.element == Element::Year4 || item.element == Element::Year2
                || item.element == Element::RoundYear2 || item.element == Element::RoundYear4
                || item.element == Element::Month || item.element == Element::MonthAbbrev
                || item.element == Element::MonthName || item.element == Element::Day)
                dateMissing = true;
            // Missing time parts simply keep their default of 0.
            continue;
        }
        // Names are tried for MON and MONTH, and for MM when the input does not start with a
        // digit; each month's full name is tried before its abbreviation, so "JUNE" consumes four
        // bytes and "JUN" three, whichever name element the mask used.
        if (item.element == Element::MonthAbbrev || item.element == Element::MonthName
            || (item.element == Element::Month && !isDigit(input[i]))) {
            int found = -1;
            for (int m = 0; m < 12 && found < 0; ++m) {
                if (startsWithNoCase(input, i, monthNames[m])) {
                    found = m;
                    i += qsizetype(qstrlen(monthNames[m]));
                } else if (startsWithNoCase(input, i, QByteArray(monthNames[m]).left(3).constData())) {
                    found = m;
                    i += 3;
                }
            }
            if (found < 0)
                return fail(error, "ORA-01843: not a valid month");
            p.month = found + 1;
            continue;
        }
        if (item.element == Element::Meridian) {
            if (startsWithNoCase(input, i, "A.M.") || startsWithNoCase(input, i, "P.M.")) {
                // The first byte decides: P or p means PM, anything else AM.
                p.meridian = (input[i] == 'P' || input[i] == 'p') ? 1 : 0;
                i += 4;
            } else if (startsWithNoCase(input, i, "AM") || startsWithNoCase(input, i, "PM")) {
                p.meridian = (input[i] == 'P' || input[i] == 'p') ? 1 : 0;
                i += 2;
            } else {
                return fail(error, "ORA-01855: AM/A.M. or PM/P.M. required");
            }
            continue;
        }
        const int width = elementWidth(item);
        int value = 0, digits = 0;
        // Reads at most the element's width in digits and accepts fewer, so DD takes "5" or "05"
        // and YYYY up to four digits; a longer digit run carries over into the next item.
        while (i < n && digits < width && isDigit(input[i])) {
            value = value * 10 + (input[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0)
            return fail(error, "ORA-01858: a non-numeric character was found where a numeric was expected");
        switch (item.element) {
        case Element::Year4: p.year = value; break;
        case Element::RoundYear4:
        case Element::RoundYear2:
            // Two digits or fewer map 00–49 to 2000–2049 and 50–99 to 1950–1999; three or four
            // digits are taken as the year itself.
            p.year = digits <= 2 ? (value < 50 ? 2000 + value : 1900 + value) : value;
            break;
        // YY takes its century from the default year: with defaults.year 2000, "24" gives 2024.
        case Element::Year2: p.year = (defaults.year / 100) * 100 + value; break;
        case Element::Month: p.month = value; break;
        case Element::Day: p.day = value; break;
        case Element::Hour24: p.hour = value; break;
        case Element::Hour12: p.hour12 = value; break;
        case Element::Minute: p.minute = value; break;
        case Element::Second: p.second = value; break;
        default: break;
        }
    }
    // Trailing spaces are allowed; any other unread byte fails.
    while (i < n && input[i] == ' ')
        ++i;
    if (i < n)
        return fail(error, "ORA-01830: date format picture ends before converting entire input string");
    if (dateMissing)
        return fail(error, "ORA-01840: input value not long enough for date format");
    // Year and month come from defaults, the day from 1.
    if (p.year < 0)
        p.year = defaults.year;
    if (p.month < 0)
        p.month = defaults.month;
    if (p.day < 0)
        p.day = 1;
    // Only digits were read, so the year is never negative here; a zero year is refused.
    if (p.year == 0 || p.year > 9999)
        return fail(error, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (p.month < 1 || p.month > 12)
        return fail(error, "ORA-01843: not a valid month");
    if (p.day < 1 || p.day > daysInMonth(p.year, p.month))
        return fail(error, "ORA-01847: day of month must be between 1 and last day of month");
    // When the input has no AM/PM, meridian stays -1 and the hour counts as AM: 12 AM becomes 0,
    // 12 PM 12, 7 PM 19. An HH value overrides any HH24 value.
    if (p.hour12 >= 0) {
        if (p.hour12 < 1 || p.hour12 > 12)
            return fail(error, "ORA-01849: hour must be between 1 and 12");
        p.hour = p.hour12 % 12 + (p.meridian == 1 ? 12 : 0);
    }
    // HH24 reads up to two digits, so values up to 99 reach this check.
    if (p.hour > 23)
        return fail(error, "ORA-01850: hour must be between 0 and 23");
    if (p.minute > 59)
        return fail(error, "ORA-01851: minutes must be between 0 and 59");
    if (p.second > 59)
        return fail(error, "ORA-01852: seconds must be between 0 and 59");
    char buf[64]; // room for any int, so the compiler sees no truncation
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    *iso = QByteArray(buf);
    return true;
}

} // namespace r14::db::sqlite
