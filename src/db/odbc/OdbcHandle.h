// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DatabaseError.h"
#include "db/odbc/OdbcApi.h"

namespace r14::db::odbc {

// Owns one ODBC handle (environment, connection or statement) and frees it.
class OdbcHandle
{
public:
    OdbcHandle() = default;
    // Allocates a handle of `type` under `parent`; throws DatabaseError(Connection).
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle();
    OdbcHandle(OdbcHandle &&other) noexcept;
    OdbcHandle &operator=(OdbcHandle &&other) noexcept;
    OdbcHandle(const OdbcHandle &) = delete;
    OdbcHandle &operator=(const OdbcHandle &) = delete;

    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT type() const { return m_type; }

    // Throws the handle's diagnostics as DatabaseError unless `rc` is a success.
    // `context` says in Portuguese what was being done; `secret`, when not empty, is
    // blanked out of the driver's text.
    void check(SQLRETURN rc, DatabaseError::Kind kind, const QString &context,
               const QString &secret = QString()) const;
    [[noreturn]] void fail(SQLRETURN rc, DatabaseError::Kind kind, const QString &context,
                           const QString &secret = QString()) const;

private:
    void reset();

    SQLSMALLINT m_type = 0;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

} // namespace r14::db::odbc
