// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/ConnectionCore.h"

#include "db/sqlite/OracleError.h"

#include <sqlite3.h>

namespace r14::db::sqlite {

ConnectionCore::ConnectionCore(sqlite3 *handle)
    : db(handle)
    , catalog(handle)
    , routines(handle)
{
}

// Routine statements are finalized before the handle is closed; sqlite3_close_v2 defers the close
// while other statements on it are still unfinalized.
ConnectionCore::~ConnectionCore()
{
    routines.finalizeAll();
    sqlite3_close_v2(db);
}

void ConnectionCore::requireOpen() const
{
    if (closed)
        throw oracleError(DatabaseError::Kind::Connection, 3114,
                          QStringLiteral("not connected to ORACLE (conexão fechada)"));
}

} // namespace r14::db::sqlite
