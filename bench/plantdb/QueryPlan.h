// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>
#include <QStringList>

// How SQLite plans a translated statement, on a plain handle of its own. The driver's
// functions are replaced by stubs: the plan does not depend on them.
class PlainStatement
{
public:
    PlainStatement(const QString &databasePath, const QString &sqliteSql);
    ~PlainStatement();
    PlainStatement(const PlainStatement &) = delete;
    PlainStatement &operator=(const PlainStatement &) = delete;

    // EXPLAIN QUERY PLAN, one line per step, indented by depth.
    QStringList plan();

private:
    struct sqlite3 *m_db = nullptr;
    QString m_sql;
};
