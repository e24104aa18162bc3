// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "PlantTestSupport.h"

#include "db/DateTime.h"
#include "plantdb/SessionSetUp.h"

#include <QFile>
#include <QLocale>
#include <QTest>

#include <cmath>

namespace r14::plantdb::test {

// Builds the path from the R14_SOURCE_DIR environment variable. An unreadable file calls qFatal,
// which ends the whole test run instead of failing a single test.
QStringList librarySql(const QString &name)
{
    const QString path = qEnvironmentVariable("R14_SOURCE_DIR") + QStringLiteral("/src/reports/shipping_quarters/sql/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QString text = QString::fromUtf8(file.readAll());
    // Drops one final newline so that split does not add an empty last line. For example, "SELECT
    // 1\nFROM DUAL\n" gives two lines, not three.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

std::unique_ptr<db::Connection> openSession(const FixtureDatabase &fixture, double company)
{
    auto connection = std::make_unique<db::Connection>();
    connection->setDatabase(fixture.databaseValue());
    connection->setUserName(fixture.credentials.userName);
    connection->setPassword(fixture.credentials.password);
    const QString role = fixture.credentials.rolePassword;
    // The role text and the company are captured by value, so the callback does not depend on the
    // fixture after this call returns.
    connection->setAfterConnect([role, company](db::Connection &open) { setUpSession(open, role, company); });
    connection->open();
    return connection;
}

std::unique_ptr<db::ClientDataSet> openRows(db::Query &query)
{
    auto rows = std::make_unique<db::ClientDataSet>();
    rows->setProvider(&query);
    rows->open();
    return rows;
}

std::unique_ptr<db::ClientDataSet> openRows(db::Connection &connection, const QString &sql)
{
    db::Query query(&connection);
    // The statement is split on newlines because setSql takes a list of lines, the same form
    // librarySql returns.
    query.setSql(sql.split(u'\n'));
    return openRows(query);
}

QVariantList columnValues(db::ClientDataSet &rows, const QString &field)
{
    const int column = rows.fieldIndex(field);
    // An unknown field name ends the run through qFatal instead of failing just this test.
    if (column < 0)
        qFatal("no field %s", qPrintable(field));
    QVariantList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, column));
    return values;
}

QStringList columnTexts(db::ClientDataSet &rows, const QString &field)
{
    const int column = rows.fieldIndex(field);
    if (column < 0)
        qFatal("no field %s", qPrintable(field));
    QStringList texts;
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Null is checked before the type switch, so every null becomes "<null>" whatever the
        // column type.
        if (rows.isNull(row, column)) {
            texts.append(QStringLiteral("<null>"));
            continue;
        }
        switch (rows.fieldDef(column).type) {
        // Worked example: 12.3450000001 times 1000 is 12345.0000001, which rounds to 12345 and
        // divides back to 12.345, printed as "12.345". A weight of 10.0 prints as "10".
        case db::DataType::Float:
        case db::DataType::FmtBcd:
            // Sums of weights carry binary noise; three decimals are what a weight has.
            texts.append(QString::number(std::round(rows.floatValue(row, column) * 1000) / 1000, 'f',
                                         QLocale::FloatingPointShortest));
            break;
        case db::DataType::Date:
        case db::DataType::DateTime:
            // Date and DateTime columns both go through formatIsoDateTime, so a plain date reads
            // like "2025-03-08 00:00:00".
            texts.append(QString::fromLatin1(db::formatIsoDateTime(rows.dateTimeMsecs(row, column))));
            break;
        case db::DataType::String:
            texts.append(rows.stringValue(row, column));
            break;
        // Every type not listed above is read through intValue and printed as a whole number.
        default:
            texts.append(QString::number(rows.intValue(row, column)));
            break;
        }
    }
    return texts;
}

// The marker is replaced each time it occurs within one line. A marker split across two lines is
// not matched.
void replaceInLines(QStringList &lines, const QString &marker, const QString &replacement)
{
    for (QString &line : lines)
        line.replace(marker, replacement);
}

} // namespace r14::plantdb::test
