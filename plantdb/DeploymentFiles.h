// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "plantdb/Credentials.h"

#include <QByteArray>
#include <QString>

namespace r14::plantdb {

// What a host needs to start on a plant database, written beside it:
// the host's connection parameters and the library's configuration.
struct DeploymentFiles
{
    QString connectionText; // connection.txt
    QString libraryConfig;  // r14report.ini

    static DeploymentFiles besideDatabase(const QString &databasePath);
};

// The host's connection-parameters text: Windows code page 1252 with CR LF line ends,
// as the Windows ERP writes it. Throws PlantDbError when the path has a character
// that code page cannot hold.
QByteArray connectionParameters(const QString &databasePath, const Credentials &credentials,
                                int defaultCompany);
// The library's INI configuration ([database] role_password).
QByteArray libraryConfig(const Credentials &credentials);

// Creates `path` readable and writable by its owner only (mode 0600, set when the file is
// created, before anything is written). An existing file is an error unless `replace`.
void writePrivateFile(const QString &path, const QByteArray &content, bool replace);

// Writes both files for the database; throws PlantDbError.
void writeDeploymentFiles(const QString &databasePath, const Credentials &credentials,
                          int defaultCompany, bool replace);

} // namespace r14::plantdb
