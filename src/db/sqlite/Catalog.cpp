// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/Catalog.h"

#include "db/sqlite/SqliteUtil.h"

#include <sqlite3.h>

namespace r14::db::sqlite {

// For example ("PLANT", "TAGS") gives "PLANT__TAGS"; an empty schema leaves the table name as it
// is.
QString sqliteTableName(const QString &schema, const QString &table)
{
    return schema.isEmpty() ? table : schema + QStringLiteral("__") + table;
}

Catalog::Catalog(sqlite3 *db)
    : m_db(db)
{
}

const TableInfo *Catalog::table(const QString &sqlName)
{
    const QString key = sqlName.toUpper();
    auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return it->get();
    StatementHandle stmt(m_db, "SELECT name, type FROM pragma_table_info(?1)");
    const QByteArray name = sqlName.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    auto info = std::make_shared<TableInfo>();
    info->sqlName = sqlName;
    while (stmt.step()) {
        ColumnInfo column;
        column.name = columnText(stmt.get(), 0).toUpper();
        column.type = parseDeclaredType(columnText(stmt.get(), 1));
        info->columns.push_back(std::move(column));
    }
    // A name with no columns is not cached, so a table created later is found on the next call.
    if (info->columns.empty())
        return nullptr;
    m_tables.insert(key, info);
    return info.get();
}

bool Catalog::hasTable(const QString &sqlName)
{
    return table(sqlName) != nullptr;
}

const RoutineInfo *Catalog::routine(const QString &name) const
{
    auto it = m_routines.constFind(name.toUpper());
    return it == m_routines.constEnd() ? nullptr : it->get();
}

// Rebuilds the routine map from scratch; a file without ORA_ROUTINES leaves it empty. A row whose
// name repeats an earlier one replaces it.
void Catalog::loadRoutines()
{
    m_routines.clear();
    if (!hasTable(QStringLiteral("ORA_ROUTINES")))
        return;
    StatementHandle stmt(m_db, "SELECT NAME, KIND, PARAMS, RETURN_TYPE, BODY FROM ORA_ROUTINES");
    while (stmt.step()) {
        auto routine = std::make_shared<RoutineInfo>();
        routine->name = columnText(stmt.get(), 0).trimmed().toUpper();
        const QString kind = columnText(stmt.get(), 1).trimmed().toUpper();
        routine->isFunction = kind == u"FUNCTION";
        // KIND must read FUNCTION or PROCEDURE after trimming and upper-casing; any other value
        // throws.
        if (!routine->isFunction && kind != u"PROCEDURE")
            throw DatabaseError(DatabaseError::Kind::Connection,
                                QStringLiteral("Rotina %1 com tipo desconhecido \"%2\" em ORA_ROUTINES")
                                    .arg(routine->name, kind));
        // PARAMS is comma-separated, e.g. " a, b ,," gives ["A", "B"]; blank entries are skipped.
        for (const QString &p : columnText(stmt.get(), 2).split(u',', Qt::SkipEmptyParts)) {
            if (!p.trimmed().isEmpty())
                routine->params.append(p.trimmed().toUpper());
        }
        routine->returnType = parseDeclaredType(columnText(stmt.get(), 3));
        routine->body = columnText(stmt.get(), 4);
        m_routines.insert(routine->name, routine);
    }
}

} // namespace r14::db::sqlite
