// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/LookupStatement.h"

#include <stdexcept>

namespace r14::lookup::LookupStatement {

namespace {

// Searches from the end, so a marker text that also appears inside the caller's SQL line loses to
// the marker line appended after it. Returns -1 when no line contains the marker.
qsizetype lastLineContaining(const QStringList &lines, QLatin1StringView marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker))
            return i;
    }
    return -1;
}

// WHERE marker first: setWhereLine needs the ORDER BY marker to come after it.
QStringList markerLines()
{
    return {QString(whereMarker), QString(orderByMarker)};
}

} // namespace

QString searchParam()
{
    return QStringLiteral("VALOR_PESQUISA");
}

QStringList operators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// Example: sql "SELECT A FROM T" with orderField " NOME " gives "SELECT * FROM (", the sql, ")",
// both markers, then ORDER BY "NOME". The field is trimmed and wrapped in quotes without
// quotedName, so quotes inside it are not doubled.
QStringList singleSelectionLines(const QString &sql, const QString &orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")")};
    lines += markerLines();
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY \"%1\"").arg(orderField.trimmed());
    return lines;
}

QStringList multiSelectionLines(const QString &sql)
{
    // The wrapped SELECT gets the alias T, and T.* takes only its columns. No ORDER BY line is
    // added here.
    QStringList lines{QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T ")};
    lines += markerLines();
    return lines;
}

// Example: "Contendo" with " ab " gives {"LIKE :VALOR_PESQUISA", "%ab%"}. The value is trimmed
// before the percent signs are added.
Comparison Predicado(const QString &operador, const QString &valor)
{
    const QString value = valor.trimmed();
    const QString bind = u':' + searchParam();
    if (operador == u"Contendo")
        return {QStringLiteral("LIKE ") + bind, u'%' + value + u'%'};
    if (operador == u"Iniciado")
        return {QStringLiteral("LIKE ") + bind, value + u'%'};
    if (operador == u"Finalizado")
        return {QStringLiteral("LIKE ") + bind, u'%' + value};
    // Only the operators of the list reach the statement text.
    if (!operators().contains(operador))
        throw std::invalid_argument("unknown search operator");
    // Example: "<=" with "10" gives {"<= :VALOR_PESQUISA", "10"}. The three LIKE names have
    // already returned above.
    return {operador + u' ' + bind, value};
}

// Example: column NOME, CaseMode::Upper, "Contendo", typed "ab" gives WHERE Upper("NOME") LIKE
// :VALOR_PESQUISA and the value "%AB%". The casing is applied before Predicado adds the percent
// signs.
QString whereLine(const QString &column, CaseMode mode, const QString &operador,
                  const QString &typed, QString *value)
{
    QString expression = quotedName(column);
    QString cased = typed;
    switch (mode) {
    case CaseMode::Upper:
        expression = QStringLiteral("Upper(%1)").arg(expression);
        cased = typed.toUpper();
        break;
    case CaseMode::Lower:
        expression = QStringLiteral("Lower(%1)").arg(expression);
        cased = typed.toLower();
        break;
    case CaseMode::Exact:
        break;
    }
    const Comparison comparison = Predicado(operador, cased);
    // `value` may be null when only the text is wanted.
    if (value)
        *value = comparison.value;
    return QStringLiteral("WHERE %1 %2").arg(expression, comparison.sql);
}

// Example: a"b becomes "a""b".
QString quotedName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void setWhereLine(QStringList &lines, const QString &line)
{
    const qsizetype where = lastLineContaining(lines, whereMarker);
    const qsizetype orderBy = lastLineContaining(lines, orderByMarker);
    // Both markers must exist, with the last ORDER BY marker after the last WHERE marker. Anything
    // else throws.
    if (where < 0 || orderBy < where)
        throw std::logic_error("lookup statement without its markers");
    // Removes the WHERE marker and every line before the ORDER BY marker, then puts back the
    // marker and the new line, so a new search replaces the old one. Example: markers at 3 and 4
    // with nothing between give marker, line, ORDER BY marker.
    lines.remove(where, orderBy - where);
    lines.insert(where, QString(whereMarker));
    lines.insert(where + 1, line);
}

void setOrderByLine(QStringList &lines, const QString &line)
{
    const qsizetype orderBy = lastLineContaining(lines, orderByMarker);
    if (orderBy < 0)
        throw std::logic_error("lookup statement without its markers");
    lines.resize(orderBy);
    lines << QString(orderByMarker) << line;
}

} // namespace r14::lookup::LookupStatement
