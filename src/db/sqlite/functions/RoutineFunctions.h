// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/sqlite/SqlValue.h"

#include <memory>
#include <vector>

struct sqlite3;

namespace r14::db::sqlite {

class Catalog;
struct RoutineInfo;

// The stored functions of the plant database as SQL functions of one connection,
// each named by its dotted Oracle name and running its body with the arguments
// bound to its parameters. Owns the functions' prepared bodies.
class RoutineFunctions
{
public:
    explicit RoutineFunctions(sqlite3 *db);
    ~RoutineFunctions();
    RoutineFunctions(const RoutineFunctions &) = delete;
    RoutineFunctions &operator=(const RoutineFunctions &) = delete;

    void registerAll(const Catalog &catalog);
    // Before the connection closes.
    void finalizeAll();

    struct Entry;

private:
    sqlite3 *m_db;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// Runs a procedure's body (one or more statements) with these arguments, all or
// nothing. Throws DatabaseError.
void runProcedure(sqlite3 *db, const RoutineInfo &routine, const std::vector<SqlValue> &args);

} // namespace r14::db::sqlite
