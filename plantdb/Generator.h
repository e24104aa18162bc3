// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace r14::plantdb {

class SqliteDb;
struct Credentials;

struct GeneratorOptions
{
    std::uint64_t seed = 1;
    int days = 30;        // calendar days ending at lastDate; no slaughter on Sundays
    int headPerDay = 400; // per company and slaughter day
    int companies = 2;
    QDate lastDate = QDate(2025, 3, 31);
};

// What a generation wrote, for the summary a user reads.
struct GenerationSummary
{
    QList<QPair<QString, qint64>> rowsPerTable; // Oracle names, in schema order
    QDate firstSlaughter;
    QDate lastSlaughter;
    QDate lastShipment;
    int lineId = 0; // an active line of process type M that has shipped quarters
    QString lineDescription;
    int familyCode = 0; // a family of group 1 present in the shipments
    QString familyDescription;
    qint64 totalRows() const;
};

// Throws PlantDbError when an option is out of range.
void validate(const GeneratorOptions &options);

// Fills the tables of a new plant database with a realistic plant. The same options
// give the same data; `credentials` names the login that gets access to every company.
GenerationSummary generatePlant(SqliteDb &db, const Credentials &credentials,
                                const GeneratorOptions &options);

} // namespace r14::plantdb
