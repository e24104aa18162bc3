// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SqliteUtil.h"

#include "db/sqlite/OracleError.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace r14::db::sqlite {

StatementHandle::StatementHandle(sqlite3 *db, const char *sql)
    : StatementHandle(db, QByteArray(sql))
{
}

StatementHandle::StatementHandle(sqlite3 *db, const QByteArray &sql)
    : m_db(db)
{
    // The SQL is passed with its length, so it need not be terminated. On failure the error is
    // captured before finalize, and the handle is finalized here because the destructor does not
    // run when a constructor throws.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const DatabaseError error = sqliteError(db, DatabaseError::Kind::Execution);
        sqlite3_finalize(m_stmt);
        throw error;
    }
}

StatementHandle::~StatementHandle()
{
    sqlite3_finalize(m_stmt);
}

bool StatementHandle::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any code other than ROW or DONE throws with the connection's current message.
    throw sqliteError(m_db, DatabaseError::Kind::Execution);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // The text pointer is null for a NULL column, which gives a null QString. Text is fetched
    // before its byte count, in the order SQLite requires.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

DatabaseError errorFromMessage(const QString &message, DatabaseError::Kind kind)
{
    // A message that already carries an Oracle code keeps both the code and its wording.
    if (const int code = oracleCode(message))
        return DatabaseError(kind, message, code);
    // SQLite's own wording for what Oracle reports with its codes.
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.*)$"));
    static const QRegularExpression noTable(QStringLiteral("^no such table: (.*)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.*)$"));
    // "no such column: X" becomes ORA-00904 "X: invalid identifier". An unknown function is
    // reported with the same code.
    QRegularExpressionMatch m = noColumn.match(message);
    if (m.hasMatch())
        return oracleError(kind, 904, QStringLiteral("%1: invalid identifier").arg(m.captured(1)));
    m = noTable.match(message);
    if (m.hasMatch())
        return oracleError(kind, 942, QStringLiteral("table or view does not exist (%1)").arg(m.captured(1)));
    m = noFunction.match(message);
    if (m.hasMatch())
        return oracleError(kind, 904, QStringLiteral("%1: invalid identifier").arg(m.captured(1)));
    // Any other message keeps SQLite's text and gets no code.
    return DatabaseError(kind, QStringLiteral("Erro do banco de dados: %1").arg(message));
}

DatabaseError sqliteError(sqlite3 *db, DatabaseError::Kind kind)
{
    return errorFromMessage(QString::fromUtf8(sqlite3_errmsg(db)), kind);
}

void execSql(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // sqlite3_exec may leave no message, and then the connection's message is used. The buffer
        // is freed before throwing.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        throw errorFromMessage(text, DatabaseError::Kind::Execution);
    }
}

} // namespace r14::db::sqlite
