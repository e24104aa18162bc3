// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"

#include <QList>

namespace r14::db {

// The data layer's own choice of field type for a result column, before any rule:
// NUMBER(p,0) with 1 <= p <= 18 is Bcd, every other NUMBER FmtBcd, DATE and TIMESTAMP
// DateTime, text String, BLOB Blob, binary floats Float.
DataType defaultDataType(const ColumnMeta &column);

// One rule: a source type within a precision and scale range becomes the target type.
// A bound of -1 means "any".
struct MapRule
{
    DataType source;
    int precisionMin = -1;
    int precisionMax = -1;
    int scaleMin = -1;
    int scaleMax = -1;
    DataType target;
};

// Rules that replace the default mapping for every dataset of a connection. The first
// matching rule wins; a column no rule matches keeps its default type.
class TypeMapping
{
public:
    TypeMapping() = default;
    explicit TypeMapping(QList<MapRule> rules)
        : m_rules(std::move(rules))
    {
    }

    const QList<MapRule> &rules() const { return m_rules; }
    DataType map(const ColumnMeta &column) const;

private:
    QList<MapRule> m_rules;
};

} // namespace r14::db
