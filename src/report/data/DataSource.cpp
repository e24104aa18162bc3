// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/data/DataSource.h"

namespace r14::report {

// Supplies the defaults that concrete sources may override: a linear search for a field name that
// ignores case, empty UTF-8 views, zero date-times, and a value comparison built on the other
// virtual readers.
int DataSource::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QByteArrayView DataSource::utf8(int, int) const
{
    return {};
}

qint64 DataSource::dateTimeMsecs(int, int) const
{
    return 0;
}

bool DataSource::sameValue(int rowA, int rowB, int field) const
{
    // Two nulls count as the same value; a null against a value never does.
    const bool nullA = isNull(rowA, field);
    if (nullA != isNull(rowB, field))
        return false;
    if (nullA)
        return true;
    switch (fieldKind(field)) {
    case FieldKind::Number:
        return number(rowA, field) == number(rowB, field);
    case FieldKind::DateTime:
        return dateTimeMsecs(rowA, field) == dateTimeMsecs(rowB, field);
    case FieldKind::Text:
        break;
    }
    // If either side gives a UTF-8 view, the bytes decide. Only when both views are empty, as with
    // the default utf8 above, does the comparison fall back to the printed texts.
    const QByteArrayView a = utf8(rowA, field);
    const QByteArrayView b = utf8(rowB, field);
    if (!a.isNull() || !b.isNull())
        return a == b;
    return displayText(rowA, field) == displayText(rowB, field);
}

} // namespace r14::report
