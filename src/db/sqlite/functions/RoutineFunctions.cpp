// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/functions/RoutineFunctions.h"

#include "db/sqlite/Catalog.h"
#include "db/sqlite/SqliteUtil.h"

#include <sqlite3.h>

namespace r14::db::sqlite {

namespace {

// Which routine argument each parameter of a body statement takes (-1: none).
std::vector<int> parameterMap(sqlite3_stmt *stmt, const RoutineInfo &routine)
{
    std::vector<int> map;
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char *name = sqlite3_bind_parameter_name(stmt, i);
        // Bind parameter names keep their prefix character, which name + 1 drops. The rest is
        // upper-cased to match routine.params. For example, ":qty" becomes "QTY", which maps to 1
        // when params are {"ID","QTY"}. An unnamed '?' gives an empty name.
        const QString bare = name ? QString::fromUtf8(name + 1).toUpper() : QString();
        map.push_back(int(routine.params.indexOf(bare)));
    }
    return map;
}

} // namespace

// There is one Entry per registered function, and it is handed to SQLite as user data. stmt caches
// the prepared body and map holds its parameter mapping. busy is set while the cached statement is
// running.
struct RoutineFunctions::Entry
{
    sqlite3 *db = nullptr;
    std::shared_ptr<RoutineInfo> routine;
    QByteArray body;
    sqlite3_stmt *stmt = nullptr;
    std::vector<int> map;
    bool busy = false;
};

namespace {

void callRoutine(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *entry = static_cast<RoutineFunctions::Entry *>(sqlite3_user_data(context));
    sqlite3_stmt *stmt = entry->stmt;
    std::vector<int> ownMap;
    const std::vector<int> *map = &entry->map;
    // A null stmt means either the first call or that no prepare has succeeded yet. busy means an
    // outer call of this same function is mid-step on the cached statement. In that case this call
    // prepares a private copy instead of rebinding the running statement.
    const bool own = stmt == nullptr || entry->busy; // a routine that calls itself
    if (own) {
        if (sqlite3_prepare_v2(entry->db, entry->body.constData(), int(entry->body.size()), &stmt,
                               nullptr) != SQLITE_OK) {
            const QByteArray message = QByteArray("Erro na função ") + entry->routine->name.toUtf8()
                + ": " + sqlite3_errmsg(entry->db);
            sqlite3_finalize(stmt);
            sqlite3_result_error(context, message.constData(), -1);
            return;
        }
        ownMap = parameterMap(stmt, *entry->routine);
        map = &ownMap;
        // The first successful prepare becomes the cache, and map is pointed at the entry's copy
        // so that later calls reuse both.
        if (!entry->stmt) {
            entry->stmt = stmt;
            entry->map = ownMap;
            map = &entry->map;
        }
    }
    // cached is false only for a private copy. A private copy does not touch busy and is finalized
    // when the call ends.
    const bool cached = stmt == entry->stmt;
    if (cached)
        entry->busy = true;
    // Each body parameter is bound to the argument its map entry names. Entries of -1 or out of
    // range get NULL, so no value from an earlier call remains.
    for (size_t i = 0; i < map->size(); ++i) {
        const int arg = (*map)[i];
        if (arg >= 0 && arg < argc)
            sqlite3_bind_value(stmt, int(i) + 1, argv[arg]);
        else
            sqlite3_bind_null(stmt, int(i) + 1);
    }
    // Only the first column of the first row becomes the result. When there is no row the result
    // is NULL. Errors carry the connection's message.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(entry->db), -1);
    // Resetting and clearing the bindings leaves the cached statement ready for the next call.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (cached)
        entry->busy = false;
    else
        sqlite3_finalize(stmt);
}

} // namespace

RoutineFunctions::RoutineFunctions(sqlite3 *db)
    : m_db(db)
{
}

RoutineFunctions::~RoutineFunctions()
{
    finalizeAll();
}

void RoutineFunctions::registerAll(const Catalog &catalog)
{
    // Procedures are skipped here and run through runProcedure. Each function takes exactly
    // params.size() arguments. SQLITE_DIRECTONLY keeps these functions out of triggers, views and
    // schema expressions.
    for (const std::shared_ptr<RoutineInfo> &routine : catalog.routines()) {
        if (!routine->isFunction)
            continue;
        auto entry = std::make_unique<Entry>();
        entry->db = m_db;
        entry->routine = routine;
        entry->body = routine->body.toUtf8();
        const QByteArray name = routine->name.toUtf8();
        // Bodies read session state and tables: not deterministic.
        if (sqlite3_create_function_v2(m_db, name.constData(), int(routine->params.size()),
                                       SQLITE_UTF8 | SQLITE_DIRECTONLY, entry.get(), callRoutine,
                                       nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw sqliteError(m_db, DatabaseError::Kind::Connection);
        // The entry is stored only after registration succeeds; if registration fails, the
        // unique_ptr frees it as the exception leaves. The heap address given to SQLite stays
        // stable as the vector grows.
        m_entries.push_back(std::move(entry));
    }
}

void RoutineFunctions::finalizeAll()
{
    // sqlite3_finalize on null does nothing, so running this again from the destructor is
    // harmless. A later call re-prepares the body.
    for (auto &entry : m_entries) {
        sqlite3_finalize(entry->stmt);
        entry->stmt = nullptr;
    }
}

void runProcedure(sqlite3 *db, const RoutineInfo &routine, const std::vector<SqlValue> &args)
{
    const QByteArray body = routine.body.toUtf8();
    // All statements run inside one savepoint, so a failure in any of them undoes the earlier
    // ones.
    execSql(db, "SAVEPOINT ora_block");
    try {
        const char *tail = body.constData();
        const char *end = body.constData() + body.size();
        // Each pass prepares the statement at tail, and next points just past it.
        while (tail < end) {
            sqlite3_stmt *raw = nullptr;
            const char *next = nullptr;
            if (sqlite3_prepare_v2(db, tail, int(end - tail), &raw, &next) != SQLITE_OK) {
                sqlite3_finalize(raw);
                throw sqliteError(db, DatabaseError::Kind::Execution);
            }
            tail = next;
            if (!raw)
                continue; // blanks or comments only
            std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, sqlite3_finalize);
            const std::vector<int> map = parameterMap(raw, routine);
            for (size_t i = 0; i < map.size(); ++i) {
                // Parameters without a matching argument stay unbound, which SQLite reads as NULL.
                if (map[i] >= 0 && size_t(map[i]) < args.size())
                    bindValue(raw, int(i) + 1, args[size_t(map[i])]);
            }
            int rc;
            // Rows from query statements are stepped through and discarded.
            while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throw sqliteError(db, DatabaseError::Kind::Execution);
        }
    } catch (...) {
        // The result of the rollback is ignored, so the exception that is rethrown is the original
        // one.
        sqlite3_exec(db, "ROLLBACK TO ora_block; RELEASE ora_block", nullptr, nullptr, nullptr);
        throw;
    }
    execSql(db, "RELEASE ora_block");
}

} // namespace r14::db::sqlite
