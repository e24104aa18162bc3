// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Driver.h"

#include "db/odbc/OdbcDriver.h"
#include "db/sqlite/SqliteDriver.h"

namespace r14::db {

// Picks SQLite when the database value starts with "sqlite:" in any letter case, and hands every
// other value to ODBC.
std::unique_ptr<DriverConnection> connectDriver(const ConnectionSettings &settings)
{
    if (settings.database.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return sqlite::connect(settings);
    return odbc::connect(settings);
}

} // namespace r14::db
