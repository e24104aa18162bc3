// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Query.h"

#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/Driver.h"

namespace r14::db {

// Runs SQL text held as lines through a Connection's driver and holds the active result. The query
// registers itself with its connection through attach and detach. params() parses again whenever
// the joined text differs from what was last parsed. Both open and execSQL go through
// prepareAndRun, which closes any result, checks parameter types, opens the connection, then
// prepares and executes. open then maps each column through the connection's type mapping and
// keeps the statement, while execSQL drops it at once.
Query::Query(Connection *connection)
{
    setConnection(connection);
}

Query::~Query()
{
    close();
    if (m_connection)
        m_connection->detach(this);
}

void Query::setConnection(Connection *connection)
{
    // Setting the same connection again is a no-op, so an active result survives.
    if (connection == m_connection)
        return;
    close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

ParamList &Query::params()
{
    const QString text = sqlText();
    // Comparing the text catches edits made in place through sql() without any notification;
    // m_parsed forces the first parse even when the text is empty.
    if (!m_parsed || text != m_parsedSql) {
        m_params = ParamList::parse(text, m_params);
        m_parsedSql = text;
        m_parsed = true;
    }
    return m_params;
}

std::unique_ptr<DriverStatement> Query::prepareAndRun()
{
    if (!m_connection)
        throw DatabaseError(DatabaseError::Kind::Connection,
                            QStringLiteral("Consulta sem conexão"));
    close();
    // params() also refreshes m_parsedSql, which prepare uses below, so it must run first.
    const ParamList &list = params();
    for (const Param &p : list) {
        // A parameter that was never set or typed stays Unknown, and the driver needs a type even
        // for a null.
        if (p.dataType() == DataType::Unknown)
            throw DatabaseError(DatabaseError::Kind::Parameter,
                                QStringLiteral("Parâmetro \"%1\" sem tipo nem valor").arg(p.name()));
    }
    m_connection->open();
    std::unique_ptr<DriverStatement> statement =
        m_connection->driver().prepare(m_parsedSql, list);
    statement->execute(list);
    m_rowsAffected = statement->rowsAffected();
    return statement;
}

void Query::open()
{
    std::unique_ptr<DriverStatement> statement = prepareAndRun();
    QList<FieldDef> fields;
    const int n = statement->columnCount();
    // By this point the statement has already executed, so a DML passed to open has run before
    // this error; the statement is destroyed and the query stays closed.
    if (n == 0)
        throw DatabaseError(DatabaseError::Kind::Execution,
                            QStringLiteral("O comando não retorna registros"));
    fields.reserve(n);
    for (int i = 0; i < n; ++i) {
        const ColumnMeta meta = statement->column(i);
        FieldDef def;
        def.name = meta.name;
        def.type = m_connection->typeMapping().map(meta);
        def.size = meta.size;
        def.precision = meta.precision;
        def.scale = meta.scale;
        fields.append(def);
    }
    // Fields and statement are stored only after every column has been mapped, so an exception
    // leaves the query closed.
    m_fields = std::move(fields);
    m_statement = std::move(statement);
}

void Query::execSQL()
{
    // The returned statement is dropped here, so isActive() stays false and only rowsAffected()
    // remains.
    prepareAndRun();
}

void Query::close()
{
    m_statement.reset();
    m_fields.clear();
}

DriverStatement &Query::statement()
{
    if (!m_statement)
        throw DatabaseError(DatabaseError::Kind::Execution, QStringLiteral("Consulta fechada"));
    return *m_statement;
}

} // namespace r14::db
