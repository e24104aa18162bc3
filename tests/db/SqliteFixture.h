// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

// A plant database file for the data-access tests: built with SQLite itself from
// a script, with the catalog rows (users, roles, routines) the driver reads.

#include "db/Connection.h"
#include "db/Secret.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace r14::db::test {

// Owns a temporary directory with one SQLite file and an open handle on it for as long as the
// fixture lives. The destructor closes the handle first; the directory member, with the file in
// it, is destroyed after that.
class SqliteFixture
{
public:
    // The three catalog tables are created before the caller's script runs, so a script may
    // already insert into them; an empty script leaves only the catalog. A failure to open the
    // file or to run any SQL ends the whole test process through qFatal.
    explicit SqliteFixture(const QString &script = QString(), const QString &fileName = QStringLiteral("plant.db"))
    {
        m_path = m_dir.filePath(fileName);
        if (sqlite3_open(QFile::encodeName(m_path).constData(), &m_db) != SQLITE_OK)
            qFatal("cannot create the fixture database");
        exec(QStringLiteral(
            "CREATE TABLE ORA_ROUTINES (NAME VARCHAR2(128) PRIMARY KEY, KIND VARCHAR2(9),"
            " PARAMS VARCHAR2(400), RETURN_TYPE VARCHAR2(40), BODY CLOB);"
            "CREATE TABLE ORA_ROLES (ROLE_NAME VARCHAR2(30) PRIMARY KEY, SALT BLOB, PASSWORD_HASH BLOB);"
            "CREATE TABLE ORA_USERS (USERNAME VARCHAR2(30) PRIMARY KEY, SALT BLOB, PASSWORD_HASH BLOB);"));
        if (!script.isEmpty())
            exec(script);
    }

    ~SqliteFixture() { sqlite3_close(m_db); }

    QString path() const { return m_path; }
    // The name the data-access code is given: the file path behind a "sqlite:" prefix, as in
    // "sqlite:<dir>/plant.db".
    QString database() const { return QStringLiteral("sqlite:") + m_path; }
    QString dir() const { return m_dir.path(); }

    // Runs one or more semicolon-separated statements. sqlite3_exec allocates the error text, so
    // it is copied into the QByteArray and freed before qFatal ends the process; a null message
    // shows as "?".
    void exec(const QString &sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QByteArray text = QByteArray("fixture SQL failed: ") + (message ? message : "?");
            sqlite3_free(message);
            qFatal("%s", text.constData());
        }
    }

    // Inserts one ORA_ROUTINES row, binding the five values in column order (?1 to ?5) as UTF-8
    // text. A failed insert, such as a second routine with the same name under the primary key,
    // ends the test process.
    void addRoutine(const QString &name, const QString &kind, const QString &params,
                    const QString &returnType, const QString &body)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO ORA_ROUTINES VALUES (?1, ?2, ?3, ?4, ?5)", -1, &stmt, nullptr);
        const QList<QByteArray> values = {name.toUtf8(), kind.toUtf8(), params.toUtf8(),
                                          returnType.toUtf8(), body.toUtf8()};
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(stmt, i + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("cannot add routine");
        sqlite3_finalize(stmt);
    }

    // Adds a login row to the table named by table, which is pasted into the SQL text, so it must
    // be ORA_USERS or ORA_ROLES. The row holds the name, the salt from newSalt and hashSecret's
    // result for the password with that salt, both as blobs; the password itself is not stored. A
    // duplicate name fails the primary key and ends the process.
    void addSecret(const char *table, const QString &name, const QString &password)
    {
        const QByteArray salt = newSalt();
        const QByteArray hash = hashSecret(password, salt);
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QByteArray("INSERT INTO ") + table + " VALUES (?1, ?2, ?3)";
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 3, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("cannot add secret");
        sqlite3_finalize(stmt);
    }

    // The session package: SET_EMPRESA keeps the company in ORA_SESSION.
    void addSessionPackage()
    {
        // SET_EMPRESA writes its P_EMPRESA argument under the name EMPRESA, replacing any earlier
        // value, and GET_EMPRESA selects that same row back as a NUMBER, so the pair round-trips
        // one company.
        addRoutine(QStringLiteral("KELVO.PKG_KELVO.SET_EMPRESA"), QStringLiteral("PROCEDURE"),
                   QStringLiteral("P_EMPRESA"), QString(),
                   QStringLiteral("INSERT OR REPLACE INTO ORA_SESSION VALUES ('EMPRESA', :P_EMPRESA)"));
        addRoutine(QStringLiteral("KELVO.PKG_KELVO.GET_EMPRESA"), QStringLiteral("FUNCTION"), QString(),
                   QStringLiteral("NUMBER"),
                   QStringLiteral("SELECT VALUE FROM ORA_SESSION WHERE NAME = 'EMPRESA'"));
        // SET_NLS_PARAMETERS takes no arguments and returns nothing. Its body sets a
        // day/month/year date format and NLS numeric characters ",.", which means a comma decimal
        // point and a period as the group separator.
        addRoutine(QStringLiteral("KELVO.SET_NLS_PARAMETERS"), QStringLiteral("PROCEDURE"), QString(),
                   QString(),
                   QStringLiteral("SELECT ora_set_nls('NLS_DATE_FORMAT', 'DD/MM/YYYY');"
                                  "SELECT ora_set_nls('NLS_NUMERIC_CHARACTERS', ',.')"));
    }

    // Builds a Connection for this file that the caller owns, with only the database, user name
    // and password set. The default user "tester" is not added to ORA_USERS here.
    std::unique_ptr<Connection> connect(const QString &user = QStringLiteral("tester"),
                                        const QString &password = QString()) const
    {
        auto connection = std::make_unique<Connection>();
        connection->setDatabase(database());
        connection->setUserName(user);
        connection->setPassword(password);
        return connection;
    }

    // Reads one file of tests/db/data.
    static QString data(const QString &name)
    {
        // The path is R14_SOURCE_DIR followed by /tests/db/data/. If the variable is unset, the
        // path starts at the filesystem root, and a failed open ends the process.
        QFile file(QString::fromLocal8Bit(qgetenv("R14_SOURCE_DIR")) + QStringLiteral("/tests/db/data/") + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing test data %s", qPrintable(name));
        return QString::fromUtf8(file.readAll());
    }

private:
    // QTemporaryDir removes itself and its contents when destroyed, so nothing is left behind
    // after a run.
    QTemporaryDir m_dir;
    QString m_path;
    sqlite3 *m_db = nullptr;
};

} // namespace r14::db::test
