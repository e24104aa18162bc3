// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SqlValue.h"

#include "db/DateTime.h"

#include <sqlite3.h>

#include <cmath>

namespace r14::db::sqlite {

// Maps a parameter to the SQLite storage class it binds as. A null parameter stays Kind::Null.
SqlValue SqlValue::fromParam(const Param &param)
{
    SqlValue v;
    if (param.isNull())
        return v;
    const QVariant value = param.value();
    switch (param.dataType()) {
    case DataType::Float:
    case DataType::FmtBcd: {
        const double d = value.toDouble();
        // Whole numbers travel as integers so that they print and compare as Oracle's NUMBER.
        if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0) {
            v.kind = Kind::Integer;
            v.integer = qint64(d);
        } else {
            v.kind = Kind::Real;
            v.real = d;
        }
        return v;
    }
    case DataType::Boolean:
    case DataType::Int8:
    case DataType::Int16:
    case DataType::Int32:
    case DataType::Int64:
    case DataType::Bcd:
        v.kind = Kind::Integer;
        v.integer = value.toLongLong();
        return v;
    case DataType::Date: {
        // A Date may arrive as a QDate or as a QDateTime. Only its day is kept, so the text always
        // ends in 00:00:00.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        v.kind = Kind::Text;
        v.bytes = formatIsoDateTime(toNaiveMsecs(naive(date)));
        return v;
    }
    case DataType::DateTime:
        v.kind = Kind::Text;
        v.bytes = formatIsoDateTime(toNaiveMsecs(value.toDateTime()));
        return v;
    case DataType::Blob:
        v.kind = Kind::Blob;
        v.bytes = value.toByteArray();
        return v;
    case DataType::String:
    case DataType::Unknown:
        // Unknown types are sent as their string form. Kind is decided from the UTF-8 bytes, so
        // both a null and an empty string bind as NULL.
        v.bytes = value.toString().toUtf8();
        v.kind = v.bytes.isEmpty() ? Kind::Null : Kind::Text;
        return v;
    }
    // A data type outside the listed cases binds as NULL.
    return v;
}

// Binds one value at a 1-based index. Text and blobs use SQLITE_TRANSIENT, so SQLite copies the
// bytes and the SqlValue may go away right after the call.
void bindValue(sqlite3_stmt *stmt, int index, const SqlValue &value)
{
    switch (value.kind) {
    case SqlValue::Kind::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case SqlValue::Kind::Integer:
        sqlite3_bind_int64(stmt, index, value.integer);
        break;
    case SqlValue::Kind::Real:
        sqlite3_bind_double(stmt, index, value.real);
        break;
    case SqlValue::Kind::Text:
        sqlite3_bind_text(stmt, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SqlValue::Kind::Blob:
        sqlite3_bind_blob(stmt, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
}

} // namespace r14::db::sqlite
