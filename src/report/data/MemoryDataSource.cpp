// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/data/MemoryDataSource.h"

#include "report/ReportError.h"
#include "report/layout/StringPool.h"


namespace r14::report {

// Keeps rows in memory column by column. Each column has one vector per kind, a null flag per row
// and a string pool, and only the vector of its own kind grows. appendRow converts each value of a
// row to its column's kind at once. The readers then index those vectors by field and row, turning
// dates into day counts or formatted text, and pooled UTF-8 back into text, on demand.
struct MemoryDataSource::Column
{
    QString name;
    FieldKind kind = FieldKind::Text;
    std::vector<double> numbers;
    std::vector<qint64> dates;
    std::vector<quint32> texts;
    std::vector<bool> nulls;
    StringPool strings;
};

MemoryDataSource::MemoryDataSource() = default;
MemoryDataSource::~MemoryDataSource() = default;

int MemoryDataSource::addField(const QString &name, FieldKind kind)
{
    auto column = std::make_unique<Column>();
    column->name = name;
    column->kind = kind;
    m_columns.push_back(std::move(column));
    // The new field's index is the number of fields before it, so the first field is 0.
    return int(m_columns.size()) - 1;
}

void MemoryDataSource::appendRow(const QList<QVariant> &values)
{
    // The count is checked before any column is touched, so a rejected row leaves the source
    // unchanged.
    if (values.size() != qsizetype(m_columns.size()))
        throw ReportError(QStringLiteral("Linha com %1 valores para %2 campos")
                              .arg(values.size())
                              .arg(m_columns.size()));
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Column &column = *m_columns[c];
        const QVariant &v = values[qsizetype(c)];
        // A null still pushes a value into its kind's vector (0 for numbers, 0 ms for dates, an
        // empty text), which keeps every vector indexed by row.
        column.nulls.push_back(v.isNull());
        switch (column.kind) {
        case FieldKind::Number:
            column.numbers.push_back(v.toDouble());
            break;
        case FieldKind::DateTime: {
            // Naive wall-clock values, as the data layer keeps them.
            const QDateTime dt = v.toDateTime();
            // The wall-clock fields are relabelled as UTC, so the stored milliseconds carry the
            // same digits that displayText reads back as UTC, with no shift for the local zone.
            column.dates.push_back(v.isNull() ? 0
                                              : QDateTime(dt.date(), dt.time(), Qt::UTC).toMSecsSinceEpoch());
            break;
        }
        case FieldKind::Text:
            // The column stores only the pool's id, so equal texts in a column share one stored
            // copy.
            column.texts.push_back(column.strings.intern(v.toString().toUtf8()));
            break;
        }
    }
    ++m_rows;
}

void MemoryDataSource::clear()
{
    // Fields go as well as rows, so addField must be called again before new rows. The open flag
    // is left as it was.
    m_columns.clear();
    m_rows = 0;
}

QString MemoryDataSource::fieldName(int field) const
{
    return m_columns[size_t(field)]->name;
}

FieldKind MemoryDataSource::fieldKind(int field) const
{
    return m_columns[size_t(field)]->kind;
}

bool MemoryDataSource::isNull(int row, int field) const
{
    return m_columns[size_t(field)]->nulls[size_t(row)];
}

double MemoryDataSource::number(int row, int field) const
{
    const Column &c = *m_columns[size_t(field)];
    if (c.nulls[size_t(row)])
        return 0;
    switch (c.kind) {
    case FieldKind::Number:
        return c.numbers[size_t(row)];
    case FieldKind::DateTime:
        // The result is a day count with a fraction. 86400000 ms (1970-01-02 00:00) gives 1 +
        // 25569 = 25570.0, and noon of that day gives 25570.5.
        return double(c.dates[size_t(row)]) / 86400000.0 + 25569.0;
    case FieldKind::Text:
        // A decimal comma is accepted: "12,5" becomes "12.5" and gives 12.5. "1.234,5" turns into
        // "1.234.5", which does not parse and gives 0.
        return QString::fromUtf8(c.strings.at(c.texts[size_t(row)])).replace(u',', u'.').toDouble();
    }
    return 0;
}

QString MemoryDataSource::displayText(int row, int field) const
{
    const Column &c = *m_columns[size_t(field)];
    if (c.nulls[size_t(row)])
        return QString();
    switch (c.kind) {
    case FieldKind::Number:
        // The number has up to 15 significant digits and a comma as the decimal mark, with no
        // thousands separator: 1234.5 prints as "1234,5".
        return QString::number(c.numbers[size_t(row)], 'g', 15).replace(u'.', u',');
    case FieldKind::DateTime: {
        const QDateTime dt = QDateTime::fromMSecsSinceEpoch(c.dates[size_t(row)], Qt::UTC);
        // A value at exactly midnight prints as a date only: "05/03/2024" rather than "05/03/2024
        // 00:00:00".
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                    : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldKind::Text:
        return QString::fromUtf8(c.strings.at(c.texts[size_t(row)]));
    }
    return QString();
}

QByteArrayView MemoryDataSource::utf8(int row, int field) const
{
    const Column &c = *m_columns[size_t(field)];
    // The view is empty for non-text kinds and for nulls. Otherwise it holds the pooled bytes with
    // no conversion.
    if (c.kind != FieldKind::Text || c.nulls[size_t(row)])
        return {};
    return c.strings.at(c.texts[size_t(row)]);
}

qint64 MemoryDataSource::dateTimeMsecs(int row, int field) const
{
    const Column &c = *m_columns[size_t(field)];
    // Other kinds give 0, and a null date also gives 0 because that is what appendRow stored for
    // it.
    return c.kind == FieldKind::DateTime ? c.dates[size_t(row)] : 0;
}

} // namespace r14::report
