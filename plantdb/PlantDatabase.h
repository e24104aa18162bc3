// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "plantdb/Credentials.h"

#include <QString>

#include <functional>

namespace r14::plantdb {

class SqliteDb;

struct PlantDatabase
{
    QString path; // absolute
    Credentials credentials;
};

// Fills the tables of a new database; indexes are built afterwards.
using PlantFiller = std::function<void(SqliteDb &, const Credentials &)>;

// Builds a plant database: the schema, the database objects, the role KELVO_USER and
// one login `userName`, both with fresh random passwords, then the data of `fill`.
// The file is built under a temporary name and moved into place only when complete,
// so a failure never leaves a half-built database at `path`. An existing file is an
// error unless `replace`.
PlantDatabase buildPlantDatabase(const QString &path, const QString &userName, bool replace,
                                 const PlantFiller &fill);

} // namespace r14::plantdb
