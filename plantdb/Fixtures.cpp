// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/Fixtures.h"

#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantDbError.h"
#include "plantdb/PlantResources.h"
#include "plantdb/PlantSchema.h"
#include "plantdb/SqliteDb.h"

#include <QDir>

namespace r14::plantdb {

namespace {

// Fixture scripts are read from the plant resources as fixtures/<name>.sql and decoded as UTF-8.
QString fixtureSql(const QString &name)
{
    return QString::fromUtf8(plantResource(QStringLiteral("fixtures/%1.sql").arg(name)));
}

} // namespace

QStringList fixtureNames()
{
    return {QStringLiteral("base"),     QStringLiteral("families"), QStringLiteral("sides"),
            QStringLiteral("ordering"), QStringLiteral("received"), QStringLiteral("weights"),
            QStringLiteral("destinations"), QStringLiteral("sif"),  QStringLiteral("orders")};
}

// Unknown names throw before any path is built or file touched.
FixtureDatabase createFixture(const QString &folder, const QString &name)
{
    if (!fixtureNames().contains(name))
        throw PlantDbError(QStringLiteral("Fixture desconhecida: %1").arg(name));

    const QString path = QDir(folder).filePath(name + QStringLiteral(".db"));
    const PlantDatabase built = buildPlantDatabase(
        path, QStringLiteral("R14_TESTE"), true, [&name](SqliteDb &db, const Credentials &credentials) {
            // Order inside the build: the base script, grants for companies 1 to 3 to the
            // generated user, the named script (skipped for "base" so it does not run twice), and
            // always "expand" last, after every other script.
            db.exec(fixtureSql(QStringLiteral("base")));
            for (int company = 1; company <= 3; ++company)
                grantCompany(db, credentials.userName, company);
            if (name != QLatin1String("base"))
                db.exec(fixtureSql(name));
            db.exec(fixtureSql(QStringLiteral("expand")));
        });
    return {built.path, built.credentials};
}

} // namespace r14::plantdb
