// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/SqlTokenizer.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace r14::db::sqlite {

// The significant tokens of a statement (comments and blanks dropped) with the
// look-ahead helpers the parser needs. Keywords compare without case.
class TokenStream
{
public:
    explicit TokenStream(QStringView sql);

    QStringView sql() const { return m_sql; }
    bool atEnd() const { return m_index >= m_tokens.size(); }
    qsizetype index() const { return m_index; }
    void setIndex(qsizetype index) { m_index = index; }

    // Offset of the current token (or of the end of the statement).
    qsizetype pos(qsizetype ahead = 0) const;
    // Offset just after the token before the current one.
    qsizetype lastEnd() const;
    const SqlToken *peek(qsizetype ahead = 0) const;
    QStringView text(qsizetype ahead = 0) const;

    bool isWord(QStringView word, qsizetype ahead = 0) const;
    bool isOp(QStringView op, qsizetype ahead = 0) const;
    bool isKind(SqlToken::Kind kind, qsizetype ahead = 0) const;
    // An identifier or quoted name that may name a column, table or alias here.
    bool isName(qsizetype ahead = 0) const;
    bool isReserved(qsizetype ahead = 0) const;

    bool acceptWord(QStringView word);
    bool acceptOp(QStringView op);
    void expectWord(QStringView word, int code, const QString &message);
    void expectOp(QStringView op, int code, const QString &message);
    // A name, normalised as Oracle does: unquoted upper case, quoted verbatim.
    QString takeName(int code, const QString &message);
    void advance() { ++m_index; }

    [[noreturn]] void fail(int code, const QString &message) const;

private:
    QStringView m_sql;
    QList<SqlToken> m_tokens;
    qsizetype m_index = 0;
};

// Oracle's normalisation of a name token.
QString normalizedName(QStringView sql, const SqlToken &token);

} // namespace r14::db::sqlite
