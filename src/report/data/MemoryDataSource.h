// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/data/DataSource.h"

#include <QDateTime>
#include <QVariant>

#include <memory>
#include <vector>

namespace r14::report {

// Rows built in memory, column by column: tests, benchmarks and report code that
// computes its own rows. Texts are stored once each.
class MemoryDataSource : public DataSource
{
public:
    MemoryDataSource();
    ~MemoryDataSource() override;

    int addField(const QString &name, FieldKind kind);
    // Appends a row; values follow the fields (null QVariant is a null value).
    void appendRow(const QList<QVariant> &values);
    void clear();

    bool isOpen() const override { return m_open; }
    void open() override { m_open = true; }
    void close() { m_open = false; }
    void setOpen(bool open) { m_open = open; }

    int fieldCount() const override { return int(m_columns.size()); }
    QString fieldName(int field) const override;
    FieldKind fieldKind(int field) const override;
    int rowCount() const override { return m_rows; }
    bool isNull(int row, int field) const override;
    double number(int row, int field) const override;
    QString displayText(int row, int field) const override;
    QByteArrayView utf8(int row, int field) const override;
    qint64 dateTimeMsecs(int row, int field) const override;

private:
    struct Column;
    std::vector<std::unique_ptr<Column>> m_columns;
    int m_rows = 0;
    bool m_open = true;
};

} // namespace r14::report
