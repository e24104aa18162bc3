// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/PlantDatabase.h"

#include "plantdb/PlantDbError.h"
#include "plantdb/PlantSchema.h"
#include "plantdb/SqliteDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace r14::plantdb {

namespace {

// Deletes the build file and the rollback journal SQLite keeps beside it under the -journal
// suffix. A file that does not exist is simply skipped.
void removeQuietly(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

PlantDatabase buildPlantDatabase(const QString &path, const QString &userName, bool replace,
                                 const PlantFiller &fill)
{
    const QFileInfo target(path);
    const QString absolute = target.absoluteFilePath();
    if (target.exists() && !replace)
        throw PlantDbError(QStringLiteral("O arquivo %1 já existe; use --force para substituí-lo.").arg(absolute));
    if (!target.absoluteDir().exists())
        throw PlantDbError(QStringLiteral("A pasta %1 não existe.").arg(target.absolutePath()));

    // The partial file sits in the target's folder, hidden and tagged with this process id. Two
    // processes therefore never share it, and the final rename or link stays within one file
    // system.
    const QString partial = target.absoluteDir().filePath(
        QStringLiteral(".%1.part-%2").arg(target.fileName()).arg(QCoreApplication::applicationPid()));
    // Clears a leftover from an earlier run under the same process id, since SqliteDb::create
    // expects a new file.
    removeQuietly(partial);

    PlantDatabase result{absolute, newCredentials(userName)};
    try {
        SqliteDb db = SqliteDb::create(partial);
        // Nothing to recover in a file that is thrown away when the build fails.
        db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -262144;"
                "PRAGMA locking_mode = EXCLUSIVE");
        // One transaction covers schema, routines, logins, data and indexes, so the bulk inserts
        // are not committed row by row.
        db.exec("BEGIN");
        createTables(db);
        installRoutines(db);
        setRolePassword(db, QString::fromUtf16(applicationRole), result.credentials.rolePassword);
        addUser(db, result.credentials.userName, result.credentials.password);
        if (fill)
            fill(db, result.credentials);
        // Indexes are built after the fill, so the bulk load does not maintain them row by row.
        createIndexes(db);
        db.exec("COMMIT");
        // Returns to the default locking and journal modes before closing, so the file moved into
        // place is opened with normal settings.
        db.exec("PRAGMA locking_mode = NORMAL; PRAGMA journal_mode = DELETE");
        db.close();
    } catch (...) {
        removeQuietly(partial);
        throw;
    }

    // A hard link cannot replace a file that appeared meanwhile; rename replaces on purpose.
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(absolute);
    const bool moved = replace ? std::rename(from.constData(), to.constData()) == 0
                               : ::link(from.constData(), to.constData()) == 0;
    // errno is read at once because removeQuietly below may change it.
    const int error = errno;
    // After a link both names point to the file, and after a rename the partial name is already
    // gone. Either way only the target remains.
    removeQuietly(partial);
    if (!moved) {
        if (error == EEXIST)
            throw PlantDbError(QStringLiteral("O arquivo %1 já existe; use --force para substituí-lo.").arg(absolute));
        throw PlantDbError(QStringLiteral("Não foi possível gravar %1: %2")
                               .arg(absolute, QString::fromLocal8Bit(std::strerror(error))));
    }
    return result;
}

} // namespace r14::plantdb
