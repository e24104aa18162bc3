// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcConnectionString.h"

#include "db/DatabaseError.h"

#include <QStringList>

namespace r14::db::odbc {

namespace {

// An empty value goes bare. A value with a leading or trailing space, or with any of the grammar's
// special characters, is braced, so "a;b" becomes "{a;b}".
bool needsBraces(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    for (QChar c : value) {
        if (special.contains(c))
            return true;
    }
    return false;
}

// Doubling '}' keeps a brace inside the value from closing it: "p}w" becomes "{p}}w}".
QString braced(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

} // namespace

QString odbcAttribute(const QString &key, const QString &value)
{
    return key + u'=' + (needsBraces(value) ? braced(value) : value);
}

// These are case-insensitive substring tests, with SQLite checked first. Any other name, such as
// "Oracle in OraClient19Home1", gets DBQ.
QString odbcDatabaseKey(const QString &driverName)
{
    if (driverName.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
        return QStringLiteral("Database");
    if (driverName.contains(QLatin1String("microsoft"), Qt::CaseInsensitive))
        return QStringLiteral("Server");
    return QStringLiteral("DBQ");
}

QString odbcConnectionString(const ConnectionSettings &settings)
{
    const QString driver = settings.params.value(QStringLiteral("ODBC DRIVER")).trimmed();
    if (driver.isEmpty())
        throw DatabaseError(DatabaseError::Kind::Connection,
                            QStringLiteral("Nenhum driver ODBC configurado para o banco \"%1\" "
                                           "(parâmetro \"ODBC DRIVER\" da conexão)")
                                .arg(settings.database));

    QStringList parts;
    // The driver name is always braced: names such as "Oracle in OraClient19Home1" have spaces.
    parts.append(QStringLiteral("DRIVER=") + braced(driver));
    parts.append(odbcAttribute(odbcDatabaseKey(driver), settings.database));
    // An empty user or password leaves its key out of the string altogether.
    if (!settings.userName.isEmpty())
        parts.append(odbcAttribute(QStringLiteral("UID"), settings.userName));
    if (!settings.password.isEmpty())
        parts.append(odbcAttribute(QStringLiteral("PWD"), settings.password));
    // The parts are joined by ';' with no trailing separator, as in DRIVER={X};DBQ=db;UID=u;PWD=p.
    return parts.join(u';');
}

} // namespace r14::db::odbc
