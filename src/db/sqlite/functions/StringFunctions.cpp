// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Character functions with Oracle's rules: '' is NULL, || skips NULLs, positions
// count characters, UPPER/LOWER know accented letters, LIKE is case-sensitive.
#include "db/sqlite/functions/NumberText.h"
#include "db/sqlite/functions/OracleFunctions.h"

#include <QList>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <vector>

namespace r14::db::sqlite::Internal {

namespace {

// Byte offset of each character start, plus the end.
std::vector<qsizetype> characterOffsets(const QByteArray &utf8)
{
    // Continuation bytes of the form 10xxxxxx are skipped. For example, "aé" (61 C3 A9) gives {0,
    // 1, 3}, and the character count is the size minus one.
    std::vector<qsizetype> offsets;
    offsets.reserve(size_t(utf8.size()) + 1);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if ((uchar(utf8[i]) & 0xC0) != 0x80)
            offsets.push_back(i);
    }
    offsets.push_back(utf8.size());
    return offsets;
}

bool integerArg(sqlite3_value *value, qint64 *out)
{
    // Text and blob arguments take the default branch. They are read as a double and truncated
    // toward zero, so 2.9 gives 2 and -2.9 gives -2.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        *out = sqlite3_value_int64(value);
        return true;
    default:
        *out = qint64(std::trunc(sqlite3_value_double(value)));
        return true;
    }
}

void concat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QByteArray result;
    QByteArray part;
    // NULL arguments are skipped, so 'a' || NULL is 'a'. If every part is NULL or empty, the
    // result is NULL.
    for (int i = 0; i < argc; ++i) {
        if (textOf(context, argv[i], &part))
            result += part;
    }
    resultText(context, result);
}

void trimWith(sqlite3_context *context, int argc, sqlite3_value **argv, bool left, bool right)
{
    QByteArray text;
    if (!textOf(context, argv[0], &text)) {
        sqlite3_result_null(context);
        return;
    }
    if (argc == 1) {
        // Blanks only: bytes are enough, a blank never sits inside a UTF-8 sequence.
        qsizetype b = 0, e = text.size();
        if (left)
            while (b < e && text[b] == ' ')
                ++b;
        if (right)
            while (e > b && text[e - 1] == ' ')
                --e;
        resultText(context, text.mid(b, e - b));
        return;
    }
    // The trim set is compared per UTF-16 unit, so a character outside the BMP counts as its two
    // surrogates.
    QString set;
    {
        QByteArray chars;
        if (!textOf(context, argv[1], &chars)) {
            sqlite3_result_null(context);
            return;
        }
        set = QString::fromUtf8(chars);
    }
    const QString s = QString::fromUtf8(text);
    qsizetype b = 0, e = s.size();
    if (left) {
        // Trimming stops at the first character not in the set. For example, ltrim('xxaxb', 'x')
        // gives 'axb'.
        while (b < e && set.contains(s[b]))
            ++b;
    }
    if (right) {
        while (e > b && set.contains(s[e - 1]))
            --e;
    }
    resultText(context, s.mid(b, e - b).toUtf8());
}

void trimBoth(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    trimWith(context, argc, argv, true, true);
}

void trimLeft(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    trimWith(context, argc, argv, true, false);
}

void trimRight(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    trimWith(context, argc, argv, false, true);
}

void substr(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QByteArray text;
    qint64 position = 0, length = -1;
    if (!textOf(context, argv[0], &text) || !integerArg(argv[1], &position)
        || (argc > 2 && !integerArg(argv[2], &length))) {
        sqlite3_result_null(context);
        return;
    }
    const std::vector<qsizetype> offsets = characterOffsets(text);
    const qint64 count = qint64(offsets.size()) - 1;
    // Positions are 1-based, and 0 is treated as 1. A negative position counts from the end: for
    // 'abcde' and -2, start is 3 and the result is 'de'.
    qint64 start = position > 0 ? position - 1 : (position == 0 ? 0 : count + position);
    // A start past the end, or a length below 1, gives NULL as in Oracle; a negative start further
    // back than the text also gives NULL.
    if (start < 0 || start >= count || (argc > 2 && length < 1)) {
        sqlite3_result_null(context);
        return;
    }
    // The end is clipped to the character count, so substr('abc', 2, 10) gives 'bc'.
    const qint64 end = argc > 2 ? qMin(count, start + length) : count;
    resultText(context, text.mid(offsets[size_t(start)], offsets[size_t(end)] - offsets[size_t(start)]));
}

void changeCase(sqlite3_context *context, sqlite3_value *value, bool upper)
{
    QByteArray text;
    if (!textOf(context, value, &text)) {
        sqlite3_result_null(context);
        return;
    }
    // Simple (one-to-one) case mapping, as Oracle's UPPER: 'ß' stays 'ß'.
    QList<uint> chars = QString::fromUtf8(text).toUcs4();
    for (uint &c : chars)
        c = upper ? QChar::toUpper(char32_t(c)) : QChar::toLower(char32_t(c));
    resultText(context, QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()),
                                          chars.size())
                            .toUtf8());
}

void upper(sqlite3_context *context, int, sqlite3_value **argv)
{
    changeCase(context, argv[0], true);
}

void lower(sqlite3_context *context, int, sqlite3_value **argv)
{
    changeCase(context, argv[0], false);
}

void length(sqlite3_context *context, int, sqlite3_value **argv)
{
    QByteArray text;
    // An empty text is NULL in Oracle, so its length is NULL and not 0.
    if (!textOf(context, argv[0], &text) || text.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, qint64(characterOffsets(text).size()) - 1);
}

