// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/PlantResources.h"

#include "plantdb/PlantDbError.h"

#include <QFile>

// Resources of a static library are registered only when something calls their
// initialiser, which must stand outside any namespace.
static void initPlantResources()
{
    Q_INIT_RESOURCE(plantdb);
}

namespace r14::plantdb {

QByteArray plantResource(const QString &relativePath)
{
    static const bool initialised = (initPlantResources(), true);
    Q_UNUSED(initialised);
    QFile file(QStringLiteral(":/plantdb/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PlantDbError(QStringLiteral("Recurso interno ausente: %1").arg(relativePath));
    return file.readAll();
}

} // namespace r14::plantdb
