// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <vector>

namespace r14::db {
class ClientDataSet;
}

namespace r14::lookup {

// A lookup grid's view of a client dataset, read in place (no copy of the rows), so
// that a grid over a hundred thousand rows opens as fast as the dataset does.
//
// Each model column shows one field, or nothing; one column may show a 0/1 field as
// a check box that the user can tick; rows may be drawn in red when an active-flag
// field is not "1"; rows may be sorted in memory without touching the dataset.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetModel(db::ClientDataSet *dataSet, QObject *parent = nullptr);

    // Call around every open or close of the dataset.
    void beginReload() { beginResetModel(); }
    void endReload();

    // Model column i shows field fields[i] (-1: an empty column). By default every
    // field in order.
    void setColumnFields(const QList<int> &fields);
    void useAllFields();
    int fieldOfColumn(int column) const;

    // The column shown as a check box, -1 for none.
    void setCheckColumn(int column) { m_checkColumn = column; }
    // The field whose text "1" marks an active row; -1 draws every row black.
    void setActiveField(int field) { m_activeField = field; }
    // The row that the indicator column marks.
    void setIndicatorRow(int row);

    // Dataset row of a model row and back (they differ after an in-memory sort).
    int dataSetRow(int row) const;
    int modelRow(int dataSetRow) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // In-memory sort by the column's field; stable, nulls first.
    void sort(int column, Qt::SortOrder order) override;

    // Sets the check field of a dataset row to 0 or 1 (a local edit of the dataset).
    void setChecked(int dataSetRow, bool checked);
    // Sets the check field of every row, walking the rows in the model's order;
    // `rule` turns a row's current state into its new one.
    void setAllChecked(const std::function<bool(bool checked)> &rule);
    bool isChecked(int dataSetRow) const;

private:
    bool active() const;

    db::ClientDataSet *m_dataSet;
    QList<int> m_fields;
    bool m_allFields = true;
    std::vector<int> m_order; // empty: dataset order
    std::vector<int> m_rowOfDataSetRow;
    int m_checkColumn = -1;
    int m_activeField = -1;
    int m_indicatorRow = -1;
};

} // namespace r14::lookup