void replace(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QByteArray text, from, to;
    if (!textOf(context, argv[0], &text)) {
        sqlite3_result_null(context);
        return;
    }
    // A NULL or empty search string leaves the text unchanged.
    if (!textOf(context, argv[1], &from) || from.isEmpty()) {
        resultText(context, text);
        return;
    }
    // When the replacement is missing or NULL, `to` stays empty and every match is removed.
    if (argc > 2)
        textOf(context, argv[2], &to);
    resultText(context, text.replace(from, to));
}

void pad(sqlite3_context *context, int argc, sqlite3_value **argv, bool left)
{
    QByteArray text, fill(" ");
    qint64 width = 0;
    // A NULL argument, a width below 1 or an empty fill gives NULL.
    if (!textOf(context, argv[0], &text) || !integerArg(argv[1], &width)
        || (argc > 2 && !textOf(context, argv[2], &fill)) || width < 1 || fill.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    const QString s = QString::fromUtf8(text);
    const QString f = QString::fromUtf8(fill);
    // Widths count UTF-16 units. A longer text is cut to the width, so lpad('abcdef', 3) gives
    // 'abc'.
    if (s.size() >= width) {
        resultText(context, s.left(width).toUtf8());
        return;
    }
    QString padding;
    // The fill is repeated and then cut to length. For example, lpad('7', 4, 'ab') builds 'abab',
    // cuts it to 'aba', and gives 'aba7'.
    while (padding.size() < width - s.size())
        padding += f;
    padding.truncate(width - s.size());
    resultText(context, (left ? padding + s : s + padding).toUtf8());
}

void lpad(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    pad(context, argc, argv, true);
}

void rpad(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    pad(context, argc, argv, false);
}

// A LIKE pattern as tokens: a character to match, '_' or '%'.
struct PatternToken
{
    // Kind is Char for a literal code point held in ch, One for '_' and Any for '%'.
    enum Kind { Char, One, Any } kind;
    uint ch = 0;
};

bool like(const QList<uint> &text, const std::vector<PatternToken> &pattern)
{
    // Matching is greedy with one backtrack point. star is the index of the last '%' seen and mark
    // is the text position it currently stops at. On a mismatch, that '%' takes one more character
    // and matching resumes after it. For 'abcbc' against 'a%c', the match first fails at 'b' and
    // retries until the text ends on 'c'.
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    const qsizetype n = text.size(), m = qsizetype(pattern.size());
    while (i < n) {
        if (j < m && pattern[size_t(j)].kind == PatternToken::Any) {
            star = j++;
            mark = i;
        } else if (j < m
                   && (pattern[size_t(j)].kind == PatternToken::One
                       || pattern[size_t(j)].ch == text[i])) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    // Trailing '%' tokens can match nothing, so 'ab' matches 'ab%'.
    while (j < m && pattern[size_t(j)].kind == PatternToken::Any)
        ++j;
    return j == m;
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QByteArray text, pattern, escape;
    if (!textOf(context, argv[0], &text) || !textOf(context, argv[1], &pattern)
        || (argc > 2 && !textOf(context, argv[2], &escape))) {
        sqlite3_result_null(context);
        return;
    }
    const QList<uint> escapeChars = QString::fromUtf8(escape).toUcs4();
    if (argc > 2 && escapeChars.size() != 1) {
        resultError(context, "ORA-01425: escape character must be character string of length 1");
        return;
    }
    std::vector<PatternToken> tokens;
    const QList<uint> p = QString::fromUtf8(pattern).toUcs4();
    for (qsizetype k = 0; k < p.size(); ++k) {
        // An escape character must be followed by '%', '_' or the escape character itself, and
        // that next character becomes a literal Char token.
        if (argc > 2 && p[k] == escapeChars[0]) {
            if (k + 1 >= p.size() || !(p[k + 1] == '%' || p[k + 1] == '_' || p[k + 1] == escapeChars[0])) {
                resultError(context, "ORA-01424: missing or illegal character following the escape character");
                return;
            }
            tokens.push_back({PatternToken::Char, p[++k]});
        } else if (p[k] == '%') {
            tokens.push_back({PatternToken::Any, 0});
        } else if (p[k] == '_') {
            tokens.push_back({PatternToken::One, 0});
        } else {
            tokens.push_back({PatternToken::Char, p[k]});
        }
    }
    // Code points are compared exactly, so the match is case-sensitive. The result is 1 or 0, or
    // NULL when any argument is NULL.
    sqlite3_result_int(context, like(QString::fromUtf8(text).toUcs4(), tokens) ? 1 : 0);
}

} // namespace

void registerStringFunctions(sqlite3 *db, SessionState *session)
{
    struct Def { const char *name; int args; void (*fn)(sqlite3_context *, int, sqlite3_value **); };
    // Names listed twice are registered once for each argument count, and SQLite picks the one
    // matching the call. ora_concat's -1 accepts any number of arguments, while ora_trim takes
    // only one.
    static const Def defs[] = {
        {"ora_concat", -1, concat},
        {"ora_trim", 1, trimBoth}, {"ora_ltrim", 1, trimLeft}, {"ora_ltrim", 2, trimLeft},
        {"ora_rtrim", 1, trimRight}, {"ora_rtrim", 2, trimRight},
        {"ora_substr", 2, substr}, {"ora_substr", 3, substr},
        {"ora_upper", 1, upper}, {"ora_lower", 1, lower}, {"ora_length", 1, length},
        {"ora_replace", 2, replace}, {"ora_replace", 3, replace},
        {"ora_lpad", 2, lpad}, {"ora_lpad", 3, lpad}, {"ora_rpad", 2, rpad}, {"ora_rpad", 3, rpad},
        {"ora_like", 2, likeFunction}, {"ora_like", 3, likeFunction},
    };
    for (const Def &d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                                   d.fn, nullptr, nullptr, nullptr);
}

} // namespace r14::db::sqlite::Internal
