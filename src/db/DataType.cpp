// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DataType.h"

namespace r14::db {

QString dataTypeName(DataType type)
{
    switch (type) {
    case DataType::Unknown: return QStringLiteral("Unknown");
    case DataType::Boolean: return QStringLiteral("Boolean");
    case DataType::Int8: return QStringLiteral("Int8");
    case DataType::Int16: return QStringLiteral("Int16");
    case DataType::Int32: return QStringLiteral("Int32");
    case DataType::Int64: return QStringLiteral("Int64");
    case DataType::Float: return QStringLiteral("Float");
    case DataType::Bcd: return QStringLiteral("Bcd");
    case DataType::FmtBcd: return QStringLiteral("FmtBcd");
    case DataType::String: return QStringLiteral("String");
    case DataType::Date: return QStringLiteral("Date");
    case DataType::DateTime: return QStringLiteral("DateTime");
    case DataType::Blob: return QStringLiteral("Blob");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("Unknown");
}

// Bcd counts as an integer because it is held as a 64-bit integer; Boolean counts too.
bool isIntegerType(DataType type)
{
    switch (type) {
    case DataType::Boolean:
    case DataType::Int8:
    case DataType::Int16:
    case DataType::Int32:
    case DataType::Int64:
    case DataType::Bcd:
        return true;
    default:
        return false;
    }
}

// Adds the floating kinds Float and FmtBcd to the integer kinds; Date, DateTime, String, Blob and
// Unknown are not numeric.
bool isNumericType(DataType type)
{
    return isIntegerType(type) || type == DataType::Float || type == DataType::FmtBcd;
}

} // namespace r14::db
