// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SqliteStatement.h"

#include "db/DateTime.h"
#include "db/sqlite/ConnectionCore.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/SqlValue.h"
#include "db/sqlite/SqliteUtil.h"
#include "db/sqlite/functions/NumberText.h"

#include <sqlite3.h>

#include <cmath>

namespace r14::db::sqlite {

SqliteStatement::SqliteStatement(std::shared_ptr<ConnectionCore> core,
                                 std::shared_ptr<const Translation> translation)
    : m_core(std::move(core))
    , m_translation(std::move(translation))
{
    const QByteArray &sql = m_translation->sql;
    // Each statement object prepares its SQL once. On failure the error is captured before
    // finalize, because finalize could change the connection's last message.
    if (sqlite3_prepare_v2(m_core->db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // Prepare errors are of kind Translation, because the SQL came from the translator.
        const DatabaseError error = sqliteError(m_core->db, DatabaseError::Kind::Translation);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

// Metadata comes from the translation rather than from SQLite, so it is available before
// execute().
ColumnMeta SqliteStatement::column(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Coluna de índice %1 inexistente").arg(index));
    return m_translation->columns[size_t(index)];
}

// Reads the error before reset, then leaves the statement done with no current row. Any later
// fetch() returns false until execute() runs again.
void SqliteStatement::stepFailed()
{
    const DatabaseError error = sqliteError(m_core->db, DatabaseError::Kind::Execution);
    sqlite3_reset(m_stmt);
    m_onRow = m_pendingRow = false;
    m_typeColumn = -1;
    m_done = true;
    throw error;
}

void SqliteStatement::execute(const ParamList &params)
{
    m_core->requireOpen();
    // Each run first resets the statement and clears every bind, so the same statement can be run
    // again with new parameters.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_executed = true;
    m_typeColumn = -1;
    m_pendingRow = m_onRow = m_done = false;
    m_rowsAffected = 0;
    const std::vector<BindSlot> &slots = m_translation->binds;
    // Bind slots follow the translation's order, with SQLite index equal to slot + 1. A name used
    // in several slots is looked up for each of them.
    for (size_t i = 0; i < slots.size(); ++i) {
        const int index = int(i) + 1;
        if (slots[i].sysdate) {
            // One SYSDATE for the whole statement, as Oracle gives.
            bindValue(m_stmt, index, SqlValue{SqlValue::Kind::Text, 0, 0.0,
                                             formatIsoDateTime(m_core->session.sysdate())});
            continue;
        }
        // Parameters are found by slot name. Passed parameters that no slot names are ignored.
        const Param *param = params.find(slots[i].name);
        if (!param)
            throw oracleError(DatabaseError::Kind::Parameter, 1008,
                              QStringLiteral("not all variables bound (:%1)").arg(slots[i].name));
        bindValue(m_stmt, index, SqlValue::fromParam(*param));
    }
    // A query steps once here and keeps that row pending for the first fetch().
    if (m_translation->returnsRows) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            m_pendingRow = true;
        else if (rc == SQLITE_DONE)
            m_done = true;
        else
            stepFailed();
        return;
    }
    int rc;
    // Non-queries are stepped to the end, and any rows they yield are discarded.
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        stepFailed();
    // sqlite3_changes64 counts rows changed by the last completed INSERT, UPDATE or DELETE on the
    // connection. For other statements it keeps an earlier count.
    m_rowsAffected = sqlite3_changes64(m_core->db);
    m_done = true;
    sqlite3_reset(m_stmt);
}

bool SqliteStatement::fetch()
{
    m_core->requireOpen();
    if (!m_executed)
        throw DatabaseError(DatabaseError::Kind::Execution, QStringLiteral("Comando não executado"));
    // The number text and the cached column type belong to the previous row, so both are cleared.
    m_text.clear();
    m_typeColumn = -1;
    // The row already stepped to in execute() is handed out without another step.
    if (m_pendingRow) {
        m_pendingRow = false;
        m_onRow = true;
        return true;
    }
    // After the end or an error no further step is made, so fetch() keeps returning false until
    // execute().
    if (m_done) {
        m_onRow = false;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        stepFailed();
    m_onRow = false;
    m_done = true;
    // Reached only when SQLite reports the end of the rows; a step error has already thrown from
    // stepFailed().
    sqlite3_reset(m_stmt); // ends the read transaction
    return false;
}

// The handle stays valid while this statement holds the core, so reading the
// current row needs no check of the connection (fetch() makes that check).
void SqliteStatement::requireRow(int column) const
{
    if (!m_onRow)
        throw DatabaseError(DatabaseError::Kind::Field, QStringLiteral("Nenhum registro corrente"));
    if (column < 0 || column >= columnCount())
        throw DatabaseError(DatabaseError::Kind::Field,
                            QStringLiteral("Coluna de índice %1 inexistente").arg(column));
}

int SqliteStatement::columnType(int column)
{
    // The cached value is reused only while the same column is asked. fetch() and execute() reset
    // m_typeColumn, so each new row is looked up again, and requireRow runs on every lookup.
    if (column != m_typeColumn) {
        requireRow(column);
        m_value = sqlite3_column_value(m_stmt, column);
        m_type = sqlite3_value_type(m_value);
        m_typeColumn = column;
    }
    return m_type;
}

bool SqliteStatement::isNull(int column)
{
    return columnType(column) == SQLITE_NULL;
}

// NULL reads as 0. Floats round to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
// Text is parsed as in doubleValue.
qint64 SqliteStatement::int64Value(int column)
{
    switch (columnType(column)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(m_value);
    case SQLITE_FLOAT:
        return std::llround(sqlite3_value_double(m_value));
    case SQLITE_NULL:
        return 0;
    default:
        return std::llround(doubleValue(column));
    }
}

double SqliteStatement::doubleValue(int column)
{
    switch (columnType(column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(m_value);
    case SQLITE_NULL:
        return 0.0;
    default: {
        NumberValue value;
        const QByteArrayView text(reinterpret_cast<const char *>(sqlite3_value_text(m_value)),
                                  sqlite3_value_bytes(m_value));
        // Text is tried first with the session's decimal character and then with '.'. If both
        // fail, ORA-01722 names the column 1-based.
        if (!parseNumber(text, m_core->session.decimal, &value) && !parseNumber(text, '.', &value))
            throw oracleError(DatabaseError::Kind::Field, 1722,
                              QStringLiteral("invalid number (coluna %1)").arg(column + 1));
        return value.toDouble();
    }
    }
}

// Numbers are formatted into m_text with '.' whatever the session's decimal character. The view
// lasts until the next fetch() or the next number read as text from this statement, which
// overwrites m_text.
QByteArrayView SqliteStatement::utf8Value(int column)
{
    switch (columnType(column)) {
    case SQLITE_NULL:
        return QByteArrayView();
    case SQLITE_INTEGER:
        m_text = formatNumber({true, sqlite3_value_int64(m_value), 0.0}, '.');
        return m_text;
    case SQLITE_FLOAT:
        m_text = formatNumber({false, 0, sqlite3_value_double(m_value)}, '.');
        return m_text;
    default:
        // The bytes as stored: sqlite3_column_text() would first copy them to add a
        // terminator, for every value.
        return QByteArrayView(static_cast<const char *>(sqlite3_value_blob(m_value)),
                              sqlite3_value_bytes(m_value));
    }
}

// NULL reads as 0, so callers must use isNull() to tell it from a real value. Stored text must be
// an ISO date-time, or ORA-01858 is raised.
qint64 SqliteStatement::dateTimeValue(int column)
{
    if (columnType(column) == SQLITE_NULL)
        return 0;
    const auto *text = static_cast<const char *>(sqlite3_value_blob(m_value));
    qint64 msecs = 0;
    if (!text || !parseIsoDateTime(text, sqlite3_value_bytes(m_value), &msecs))
        throw oracleError(DatabaseError::Kind::Field, 1858,
                          QStringLiteral("a non-numeric character was found where a numeric was "
                                         "expected (data inválida na coluna %1)")
                              .arg(column + 1));
    return msecs;
}

QByteArray SqliteStatement::blobValue(int column)
{
    // Reads through the statement, bypassing the type cache. The QByteArray copies the bytes, so
    // the result outlives the row.
    requireRow(column);
    const void *data = sqlite3_column_blob(m_stmt, column);
    return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column));
}

} // namespace r14::db::sqlite
