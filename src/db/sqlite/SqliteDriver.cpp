// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SqliteDriver.h"

#include "db/DatabaseError.h"

namespace r14::db::sqlite {

std::unique_ptr<DriverConnection> connect(const ConnectionSettings &)
{
    throw DatabaseError(DatabaseError::Kind::Connection, QStringLiteral("SQLite driver not built yet"));
}

} // namespace r14::db::sqlite
