// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Name resolution and Oracle typing of expressions.
#include "db/sqlite/translate/Analyzer.h"

#include "db/sqlite/Catalog.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/functions/DateText.h"


namespace r14::db::sqlite {

// Maps a bind variable's declared parameter type onto a family. Boolean, every integer width, both
// BCD kinds and Float become NUMBER, strings become VARCHAR2(4000), and both date kinds become
// DATE. A name missing from the parameter list, or a parameter of Unknown type, gets the unknown
// type, which every family check skips, so such a bind never raises a type error.
SqlType Analyzer::bindType(const QString &name) const
{
    const Param *param = m_params.find(name);
    if (!param)
        return SqlType::unknown();
    switch (param->dataType()) {
    case DataType::Boolean:
    case DataType::Int8:
    case DataType::Int16:
    case DataType::Int32:
    case DataType::Int64:
    case DataType::Bcd:
    case DataType::Float:
    case DataType::FmtBcd:
        return SqlType::number();
    case DataType::String:
        return SqlType::varchar(4000);
    case DataType::Date:
    case DataType::DateTime:
        return SqlType::date();
    case DataType::Blob:
        return {DbKind::Blob, 0, 0, 0};
    case DataType::Unknown:
        break;
    }
    return SqlType::unknown();
}

// Gives the width a value takes as text, used to size the VARCHAR2 results of concatenation, CASE
// and several functions. Numbers count 40, dates count the date text width passed to the
// constructor, and character types count their declared size. Any other family contributes 0.
// Example: with a date width of 19, a VARCHAR2(10) concatenated with a DATE is sized 10 + 19 = 29.
int Analyzer::textWidth(const SqlType &type) const
{
    switch (familyOf(type)) {
    case TypeFamily::Number: return 40;
    case TypeFamily::Date: return m_dateTextWidth;
    case TypeFamily::Char: return type.size;
    default: return 0;
    }
}

// Fails only when both families are known, they differ, and no implicit conversion covers the
// pair. An unknown side (a NULL literal or an undeclared bind) always passes. Char mixes freely
// with Number or Date because the emitter converts the text to the other side's family. Char
// against Other, or Number against Date, raises 932, reported at b's position.
void Analyzer::checkComparable(const Expr &a, const Expr &b) const
{
    const TypeFamily fa = familyOf(a.type);
    const TypeFamily fb = familyOf(b.type);
    if (fa == TypeFamily::None || fb == TypeFamily::None || fa == fb)
        return;
    if (fa == TypeFamily::Char || fb == TypeFamily::Char) {
        if (fa != TypeFamily::Other && fb != TypeFamily::Other)
            return;
    }
    fail(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                  .arg(QLatin1String(familyName(fa)), QLatin1String(familyName(fb))),
         b.pos);
}

// Kinds handled in the first switch set their type and return without the generic child walk;
// Column and Call recurse themselves. Every other kind analyzes its arguments and any subquery
// first, passing this scope as the parent so correlated columns resolve outward. Only then does
// the second switch type or check the node from its children's types, so children must come before
// the parent.
void Analyzer::analyzeExpr(Expr &expr, const Scope &scope)
{
    using Kind = Expr::Kind;
    switch (expr.kind) {
    case Kind::Column:
        analyzeColumn(expr, scope);
        return;
    case Kind::Call:
        analyzeCall(expr, scope);
        return;
    case Kind::Number:
        expr.type = SqlType::number();
        return;
    case Kind::String:
        // The width is the literal's length, so 'ABC' becomes VARCHAR2(3). An empty literal never
        // reaches this case because the parser makes it Null.
        expr.type = SqlType::varchar(int(expr.text.size()));
        return;
    case Kind::Null:
        // An unknown type lets NULL pass every family check and every CASE or NVL result rule.
        expr.type = SqlType::unknown();
        return;
    case Kind::DateLiteral: {
        QByteArray iso;
        QString error;
        // The literal is parsed with a fixed YYYY-MM-DD mask. On success, text is replaced by the
        // normalized ISO text that the emitter later writes as a plain string literal.
        if (!parseOracleDate(expr.text.toUtf8(), "YYYY-MM-DD", DateDefaults(), &iso, &error))
            fail(oracleCode(error), error.mid(11), expr.pos);
        expr.text = QString::fromLatin1(iso);
        expr.type = SqlType::date();
        return;
    }
    case Kind::Bind:
        expr.type = bindType(expr.text);
        return;
    case Kind::Sysdate:
        expr.type = SqlType::date();
        return;
    case Kind::User:
        expr.type = SqlType::varchar(30);
        return;
    case Kind::RowId:
        expr.type = {DbKind::RowId, 0, 0, 18};
        return;
    default:
        break;
    }

    // Children are analyzed under the same scope. A subquery instead gets a new scope chained to
    // this one.
    for (ExprPtr &arg : expr.args)
        analyzeExpr(*arg, scope);
    if (expr.query)
        analyzeQuery(*expr.query, &scope);

    switch (expr.kind) {
    case Kind::Negate:
        // Only a date operand is rejected; text and unknown operands still yield NUMBER, and the
        // emitter converts them.
        if (familyOf(expr.args[0]->type) == TypeFamily::Date)
            fail(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"), expr.pos);
        expr.type = SqlType::number();
        break;
    case Kind::Arith:
        typeArith(expr);
        break;
    case Kind::Concat: {
        // The width is the sum of the operands' text widths, capped at 4000. Example: 'AB' || 5 ||
        // a VARCHAR2(10) column gives 2 + 40 + 10 = 52. A blob operand fails before its width is
        // added.
        int width = 0;
        for (const ExprPtr &arg : expr.args) {
            if (familyOf(arg->type) == TypeFamily::Other)
                fail(932, QStringLiteral("inconsistent datatypes: expected CHAR got BLOB"), arg->pos);
            width += textWidth(arg->type);
        }
        expr.type = SqlType::varchar(qMin(width, 4000));
        break;
    }
    case Kind::Compare:
        checkComparable(*expr.args[0], *expr.args[1]);
        break;
    case Kind::Between:
        checkComparable(*expr.args[0], *expr.args[1]);
        checkComparable(*expr.args[0], *expr.args[2]);
        break;
    case Kind::In:
        // An IN subquery must yield exactly one column. In list form, each element is checked
        // against the left operand only, never against the other elements.
        if (expr.query) {
            if (expr.query->columns.size() != 1)
                fail(913, QStringLiteral("too many values"), expr.query->pos);
        } else {
            for (size_t i = 1; i < expr.args.size(); ++i)
                checkComparable(*expr.args[0], *expr.args[i]);
        }
        break;
    case Kind::Case:
        typeCase(expr);
        break;
    case Kind::Subquery:
        if (expr.query->columns.size() != 1)
            fail(913, QStringLiteral("too many values"), expr.query->pos);
        // A scalar subquery takes the type of its single result column.
        expr.type = expr.query->columns.front().type;
        break;
    default:
        break;
    }
}

// With a date on either side, only + and - are allowed. Date minus date gives NUMBER, date plus
// date fails with 975, date ± number and number + date give DATE, and number - date fails. Blob
// operands fail first. Without dates the result is NUMBER even for text operands, which the
// emitter converts.
void Analyzer::typeArith(Expr &expr)
{
    const TypeFamily a = familyOf(expr.args[0]->type);
    const TypeFamily b = familyOf(expr.args[1]->type);
    const bool additive = expr.text == u"+" || expr.text == u"-";
    if (a == TypeFamily::Other || b == TypeFamily::Other)
        fail(932, QStringLiteral("inconsistent datatypes: expected NUMBER got BLOB"), expr.pos);
    if (a == TypeFamily::Date || b == TypeFamily::Date) {
        if (!additive)
            fail(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"), expr.pos);
        if (a == TypeFamily::Date && b == TypeFamily::Date) {
            if (expr.text == u"+")
                fail(975, QStringLiteral("date + date not allowed"), expr.pos);
            expr.type = SqlType::number();
            return;
        }
        if (b == TypeFamily::Date && expr.text == u"-")
            fail(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"), expr.pos);
        expr.type = SqlType::date();
        return;
    }
    expr.type = SqlType::number();
}

// The args are laid out as [operand] WHEN/THEN pairs [ELSE]; first and pairsEnd bound the pairs.
// In a simple CASE, each WHEN must match the operand's family exactly, with no Char conversion,
// though unknown sides are exempt. All THEN values and the ELSE must share the first known family.
// A Char result takes the widest text width: CASE WHEN c THEN 'AB' ELSE 'XYZ' END is VARCHAR2(3).
// All-NULL results leave the type unknown.
void Analyzer::typeCase(Expr &expr)
{
    std::vector<const Expr *> results;
    const size_t first = expr.caseOperand ? 1 : 0;
    const size_t pairsEnd = expr.args.size() - (expr.caseElse ? 1 : 0);
    for (size_t i = first; i + 1 < pairsEnd; i += 2) {
        if (expr.caseOperand) {
            const TypeFamily a = familyOf(expr.args[0]->type);
            const TypeFamily w = familyOf(expr.args[i]->type);
            if (a != TypeFamily::None && w != TypeFamily::None && a != w)
                fail(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                              .arg(QLatin1String(familyName(a)), QLatin1String(familyName(w))),
                     expr.args[i]->pos);
        }
        results.push_back(expr.args[i + 1].get());
    }
    if (expr.caseElse)
        results.push_back(expr.args.back().get());
    TypeFamily family = TypeFamily::None;
    int width = 0;
    for (const Expr *r : results) {
        const TypeFamily f = familyOf(r->type);
        if (f == TypeFamily::None)
            continue;
        if (family == TypeFamily::None)
            family = f;
        else if (f != family)
            fail(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                          .arg(QLatin1String(familyName(family)), QLatin1String(familyName(f))),
                 r->pos);
        width = qMax(width, textWidth(r->type));
    }
    switch (family) {
    case TypeFamily::Number: expr.type = SqlType::number(); break;
    case TypeFamily::Date: expr.type = SqlType::date(); break;
    case TypeFamily::Char: expr.type = SqlType::varchar(width); break;
    case TypeFamily::Other: expr.type = {DbKind::Blob, 0, 0, 0}; break;
    case TypeFamily::None: expr.type = SqlType::unknown(); break;
    }
}

// Names are tried in this order: SYSDATE and USER (unqualified and unmarked), then the current
// block's FROM items, then each enclosing scope outward, then ROWID, and last a dotted name
// matching a catalog function. Because SYSDATE and USER are checked first, a FROM column with
// either name never shadows them. Whatever is left fails with 904.
void Analyzer::analyzeColumn(Expr &expr, const Scope &scope)
{
    const QStringList &path = expr.path;
    // Whether (+) is allowed depends only on the scope's flag, not on where the column was found.
    if (expr.outerMark && !scope.marksAllowed)
        fail(30563, QStringLiteral("outer join operator (+) is not allowed here"), expr.pos);
    if (path.size() == 1 && !expr.outerMark) {
        const QString &name = path.first();
        if (name == u"SYSDATE") {
            expr.kind = Expr::Kind::Sysdate;
            expr.type = SqlType::date();
            return;
        }
        if (name == u"USER") {
            expr.kind = Expr::Kind::User;
            expr.type = SqlType::varchar(30);
            return;
        }
        // ROWNUM and LEVEL fail here at once instead of being looked up as columns.
        if (name == u"ROWNUM" || name == u"LEVEL")
            fail(904, QStringLiteral("\"%1\": invalid identifier (não suportado)").arg(name), expr.pos);
    }
    if (resolveInScope(expr, scope))
        return;
    for (const Scope *s = scope.parent; s; s = s->parent) {
        if (resolveInScope(expr, *s)) {
            // A (+) against a column of an enclosing query makes no outer join.
            expr.outerMark = false;
            return;
        }
    }
    // An unqualified ROWID binds to the first FROM item that is a table, skipping inline views. If
    // every item is a subquery, the name falls through to the function check and then to 904.
    if (path.size() == 1 && path.first() == u"ROWID" && !expr.outerMark) {
        for (int i = 0; i < int(scope.from->size()); ++i) {
            const FromItem &item = (*scope.from)[size_t(i)];
            if (item.subquery)
                continue;
            expr.kind = Expr::Kind::RowId;
            expr.block = scope.core;
            expr.fromIndex = i;
            expr.sourceAlias = item.alias;
            expr.type = {DbKind::RowId, 0, 0, 18};
            return;
        }
    }
    const QString routineName = path.join(u'.');
    // A one-part name, or one carrying (+), never becomes a call here; a catalog routine that is
    // not a function does not match either.
    if (!expr.outerMark && path.size() > 1) {
        if (const RoutineInfo *routine = m_catalog.routine(routineName); routine && routine->isFunction) {
            expr.kind = Expr::Kind::Call;
            analyzeCall(expr, scope);
            return;
        }
    }
    fail(904, QStringLiteral("%1: invalid identifier").arg(Analyzer::quotedPath(path)), expr.pos);
}

// Returns false when the name is absent from this scope, letting the caller look outward. An
// unqualified name is searched in every FROM item: a second item with that column raises 918,
// while within one item the first match is taken. For A.B, only the item aliased A is searched,
// and a missing B fails at once with 904 instead of looking outward, unless B is ROWID of an
// unmarked table item. Paths of three or more parts return false.
bool Analyzer::resolveInScope(Expr &expr, const Scope &scope)
{
    const QStringList &path = expr.path;
    std::vector<FromItem> &from = *scope.from;
    // Records what the emitter writes as "alias"."column", plus the block and FROM index that the
    // join planning reads.
    auto bind = [&](int index, const ColumnInfo &column) {
        expr.block = scope.core;
        expr.fromIndex = index;
        expr.sourceAlias = from[size_t(index)].alias;
        expr.columnName = column.name;
        expr.type = column.type;
    };
    if (path.size() == 1) {
        int found = -1;
        const ColumnInfo *match = nullptr;
        for (int i = 0; i < int(from.size()); ++i) {
            for (const ColumnInfo &column : from[size_t(i)].columns) {
                if (column.name != path.first())
                    continue;
                if (found >= 0)
                    fail(918, QStringLiteral("column ambiguously defined"), expr.pos);
                found = i;
                match = &column;
                break;
            }
        }
        if (found < 0)
            return false;
        bind(found, *match);
        return true;
    }
    if (path.size() != 2)
        return false;
    for (int i = 0; i < int(from.size()); ++i) {
        const FromItem &item = from[size_t(i)];
        if (item.alias != path[0])
            continue;
        for (const ColumnInfo &column : item.columns) {
            if (column.name == path[1]) {
                bind(i, column);
                return true;
            }
        }
        if (path[1] == u"ROWID" && !item.subquery && !expr.outerMark) {
            expr.kind = Expr::Kind::RowId;
            expr.block = scope.core;
            expr.fromIndex = i;
            expr.sourceAlias = item.alias;
            expr.type = {DbKind::RowId, 0, 0, 18};
            return true;
        }
        fail(904, QStringLiteral("%1: invalid identifier").arg(Analyzer::quotedPath(path)), expr.pos);
    }
    return false;
}

} // namespace r14::db::sqlite
