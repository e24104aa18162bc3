// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"

#include <QStringView>

namespace r14::db::sqlite {

// The static type of an expression, as Oracle decides it when it parses a statement.
// Unknown is an untyped NULL: it takes whatever type the context wants.
struct SqlType
{
    DbKind kind = DbKind::Unknown;
    int precision = 0;
    int scale = 0;
    int size = 0;

    bool isUnknown() const { return kind == DbKind::Unknown; }
    bool isNumber() const { return kind == DbKind::Number || kind == DbKind::BinaryFloat; }
    bool isChar() const { return kind == DbKind::Varchar || kind == DbKind::RowId; }
    bool isDate() const { return kind == DbKind::Date || kind == DbKind::Timestamp; }

    // A computed number: Oracle describes it as NUMBER without precision and scale.
    static SqlType number() { return {DbKind::Number, 0, -127, 0}; }
    static SqlType number(int precision, int scale) { return {DbKind::Number, precision, scale, 0}; }
    static SqlType varchar(int size) { return {DbKind::Varchar, 0, 0, size}; }
    static SqlType date() { return {DbKind::Date, 0, 0, 0}; }
    static SqlType unknown() { return {}; }
};

// Reads an Oracle type declaration ("NUMBER(12,2)", "VARCHAR2(60)", "DATE", ...).
SqlType parseDeclaredType(QStringView declaration);

// The three families Oracle converts between implicitly.
enum class TypeFamily { None, Number, Char, Date, Other };
TypeFamily familyOf(const SqlType &type);
const char *familyName(TypeFamily family);

} // namespace r14::db::sqlite
