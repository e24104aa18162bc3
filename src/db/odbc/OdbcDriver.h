// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"

namespace r14::db::odbc {

// Connects through the ODBC driver manager. The database value is the Oracle net
// service name; the ODBC driver's name comes from the "ODBC DRIVER" parameter.
std::unique_ptr<DriverConnection> connect(const ConnectionSettings &settings);

} // namespace r14::db::odbc
