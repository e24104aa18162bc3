// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SqliteDriver.h"

#include "db/DateTime.h"
#include "db/Secret.h"
#include "db/sqlite/ConnectionCore.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteUtil.h"
#include "db/sqlite/functions/OracleFunctions.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace r14::db::sqlite {

namespace {

DatabaseError connectionError(const QString &message)
{
    return DatabaseError(DatabaseError::Kind::Connection, message);
}

// The path is checked before opening so that each failure gets its own message. READWRITE without
// CREATE means a missing file is never created. NOMUTEX means the handle must stay on one thread.
sqlite3 *openFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        throw connectionError(QStringLiteral("Nenhum arquivo de banco de dados informado (sqlite:<caminho>)"));
    if (!info.exists())
        throw connectionError(QStringLiteral("Banco de dados não encontrado: %1").arg(path));
    if (info.isDir() || !info.isReadable())
        throw connectionError(QStringLiteral("Não foi possível ler o banco de dados: %1").arg(path));
    if (!info.isWritable())
        throw connectionError(
            QStringLiteral("O banco de dados está somente para leitura: %1").arg(path));
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // After a failed open, db may still be set and carries the detailed message. It is closed
        // either way, then the error is thrown.
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw connectionError(
            QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(path, message));
    }
    return db;
}

// Reading the schema makes SQLite look at the file: a file that is not a database
// or is damaged fails here rather than at the first query.
void checkReadable(sqlite3 *db, const QString &path)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, &message);
    sqlite3_free(message);
    // Success needs both a readable schema and a writable main database. sqlite3_db_readonly gives
    // 1 for read-only, 0 for writable and -1 for no such database.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") != 1)
        return;
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        throw connectionError(
            QStringLiteral("O arquivo %1 não é um banco de dados válido ou está corrompido").arg(path));
    // The schema was read, but the file was opened read-only.
    if (rc == SQLITE_OK)
        throw connectionError(QStringLiteral("O banco de dados está somente para leitura: %1").arg(path));
    throw connectionError(QStringLiteral("Não foi possível ler o banco de dados %1: %2")
                              .arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
}

// Logins are checked only when ORA_USERS exists and has at least one row. Otherwise any user name
// and password are accepted.
void checkLogin(ConnectionCore &core, const ConnectionSettings &settings)
{
    if (!core.catalog.hasTable(QStringLiteral("ORA_USERS")))
        return;
    StatementHandle count(core.db, "SELECT count(*) FROM ORA_USERS");
    count.step();
    if (sqlite3_column_int64(count.get(), 0) == 0)
        return;
    // The same ORA-01017 error is raised for an unknown user and for a wrong password.
    const DatabaseError denied = oracleError(DatabaseError::Kind::Connection, 1017,
                                             QStringLiteral("invalid username/password; logon denied"));
    StatementHandle stmt(core.db,
                         "SELECT SALT, PASSWORD_HASH FROM ORA_USERS WHERE upper(USERNAME) = ?1");
    // The name is trimmed and upper-cased and matched against upper(USERNAME), so ' admin ' finds
    // a row whose USERNAME is 'Admin'.
    const QByteArray name = settings.userName.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (!stmt.step())
        throw denied;
    // Salt and hash are read as blobs; a NULL column gives an empty array.
    const QByteArray salt(static_cast<const char *>(sqlite3_column_blob(stmt.get(), 0)),
                          sqlite3_column_bytes(stmt.get(), 0));
    const QByteArray digest(static_cast<const char *>(sqlite3_column_blob(stmt.get(), 1)),
                            sqlite3_column_bytes(stmt.get(), 1));
    if (!secretMatches(settings.password, salt, digest))
        throw denied;
}

// registerOracleFunctions receives a pointer to core.session, so the session must live as long as
// the handle. The user and FIXED DATE are set before that registration.
void setUpSession(ConnectionCore &core, const ConnectionSettings &settings)
{
    sqlite3 *db = core.db;
    // A misspelt "Name" must be an error, not the text 'Name'.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Waits up to 5000 ms on a locked database before reporting it busy.
    sqlite3_busy_timeout(db, 5000);
    core.session.user = settings.userName.trimmed().toUpper();
    const QString fixed = settings.params.value(QStringLiteral("FIXED DATE"));
    if (!fixed.isEmpty()) {
        qint64 msecs = 0;
        // FIXED DATE is trimmed and parsed as ISO date-time text. A bad value makes the whole
        // connection fail.
        const QByteArray text = fixed.trimmed().toLatin1();
        if (!parseIsoDateTime(text.constData(), text.size(), &msecs))
            throw connectionError(QStringLiteral("Valor inválido para FIXED DATE: %1").arg(fixed));
        core.session.fixedSysdate = msecs;
    }
    registerOracleFunctions(db, &core.session);
    // Temp tables belong to this connection alone, so each connection starts with its own
    // ORA_SESSION.
    execSql(db, "CREATE TEMP TABLE IF NOT EXISTS ORA_SESSION(NAME TEXT PRIMARY KEY, VALUE)");
    // A DUAL in the file is used as it is. Otherwise a one-row temp DUAL holding 'X' is created.
    if (!core.catalog.hasTable(QStringLiteral("DUAL"))) {
        execSql(db, "CREATE TEMP TABLE DUAL(DUMMY VARCHAR2(1))");
        execSql(db, "INSERT INTO temp.DUAL VALUES ('X')");
    }
    core.catalog.loadRoutines();
    core.routines.registerAll(core.catalog);
}

// Throws for a connection made by another driver.
ConnectionCore &coreOf(DriverConnection &connection)
{
    auto *sqlite = dynamic_cast<SqliteConnection *>(&connection);
    if (!sqlite)
        throw DatabaseError(DatabaseError::Kind::Connection,
                            QStringLiteral("A conexão não é de um banco de dados SQLite"));
    return sqlite->core();
}

} // namespace

std::unique_ptr<DriverConnection> connect(const ConnectionSettings &settings)
{
    // The prefix's length is cut from the front: "sqlite:/data/plant.db" gives "/data/plant.db".
    const QString path = settings.database.mid(int(qstrlen("sqlite:")));
    sqlite3 *db = openFile(path);
    auto core = std::make_shared<ConnectionCore>(db);
    // The checks run in this order: file contents, then login, then session set-up. Each one
    // throws DatabaseError on failure.
    checkReadable(db, path);
    checkLogin(*core, settings);
    setUpSession(*core, settings);
    return std::make_unique<SqliteConnection>(core);
}

QString translateSql(DriverConnection &connection, const QString &sql, const ParamList &params)
{
    // Called only for its check, so the static_cast below is applied to a real SqliteConnection.
    coreOf(connection);
    auto &sqlite = static_cast<SqliteConnection &>(connection);
    return QString::fromUtf8(sqlite.translation(sql, params)->sql);
}

void setFixedSysdate(DriverConnection &connection, const std::optional<QDateTime> &value)
{
    ConnectionCore &core = coreOf(connection);
    // A value pins SYSDATE as given, milliseconds included, since sysdate() does not round a
    // pinned value. An empty optional returns SYSDATE to the clock.
    if (value)
        core.session.fixedSysdate = toNaiveMsecs(*value);
    else
        core.session.fixedSysdate.reset();
}

} // namespace r14::db::sqlite
