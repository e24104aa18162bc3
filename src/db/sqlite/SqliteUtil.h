// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DatabaseError.h"

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace r14::db::sqlite {

// A prepared statement finalised on every path. Errors are DatabaseError.
class StatementHandle
{
public:
    StatementHandle(sqlite3 *db, const char *sql);
    StatementHandle(sqlite3 *db, const QByteArray &sql);
    ~StatementHandle();
    StatementHandle(const StatementHandle &) = delete;
    StatementHandle &operator=(const StatementHandle &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    // True on a row, false when done; throws on an error.
    bool step();

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QString columnText(sqlite3_stmt *stmt, int column);

// The error of the last call on `db` as a DatabaseError; "ORA-nnnnn: " messages
// raised by our functions keep their code.
DatabaseError sqliteError(sqlite3 *db, DatabaseError::Kind kind);
DatabaseError errorFromMessage(const QString &message, DatabaseError::Kind kind);

// Runs statements without results; throws on failure.
void execSql(sqlite3 *db, const char *sql);

} // namespace r14::db::sqlite
