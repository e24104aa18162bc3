// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "QueryPlan.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Returns NULL whatever the arguments are; it is registered with arity -1, so it accepts any
// number of them.
void nullFunction(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

// Prepares, registering a stub for each function SQLite reports missing.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    // Captures the function name that follows the prefix up to the end of SQLite's message.
    static const QRegularExpression missing(QStringLiteral("no such function: (.+)$"));
    const QByteArray utf8 = sql.toUtf8();
    // Each failed attempt registers one more stub and prepares again. The limit of 100 stops the
    // loop if the same error keeps coming back.
    for (int attempt = 0; attempt < 100; ++attempt) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK)
            return statement;
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const QRegularExpressionMatch match = missing.match(message);
        // Errors other than a missing function are thrown with SQLite's message.
        if (!match.hasMatch())
            throw std::runtime_error(message.toStdString());
        sqlite3_create_function_v2(db, match.captured(1).toUtf8().constData(), -1, SQLITE_UTF8, nullptr,
                                   nullFunction, nullptr, nullptr, nullptr);
    }
    throw std::runtime_error("too many unknown functions");
}

} // namespace

PlainStatement::PlainStatement(const QString &databasePath, const QString &sqliteSql)
    : m_sql(sqliteSql)
{
    // Read-only, so planning never changes the file.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

PlainStatement::~PlainStatement()
{
    sqlite3_close_v2(m_db);
}

QStringList PlainStatement::plan()
{
    // Each plan row carries an id, a parent id and, in column 3, the step's text.
    sqlite3_stmt *statement = prepare(m_db, QStringLiteral("EXPLAIN QUERY PLAN ") + m_sql);
    QHash<int, int> depth;
    QStringList lines;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int id = sqlite3_column_int(statement, 0);
        const int parent = sqlite3_column_int(statement, 1);
        // A parent of 0 means top level; any other step sits one level below its parent. For
        // example, a parent at level 1 puts its child at level 2, indented by four spaces.
        const int level = parent == 0 ? 0 : depth.value(parent) + 1;
        depth.insert(id, level);
        lines.append(QString(level * 2, u' ')
                     + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3))));
    }
    sqlite3_finalize(statement);
    return lines;
}
