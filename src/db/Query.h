// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"
#include "db/Param.h"

#include <QStringList>

#include <memory>

namespace r14::db {

class Connection;
class DriverStatement;

// Name and type of a result field after type mapping.
struct FieldDef
{
    QString name;
    DataType type = DataType::Unknown;
    int size = 0;      // text length
    int precision = 0; // decimal precision
    int scale = 0;
};

// A statement kept as a list of SQL lines with its parameters. The parameter list
// follows the text: after the lines change, the names are parsed again and parameters
// that keep their name keep their type and value.
class Query
{
public:
    explicit Query(Connection *connection = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Connection *connection() const { return m_connection; }
    void setConnection(Connection *connection);

    // The SQL lines, editable in place.
    QStringList &sql() { return m_sql; }
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines) { m_sql = lines; }
    // The lines joined by line feeds.
    QString sqlText() const { return m_sql.join(u'\n'); }

    ParamList &params();
    Param &paramByName(const QString &name) { return params().byName(name); }

    // Runs a SELECT; the query is then active and positioned before the first row.
    // Opens the connection when it is closed.
    void open();
    // Runs a statement that returns no rows (DML, SET ROLE, anonymous block).
    void execSQL();
    void close();
    bool isActive() const { return m_statement != nullptr; }

    // Result of an active query.
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &fieldDef(int index) const { return m_fields[index]; }
    const QList<FieldDef> &fieldDefs() const { return m_fields; }
    DriverStatement &statement();
    qint64 rowsAffected() const { return m_rowsAffected; }

private:
    friend class Connection;
    std::unique_ptr<DriverStatement> prepareAndRun();

    Connection *m_connection = nullptr;
    QStringList m_sql;
    ParamList m_params;
    QString m_parsedSql;
    bool m_parsed = false;
    std::unique_ptr<DriverStatement> m_statement;
    QList<FieldDef> m_fields;
    qint64 m_rowsAffected = 0;
};

} // namespace r14::db
