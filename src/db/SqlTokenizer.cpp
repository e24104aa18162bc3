// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/SqlTokenizer.h"

namespace r14::db {

namespace {

// Splits Oracle SQL text into tokens in one left-to-right pass. At each position the first branch
// that matches fixes the token's kind and extent. Tokens follow one another with no gaps, so
// together they cover the text up to the end or up to an Unterminated token, where the scan stops.
// ParamList::parse reads the Bind tokens, and the value helpers undo doubled quotes in String and
// QuotedIdent tokens.
bool isIdentStart(QChar c)
{
    return c.isLetter();
}

bool isIdentPart(QChar c)
{
    // Names must start with a letter, so "_x" becomes the Operator "_" followed by the Identifier
    // "x".
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

bool isDigit(QChar c)
{
    // ASCII digits only, unlike QChar::isDigit, so digits of other scripts do not form numbers.
    return c >= u'0' && c <= u'9';
}

// Scans a quoted run starting at the opening quote; returns the length or -1 when unterminated.
qsizetype scanQuoted(QStringView sql, qsizetype start, QChar quote)
{
    qsizetype i = start + 1;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i] == quote) {
            // A doubled quote is an embedded quote: from the opening quote of 'it''s', this
            // returns 7.
            if (i + 1 < n && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1 - start;
        }
        ++i;
    }
    return -1;
}

} // namespace

QList<SqlToken> tokenizeSql(QStringView sql)
{
    using Kind = SqlToken::Kind;
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](Kind kind, qsizetype begin, qsizetype length) {
        tokens.append(SqlToken{kind, begin, length});
    };
    while (i < n) {
        const QChar c = sql[i];
        // Past the end, next is a null QChar, which matches none of the characters tested below.
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i + 1;
            while (j < n && sql[j].isSpace())
                ++j;
            push(Kind::Whitespace, i, j - i);
            i = j;
        } else if (c == u'-' && next == u'-') {
            qsizetype j = i + 2;
            // Stops before the line break, which then becomes a Whitespace token.
            while (j < n && sql[j] != u'\n' && sql[j] != u'\r')
                ++j;
            push(Kind::LineComment, i, j - i);
            i = j;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            if (end < 0) {
                push(Kind::Unterminated, i, n - i);
                return tokens;
            }
            push(Kind::BlockComment, i, end + 2 - i);
            i = end + 2;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && next == u'\'')) {
            const qsizetype quoteAt = c == u'\'' ? i : i + 1;
            const qsizetype len = scanQuoted(sql, quoteAt, u'\'');
            if (len < 0) {
                push(Kind::Unterminated, i, n - i);
                return tokens;
            }
            // The length includes the N prefix when there is one.
            push(Kind::String, i, quoteAt - i + len);
            i = quoteAt + len;
        } else if (c == u'"') {
            const qsizetype len = scanQuoted(sql, i, u'"');
            if (len < 0) {
                push(Kind::Unterminated, i, n - i);
                return tokens;
            }
            push(Kind::QuotedIdent, i, len);
            i += len;
        } else if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(sql[j]))
                ++j;
            push(Kind::Identifier, i, j - i);
            i = j;
        } else if (isDigit(c) || (c == u'.' && isDigit(next))) {
            qsizetype j = i;
            while (j < n && isDigit(sql[j]))
                ++j;
            // A dot followed by another dot stays out of the number, so "1..10" gives Number "1",
            // two "." Operators, then Number "10".
            if (j < n && sql[j] == u'.' && !(j + 1 < n && sql[j + 1] == u'.')) {
                ++j;
                while (j < n && isDigit(sql[j]))
                    ++j;
            }
            // The exponent is taken only when digits follow, so "1e" gives Number "1" and then the
            // Identifier "e".
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && isDigit(sql[k])) {
                    while (k < n && isDigit(sql[k]))
                        ++k;
                    j = k;
                }
            }
            push(Kind::Number, i, j - i);
            i = j;
        } else if (c == u':' && next != u'=' && (isIdentStart(next) || isDigit(next))) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(sql[j]))
                ++j;
            push(Kind::Bind, i, j - i);
            i = j;
        } else {
            static const char16_t *const twoCharOps[] = {u"||", u"<=", u">=", u"<>", u"!=",
                                                          u"^=", u":=", u"=>"};
            // Any character that starts no other token, including symbols not listed, becomes a
            // one-character Operator.
            qsizetype len = 1;
            for (const char16_t *op : twoCharOps) {
                if (c == QChar(op[0]) && next == QChar(op[1])) {
                    len = 2;
                    break;
                }
            }
            push(Kind::Operator, i, len);
            i += len;
        }
    }
    return tokens;
}

QString stringLiteralValue(QStringView sql, const SqlToken &token)
{
    QStringView text = token.text(sql);
    if (!text.isEmpty() && text[0] != u'\'')
        text = text.mid(1); // N'...'
    QString value = text.mid(1, text.size() - 2).toString();
    value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return value;
}

QString quotedIdentValue(QStringView sql, const SqlToken &token)
{
    const QStringView text = token.text(sql);
    QString value = text.mid(1, text.size() - 2).toString();
    value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return value;
}

} // namespace r14::db
