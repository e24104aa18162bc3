// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>
#include <QStringList>

namespace r14::lookup {

// The statement of a lookup as SQL lines: the caller's SELECT wrapped in an outer
// SELECT, followed by two marker comments behind which the search puts its WHERE
// line and the sort its ORDER BY line. The search value never enters the text: it is
// bound as the text parameter searchParam().
namespace LookupStatement {

inline constexpr QLatin1StringView whereMarker{"/* Clausula WHERE */"};
inline constexpr QLatin1StringView orderByMarker{"/* Clausula ORDER BY */"};

// Name of the bound search value (without the colon).
QString searchParam();

// How the search compares: upper case, lower case or as typed.
enum class CaseMode { Upper, Lower, Exact };

// The operators of the operator list, in its order.
QStringList operators();

// "SELECT * FROM (", sql, ")", the markers, and an ORDER BY line for `orderField`
// when it is not empty (quoted as it is).
QStringList singleSelectionLines(const QString &sql, const QString &orderField);
// "SELECT T.*  FROM (", sql, ") T ", the markers.
QStringList multiSelectionLines(const QString &sql);

// The comparison of a WHERE line and the value to bind for it.
struct Comparison
{
    QString sql;   // for example "LIKE :VALOR_PESQUISA"
    QString value; // the trimmed value, with the percent signs of the LIKE forms
};
Comparison Predicado(const QString &operador, const QString &valor);

// "WHERE <column expression> <comparison>" for a column and a case mode; `value` is
// the search text as typed, returned cased and ready to bind.
QString whereLine(const QString &column, CaseMode mode, const QString &operador,
                  const QString &typed, QString *value);

// A column name in double quotes, embedded double quotes doubled.
QString quotedName(const QString &name);

// Replaces whatever stands between the two markers by `line`. Throws std::logic_error
// when the markers are missing.
void setWhereLine(QStringList &lines, const QString &line);
// Replaces the ORDER BY marker and everything after it by the marker and `line`.
void setOrderByLine(QStringList &lines, const QString &line);

} // namespace LookupStatement

} // namespace r14::lookup
