// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcDriver.h"

#include "db/odbc/OdbcConnection.h"

namespace r14::db::odbc {

// Returns an open connection, or throws what the OdbcConnection constructor throws.
std::unique_ptr<DriverConnection> connect(const ConnectionSettings &settings)
{
    return std::make_unique<OdbcConnection>(settings);
}

} // namespace r14::db::odbc
