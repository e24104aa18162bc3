// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcConnection.h"

#include "db/odbc/OdbcConnectionString.h"
#include "db/odbc/OdbcStatement.h"

namespace r14::db::odbc {

// Disconnects only a session that connected. The members' destructors then free the handles,
// connection before environment, in reverse order of declaration.
OdbcSession::~OdbcSession()
{
    if (connected)
        SQLDisconnect(connection.get());
}

OdbcConnection::OdbcConnection(const ConnectionSettings &settings)
    : m_session(std::make_shared<OdbcSession>())
{
    const QString connectionString = odbcConnectionString(settings);
    const QString driver = settings.params.value(QStringLiteral("ODBC DRIVER")).trimmed();
    const QString context = QStringLiteral("Não foi possível conectar ao banco \"%1\" pelo driver ODBC \"%2\"")
                                .arg(settings.database, driver);

    OdbcSession &session = *m_session;
    session.environment = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // ODBC 3 has to be declared on the environment before a connection handle is allocated under
    // it.
    session.environment.check(
        SQLSetEnvAttr(session.environment.get(), SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0),
        DatabaseError::Kind::Connection, context);
    session.connection = OdbcHandle(SQL_HANDLE_DBC, session.environment.get());
    const SQLRETURN rc = SQLDriverConnectW(session.connection.get(), nullptr,
                                           sqlText(connectionString), SQL_NTS, nullptr, 0,
                                           nullptr, SQL_DRIVER_NOPROMPT);
    // The password is masked in any message where the driver echoes it back.
    session.connection.check(rc, DatabaseError::Kind::Connection, context, settings.password);
    // Set only after check has passed, so a failed connect is never disconnected.
    session.connected = true;
}

// Parameters are bound at each execution, not here. The statement shares the session, so the
// session lives as long as the statement.
std::unique_ptr<DriverStatement> OdbcConnection::prepare(const QString &sql, const ParamList &)
{
    return std::make_unique<OdbcStatement>(m_session, sql);
}

} // namespace r14::db::odbc
