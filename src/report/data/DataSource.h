// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArrayView>
#include <QString>

namespace r14::report {

enum class FieldKind { Text, Number, DateTime };

// The rows a report reads: named, typed fields and random access by row. Row and
// field indexes are 0-based; a source must be open before its rows are read.
class DataSource
{
public:
    virtual ~DataSource() = default;

    virtual bool isOpen() const = 0;
    // Opens a closed source (runs its query); the default has nothing to open.
    virtual void open() {}

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual FieldKind fieldKind(int field) const = 0;
    // -1 when there is no such field; names compare without case.
    virtual int fieldIndex(const QString &name) const;
    virtual int rowCount() const = 0;

    virtual bool isNull(int row, int field) const = 0;
    // Numbers (and dates as day counts); null is 0.
    virtual double number(int row, int field) const = 0;
    // The text the report prints for the value when it has no format.
    virtual QString displayText(int row, int field) const = 0;
    // The text of a Text field as UTF-8 when the source holds it so (fast comparisons);
    // an empty view otherwise.
    virtual QByteArrayView utf8(int row, int field) const;
    // Milliseconds of a naive date-time since 1970 (DateTime fields).
    virtual qint64 dateTimeMsecs(int row, int field) const;

    // Whether two rows hold the same value in a field (group breaks).
    virtual bool sameValue(int rowA, int rowB, int field) const;
};

} // namespace r14::report
