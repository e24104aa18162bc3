// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/sqlite/Catalog.h"
#include "db/sqlite/SessionState.h"
#include "db/sqlite/functions/RoutineFunctions.h"
#include "db/sqlite/translate/Translator.h"

#include <QHash>

#include <memory>

struct sqlite3;

namespace r14::db::sqlite {

// One open plant database with its session. The connection and every statement
// prepared on it share it, so a statement that outlives its connection fails
// cleanly instead of touching a closed handle.
struct ConnectionCore
{
    explicit ConnectionCore(sqlite3 *handle);
    ~ConnectionCore();
    ConnectionCore(const ConnectionCore &) = delete;
    ConnectionCore &operator=(const ConnectionCore &) = delete;

    // Throws DatabaseError(Connection) once the connection is closed.
    void requireOpen() const;

    sqlite3 *db;
    SessionState session;
    Catalog catalog;
    RoutineFunctions routines;
    // Translations by statement text, bind types and date format.
    QHash<QString, std::shared_ptr<const Translation>> cache;
    bool closed = false;
};

} // namespace r14::db::sqlite
