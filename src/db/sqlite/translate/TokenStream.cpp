// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/translate/TokenStream.h"

#include "db/sqlite/OracleError.h"

#include <QSet>

namespace r14::db::sqlite {

namespace {

// Words that end an expression where an alias could follow.
const QSet<QString> &reservedWords()
{
    // Built once, on first use. Lookups upper-case the token text, so every entry must be
    // upper-case.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
        QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("ORDER"),
        QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("MINUS"),
        QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("INNER"),
        QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("FULL"),
        QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("NATURAL"),
        QStringLiteral("USING"), QStringLiteral("AND"), QStringLiteral("OR"),
        QStringLiteral("NOT"), QStringLiteral("IS"), QStringLiteral("IN"),
        QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("CASE"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
        QStringLiteral("END"), QStringLiteral("AS"), QStringLiteral("BY"),
        QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("NULLS"),
        QStringLiteral("CONNECT"), QStringLiteral("START"), QStringLiteral("WITH"),
        QStringLiteral("FOR"), QStringLiteral("DISTINCT"), QStringLiteral("ALL"),
        QStringLiteral("UNIQUE"), QStringLiteral("PRIOR"), QStringLiteral("INTO"),
        QStringLiteral("VALUES"), QStringLiteral("SET"), QStringLiteral("NULL"),
        QStringLiteral("ESCAPE"), QStringLiteral("EXISTS"), QStringLiteral("FETCH"),
    };
    return words;
}

} // namespace

QString normalizedName(QStringView sql, const SqlToken &token)
{
    // Quoted identifiers keep their decoded value and case, while bare ones are upper-cased. So
    // foo and FOO match each other, but "foo" matches neither.
    if (token.kind == SqlToken::Kind::QuotedIdent)
        return quotedIdentValue(sql, token);
    return token.text(sql).toString().toUpper();
}

TokenStream::TokenStream(QStringView sql)
    : m_sql(sql)
{
    // An unterminated token throws at once, with the message chosen by its first character. Trivia
    // is not stored, so every index and lookahead distance below counts significant tokens only.
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.kind == SqlToken::Kind::Unterminated) {
            const QChar first = token.text(sql).at(0);
            if (first == u'"')
                throwAt(1740, QStringLiteral("missing double quote in identifier"), sql, token.begin);
            if (first == u'/')
                throwAt(1742, QStringLiteral("comment not terminated properly"), sql, token.begin);
            throwAt(1756, QStringLiteral("quoted string not properly terminated"), sql, token.begin);
        }
        if (!token.isTrivia())
            m_tokens.append(token);
    }
}

qsizetype TokenStream::pos(qsizetype ahead) const
{
    const qsizetype i = m_index + ahead;
    // Past the end this returns the SQL's length, so errors at end of input point just after the
    // last character.
    return i < m_tokens.size() ? m_tokens[i].begin : m_sql.size();
}

qsizetype TokenStream::lastEnd() const
{
    // Returns 0 before anything is consumed. The qMin clamps an index that has run past the last
    // token.
    if (m_index == 0 || m_tokens.isEmpty())
        return 0;
    const SqlToken &t = m_tokens[qMin(m_index, m_tokens.size()) - 1];
    return t.begin + t.length;
}

const SqlToken *TokenStream::peek(qsizetype ahead) const
{
    const qsizetype i = m_index + ahead;
    // Returns null past the end, which makes every is* test below false at end of input.
    return i < m_tokens.size() ? &m_tokens[i] : nullptr;
}

QStringView TokenStream::text(qsizetype ahead) const
{
    const SqlToken *t = peek(ahead);
    return t ? t->text(m_sql) : QStringView();
}

bool TokenStream::isWord(QStringView word, qsizetype ahead) const
{
    const SqlToken *t = peek(ahead);
    // Matches only bare identifiers, case-insensitively, so a quoted "SELECT" never matches a
    // keyword.
    return t && t->kind == SqlToken::Kind::Identifier
        && t->text(m_sql).compare(word, Qt::CaseInsensitive) == 0;
}

bool TokenStream::isOp(QStringView op, qsizetype ahead) const
{
    const SqlToken *t = peek(ahead);
    return t && t->kind == SqlToken::Kind::Operator && t->text(m_sql) == op;
}

bool TokenStream::isKind(SqlToken::Kind kind, qsizetype ahead) const
{
    const SqlToken *t = peek(ahead);
    return t && t->kind == kind;
}

bool TokenStream::isReserved(qsizetype ahead) const
{
    const SqlToken *t = peek(ahead);
    // Only bare identifiers can be reserved.
    return t && t->kind == SqlToken::Kind::Identifier
        && reservedWords().contains(t->text(m_sql).toString().toUpper());
}

bool TokenStream::isName(qsizetype ahead) const
{
    // A quoted identifier is always a name, even when its text is a reserved word.
    return isKind(SqlToken::Kind::QuotedIdent, ahead)
        || (isKind(SqlToken::Kind::Identifier, ahead) && !isReserved(ahead));
}

bool TokenStream::acceptWord(QStringView word)
{
    // Consumes only on a match and never throws; the expect* methods below add the failure.
    if (!isWord(word))
        return false;
    ++m_index;
    return true;
}

bool TokenStream::acceptOp(QStringView op)
{
    if (!isOp(op))
        return false;
    ++m_index;
    return true;
}

void TokenStream::expectWord(QStringView word, int code, const QString &message)
{
    if (!acceptWord(word))
        fail(code, message);
}

void TokenStream::expectOp(QStringView op, int code, const QString &message)
{
    if (!acceptOp(op))
        fail(code, message);
}

QString TokenStream::takeName(int code, const QString &message)
{
    const SqlToken *t = peek();
    // Unlike isName, this also takes reserved bare words.
    if (!t || !(t->kind == SqlToken::Kind::QuotedIdent || t->kind == SqlToken::Kind::Identifier))
        fail(code, message);
    // A quoted token of two characters or fewer is an empty quoted identifier and is refused.
    if (t->kind == SqlToken::Kind::QuotedIdent && t->length <= 2)
        throwAt(1741, QStringLiteral("illegal zero-length identifier"), m_sql, t->begin);
    ++m_index;
    return normalizedName(m_sql, *t);
}

void TokenStream::fail(int code, const QString &message) const
{
    // The error points at the start of the current token, or at the end of the SQL once the tokens
    // are exhausted.
    throwAt(code, message, m_sql, pos());
}

} // namespace r14::db::sqlite
