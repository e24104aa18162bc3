// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Param.h"

#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "db/SqlTokenizer.h"

namespace r14::db {

// Keeps a bind parameter's name, data type and value, and keeps a statement's parameters in a
// list. The typed setters set the type and the value together; setValue picks a setter from the
// QVariant's meta type. clear and setDataType leave a null that keeps its type. ParamList::parse
// rebuilds the list from the tokenizer's Bind tokens, and matching names keep their earlier Param.
Param::Param(const QString &name)
    : m_name(name)
{
}

void Param::setDataType(DataType type)
{
    // Setting the same type keeps the value; a new type leaves a null of that type.
    if (type == m_type)
        return;
    m_type = type;
    m_value = QVariant();
}

void Param::setAsFloat(double value)
{
    m_type = DataType::Float;
    m_value = value;
}

void Param::setAsInteger(qint64 value)
{
    m_type = DataType::Int64;
    m_value = value;
}

void Param::setAsString(const QString &value)
{
    m_type = DataType::String;
    m_value = value;
}

void Param::setAsDate(const QDate &value)
{
    m_type = DataType::Date;
    // An invalid date is bound as a null Date, not as an invalid QDate.
    m_value = value.isValid() ? QVariant(value) : QVariant();
}

void Param::setAsDateTime(const QDateTime &value)
{
    m_type = DataType::DateTime;
    // naive() keeps the wall-clock figures, so a local-time value is bound with the same date and
    // time.
    m_value = value.isValid() ? QVariant(naive(value)) : QVariant();
}

void Param::setAsBlob(const QByteArray &value)
{
    m_type = DataType::Blob;
    m_value = value;
}

void Param::setValue(const QVariant &value)
{
    if (value.isNull()) {
        // A null QVariant keeps the current type, so the bind stays a typed null.
        clear();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        setAsInteger(value.toLongLong());
        break;
    case QMetaType::Bool:
        // Booleans are bound as the integers 1 and 0.
        setAsInteger(value.toBool() ? 1 : 0);
        break;
    case QMetaType::QDate:
        setAsDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        setAsDateTime(value.toDateTime());
        break;
    case QMetaType::QByteArray:
        setAsBlob(value.toByteArray());
        break;
    default:
        // QString and every meta type not listed above go through toString().
        setAsString(value.toString());
        break;
    }
}

void Param::clear()
{
    m_value = QVariant();
}

Param *ParamList::find(const QString &name)
{
    for (Param &p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const Param *ParamList::find(const QString &name) const
{
    // Reuses the non-const search; find itself does not modify the list.
    return const_cast<ParamList *>(this)->find(name);
}

Param &ParamList::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw DatabaseError(DatabaseError::Kind::Parameter,
                        QStringLiteral("Parâmetro \"%1\" não encontrado").arg(name));
}

ParamList ParamList::parse(const QString &sql, const ParamList &previous)
{
    ParamList list;
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.kind != SqlToken::Kind::Bind)
            continue;
        const QString name = bindName(sql, token).toString();
        // Names compare without case, so ":a ... :A" yields one parameter, spelled as it first
        // occurs.
        if (list.find(name))
            continue;
        if (const Param *old = previous.find(name))
            list.append(*old);
        else
            list.append(Param(name));
    }
    return list;
}

} // namespace r14::db
