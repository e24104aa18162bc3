// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"
#include "db/Param.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <memory>

namespace r14::db {

// What a connection hands its driver when it opens.
struct ConnectionSettings
{
    QString database; // "sqlite:/path/plant.db" or an Oracle net service name (ODBC)
    QString userName;
    QString password;
    QMap<QString, QString> params; // extra named parameters, names upper-cased
};

// A prepared statement of a driver. Errors are thrown as DatabaseError.
class DriverStatement
{
public:
    virtual ~DriverStatement() = default;

    // Runs the statement with these parameter values; a query is then before its first row.
    virtual void execute(const ParamList &params) = 0;
    // Rows changed by the last execute, or 0.
    virtual qint64 rowsAffected() const = 0;

    virtual int columnCount() const = 0;
    virtual ColumnMeta column(int index) const = 0;

    // Moves to the next row; false when there is none.
    virtual bool fetch() = 0;

    // Values of the current row, converted to what the caller asks for.
    virtual bool isNull(int column) = 0;
    virtual qint64 int64Value(int column) = 0;
    virtual double doubleValue(int column) = 0;
    // Text as UTF-8; valid until the next fetch.
    virtual QByteArrayView utf8Value(int column) = 0;
    // Naive date-time in milliseconds since 1970-01-01 (see DateTime.h).
    virtual qint64 dateTimeValue(int column) = 0;
    virtual QByteArray blobValue(int column) = 0;
};

// An open session of a driver.
class DriverConnection
{
public:
    virtual ~DriverConnection() = default;

    // Prepares an Oracle statement (a query, DML, SET ROLE or an anonymous block).
    // `params` carries the declared parameter types, which typing may depend on.
    virtual std::unique_ptr<DriverStatement> prepare(const QString &sql,
                                                     const ParamList &params) = 0;
};

// Chooses the driver from the database value and connects. Throws DatabaseError.
std::unique_ptr<DriverConnection> connectDriver(const ConnectionSettings &settings);

} // namespace r14::db
