// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"

namespace r14::db::sqlite {

// Opens the SQLite plant database named by "sqlite:<path>" and runs Oracle SQL on it.
std::unique_ptr<DriverConnection> connect(const ConnectionSettings &settings);

} // namespace r14::db::sqlite
