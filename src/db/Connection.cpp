// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Connection.h"

#include "db/DatabaseError.h"
#include "db/Query.h"

namespace r14::db {

Connection::Connection() = default;

// Closes the session and its queries first, then clears each attached query's back-pointer so a
// query that outlives the connection does not reach freed memory.
Connection::~Connection()
{
    close();
    for (Query *q : std::as_const(m_queries))
        q->m_connection = nullptr;
}

void Connection::setDatabase(const QString &database)
{
    // Setting the same value keeps an open connection; a different value closes it so the next
    // open uses the new settings.
    if (database == m_settings.database)
        return;
    close();
    m_settings.database = database;
}

void Connection::setUserName(const QString &userName)
{
    if (userName == m_settings.userName)
        return;
    close();
    m_settings.userName = userName;
}

void Connection::setPassword(const QString &password)
{
    if (password == m_settings.password)
        return;
    close();
    m_settings.password = password;
}

QString Connection::param(const QString &name) const
{
    // Names are uppercased on every access, so "odbc driver" and "ODBC DRIVER" are one key.
    return m_settings.params.value(name.toUpper());
}

bool Connection::hasParam(const QString &name) const
{
    return m_settings.params.contains(name.toUpper());
}

void Connection::setParam(const QString &name, const QString &value)
{
    const QString key = name.toUpper();
    auto it = m_settings.params.constFind(key);
    if (it != m_settings.params.constEnd() && *it == value)
        return;
    close();
    m_settings.params.insert(key, value);
}

void Connection::removeParam(const QString &name)
{
    const QString key = name.toUpper();
    if (!m_settings.params.contains(key))
        return;
    close();
    m_settings.params.remove(key);
}

void Connection::setAfterConnect(std::function<void(Connection &)> handler)
{
    m_afterConnect = std::move(handler);
}

void Connection::open()
{
    // Does nothing when already open or when called again from inside the after-connect handler,
    // for example by a query the handler runs.
    if (m_driver || m_opening)
        return;
    if (m_settings.database.isEmpty())
        throw DatabaseError(DatabaseError::Kind::Connection,
                            QStringLiteral("Nenhum banco de dados informado para a conexão"));
    // The driver is set before the handler runs, so the handler can use driver() and run queries.
    m_driver = connectDriver(m_settings);
    if (!m_afterConnect)
        return;
    m_opening = true;
    try {
        m_afterConnect(*this);
    } catch (...) {
        // The reentrance flag is cleared before close() so a later open() is not ignored.
        m_opening = false;
        close();
        throw;
    }
    m_opening = false;
}

void Connection::close()
{
    // Attached queries are closed before the driver session they use is dropped.
    for (Query *q : std::as_const(m_queries))
        q->close();
    m_driver.reset();
}

DriverConnection &Connection::driver()
{
    if (!m_driver)
        throw DatabaseError(DatabaseError::Kind::Connection, QStringLiteral("Conexão fechada"));
    return *m_driver;
}

void Connection::attach(Query *query)
{
    m_queries.insert(query);
}

void Connection::detach(Query *query)
{
    m_queries.remove(query);
}

} // namespace r14::db
