// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace r14::plantdb {

// The raw SQLite handle used to build plant files fast: the generator writes millions
// of rows through prepared statements in one transaction. Errors throw PlantDbError.
class SqliteDb
{
public:
    // Creates the file (it must not exist yet).
    static SqliteDb create(const QString &path);
    // Opens an existing file for reading and writing.
    static SqliteDb open(const QString &path);

    SqliteDb(SqliteDb &&other) noexcept;
    SqliteDb &operator=(SqliteDb &&other) noexcept;
    ~SqliteDb();

    // Runs one or more statements separated by semicolons.
    void exec(const QString &sql);
    void exec(const char *sql);
    sqlite3 *handle() const { return m_db; }
    void close();

private:
    explicit SqliteDb(sqlite3 *db)
        : m_db(db)
    {
    }

    sqlite3 *m_db = nullptr;
};

// A prepared statement with positional binds (1-based), reused row after row.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDb &db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, std::int64_t value);
    SqliteStatement &bind(int index, int value) { return bind(index, std::int64_t(value)); }
    SqliteStatement &bind(int index, double value);
    // Empty texts bind as NULL: Oracle has no empty string.
    SqliteStatement &bind(int index, const QString &value);
    SqliteStatement &bind(int index, const char *value);
    SqliteStatement &bind(int index, const QByteArray &value) { return bind(index, value.constData()); }
    SqliteStatement &bindBlob(int index, const QByteArray &value);
    SqliteStatement &bindNull(int index);

    // Runs an INSERT/UPDATE and resets for the next row.
    void run();
    // Steps a query; false when there is no more row.
    bool step();
    void reset();

    std::int64_t intColumn(int index) const;
    QString textColumn(int index) const;
    QByteArray blobColumn(int index) const;
    bool isNullColumn(int index) const;

private:
    [[noreturn]] void fail(int rc) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace r14::plantdb
