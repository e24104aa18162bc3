// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Query.h"

#include <QDateTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace r14::db {

class ClientDataSet;

// A handle on one field of a dataset's current row.
class Field
{
public:
    Field(ClientDataSet *dataSet, int index)
        : m_dataSet(dataSet)
        , m_index(index)
    {
    }

    int index() const { return m_index; }
    QString fieldName() const;
    DataType dataType() const;

    bool isNull() const;
    QVariant value() const;
    // Text form: numbers with the decimal comma, dates as dd/mm/yyyy [hh:mm:ss]; null is "".
    QString asString() const;
    double asFloat() const;       // null is 0; text must be a number
    qint64 asLargeInt() const;    // null is 0; rounds floats
    int asInteger() const;
    QDateTime asDateTime() const; // naive; null is an invalid QDateTime
    QByteArray asBytes() const;

    // Local edits; the dataset must be in edit mode.
    void setValue(const QVariant &value);
    void setAsInteger(qint64 value) { setValue(QVariant(value)); }
    void setAsFloat(double value) { setValue(QVariant(value)); }
    void setAsString(const QString &value) { setValue(QVariant(value)); }
    void clear() { setValue(QVariant()); }

private:
    ClientDataSet *m_dataSet;
    int m_index;
};

// The whole result of a query held in memory, with a cursor and local edits that
// are never written back. Values are kept per column in compact typed arrays;
// repeated texts are stored once.
class ClientDataSet
{
public:
    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    // The query whose rows open() reads.
    void setProvider(Query *query) { m_provider = query; }
    Query *provider() const { return m_provider; }

    // Runs the provider's query, reads every row and closes the query again.
    void open();
    // Reads every row of `query`, opening it first when it is not active.
    void loadFrom(Query &query);
    void close();
    bool isActive() const { return m_active; }

    // Called at the end of every open.
    void setAfterOpen(std::function<void(ClientDataSet &)> handler)
    {
        m_afterOpen = std::move(handler);
    }

    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &fieldDef(int index) const { return m_fields[index]; }
    QStringList fieldNames() const;
    // -1 when there is no such field; names compare without case.
    int fieldIndex(const QString &name) const;
    Field field(int index);
    // Throws DatabaseError(Field) naming the field when there is none.
    Field fieldByName(const QString &name);

    // Cursor. recNo() is 0-based, -1 on an empty dataset.
    int recordCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    int recNo() const { return m_rowCount == 0 ? -1 : m_row; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);

    // Random access, without moving the cursor.
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;
    double floatValue(int row, int column) const;
    qint64 intValue(int row, int column) const;
    QString stringValue(int row, int column) const;
    QByteArrayView utf8Value(int row, int column) const; // only for String fields
    qint64 dateTimeMsecs(int row, int column) const;
    QString displayText(int row, int column) const;

    // Local edits of the current row.
    void edit();
    void post();
    void cancel();
    bool isEditing() const { return m_editing; }

    // Bytes held for the rows (arrays and texts), for the memory budget.
    qint64 memoryUsage() const;

private:
    friend class Field;
    struct Column;

    void requireActive() const;
    void requireRow() const;
    void storeValue(int row, int column, const QVariant &value);
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant &value);

    Query *m_provider = nullptr;
    bool m_active = false;
    QList<FieldDef> m_fields;
    std::vector<std::unique_ptr<Column>> m_columns;
    int m_rowCount = 0;
    int m_row = 0;
    bool m_bof = true;
    bool m_eof = true;
    bool m_editing = false;
    QList<QVariant> m_editBuffer;
    std::function<void(ClientDataSet &)> m_afterOpen;
};

} // namespace r14::db
