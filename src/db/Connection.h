// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"
#include "db/TypeMapping.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace r14::db {

class Query;

// A database connection with named parameters. Changing a parameter of an open
// connection closes it; a query on a closed connection opens it first.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString database() const { return m_settings.database; }
    void setDatabase(const QString &database);
    QString userName() const { return m_settings.userName; }
    void setUserName(const QString &userName);
    QString password() const { return m_settings.password; }
    void setPassword(const QString &password);

    // Extra named parameters ("DEFAULT COMPANY", "ODBC DRIVER"); names compare without case.
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const;
    void setParam(const QString &name, const QString &value);
    void removeParam(const QString &name);

    // Rules applied to every dataset of this connection.
    const TypeMapping &typeMapping() const { return m_typeMapping; }
    void setTypeMapping(const TypeMapping &mapping) { m_typeMapping = mapping; }

    // Runs right after every successful connect. When it throws, the connection is
    // closed again and the error leaves open().
    void setAfterConnect(std::function<void(Connection &)> handler);

    void open();
    void close();
    bool isOpen() const { return m_driver != nullptr; }

    // The open driver session; throws DatabaseError when closed.
    DriverConnection &driver();

private:
    friend class Query;
    void attach(Query *query);
    void detach(Query *query);

    ConnectionSettings m_settings;
    TypeMapping m_typeMapping;
    std::function<void(Connection &)> m_afterConnect;
    std::unique_ptr<DriverConnection> m_driver;
    QSet<Query *> m_queries;
    bool m_opening = false;
};

} // namespace r14::db
