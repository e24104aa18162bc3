// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/translate/Emitter.h"

#include "db/sqlite/OracleError.h"

namespace r14::db::sqlite {

namespace {

// The family a set of operands is compared in: Oracle converts text to the
// number or date on the other side.
TypeFamily commonFamily(std::initializer_list<const Expr *> operands)
{
    // The first known family wins, but a Char result yields to any later known family. Examples:
    // '5' with 5 gives Number, a DATE with 'x' gives Date, and all-unknown operands give None,
    // meaning no conversion.
    TypeFamily result = TypeFamily::None;
    for (const Expr *e : operands) {
        const TypeFamily f = familyOf(e->type);
        if (f == TypeFamily::None)
            continue;
        if (result == TypeFamily::None || result == TypeFamily::Char)
            result = f;
    }
    return result;
}

QString stringLiteral(const QString &value)
{
    // Single quotes are doubled: O'Brien becomes 'O''Brien'.
    QString text = value;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

} // namespace

QString quoteName(const QString &name)
{
    // Double quotes are doubled, so a"b becomes "a""b" and stays one identifier.
    QString text = name;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString Emitter::emit(const Statement &statement)
{
    // The output is cleared on every call; the statement kind then picks the writer.
    m_out.clear();
    switch (statement.kind) {
    case Statement::Kind::Select: query(*statement.query); break;
    case Statement::Kind::Insert: insert(statement); break;
    case Statement::Kind::Update: update(statement); break;
    case Statement::Kind::Delete: remove(statement); break;
    }
    return m_out;
}

void Emitter::bind(const QString &name, bool sysdate)
{
    // Each bind name, compared case-insensitively, gets one ?N placeholder numbered from 1 in
    // order of first use, and later uses repeat N. Example: :a, :B, :A give ?1, ?2, ?1. Every
    // SYSDATE shares one placeholder, recorded with an empty name and the sysdate flag. A stored 0
    // means not yet seen, which works because numbering starts at 1.
    const QString key = sysdate ? QStringLiteral("\x01SYSDATE") : name.toUpper();
    int index = m_bindIndex.value(key, 0);
    if (index == 0) {
        m_binds.push_back({name, sysdate});
        index = int(m_binds.size());
        m_bindIndex.insert(key, index);
    }
    m_out += u'?' + QString::number(index);
}

void Emitter::query(const Query &q)
{
    for (size_t i = 0; i < q.branches.size(); ++i) {
        // setOps[i - 1] holds the operator between branch i - 1 and branch i.
        if (i > 0)
            m_out += u' ' + q.setOps[i - 1] + u' ';
        branch(*q.branches[i]);
    }
    if (q.orderBy.empty())
        return;
    m_out += QStringLiteral(" ORDER BY ");
    for (size_t i = 0; i < q.orderBy.size(); ++i) {
        const OrderItem &item = q.orderBy[i];
        if (i > 0)
            m_out += QStringLiteral(", ");
        const Expr &e = *item.expr;
        // A number literal is a result position and is written as is. A Column with an empty
        // sourceAlias is an output alias and is written as the bare quoted name.
        if (e.kind == Expr::Kind::Number)
            m_out += e.text;
        else if (e.kind == Expr::Kind::Column && e.sourceAlias.isEmpty())
            m_out += quoteName(e.columnName);
        else
            expr(e);
        if (item.desc)
            m_out += QStringLiteral(" DESC");
        // Oracle sorts NULL as the largest value; SQLite as the smallest.
        const bool nullsFirst = item.nulls == OrderItem::Nulls::Default
            ? item.desc
            : item.nulls == OrderItem::Nulls::First;
        m_out += nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    }
}

void Emitter::branch(const SelectCore &core)
{
    // A parenthesised branch is wrapped as a derived table so that it can stand between set
    // operators.
    if (core.nested) {
        m_out += QStringLiteral("SELECT * FROM (");
        query(*core.nested);
        m_out += u')';
        return;
    }
    m_out += core.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    for (size_t i = 0; i < core.items.size(); ++i) {
        if (i > 0)
            m_out += QStringLiteral(", ");
        // Every item's expression is dereferenced, so stars must already have been replaced by
        // expressions and given names by the analysis.
        expr(*core.items[i].expr);
        m_out += QStringLiteral(" AS ") + quoteName(core.items[i].name);
    }
    m_out += QStringLiteral(" FROM ");
    from(core);
    // For an outer-joined block the WHERE tree itself is not written. Only the plan's filters are
    // emitted, joined with AND, and an empty list writes no WHERE at all.
    if (core.outerJoined) {
        if (!core.filters.empty()) {
            m_out += QStringLiteral(" WHERE ");
            for (size_t i = 0; i < core.filters.size(); ++i) {
                if (i > 0)
                    m_out += QStringLiteral(" AND ");
                expr(*core.filters[i]);
            }
        }
    } else if (core.where) {
        m_out += QStringLiteral(" WHERE ");
        expr(*core.where);
    }
    if (!core.groupBy.empty()) {
        m_out += QStringLiteral(" GROUP BY ");
        for (size_t i = 0; i < core.groupBy.size(); ++i) {
            if (i > 0)
                m_out += QStringLiteral(", ");
            expr(*core.groupBy[i]);
        }
    }
    if (core.having) {
        m_out += QStringLiteral(" HAVING ");
        expr(*core.having);
    }
}

void Emitter::fromItem(const FromItem &item)
{
    // An inline view is written in parentheses; a table is written by the SQLite name the analysis
    // stored.
    if (item.subquery) {
        m_out += u'(';
        query(*item.subquery);
        m_out += u')';
    } else {
        m_out += quoteName(item.sqlTable);
    }
    if (!item.alias.isEmpty())
        m_out += QStringLiteral(" AS ") + quoteName(item.alias);
}

void Emitter::from(const SelectCore &core)
{
    // An outer-joined block follows the plan's order, not the FROM order. Plain steps are
    // comma-joined, and left steps become LEFT JOIN with their ON conditions joined by AND.
    // Example: a plan of A, then B left on one condition, writes "A", then LEFT JOIN "B" ON that
    // condition, each with its AS alias.
    if (core.outerJoined) {
        bool first = true;
        for (const JoinStep &step : core.plan) {
            if (step.left) {
                m_out += QStringLiteral(" LEFT JOIN ");
                fromItem(core.from[size_t(step.fromIndex)]);
                m_out += QStringLiteral(" ON ");
                for (size_t i = 0; i < step.on.size(); ++i) {
                    if (i > 0)
                        m_out += QStringLiteral(" AND ");
                    expr(*step.on[i]);
                }
                continue;
            }
            if (!first)
                m_out += QStringLiteral(", ");
            first = false;
            fromItem(core.from[size_t(step.fromIndex)]);
        }
        return;
    }
    // Otherwise items keep their written order and join keyword, with CROSS written as plain JOIN.
    // The first comma item gets no separator, and ON is written only when present.
    for (size_t i = 0; i < core.from.size(); ++i) {
        const FromItem &item = core.from[i];
        switch (item.join) {
        case FromItem::Join::Comma: if (i > 0) m_out += QStringLiteral(", "); break;
        case FromItem::Join::Inner:
        case FromItem::Join::Cross: m_out += QStringLiteral(" JOIN "); break;
        case FromItem::Join::Left: m_out += QStringLiteral(" LEFT JOIN "); break;
        case FromItem::Join::Right: m_out += QStringLiteral(" RIGHT JOIN "); break;
        case FromItem::Join::Full: m_out += QStringLiteral(" FULL JOIN "); break;
        }
        fromItem(item);
        if (item.on) {
            m_out += QStringLiteral(" ON ");
            expr(*item.on);
        }
    }
}

void Emitter::as(const Expr &e, TypeFamily target)
{
    // Writes e converted into the target family. Nothing is wrapped when the target or e is
    // unknown, the families already match, or e is a NULL literal.
    const TypeFamily f = familyOf(e.type);
    if (target == TypeFamily::None || f == TypeFamily::None || f == target || e.kind == Expr::Kind::Null) {
        expr(e);
        return;
    }
    const char *wrap = nullptr;
    // Only text↔number and text↔date conversions exist. Example: '5' written as a Number becomes
    // ora_num('5').
    if (target == TypeFamily::Number && f == TypeFamily::Char)
        wrap = "ora_num(";
    else if (target == TypeFamily::Char && f == TypeFamily::Number)
        wrap = "ora_chr(";
    else if (target == TypeFamily::Char && f == TypeFamily::Date)
        wrap = "ora_char_date(";
    else if (target == TypeFamily::Date && f == TypeFamily::Char)
        wrap = "ora_to_date(";
    // Any other pairing, such as Number to Date or anything involving Other, throws a translation
    // error with code 932 while emitting.
    if (!wrap)
        throw oracleError(DatabaseError::Kind::Translation, 932,
                          QStringLiteral("inconsistent datatypes: expected %1 got %2")
                              .arg(QLatin1String(familyName(target)), QLatin1String(familyName(f))));
    m_out += QLatin1String(wrap);
    expr(e);
    m_out += u')';
}

void Emitter::comparison(const Expr &a, const QString &op, const Expr &b)
{
    // Both sides are written in their common family, so a number column compared with '5' becomes
    // (col = ora_num('5')).
    const TypeFamily target = commonFamily({&a, &b});
    m_out += u'(';
    as(a, target);
    m_out += u' ' + op + u' ';
    as(b, target);
    m_out += u')';
}

void Emitter::list(const std::vector<ExprPtr> &args, size_t first, TypeFamily target)
{
    // Writes the arguments from index first, comma-separated, each converted to target.
    for (size_t i = first; i < args.size(); ++i) {
        if (i > first)
            m_out += QStringLiteral(", ");
        as(*args[i], target);
    }
}

void Emitter::expr(const Expr &e)
{
    using Kind = Expr::Kind;
    switch (e.kind) {
    case Kind::Column:
        // An empty sourceAlias marks an output alias, which is written without a qualifier.
        if (!e.sourceAlias.isEmpty())
            m_out += quoteName(e.sourceAlias) + u'.';
        m_out += quoteName(e.columnName);
        return;
    case Kind::Number:
        m_out += e.text;
        return;
    case Kind::String:
    case Kind::DateLiteral:
        // After analysis, a date literal's text is the normalized ISO value, written as an
        // ordinary string.
        m_out += stringLiteral(e.text);
        return;
    case Kind::Null:
        m_out += QStringLiteral("NULL");
        return;
    case Kind::Bind:
        bind(e.text, false);
        return;
    case Kind::Sysdate:
        bind(QString(), true);
        return;
    case Kind::User:
        m_out += QStringLiteral("ora_user()");
        return;
    case Kind::RowId:
        // The row id is read from SQLite's ROWID of the item named by sourceAlias, passed through
        // ora_rowid.
        m_out += QStringLiteral("ora_rowid(") + quoteName(e.sourceAlias) + QStringLiteral(".ROWID)");
        return;
    case Kind::Call:
        call(e);
        return;
    case Kind::Negate:
        m_out += QStringLiteral("(-");
        as(*e.args[0], TypeFamily::Number);
        m_out += u')';
        return;
    case Kind::Arith: {
        const TypeFamily a = familyOf(e.args[0]->type);
        const TypeFamily b = familyOf(e.args[1]->type);
        // Date minus date goes to ora_date_diff. Date ± number goes to ora_date_add with the date
        // first whatever its written position, the day count negated for minus: 3 + d gives
        // ora_date_add(d, (3)) and d - 3 gives ora_date_add(d, -(3)). Division goes to ora_div.
        // The remaining operators stay native, with both operands converted to numbers.
        if (a == TypeFamily::Date && b == TypeFamily::Date) {
            m_out += QStringLiteral("ora_date_diff(");
            expr(*e.args[0]);
            m_out += QStringLiteral(", ");
            expr(*e.args[1]);
            m_out += u')';
        } else if (a == TypeFamily::Date || b == TypeFamily::Date) {
            const Expr &date = a == TypeFamily::Date ? *e.args[0] : *e.args[1];
            const Expr &days = a == TypeFamily::Date ? *e.args[1] : *e.args[0];
            m_out += QStringLiteral("ora_date_add(");
            expr(date);
            m_out += e.text == u"-" ? QStringLiteral(", -(") : QStringLiteral(", (");
            as(days, TypeFamily::Number);
            m_out += QStringLiteral("))");
        } else if (e.text == u"/") {
            m_out += QStringLiteral("ora_div(");
            as(*e.args[0], TypeFamily::Number);
            m_out += QStringLiteral(", ");
            as(*e.args[1], TypeFamily::Number);
            m_out += u')';
        } else {
            m_out += u'(';
            as(*e.args[0], TypeFamily::Number);
            m_out += u' ' + e.text + u' ';
            as(*e.args[1], TypeFamily::Number);
            m_out += u')';
        }
        return;
    }
    case Kind::Concat:
        m_out += QStringLiteral("ora_concat(");
        for (size_t i = 0; i < e.args.size(); ++i) {
            if (i > 0)
                m_out += QStringLiteral(", ");
            // Numbers are formatted by ora_concat itself; dates need the session format.
            if (familyOf(e.args[i]->type) == TypeFamily::Date)
                as(*e.args[i], TypeFamily::Char);
            else
                expr(*e.args[i]);
        }
        m_out += u')';
        return;
    case Kind::And:
    case Kind::Or:
        m_out += u'(';
        for (size_t i = 0; i < e.args.size(); ++i) {
            if (i > 0)
                m_out += e.kind == Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            expr(*e.args[i]);
        }
        m_out += u')';
        return;
    case Kind::Not:
        m_out += QStringLiteral("(NOT ");
        expr(*e.args[0]);
        m_out += u')';
        return;
    case Kind::Compare:
        comparison(*e.args[0], e.text, *e.args[1]);
        return;
    case Kind::IsNull:
        m_out += u'(';
        expr(*e.args[0]);
        m_out += e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)");
        return;
    case Kind::Between: {
        const TypeFamily target = commonFamily({e.args[0].get(), e.args[1].get(), e.args[2].get()});
        m_out += u'(';
        as(*e.args[0], target);
        m_out += e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
        as(*e.args[1], target);
        m_out += QStringLiteral(" AND ");
        as(*e.args[2], target);
        m_out += u')';
        return;
    }
    case Kind::In: {
        // The left operand's family is the target, unless it is unknown or Char; then the subquery
        // column's family, or the last known list element's family, takes over. Example: a
        // VARCHAR2 column IN (1, 2) becomes ora_num(col) IN (1, 2). A subquery's own columns are
        // not converted.
        TypeFamily target = familyOf(e.args[0]->type);
        if (e.query) {
            const TypeFamily other = familyOf(e.query->columns.front().type);
            if (target == TypeFamily::None || target == TypeFamily::Char)
                target = other == TypeFamily::None ? target : other;
        } else {
            for (size_t i = 1; i < e.args.size(); ++i) {
                const TypeFamily f = familyOf(e.args[i]->type);
                if (f != TypeFamily::None && (target == TypeFamily::None || target == TypeFamily::Char))
                    target = f;
            }
        }
        m_out += u'(';
        as(*e.args[0], target);
        m_out += e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (");
        if (e.query)
            query(*e.query);
        else
            list(e.args, 1, target);
        m_out += QStringLiteral("))");
        return;
    }
    case Kind::Like:
        // Value, pattern and any escape are all converted to text for ora_like. NOT LIKE negates
        // the call's result.
        m_out += e.negated ? QStringLiteral("(NOT ora_like(") : QStringLiteral("(ora_like(");
        list(e.args, 0, TypeFamily::Char);
        m_out += QStringLiteral("))");
        return;
    case Kind::Case: {
        // In a simple CASE, WHEN values are converted to the operand's family, while searched-CASE
        // conditions are written as they are. Every THEN and ELSE value is converted to the CASE's
        // own result family.
        const TypeFamily result = familyOf(e.type);
        m_out += QStringLiteral("CASE");
        size_t i = 0;
        TypeFamily operand = TypeFamily::None;
        if (e.caseOperand) {
            m_out += u' ';
            expr(*e.args[0]);
            operand = familyOf(e.args[0]->type);
            i = 1;
        }
        const size_t pairsEnd = e.args.size() - (e.caseElse ? 1 : 0);
        for (; i + 1 < pairsEnd; i += 2) {
            m_out += QStringLiteral(" WHEN ");
            if (e.caseOperand)
                as(*e.args[i], operand);
            else
                expr(*e.args[i]);
            m_out += QStringLiteral(" THEN ");
            as(*e.args[i + 1], result);
        }
        if (e.caseElse) {
            m_out += QStringLiteral(" ELSE ");
            as(*e.args.back(), result);
        }
        m_out += QStringLiteral(" END");
        return;
    }
    case Kind::Exists:
        m_out += QStringLiteral("EXISTS (");
        query(*e.query);
        m_out += u')';
        return;
    case Kind::Subquery:
        m_out += u'(';
        query(*e.query);
        m_out += u')';
        return;
    }
}

void Emitter::insert(const Statement &s)
{
    // The columns are written as given. An INSERT ... SELECT writes its query without converting
    // the selected columns.
    m_out += QStringLiteral("INSERT INTO ") + quoteName(s.target.sqlTable) + QStringLiteral(" (");
    for (qsizetype i = 0; i < s.columns.size(); ++i) {
        if (i > 0)
            m_out += QStringLiteral(", ");
        m_out += quoteName(s.columns[i]);
    }
    m_out += QStringLiteral(") ");
    if (s.query) {
        query(*s.query);
        return;
    }
    m_out += QStringLiteral("VALUES (");
    for (size_t i = 0; i < s.values.size(); ++i) {
        if (i > 0)
            m_out += QStringLiteral(", ");
        // Each value is converted to the declared family of the column at the same index, so
        // columnTypes needs one entry per value.
        as(*s.values[i], familyOf(s.columnTypes[i]));
    }
    m_out += u')';
}

void Emitter::update(const Statement &s)
{
    // The target alias is written because SET values and WHERE columns are emitted with their
    // alias qualifier.
    m_out += QStringLiteral("UPDATE ") + quoteName(s.target.sqlTable) + QStringLiteral(" AS ")
        + quoteName(s.target.alias) + QStringLiteral(" SET ");
    for (qsizetype i = 0; i < s.columns.size(); ++i) {
        if (i > 0)
            m_out += QStringLiteral(", ");
        m_out += quoteName(s.columns[i]) + QStringLiteral(" = ");
        as(*s.values[size_t(i)], familyOf(s.columnTypes[size_t(i)]));
    }
    if (s.where) {
        m_out += QStringLiteral(" WHERE ");
        expr(*s.where);
    }
}

void Emitter::remove(const Statement &s)
{
    // As with UPDATE, the alias lets the qualified columns in WHERE refer to the target table.
    m_out += QStringLiteral("DELETE FROM ") + quoteName(s.target.sqlTable) + QStringLiteral(" AS ")
        + quoteName(s.target.alias);
    if (s.where) {
        m_out += QStringLiteral(" WHERE ");
        expr(*s.where);
    }
}

} // namespace r14::db::sqlite
