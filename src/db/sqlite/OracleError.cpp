// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/OracleError.h"

namespace r14::db::sqlite {

// The code is zero-padded to five digits, e.g. (kind, 904, "x") gives "ORA-00904: x", and the
// number is also kept in the error.
DatabaseError oracleError(DatabaseError::Kind kind, int code, const QString &text)
{
    return DatabaseError(kind, QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text),
                         code);
}

// pos is clamped into the statement first. Line and column are 1-based, counted from the '\n'
// characters before pos. The fragment runs from pos to the next whitespace, at most 30 characters;
// a pos at the end names the end of the statement.
void throwAt(int code, const QString &text, QStringView sql, qsizetype pos)
{
    pos = qBound(qsizetype(0), pos, sql.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        if (sql[i] == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    qsizetype end = pos;
    while (end < sql.size() && end - pos < 30 && !sql[end].isSpace())
        ++end;
    const QString fragment = pos < sql.size() ? sql.mid(pos, end - pos).toString()
                                               : QStringLiteral("fim do comando");
    throw oracleError(DatabaseError::Kind::Translation, code,
                      QStringLiteral("%1 (em \"%2\", linha %3, coluna %4)")
                          .arg(text, fragment)
                          .arg(line)
                          .arg(pos - lineStart + 1));
}

// Reads the format oracleError writes: "ORA-00904: x" gives 904. The colon must sit at index 9, so
// "ORA-904: x" gives 0.
int oracleCode(QStringView message)
{
    if (message.size() < 10 || !message.startsWith(u"ORA-") || message[9] != u':')
        return 0;
    bool ok = false;
    const int code = message.mid(4, 5).toInt(&ok);
    return ok ? code : 0;
}

} // namespace r14::db::sqlite
