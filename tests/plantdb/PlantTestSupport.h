// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "plantdb/Fixtures.h"

#include <QStringList>
#include <QVariant>

#include <memory>

namespace r14::plantdb::test {

// A file of the library's SQL (src/reports/shipping_quarters/sql/<name>), as lines.
QStringList librarySql(const QString &name);

// The connection and session set-up as the library makes them: role, language
// settings and current company.
std::unique_ptr<db::Connection> openSession(const FixtureDatabase &fixture, double company = 1);

// Runs a statement and reads every row.
std::unique_ptr<db::ClientDataSet> openRows(db::Query &query);
std::unique_ptr<db::ClientDataSet> openRows(db::Connection &connection, const QString &sql);

// The values of one column, as QVariant (null stays null).
QVariantList columnValues(db::ClientDataSet &rows, const QString &field);
// One column as texts: null as "<null>", numbers in C-locale shortest form.
QStringList columnTexts(db::ClientDataSet &rows, const QString &field);

// Texts written in the test as UTF-8 literals.
inline QStringList utf8List(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// Replaces a marker in every line, as the library's ReplaceInQuerySQL does.
void replaceInLines(QStringList &lines, const QString &marker, const QString &replacement);

} // namespace r14::plantdb::test
