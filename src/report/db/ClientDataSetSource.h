// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/data/DataSource.h"

namespace r14::db {
class ClientDataSet;
}

namespace r14::report {

// The rows of an in-memory client dataset, read without moving its cursor. Opening
// a closed source opens the dataset (runs its provider's query).
class ClientDataSetSource : public DataSource
{
public:
    explicit ClientDataSetSource(db::ClientDataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }

    bool isOpen() const override;
    void open() override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    FieldKind fieldKind(int field) const override;
    int fieldIndex(const QString &name) const override;
    int rowCount() const override;
    bool isNull(int row, int field) const override;
    double number(int row, int field) const override;
    QString displayText(int row, int field) const override;
    QByteArrayView utf8(int row, int field) const override;
    qint64 dateTimeMsecs(int row, int field) const override;

private:
    db::ClientDataSet &m_dataSet;
};

} // namespace r14::report
