// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"

#include <QString>

namespace r14::db::odbc {

// The connection string handed to SQLDriverConnect: the driver named by the
// "ODBC DRIVER" parameter, the database under the key that driver reads, then the
// login. Throws DatabaseError(Connection) when no driver is named.
//
// The database comes before the login on purpose: some drivers take the first
// occurrence of a key and stop at a ';' they cannot parse, so a password can then
// neither replace the database nor hide it.
QString odbcConnectionString(const ConnectionSettings &settings);

// "KEY=value", with the value in braces (and '}' doubled) when it holds a character
// that the connection string grammar gives a meaning to.
QString odbcAttribute(const QString &key, const QString &value);

// The key under which a driver expects the database: "DBQ" (Oracle's own driver),
// "Server" (Microsoft's driver for Oracle) or "Database" (SQLite's driver).
QString odbcDatabaseKey(const QString &driverName);

} // namespace r14::db::odbc
