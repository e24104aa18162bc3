// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcColumn.h"

#include <limits>

namespace r14::db::odbc {

namespace {

int clampedSize(SQLULEN size)
{
    return size > SQLULEN(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                           : int(size);
}

// Decimal digits of the widest value of an integer type.
int integerPrecision(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_BIT: return 1;
    case SQL_TINYINT: return 3;
    case SQL_SMALLINT: return 5;
    case SQL_INTEGER: return 10;
    default: return 19; // SQL_BIGINT
    }
}

} // namespace

OdbcColumn OdbcColumn::describe(const QString &name, SQLSMALLINT sqlType, SQLULEN columnSize,
                                SQLSMALLINT decimalDigits)
{
    OdbcColumn column;
    column.meta.name = name;
    ColumnMeta &meta = column.meta;
    switch (sqlType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        meta.kind = DbKind::Number;
        meta.precision = clampedSize(columnSize);
        meta.scale = decimalDigits;
        // Whole numbers that fit 64 bits are read exactly; the rest as doubles, as
        // decimal text would follow the session's decimal separator.
        column.cell = meta.scale == 0 && meta.precision >= 1 && meta.precision <= 18
            ? OdbcCell::Integer
            : OdbcCell::Double;
        break;
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        meta.kind = DbKind::Number;
        meta.precision = integerPrecision(sqlType);
        meta.scale = 0;
        column.cell = OdbcCell::Integer;
        break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        meta.kind = DbKind::BinaryFloat;
        column.cell = OdbcCell::Double;
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        meta.kind = DbKind::Varchar;
        meta.size = clampedSize(columnSize);
        column.cell = OdbcCell::Text;
        break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        // Oracle's DATE carries the time of day, whatever type the driver reports.
        meta.kind = DbKind::Date;
        column.cell = OdbcCell::Timestamp;
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        meta.kind = DbKind::Blob;
        column.cell = OdbcCell::Binary;
        break;
    default:
        // Intervals, times of day, GUIDs and driver-specific types are read as text.
        meta.kind = DbKind::Unknown;
        meta.size = clampedSize(columnSize);
        column.cell = OdbcCell::Text;
        break;
    }
    return column;
}

} // namespace r14::db::odbc
