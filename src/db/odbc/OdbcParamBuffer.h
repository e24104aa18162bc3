// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Param.h"
#include "db/odbc/OdbcApi.h"

#include <QByteArray>
#include <QString>

namespace r14::db::odbc {

// The value of one parameter laid out as SQLBindParameter reads it. A null keeps
// the C and SQL types of its data type, so the database still sees a typed null.
// The buffer must stay in place until the statement has run: it is neither
// copyable nor movable.
class OdbcParamBuffer
{
public:
    // Throws DatabaseError(Parameter) for a parameter without type or a value that
    // does not convert to its type.
    explicit OdbcParamBuffer(const Param &param);
    OdbcParamBuffer(const OdbcParamBuffer &) = delete;
    OdbcParamBuffer &operator=(const OdbcParamBuffer &) = delete;

    // Binds this value to the 1-based marker `number`.
    SQLRETURN bind(SQLHSTMT statement, SQLUSMALLINT number);

private:
    SQLSMALLINT m_cType = SQL_C_CHAR;
    SQLSMALLINT m_sqlType = SQL_VARCHAR;
    SQLULEN m_columnSize = 0;
    SQLSMALLINT m_decimalDigits = 0;
    SQLPOINTER m_data = nullptr;
    SQLLEN m_bufferLength = 0;
    SQLLEN m_indicator = 0;

    union {
        SQLBIGINT integer;
        SQLDOUBLE real;
        SQL_DATE_STRUCT date;
        SQL_TIMESTAMP_STRUCT timestamp;
    } m_fixed = {};
    QString m_text;
    QByteArray m_bytes;
};

} // namespace r14::db::odbc
