// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"
#include "db/sqlite/translate/Translator.h"

#include <memory>

struct sqlite3_stmt;
struct sqlite3_value;

namespace r14::db::sqlite {

struct ConnectionCore;

// A translated query or DML statement. A query steps to its first row in
// execute(), so that errors of the statement itself surface there; an error
// while fetching is thrown, never taken for the end of the rows.
class SqliteStatement final : public DriverStatement
{
public:
    SqliteStatement(std::shared_ptr<ConnectionCore> core,
                    std::shared_ptr<const Translation> translation);
    ~SqliteStatement() override;

    void execute(const ParamList &params) override;
    qint64 rowsAffected() const override { return m_rowsAffected; }
    int columnCount() const override { return int(m_translation->columns.size()); }
    ColumnMeta column(int index) const override;
    bool fetch() override;

    bool isNull(int column) override;
    qint64 int64Value(int column) override;
    double doubleValue(int column) override;
    QByteArrayView utf8Value(int column) override;
    qint64 dateTimeValue(int column) override;
    QByteArray blobValue(int column) override;

private:
    // The SQLite type of a column of the current row; the last one asked is kept,
    // with its value, as callers ask isNull() and then a value of the same column.
    // The connection is opened without a mutex and used by one thread, so the
    // column's value object can be read directly: each sqlite3_column_* call would
    // look the column up again.
    int columnType(int column);
    void requireRow(int column) const;
    [[noreturn]] void stepFailed();

    std::shared_ptr<ConnectionCore> m_core;
    std::shared_ptr<const Translation> m_translation;
    sqlite3_stmt *m_stmt = nullptr;
    qint64 m_rowsAffected = 0;
    bool m_executed = false;
    bool m_pendingRow = false;
    bool m_onRow = false;
    bool m_done = false;
    QByteArray m_text; // numbers asked for as text, valid until the next fetch
    int m_typeColumn = -1;
    int m_type = 0;
    sqlite3_value *m_value = nullptr; // the column m_typeColumn of the current row
};

} // namespace r14::db::sqlite
