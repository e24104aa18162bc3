// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/translate/SqlType.h"

#include <QList>

namespace r14::db::sqlite {

namespace {

// The numbers inside "(p[,s])"; missing ones stay -1.
void readArguments(QStringView text, int *first, int *second)
{
    *first = *second = -1;
    // Uses the first "(" and the last ")". Without a bracketed part, both outputs stay -1.
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.lastIndexOf(u')');
    if (open < 0 || close < open)
        return;
    // "12,2" splits into "12" and "2", giving first 12 and second 2. Text that is not a number
    // leaves its output at -1.
    const QList<QStringView> parts = text.mid(open + 1, close - open - 1).split(u',');
    bool ok = false;
    if (!parts.isEmpty()) {
        // "VARCHAR2(60 CHAR)" and "(60 BYTE)" carry a unit word after the length.
        const int v = parts[0].trimmed().split(u' ').first().toInt(&ok);
        if (ok)
            *first = v;
    }
    if (parts.size() > 1) {
        const int v = parts[1].trimmed().toInt(&ok);
        if (ok)
            *second = v;
    }
}

} // namespace

SqlType parseDeclaredType(QStringView declaration)
{
    // The declaration is trimmed and upper-cased, and the base is the text before "(", so
    // "varchar2 (60)" gives VARCHAR2 with size 60. Unlisted bases yield unknown.
    const QString text = declaration.trimmed().toString().toUpper();
    const qsizetype paren = text.indexOf(u'(');
    const QString base = (paren < 0 ? text : text.left(paren)).trimmed();
    int first = -1, second = -1;
    readArguments(text, &first, &second);

    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        // A bare NUMBER is the unconstrained form. With a precision, a missing scale becomes 0, so
        // "NUMBER(12)" gives precision 12 and scale 0.
        if (first < 0)
            return SqlType::number();
        return SqlType::number(first, second < 0 ? 0 : second);
    }
    if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT")
        return SqlType::number(38, 0);
    // FLOAT carries the same -127 scale as SqlType::number(), with precision 126 when none is
    // given.
    if (base == u"FLOAT")
        return SqlType::number(first < 0 ? 126 : first, -127);
    if (base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT" || base == u"REAL"
        || base == u"DOUBLE")
        return {DbKind::BinaryFloat, 0, 0, 0};
    if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"NVARCHAR2" || base == u"CHAR"
        || base == u"NCHAR")
        return SqlType::varchar(first < 0 ? 1 : first);
    if (base == u"CLOB" || base == u"NCLOB" || base == u"TEXT" || base == u"LONG")
        return SqlType::varchar(0);
    if (base == u"DATE")
        return SqlType::date();
    // A prefix match, so any TIMESTAMP variant matches here.
    if (base.startsWith(u"TIMESTAMP"))
        return {DbKind::Timestamp, 0, 0, 0};
    if (base == u"BLOB" || base == u"RAW" || base == u"LONG RAW")
        return {DbKind::Blob, 0, 0, 0};
    if (base == u"ROWID")
        return {DbKind::RowId, 0, 0, 18};
    return SqlType::unknown();
}

TypeFamily familyOf(const SqlType &type)
{
    // Through the SqlType predicates, BinaryFloat counts as Number, RowId as Char and Timestamp as
    // Date. Everything else that is known is Other.
    if (type.isUnknown())
        return TypeFamily::None;
    if (type.isNumber())
        return TypeFamily::Number;
    if (type.isChar())
        return TypeFamily::Char;
    if (type.isDate())
        return TypeFamily::Date;
    return TypeFamily::Other;
}

const char *familyName(TypeFamily family)
{
    switch (family) {
    case TypeFamily::Number: return "NUMBER";
    case TypeFamily::Char: return "CHAR";
    case TypeFamily::Date: return "DATE";
    case TypeFamily::Other: return "BLOB";
    case TypeFamily::None: break;
    }
    return "NULL";
}

} // namespace r14::db::sqlite
