// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/translate/Analyzer.h"

#include "db/sqlite/Catalog.h"
#include "db/sqlite/OracleError.h"

namespace r14::db::sqlite {

Analyzer::Analyzer(Catalog &catalog, const ParamList &params, QStringView sql, int dateTextWidth)
    : m_catalog(catalog)
    , m_params(params)
    , m_sql(sql)
    , m_dateTextWidth(dateTextWidth)
{
}

void Analyzer::fail(int code, const QString &message, qsizetype pos) const
{
    // pos is an offset into m_sql, which throwAt uses to place the error.
    throwAt(code, message, m_sql, pos);
}

void Analyzer::analyze(Statement &statement)
{
    if (statement.kind == Statement::Kind::Select)
        analyzeQuery(*statement.query, nullptr);
    else
        analyzeDml(statement);
}

void Analyzer::analyzeQuery(Query &query, const Scope *parent)
{
    // Branches are analyzed first because checkBranches builds query.columns from them, and ORDER
    // BY positions and names are resolved against those columns.
    for (auto &branch : query.branches)
        analyzeBranch(*branch, parent);
    checkBranches(query);
    analyzeOrderBy(query, parent);
}

void Analyzer::bindFromItem(FromItem &item)
{
    if (item.subquery) {
        // Inline views see no columns of the blocks around them.
        analyzeQuery(*item.subquery, nullptr);
        item.columns = item.subquery->columns;
        return;
    }
    // The catalog is looked up under the SQLite name built from schema and table, and a miss
    // raises ORA-00942.
    item.sqlTable = sqliteTableName(item.schema, item.table);
    const TableInfo *table = m_catalog.table(item.sqlTable);
    if (!table)
        fail(942, QStringLiteral("table or view does not exist"), item.pos);
    item.columns = table->columns;
}

void Analyzer::analyzeBranch(SelectCore &core, const Scope *parent)
{
    // A parenthesized branch is analyzed as a whole query in the same outer scope.
    if (core.nested) {
        analyzeQuery(*core.nested, parent);
        return;
    }
    for (FromItem &item : core.from)
        bindFromItem(item);
    Scope scope;
    scope.core = &core;
    scope.from = &core.from;
    scope.parent = parent;
    // Stars are expanded before the items are analyzed, so the expanded columns go through the
    // same naming loop.
    expandStars(core);
    for (SelectItem &item : core.items) {
        analyzeExpr(*item.expr, scope);
        // The name is taken after analysis, because analysis fills the columnName that itemName
        // reads.
        if (item.name.isEmpty())
            item.name = itemName(item);
    }
    for (FromItem &item : core.from) {
        if (item.on)
            analyzeExpr(*item.on, scope);
    }
    // Outer-join marks (+) are accepted only while the WHERE clause is analyzed.
    if (core.where) {
        scope.marksAllowed = true;
        analyzeExpr(*core.where, scope);
        scope.marksAllowed = false;
    }
    for (ExprPtr &e : core.groupBy)
        analyzeExpr(*e, scope);
    if (core.having)
        analyzeExpr(*core.having, scope);
    planOuterJoins(core);
}

void Analyzer::expandStars(SelectCore &core)
{
    bool hasStar = false;
    for (const SelectItem &item : core.items)
        hasStar = hasStar || item.star;
    if (!hasStar)
        return;
    std::vector<SelectItem> items;
    for (SelectItem &item : core.items) {
        if (!item.star) {
            items.push_back(std::move(item));
            continue;
        }
        bool found = false;
        for (int i = 0; i < int(core.from.size()); ++i) {
            const FromItem &from = core.from[size_t(i)];
            // An unqualified star expands every FROM item in order. A qualified star expands only
            // the item whose alias equals the qualifier.
            if (!item.starQualifier.isEmpty() && from.alias != item.starQualifier)
                continue;
            found = true;
            for (const ColumnInfo &column : from.columns) {
                SelectItem expanded;
                expanded.pos = item.pos;
                expanded.expr = std::make_unique<Expr>(Expr::Kind::Column, item.pos);
                expanded.expr->path = {from.alias, column.name};
                // The expanded column is already bound to its block, FROM index and type, so it
                // does not depend on name lookup.
                expanded.expr->block = &core;
                expanded.expr->fromIndex = i;
                expanded.expr->sourceAlias = from.alias;
                expanded.expr->columnName = column.name;
                expanded.expr->type = column.type;
                expanded.name = column.name;
                items.push_back(std::move(expanded));
            }
        }
        // A qualifier that matches no alias raises ORA-00904.
        if (!found)
            fail(904, QStringLiteral("\"%1\": invalid identifier").arg(item.starQualifier), item.pos);
    }
    core.items = std::move(items);
}

// Result names and types come from the first branch; the others must match in
// count and in type family, as Oracle checks.
void Analyzer::checkBranches(Query &query)
{
    auto columnsOf = [](const SelectCore &core) -> std::vector<ColumnInfo> {
        if (core.nested)
            return core.nested->columns;
        std::vector<ColumnInfo> columns;
        for (const SelectItem &item : core.items)
            columns.push_back({item.name, item.expr->type});
        return columns;
    };
    std::vector<ColumnInfo> result = columnsOf(*query.branches.front());
    for (size_t b = 1; b < query.branches.size(); ++b) {
        const std::vector<ColumnInfo> other = columnsOf(*query.branches[b]);
        if (other.size() != result.size())
            fail(1789, QStringLiteral("query block has incorrect number of result columns"),
                 query.branches[b]->pos);
        for (size_t c = 0; c < result.size(); ++c) {
            const TypeFamily a = familyOf(result[c].type);
            const TypeFamily o = familyOf(other[c].type);
            if (a != TypeFamily::None && o != TypeFamily::None && a != o)
                fail(1790, QStringLiteral("expression must have same datatype as corresponding expression"),
                     query.branches[b]->pos);
            // A column that has no type family in the first branch, such as a NULL literal, takes
            // the later branch's type. Char widths grow to the widest: VARCHAR2(5) in union with
            // VARCHAR2(20) gives size 20.
            if (a == TypeFamily::None)
                result[c].type = other[c].type;
            else if (a == TypeFamily::Char && result[c].type.size < other[c].type.size)
                result[c].type.size = other[c].type.size;
        }
    }
    query.columns = std::move(result);
}

void Analyzer::analyzeOrderBy(Query &query, const Scope *parent)
{
    // A single parenthesized branch counts as compound too.
    const bool compound = query.branches.size() > 1 || query.branches.front()->nested;
    for (OrderItem &item : query.orderBy) {
        Expr &e = *item.expr;
        // A number is a 1-based position in the select list, so ORDER BY 2 with three columns
        // takes the second column's type.
        if (e.kind == Expr::Kind::Number) {
            bool ok = false;
            const int position = e.text.toInt(&ok);
            if (!ok || position < 1 || position > int(query.columns.size()))
                fail(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"),
                     e.pos);
            e.type = query.columns[size_t(position - 1)].type;
            continue;
        }
        // A bare unqualified name is matched against result names first, which lets ORDER BY use a
        // select-list alias.
        if (e.kind == Expr::Kind::Column && e.path.size() == 1 && !e.outerMark) {
            bool matched = false;
            for (const ColumnInfo &column : query.columns) {
                if (column.name == e.path.first()) {
                    e.columnName = column.name;
                    e.type = column.type;
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        // Compound queries sort only by position or by result name, so anything else raises
        // ORA-01785.
        if (compound)
            fail(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"),
                 e.pos);
        if (e.kind == Expr::Kind::Column && e.outerMark)
            fail(30563, QStringLiteral("outer join operator (+) is not allowed here"), e.pos);
        // Other expressions resolve against the FROM clause of the first branch.
        Scope scope;
        scope.core = query.branches.front().get();
        scope.from = &scope.core->from;
        scope.parent = parent;
        analyzeExpr(e, scope);
    }
}

void Analyzer::analyzeDml(Statement &statement)
{
    FromItem &target = statement.target;
    // The target is moved into a temporary block so that values and WHERE resolve their columns
    // against it. It is moved back at the end.
    bindFromItem(target);
    SelectCore core;
    Scope scope;
    scope.core = &core;
    scope.from = &core.from;
    core.from.push_back(std::move(target));

    auto columnType = [&](const QString &name, qsizetype pos) {
        for (const ColumnInfo &column : core.from.front().columns) {
            if (column.name == name)
                return column.type;
        }
        fail(904, QStringLiteral("\"%1\": invalid identifier").arg(name), pos);
    };
    // An INSERT without a column list takes every table column in catalog order.
    if (statement.kind == Statement::Kind::Insert && statement.columns.isEmpty()) {
        for (const ColumnInfo &column : core.from.front().columns)
            statement.columns.append(column.name);
    }
    for (const QString &name : std::as_const(statement.columns))
        statement.columnTypes.push_back(columnType(name, core.from.front().pos));

    if (statement.query) {
        analyzeQuery(*statement.query, nullptr);
        // Fewer query columns than targets raises ORA-00947, and more raises ORA-00913.
        if (statement.query->columns.size() != size_t(statement.columns.size()))
            fail(statement.query->columns.size() < size_t(statement.columns.size()) ? 947 : 913,
                 statement.query->columns.size() < size_t(statement.columns.size())
                     ? QStringLiteral("not enough values")
                     : QStringLiteral("too many values"),
                 statement.query->pos);
    }
    if (statement.kind == Statement::Kind::Insert && !statement.query
        && statement.values.size() != size_t(statement.columns.size()))
        fail(statement.values.size() < size_t(statement.columns.size()) ? 947 : 913,
             statement.values.size() < size_t(statement.columns.size())
                 ? QStringLiteral("not enough values")
                 : QStringLiteral("too many values"),
             core.from.front().pos);
    for (size_t i = 0; i < statement.values.size(); ++i) {
        analyzeExpr(*statement.values[i], scope);
        const TypeFamily want = familyOf(statement.columnTypes[i]);
        const TypeFamily got = familyOf(statement.values[i]->type);
        // A family mismatch is an error only when neither side is character. A number into a date
        // column raises ORA-00932, while text into a number column passes.
        if (want != TypeFamily::None && got != TypeFamily::None && want != got
            && !((want == TypeFamily::Char) || (got == TypeFamily::Char)))
            fail(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                          .arg(QLatin1String(familyName(want)), QLatin1String(familyName(got))),
                 statement.values[i]->pos);
    }
    if (statement.where)
        analyzeExpr(*statement.where, scope);
    statement.target = std::move(core.from.front());
}

QString Analyzer::itemName(const SelectItem &item) const
{
    // An alias wins; otherwise columns, SYSDATE, USER and ROWID have fixed names.
    if (!item.alias.isEmpty())
        return item.alias;
    const Expr &e = *item.expr;
    switch (e.kind) {
    case Expr::Kind::Column:
        return e.columnName;
    case Expr::Kind::Sysdate:
        return QStringLiteral("SYSDATE");
    case Expr::Kind::User:
        return QStringLiteral("USER");
    case Expr::Kind::RowId:
        return QStringLiteral("ROWID");
    default:
        break;
    }
    // Oracle names an expression by its text: upper case, blanks dropped, quoted
    // parts as written.
    const QStringView text = m_sql.mid(e.pos, e.end - e.pos);
    QString name;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            name.append(c);
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            name.append(c);
        } else if (!c.isSpace()) {
            name.append(c.toUpper());
        }
    }
    return name;
}

} // namespace r14::db::sqlite
