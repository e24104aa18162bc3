// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/DataSetModel.h"

#include "db/ClientDataSet.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

namespace r14::lookup {

namespace {

// The mark drawn in the vertical header beside the indicator row; every other row's header section
// is left empty.
const QString indicatorMark = QStringLiteral("\u25B8");

} // namespace

DataSetModel::DataSetModel(db::ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
}

void DataSetModel::endReload()
{
    // The sort order and its reverse map describe the rows of the dataset as it was before the
    // reload, so they are dropped before the view asks again; otherwise dataSetRow and modelRow
    // could index past the new row count.
    m_order.clear();
    m_rowOfDataSetRow.clear();
    m_indicatorRow = -1;
    endResetModel();
}

void DataSetModel::setColumnFields(const QList<int> &fields)
{
    // The reset is needed because the column count changes with the list.
    beginResetModel();
    m_fields = fields;
    m_allFields = false;
    endResetModel();
}

void DataSetModel::useAllFields()
{
    beginResetModel();
    m_fields.clear();
    m_allFields = true;
    endResetModel();
}

int DataSetModel::fieldOfColumn(int column) const
{
    // An inactive dataset maps every column to -1, so cells and captions come out empty while it
    // is closed.
    if (m_allFields)
        return active() && column < m_dataSet->fieldCount() ? column : -1;
    // Example with four fields and fields {2, -1, 5}: column 0 gives 2, column 1 gives -1, column
    // 2 gives -1 because 5 is not below 4, and column 3 gives -1 from value's default.
    const int field = m_fields.value(column, -1);
    return active() && field < m_dataSet->fieldCount() ? field : -1;
}

void DataSetModel::setIndicatorRow(int row)
{
    // Only the old and the new header sections are repainted; rows out of range, such as -1, are
    // skipped.
    if (row == m_indicatorRow)
        return;
    const int previous = m_indicatorRow;
    m_indicatorRow = row;
    if (previous >= 0 && previous < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, previous, previous);
    if (row >= 0 && row < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

bool DataSetModel::active() const
{
    return m_dataSet->isActive();
}

int DataSetModel::dataSetRow(int row) const
{
    // There is no bounds check: row must be below rowCount once a sort has filled m_order.
    return m_order.empty() ? row : m_order[size_t(row)];
}

int DataSetModel::modelRow(int dataSetRow) const
{
    if (m_order.empty())
        return dataSetRow;
    // This reads the reverse map that sort builds, so dataSetRow(modelRow(r)) gives back r.
    return m_rowOfDataSetRow[size_t(dataSetRow)];
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !active() ? 0 : m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_allFields)
        return active() ? m_dataSet->fieldCount() : 0;
    // With an explicit field list the column count does not depend on whether the dataset is open,
    // so the header keeps its columns while it is closed.
    return int(m_fields.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const int field = fieldOfColumn(index.column());
    if (!index.isValid() || field < 0)
        return QVariant();
    const int row = dataSetRow(index.row());
    // The check column shows no text, only the tick state and a centred box.
    if (index.column() == m_checkColumn) {
        if (role == Qt::CheckStateRole)
            return isChecked(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet->displayText(row, field);
    case Qt::ForegroundRole:
        // A row is drawn black only when the active field's text is exactly "1"; any other text,
        // such as "0" or an empty value, draws it red.
        if (m_activeField >= 0 && m_activeField < m_dataSet->fieldCount())
            return m_dataSet->displayText(row, m_activeField) == u"1" ? QColor(Qt::black)
                                                                      : QColor(Qt::red);
        return QColor(Qt::black);
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section == m_indicatorRow ? indicatorMark : QString();
        return QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // The check column has no caption; other captions are the field's name.
    if (role != Qt::DisplayRole || section == m_checkColumn)
        return QVariant();
    const int field = fieldOfColumn(section);
    return field < 0 ? QVariant() : QVariant(m_dataSet->fieldDef(field).name);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the check column can be ticked; all other cells keep the base flags.
    if (index.isValid() && index.column() == m_checkColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != m_checkColumn
        || fieldOfColumn(index.column()) < 0)
        return false;
    // Anything other than Qt::Checked, including a partial check, stores 0.
    setChecked(dataSetRow(index.row()), value.toInt() == Qt::Checked);
    return true;
}

bool DataSetModel::isChecked(int dataSetRow) const
{
    const int field = fieldOfColumn(m_checkColumn);
    // Only the value 1 counts as ticked; 0, 2 or any other value reads as unticked.
    return field >= 0 && m_dataSet->intValue(dataSetRow, field) == 1;
}

void DataSetModel::setChecked(int dataSetRow, bool checked)
{
    const int field = fieldOfColumn(m_checkColumn);
    if (field < 0)
        return;
    // The edit moves the dataset's current record to this row and leaves it there.
    m_dataSet->moveTo(dataSetRow);
    m_dataSet->edit();
    m_dataSet->field(field).setAsInteger(checked ? 1 : 0);
    m_dataSet->post();
    // The change is reported at the row's place in the model, which differs from the dataset row
    // after a sort.
    const QModelIndex cell = index(modelRow(dataSetRow), m_checkColumn);
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
}

void DataSetModel::setAllChecked(const std::function<bool(bool checked)> &rule)
{
    const int field = fieldOfColumn(m_checkColumn);
    const int rows = rowCount();
    if (field < 0 || rows == 0)
        return;
    for (int row = 0; row < rows; ++row) {
        const int record = dataSetRow(row);
        m_dataSet->moveTo(record);
        m_dataSet->edit();
        // The rule gets each row's present state; for example, a rule returning !checked inverts
        // every tick. The dataset's current record ends on the record of the last model row.
        m_dataSet->field(field).setAsInteger(rule(isChecked(record)) ? 1 : 0);
        m_dataSet->post();
    }
    // One notification for the column: one per row would cost more than the ticks.
    Q_EMIT dataChanged(index(0, m_checkColumn), index(rows - 1, m_checkColumn),
                       {Qt::CheckStateRole});
}

void DataSetModel::sort(int column, Qt::SortOrder order)
{
    const int field = fieldOfColumn(column);
    // Neither the check column nor a column without a field can be sorted; the call then changes
    // nothing.
    if (field < 0 || column == m_checkColumn)
        return;
    const int rows = rowCount();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the selection, are recorded as dataset rows under the old order,
    // so that they can follow their records into the new one.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> beforeRows;
    beforeRows.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        beforeRows.push_back(dataSetRow(index.row()));

    std::vector<int> sorted(static_cast<size_t>(rows));
    // The sort starts from dataset order each time, not from the previous sort, so equal keys stay
    // in dataset order.
    std::iota(sorted.begin(), sorted.end(), 0);
    // Keys are read once: comparing through the dataset would convert every value
    // about log2(n) times.
    const bool numeric = db::isNumericType(m_dataSet->fieldDef(field).type);
    const bool dated = m_dataSet->fieldDef(field).type == db::DataType::DateTime
        || m_dataSet->fieldDef(field).type == db::DataType::Date;
    std::vector<char> nulls(static_cast<size_t>(rows));
    std::vector<double> numbers;
    std::vector<QString> texts;
    if (numeric || dated)
        numbers.resize(size_t(rows));
    else
        texts.resize(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        nulls[size_t(r)] = m_dataSet->isNull(r, field);
        if (nulls[size_t(r)])
            continue;
        if (numeric)
            numbers[size_t(r)] = m_dataSet->floatValue(r, field);
        else if (dated)
            numbers[size_t(r)] = double(m_dataSet->dateTimeMsecs(r, field));
        else
            texts[size_t(r)] = m_dataSet->stringValue(r, field);
    }
    auto less = [&](int a, int b) {
        // A null sorts before any value, and two nulls compare equal.
        if (nulls[size_t(a)] || nulls[size_t(b)])
            return nulls[size_t(a)] && !nulls[size_t(b)];
        if (!numbers.empty())
            return numbers[size_t(a)] < numbers[size_t(b)];
        // Text ignores case: "abc" comes before "ABD".
        return texts[size_t(a)].compare(texts[size_t(b)], Qt::CaseInsensitive) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return less(b, a); });

    m_order = std::move(sorted);
    // The reverse map is the inverse permutation: an order of {2, 0, 1} gives {1, 2, 0}.
    m_rowOfDataSetRow.assign(size_t(rows), 0);
    for (int r = 0; r < rows; ++r)
        m_rowOfDataSetRow[size_t(m_order[size_t(r)])] = r;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(modelRow(beforeRows[size_t(i)]), before[i].column()));
    changePersistentIndexList(before, after);
    // The indicator's row number would now point at another record, so it is cleared.
    m_indicatorRow = -1;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace r14::lookup
