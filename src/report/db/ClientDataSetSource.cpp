// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/db/ClientDataSetSource.h"

#include "db/ClientDataSet.h"

namespace r14::report {

// Passes each data source call straight to the client dataset with the same row and field indexes.
// Only the mapping from the dataset's column types to field kinds is decided here; open state,
// names, values and texts are all the dataset's.
bool ClientDataSetSource::isOpen() const
{
    return m_dataSet.isActive();
}

void ClientDataSetSource::open()
{
    m_dataSet.open();
}

int ClientDataSetSource::fieldCount() const
{
    return m_dataSet.fieldCount();
}

QString ClientDataSetSource::fieldName(int field) const
{
    return m_dataSet.fieldDef(field).name;
}

FieldKind ClientDataSetSource::fieldKind(int field) const
{
    // Date and DateTime both become DateTime. Numeric types and Boolean become Number, so booleans
    // total and compare as numbers. Any other type, text or not, is treated as Text.
    const db::DataType type = m_dataSet.fieldDef(field).type;
    if (type == db::DataType::Date || type == db::DataType::DateTime)
        return FieldKind::DateTime;
    if (db::isNumericType(type) || type == db::DataType::Boolean)
        return FieldKind::Number;
    return FieldKind::Text;
}

int ClientDataSetSource::fieldIndex(const QString &name) const
{
    // The dataset's own name lookup replaces the base class's linear search, so its case rules are
    // the dataset's.
    return m_dataSet.fieldIndex(name);
}

int ClientDataSetSource::rowCount() const
{
    return m_dataSet.recordCount();
}

bool ClientDataSetSource::isNull(int row, int field) const
{
    return m_dataSet.isNull(row, field);
}

double ClientDataSetSource::number(int row, int field) const
{
    return m_dataSet.floatValue(row, field);
}

QString ClientDataSetSource::displayText(int row, int field) const
{
    return m_dataSet.displayText(row, field);
}

QByteArrayView ClientDataSetSource::utf8(int row, int field) const
{
    // An empty view from the dataset makes sameValue compare display texts instead.
    return m_dataSet.utf8Value(row, field);
}

qint64 ClientDataSetSource::dateTimeMsecs(int row, int field) const
{
    return m_dataSet.dateTimeMsecs(row, field);
}

} // namespace r14::report
