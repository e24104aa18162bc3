// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"
#include "db/odbc/OdbcApi.h"

namespace r14::db::odbc {

// How the values of a result column are read from the driver.
enum class OdbcCell {
    Integer,   // SQL_C_SBIGINT
    Double,    // SQL_C_DOUBLE
    Timestamp, // SQL_C_TYPE_TIMESTAMP, kept as naive milliseconds
    Text,      // SQL_C_WCHAR in pieces, kept as UTF-8
    Binary,    // SQL_C_BINARY in pieces
};

// A result column as SQLDescribeCol reports it, and how the driver reads it.
struct OdbcColumn
{
    ColumnMeta meta;
    OdbcCell cell = OdbcCell::Text;

    // NUMERIC and DECIMAL keep the driver's precision and scale, which the type
    // mapping needs; integer types get the precision of their widest value.
    static OdbcColumn describe(const QString &name, SQLSMALLINT sqlType, SQLULEN columnSize,
                               SQLSMALLINT decimalDigits);
};

} // namespace r14::db::odbc
