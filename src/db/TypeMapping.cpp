// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/TypeMapping.h"

namespace r14::db {

namespace {

// Maps a result column's database metadata to a field type. map first takes the default from
// defaultDataType, then scans the rules in order and returns the target of the first rule whose
// source equals that default. For NUMBER columns a rule also needs the precision and scale to fall
// within its bounds; other kinds match on the source alone. inRange treats any negative bound as
// open.
bool inRange(int value, int min, int max)
{
    return (min < 0 || value >= min) && (max < 0 || value <= max);
}

} // namespace

DataType defaultDataType(const ColumnMeta &column)
{
    switch (column.kind) {
    case DbKind::Number:
        // NUMBER(10,0) gives Bcd; NUMBER(20,0), NUMBER(10,2) and a precision of 0 give FmtBcd.
        if (column.scale == 0 && column.precision >= 1 && column.precision <= 18)
            return DataType::Bcd;
        return DataType::FmtBcd;
    case DbKind::BinaryFloat:
        return DataType::Float;
    case DbKind::Date:
    case DbKind::Timestamp:
        return DataType::DateTime;
    case DbKind::Blob:
        return DataType::Blob;
    case DbKind::Varchar:
    case DbKind::RowId:
    case DbKind::Unknown:
        return DataType::String;
    }
    // Reached only for values outside the enumerators listed in the switch.
    return DataType::String;
}

DataType TypeMapping::map(const ColumnMeta &column) const
{
    const DataType source = defaultDataType(column);
    for (const MapRule &rule : m_rules) {
        if (rule.source != source)
            continue;
        // Bounds are checked only for NUMBER columns, so a rule on DateTime or String applies
        // whatever its bounds say.
        if (column.kind == DbKind::Number
            && !(inRange(column.precision, rule.precisionMin, rule.precisionMax)
                 && inRange(column.scale, rule.scaleMin, rule.scaleMax)))
            continue;
        return rule.target;
    }
    return source;
}

} // namespace r14::db
