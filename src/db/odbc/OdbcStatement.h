// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"
#include "db/odbc/OdbcColumn.h"
#include "db/odbc/OdbcHandle.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace r14::db::odbc {

struct OdbcSession;

// A prepared ODBC statement. Values of the current row are read from the driver
// column by column, in ascending order as every driver allows, and kept until the
// next fetch; reading a column reads the ones before it first.
class OdbcStatement final : public DriverStatement
{
public:
    // Prepares `sql` (Oracle text with ":name" binds); throws DatabaseError.
    OdbcStatement(std::shared_ptr<OdbcSession> session, const QString &sql);

    void execute(const ParamList &params) override;
    qint64 rowsAffected() const override { return m_rowsAffected; }

    int columnCount() const override { return int(m_columns.size()); }
    ColumnMeta column(int index) const override;

    bool fetch() override;

    bool isNull(int column) override;
    qint64 int64Value(int column) override;
    double doubleValue(int column) override;
    QByteArrayView utf8Value(int column) override;
    qint64 dateTimeValue(int column) override;
    QByteArray blobValue(int column) override;

private:
    struct Cell
    {
        bool null = true;
        qint64 integer = 0; // Integer value, or Timestamp in naive milliseconds
        double real = 0;
        QByteArray bytes;   // Text as UTF-8, or Binary
        QByteArray text;    // other cells as text, made when asked for
        bool hasText = false;
    };

    void describeColumns();
    const Cell &cell(int column);
    void readCell(int column);
    // Reads a long value in pieces into m_buffer; false for NULL.
    bool readPieces(int column, SQLSMALLINT cType, size_t terminator, size_t *length);
    [[noreturn]] void cannotConvert(int column, const QString &target) const;

    std::shared_ptr<OdbcSession> m_session; // outlives m_handle
    OdbcHandle m_handle;
    QStringList m_markers;
    std::vector<OdbcColumn> m_columns;
    std::vector<Cell> m_cells;
    std::vector<char> m_buffer;
    int m_loaded = 0; // columns of the current row read so far
    bool m_onRow = false;
    bool m_atEnd = false;
    qint64 m_rowsAffected = 0;
};

} // namespace r14::db::odbc
