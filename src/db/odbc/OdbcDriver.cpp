// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcDriver.h"

#include "db/DatabaseError.h"

namespace r14::db::odbc {

std::unique_ptr<DriverConnection> connect(const ConnectionSettings &)
{
    throw DatabaseError(DatabaseError::Kind::Connection, QStringLiteral("ODBC driver not built yet"));
}

} // namespace r14::db::odbc
