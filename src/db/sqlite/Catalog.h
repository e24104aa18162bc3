// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/sqlite/translate/Ast.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

namespace r14::db::sqlite {

struct TableInfo
{
    QString sqlName; // SCHEMA__TABLE
    std::vector<ColumnInfo> columns;
};

// A stored function or procedure of the plant database (table ORA_ROUTINES).
struct RoutineInfo
{
    QString name; // dotted upper-case Oracle name
    bool isFunction = false;
    QStringList params;
    SqlType returnType;
    QString body; // SQLite SQL with the parameters as :NAME
};

// What the translator needs to know of the database file: the declared columns of
// tables (read once per table) and the stored routines.
class Catalog
{
public:
    explicit Catalog(sqlite3 *db);

    // nullptr when there is no such table or view.
    const TableInfo *table(const QString &sqlName);
    const RoutineInfo *routine(const QString &name) const;
    const QHash<QString, std::shared_ptr<RoutineInfo>> &routines() const { return m_routines; }

    // Reads ORA_ROUTINES when the file has it; throws DatabaseError on a malformed row.
    void loadRoutines();
    bool hasTable(const QString &sqlName);

private:
    sqlite3 *m_db;
    QHash<QString, std::shared_ptr<TableInfo>> m_tables;
    QHash<QString, std::shared_ptr<RoutineInfo>> m_routines;
};

// The SQLite table of an Oracle table: SCHEMA.TABLE is SCHEMA__TABLE.
QString sqliteTableName(const QString &schema, const QString &table);

} // namespace r14::db::sqlite
