// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "ResultPrinter.h"

#include "Commands.h"

#include "db/ClientDataSet.h"
#include "db/DateTime.h"
#include "db/Param.h"

#include <QLocale>

namespace r14::plantdb::tool {

namespace {

// Turns a ClientDataSet into tab-separated text, and turns command-line "TYPE:VALUE" strings into
// typed query parameters. printDataSet writes the field names as a header, then calls cellText for
// each column of each row. cellText picks a rendering from the column's declared data type, and
// only text that reaches its final return goes through escaped. setParamFromText sets the
// parameter's data type before any value, so a null still carries a type, and it reports every
// malformed input as a UsageError.
QString escaped(QString text)
{
    // Backslashes are replaced first; otherwise the backslashes inserted for tab, newline and
    // return would be doubled again, so a tab would print as \\t instead of \t.
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
}

QString cellText(db::ClientDataSet &dataSet, int row, int column)
{
    // A null and an empty string both print as an empty field.
    if (dataSet.isNull(row, column))
        return QString();
    switch (dataSet.fieldDef(column).type) {
    case db::DataType::Boolean:
    case db::DataType::Int8:
    case db::DataType::Int16:
    case db::DataType::Int32:
    case db::DataType::Int64:
    case db::DataType::Bcd:
        return QString::number(dataSet.intValue(row, column));
    case db::DataType::Float:
    case db::DataType::FmtBcd:
        return QString::number(dataSet.floatValue(row, column), 'f', QLocale::FloatingPointShortest);
    case db::DataType::Date:
    case db::DataType::DateTime:
        return QString::fromLatin1(db::formatIsoDateTime(dataSet.dateTimeMsecs(row, column)));
    case db::DataType::Blob:
        // Only the byte count is printed, so binary content cannot break the one-row-per-line
        // layout.
        return QStringLiteral("[BLOB %1 bytes]").arg(dataSet.value(row, column).toByteArray().size());
    case db::DataType::String:
    case db::DataType::Unknown:
        break;
    }
    // String, Unknown and any type not listed above reach this point and are the only values
    // escaped.
    return escaped(dataSet.stringValue(row, column));
}

} // namespace

void printDataSet(db::ClientDataSet &dataSet, QTextStream &out)
{
    // Field names are joined without escaping.
    out << dataSet.fieldNames().join(u'\t') << '\n';
    QStringList cells;
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        cells.clear();
        for (int column = 0; column < dataSet.fieldCount(); ++column)
            cells.append(cellText(dataSet, row, column));
        out << cells.join(u'\t') << '\n';
    }
}

void setParamFromText(db::Param &param, const QString &typeAndValue, bool null)
{
    // For a null the whole text is the type, and mid() past the end leaves the value text empty;
    // otherwise a missing colon gives -1 and the usage error below.
    const qsizetype colon = null ? typeAndValue.size() : typeAndValue.indexOf(u':');
    if (colon < 0)
        throw UsageError(QStringLiteral("parâmetro %1: use NOME=TIPO:VALOR").arg(param.name()));
    // The type is trimmed and case-insensitive, so " Integer :42" gives type "integer" and value
    // "42"; string values are not trimmed.
    const QString type = typeAndValue.left(colon).trimmed().toLower();
    const QString text = typeAndValue.mid(colon + 1);
    // The C locale fixes '.' as the decimal point whatever the system locale is, so "float:1.5"
    // parses and "float:1,5" fails.
    const QLocale c = QLocale::c();
    bool ok = true;

    if (type == QLatin1String("float")) {
        param.setDataType(db::DataType::Float);
        if (!null)
            param.setAsFloat(c.toDouble(text.trimmed(), &ok));
    } else if (type == QLatin1String("integer")) {
        param.setDataType(db::DataType::Int64);
        if (!null)
            param.setAsInteger(c.toLongLong(text.trimmed(), &ok));
    } else if (type == QLatin1String("string")) {
        param.setDataType(db::DataType::String);
        if (!null)
            param.setAsString(text);
    } else if (type == QLatin1String("date")) {
        param.setDataType(db::DataType::Date);
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        // For a null, ok stays true, so an empty value is not reported; a non-null value such as
        // month 13 fails here.
        ok = null || date.isValid();
        if (!null && ok)
            param.setAsDate(date);
    } else if (type == QLatin1String("datetime")) {
        param.setDataType(db::DataType::DateTime);
        // The format needs a space between date and time, and it needs the seconds.
        const QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ok = null || moment.isValid();
        if (!null && ok)
            param.setAsDateTime(db::naive(moment.date(), moment.time()));
    } else {
        throw UsageError(QStringLiteral("parâmetro %1: tipo desconhecido \"%2\" (float, integer, string, date, datetime)")
                             .arg(param.name(), type));
    }
    if (!ok)
        throw UsageError(QStringLiteral("parâmetro %1: \"%2\" não é um valor %3").arg(param.name(), text, type));
    // Clearing after setDataType leaves a typed null.
    if (null)
        param.clear();
}

} // namespace r14::plantdb::tool
