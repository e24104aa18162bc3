// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace r14::db {

// One bind parameter of a statement. A parameter always has a data type, also
// when it is null, because Oracle types a null bind (it matters to DECODE and NVL).
class Param
{
public:
    explicit Param(const QString &name = QString());

    QString name() const { return m_name; }
    DataType dataType() const { return m_type; }
    void setDataType(DataType type);

    bool isNull() const { return m_value.isNull(); }
    // The value as bound: double, qint64, QString, QDate, QDateTime (naive) or QByteArray.
    QVariant value() const { return m_value; }

    void setAsFloat(double value);
    void setAsInteger(qint64 value);
    void setAsString(const QString &value);
    void setAsDate(const QDate &value);
    void setAsDateTime(const QDateTime &value);
    void setAsBlob(const QByteArray &value);
    // Takes the type from the value (double -> Float, integers -> Int64, QString -> String,
    // QDate -> Date, QDateTime -> DateTime, QByteArray -> Blob); a null QVariant clears.
    void setValue(const QVariant &value);
    // Null of the current type.
    void clear();

private:
    QString m_name;
    DataType m_type = DataType::Unknown;
    QVariant m_value;
};

// The parameters of a statement in order of first occurrence; names compare without case.
class ParamList
{
public:
    int count() const { return int(m_params.size()); }
    bool isEmpty() const { return m_params.isEmpty(); }
    Param &at(int index) { return m_params[index]; }
    const Param &at(int index) const { return m_params[index]; }
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Throws DatabaseError(Parameter) when there is no such parameter.
    Param &byName(const QString &name);
    void append(const Param &param) { m_params.append(param); }
    void clear() { m_params.clear(); }

    // The parameters named in a statement (":name" and ":1"; literals, quoted names and
    // comments skipped), keeping the type and value of those already in `previous`.
    static ParamList parse(const QString &sql, const ParamList &previous = ParamList());

    QList<Param>::const_iterator begin() const { return m_params.begin(); }
    QList<Param>::const_iterator end() const { return m_params.end(); }

private:
    QList<Param> m_params;
};

} // namespace r14::db
