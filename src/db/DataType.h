// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::db {

// Types of fields and parameters as the library sees them, after type mapping.
enum class DataType {
    Unknown,
    Boolean,
    Int8,     // signed 8-bit integer
    Int16,
    Int32,
    Int64,
    Float,    // 64-bit floating point
    Bcd,      // decimal number without decimals (NUMBER(p,0), p <= 18); held as a 64-bit integer
    FmtBcd,   // decimal number with decimals or unconstrained; held as a double
    String,
    Date,     // date only (parameters)
    DateTime, // date and time to the second (Oracle DATE)
    Blob,
};

QString dataTypeName(DataType type);
bool isIntegerType(DataType type);
bool isNumericType(DataType type);

// What a driver reports of a result column, before the mapping to DataType.
enum class DbKind {
    Unknown,
    Number,    // Oracle NUMBER(p,s); precision 0 and scale -127 for an unconstrained number
    BinaryFloat,
    Varchar,
    Date,      // Oracle DATE: date and time to the second
    Timestamp,
    Blob,
    RowId,
};

struct ColumnMeta
{
    QString name;
    DbKind kind = DbKind::Unknown;
    int precision = 0; // NUMBER precision; 0 = unconstrained
    int scale = 0;     // NUMBER scale; -127 = unconstrained
    int size = 0;      // VARCHAR2 length in characters
};

} // namespace r14::db
