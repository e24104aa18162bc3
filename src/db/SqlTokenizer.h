// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace r14::db {

// Lexical tokens of Oracle SQL and of anonymous PL/SQL blocks.
struct SqlToken
{
    enum class Kind {
        Whitespace,
        LineComment,  // -- up to the line end
        BlockComment, // /* ... */
        String,       // '...' with '' as an embedded quote (also N'...')
        QuotedIdent,  // "..." with "" as an embedded quote
        Identifier,   // letters, digits, _, $ and #, starting with a letter
        Number,       // 12, 12.5, .5, 1e3
        Bind,         // :name or :1 (the text keeps the colon)
        Operator,     // || <= >= <> != ^= := => and single characters + - * / = < > ( ) , ; . @ %
        Unterminated, // a string, quoted name or comment without its end; always the last token
    };

    Kind kind;
    qsizetype begin; // offset in the statement text
    qsizetype length;

    QStringView text(QStringView sql) const { return sql.mid(begin, length); }
    bool isTrivia() const
    {
        return kind == Kind::Whitespace || kind == Kind::LineComment
            || kind == Kind::BlockComment;
    }
};

// Splits a statement into tokens covering the whole text, trivia included.
QList<SqlToken> tokenizeSql(QStringView sql);

// The name of a bind token without its colon (":codigo_sif" -> "codigo_sif").
inline QStringView bindName(QStringView sql, const SqlToken &token)
{
    return token.text(sql).mid(1);
}

// The value of a string literal, with '' undone ("'it''s'" -> "it's").
QString stringLiteralValue(QStringView sql, const SqlToken &token);
// The name inside a quoted identifier, with "" undone.
QString quotedIdentValue(QStringView sql, const SqlToken &token);

} // namespace r14::db
