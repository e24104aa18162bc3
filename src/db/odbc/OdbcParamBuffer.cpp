// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcParamBuffer.h"

#include "db/DatabaseError.h"
#include "db/DateTime.h"

#include <QDateTime>

namespace r14::db::odbc {

namespace {

// Oracle takes VARCHAR2 binds up to 4000 characters; longer texts go as long data.
constexpr SQLULEN maxShortText = 4000;

[[noreturn]] void badValue(const Param &param)
{
    throw DatabaseError(DatabaseError::Kind::Parameter,
                        QStringLiteral("Valor inválido para o parâmetro \"%1\" do tipo %2")
                            .arg(param.name(), dataTypeName(param.dataType())));
}

} // namespace

// Each case sets the C and SQL types and points m_data at a member of this object. The value is
// converted only when it is not null, and ok records whether the conversion worked.
OdbcParamBuffer::OdbcParamBuffer(const Param &param)
{
    const bool null = param.isNull();
    const QVariant value = param.value();
    bool ok = true;
    switch (param.dataType()) {
    case DataType::Boolean:
    case DataType::Int8:
    case DataType::Int16:
    case DataType::Int32:
    case DataType::Int64:
    case DataType::Bcd:
        // Booleans, every integer width and Bcd are passed as 64-bit integers with 19 digits of
        // precision.
        m_cType = SQL_C_SBIGINT;
        m_sqlType = SQL_BIGINT;
        m_columnSize = 19;
        m_data = &m_fixed.integer;
        if (!null)
            m_fixed.integer = value.toLongLong(&ok);
        break;
    case DataType::Float:
    case DataType::FmtBcd:
        // Float and FmtBcd are passed as doubles.
        m_cType = SQL_C_DOUBLE;
        m_sqlType = SQL_DOUBLE;
        m_columnSize = 15;
        m_data = &m_fixed.real;
        if (!null)
            m_fixed.real = value.toDouble(&ok);
        break;
    case DataType::String:
        if (!null)
            m_text = value.toString();
        m_cType = SQL_C_WCHAR;
        // The size is at least 1, because an empty or null text still needs a declared size. A
        // text of 5000 characters exceeds 4000 and goes as WLONGVARCHAR.
        m_columnSize = qMax<SQLULEN>(1, SQLULEN(m_text.size()));
        m_sqlType = m_columnSize > maxShortText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // Points at the UTF-16 data of m_text, which lives as long as this buffer.
        m_data = sqlText(m_text);
        // The length is in bytes: 10 UTF-16 units give 20.
        m_bufferLength = SQLLEN(m_text.size()) * SQLLEN(sizeof(SQLWCHAR));
        m_indicator = m_bufferLength;
        break;
    case DataType::Date: {
        m_cType = SQL_C_TYPE_DATE;
        m_sqlType = SQL_TYPE_DATE;
        m_columnSize = 10;
        m_data = &m_fixed.date;
        const QDate date = value.toDate();
        // For a null, the fields below are filled from whatever toDate returned, but the null
        // indicator set at the end means the driver does not read them.
        if (!null && !date.isValid())
            badValue(param);
        m_fixed.date.year = SQLSMALLINT(date.year());
        m_fixed.date.month = SQLUSMALLINT(date.month());
        m_fixed.date.day = SQLUSMALLINT(date.day());
        break;
    }
    case DataType::DateTime: {
        m_cType = SQL_C_TYPE_TIMESTAMP;
        m_sqlType = SQL_TYPE_TIMESTAMP;
        // To the second, as Oracle's DATE: a fraction would be refused as truncation.
        m_columnSize = 19;
        m_data = &m_fixed.timestamp;
        const QDateTime dateTime = value.toDateTime();
        if (!null && !dateTime.isValid())
            badValue(param);
        const QDate date = dateTime.date();
        const QTime time = dateTime.time();
        m_fixed.timestamp.year = SQLSMALLINT(date.year());
        m_fixed.timestamp.month = SQLUSMALLINT(date.month());
        m_fixed.timestamp.day = SQLUSMALLINT(date.day());
        m_fixed.timestamp.hour = SQLUSMALLINT(time.hour());
        m_fixed.timestamp.minute = SQLUSMALLINT(time.minute());
        // Milliseconds are dropped.
        m_fixed.timestamp.second = SQLUSMALLINT(time.second());
        break;
    }
    case DataType::Blob:
        if (!null)
            m_bytes = value.toByteArray();
        m_cType = SQL_C_BINARY;
        m_sqlType = SQL_LONGVARBINARY;
        m_columnSize = qMax<SQLULEN>(1, SQLULEN(m_bytes.size()));
        // A valid address also for an empty value; the driver reads no byte of it.
        m_data = m_bytes.data();
        m_bufferLength = SQLLEN(m_bytes.size());
        m_indicator = m_bufferLength;
        break;
    case DataType::Unknown:
        throw DatabaseError(DatabaseError::Kind::Parameter,
                            QStringLiteral("Parâmetro \"%1\" sem tipo nem valor").arg(param.name()));
    }
    // ok only turns false in the integer and double cases.
    if (!ok)
        badValue(param);
    // Set last, so it overrides the text and blob lengths stored in the indicator above.
    if (null)
        m_indicator = SQL_NULL_DATA;
}

// The driver keeps m_data and &m_indicator and reads them at SQLExecute, not during this call.
SQLRETURN OdbcParamBuffer::bind(SQLHSTMT statement, SQLUSMALLINT number)
{
    return SQLBindParameter(statement, number, SQL_PARAM_INPUT, m_cType, m_sqlType, m_columnSize,
                            m_decimalDigits, m_data, m_bufferLength, &m_indicator);
}

} // namespace r14::db::odbc
