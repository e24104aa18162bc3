// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "Session.h"

#include "db/Connection.h"
#include "db/Windows1252.h"
#include "plantdb/DeploymentFiles.h"
#include "plantdb/SessionSetUp.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

namespace r14::plantdb::tool {

namespace {

// Configures a database connection for the query command from the given options, a key=value
// connection text beside the database and the library's configuration. configureSession reads that
// text, points the connection at the absolute SQLite path, and uses the file's user name and
// password only when no user name was given. When a role password is found, it registers an
// after-connect callback that runs setUpSession with that role and the file's default company.
QMap<QString, QString> readConnectionText(const QString &path)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    // Keys are upper-cased; lines without '=' or starting with it are skipped, and later
    // duplicates overwrite earlier ones. An unreadable file yields an empty map, so every lookup
    // returns an empty string.
    const QStringList lines = db::decodeWindows1252(file.readAll()).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            values.insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1));
    }
    return values;
}

QString rolePassword(const QString &databasePath)
{
    QString config = qEnvironmentVariable("R14_REPORT_CONFIG");
    if (config.isEmpty())
        config = DeploymentFiles::besideDatabase(databasePath).libraryConfig;
    if (!QFileInfo::exists(config))
        return QString();
    return QSettings(config, QSettings::IniFormat).value(QStringLiteral("database/role_password")).toString();
}

} // namespace

void configureSession(db::Connection &connection, const SessionOptions &options)
{
    const QMap<QString, QString> beside =
        readConnectionText(DeploymentFiles::besideDatabase(options.databasePath).connectionText);
    connection.setDatabase(QStringLiteral("sqlite:") + QFileInfo(options.databasePath).absoluteFilePath());
    connection.setUserName(options.userName.isEmpty() ? beside.value(QStringLiteral("USER NAME")) : options.userName);
    // Giving a user name without a password sends an empty password rather than the file's.
    connection.setPassword(options.userName.isEmpty() ? beside.value(QStringLiteral("PASSWORD")) : options.password);

    const QString role = rolePassword(options.databasePath);
    // Without a role password the session set-up is skipped entirely.
    if (role.isEmpty())
        return;
    // A missing or non-numeric company becomes 0.
    const double company = beside.value(QStringLiteral("DEFAULT COMPANY")).toDouble();
    connection.setAfterConnect([role, company](db::Connection &open) { setUpSession(open, role, company); });
}

} // namespace r14::plantdb::tool
