// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/SqliteDb.h"

#include "plantdb/PlantDbError.h"

#include <sqlite3.h>

#include <utility>

namespace r14::plantdb {

namespace {

QString errorText(sqlite3 *db)
{
    // A null handle means sqlite3_open_v2 could not even allocate one. Otherwise the connection's
    // last error text is used.
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "sem memória");
}

} // namespace

SqliteDb SqliteDb::create(const QString &path)
{
    sqlite3 *db = nullptr;
    // SQLITE_OPEN_CREATE makes the file when absent; open below omits it, so a missing file is an
    // error there.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = errorText(db);
        // sqlite3_open_v2 can return a handle even on failure, and that handle must still be
        // closed; closing a null handle does nothing.
        sqlite3_close(db);
        throw PlantDbError(QStringLiteral("Não foi possível criar o banco %1: %2").arg(path, reason));
    }
    // Extended result codes let sqlite3_errstr in fail name the exact cause, such as the kind of
    // constraint.
    sqlite3_extended_result_codes(db, 1);
    return SqliteDb(db);
}

SqliteDb SqliteDb::open(const QString &path)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = errorText(db);
        sqlite3_close(db);
        throw PlantDbError(QStringLiteral("Não foi possível abrir o banco %1: %2").arg(path, reason));
    }
    sqlite3_extended_result_codes(db, 1);
    return SqliteDb(db);
}

// The source is left null, so its destructor and close do nothing.
SqliteDb::SqliteDb(SqliteDb &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
{
}

SqliteDb &SqliteDb::operator=(SqliteDb &&other) noexcept
{
    if (this != &other) {
        // The current handle is closed before taking the other's, so no connection is lost.
        close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

SqliteDb::~SqliteDb()
{
    close();
}

void SqliteDb::close()
{
    if (m_db) {
        // With close_v2, the actual release waits until every statement prepared on the handle is
        // finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteDb::exec(const QString &sql)
{
    exec(sql.toUtf8().constData());
}

void SqliteDb::exec(const char *sql)
{
    char *message = nullptr;
    // sqlite3_exec runs each statement in the text in turn and stops at the first error.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        // The message comes from SQLite's allocator and is freed with sqlite3_free, which also
        // accepts null.
        sqlite3_free(message);
        throw PlantDbError(QStringLiteral("Erro ao montar o banco: %1").arg(reason));
    }
}

SqliteStatement::SqliteStatement(SqliteDb &db, const char *sql)
    : m_db(db.handle())
{
    // A length of -1 reads the SQL up to its NUL; PERSISTENT tells SQLite the statement is kept
    // and reused for many rows.
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement &SqliteStatement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    if (value.isEmpty())
        return bindNull(index);
    const QByteArray utf8 = value.toUtf8();
    // TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when this
    // returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const char *value)
{
    if (!value || !*value)
        return bindNull(index);
    sqlite3_bind_text(m_stmt, index, value, -1, SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int index, const QByteArray &value)
{
    // Only a null array becomes NULL; an empty non-null array binds as a zero-length blob.
    if (value.isNull())
        return bindNull(index);
    sqlite3_bind_blob(m_stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

void SqliteStatement::run()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // Resetting before the throw leaves the statement ready for another row once the caller
        // handles the error.
        sqlite3_reset(m_stmt);
        fail(rc);
    }
    // run keeps the bindings, so a column not rebound for the next row reuses its last value;
    // reset clears them.
    sqlite3_reset(m_stmt);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail never returns, so no value is needed after it.
    fail(rc);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t SqliteStatement::intColumn(int index) const
{
    return sqlite3_column_int64(m_stmt, index);
}

QString SqliteStatement::textColumn(int index) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
    // The byte count is passed so text with embedded NULs is kept whole; a NULL column gives a
    // null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index)) : QString();
}

QByteArray SqliteStatement::blobColumn(int index) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, index));
    return data ? QByteArray(data, sqlite3_column_bytes(m_stmt, index)) : QByteArray();
}

bool SqliteStatement::isNullColumn(int index) const
{
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

void SqliteStatement::fail(int rc) const
{
    // sqlite3_errstr describes the result code, while sqlite3_errmsg gives the connection's latest
    // error in detail.
    throw PlantDbError(QStringLiteral("Erro ao gravar no banco (%1): %2")
                           .arg(QString::fromUtf8(sqlite3_errstr(rc)), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace r14::plantdb
