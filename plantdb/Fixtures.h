// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "plantdb/Credentials.h"

#include <QString>
#include <QStringList>

namespace r14::plantdb {

// A small plant database built for one test behaviour (fixtures/<name>.sql on top of
// fixtures/base.sql). Its login may open companies 1, 2 and 3 but not 4.
struct FixtureDatabase
{
    QString path;
    Credentials credentials;

    QString databaseValue() const { return QStringLiteral("sqlite:") + path; }
};

// "base" (catalogue only), "families", "sides", "ordering", "received", "weights",
// "destinations", "sif", "orders".
QStringList fixtureNames();

// Creates <folder>/<name>.db, replacing an earlier one. Throws PlantDbError for an
// unknown name or a folder that cannot be written.
FixtureDatabase createFixture(const QString &folder, const QString &name);

} // namespace r14::plantdb
