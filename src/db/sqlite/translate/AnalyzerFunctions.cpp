// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Calls: Oracle's built-in functions with their argument counts and result types,
// and the stored functions of the catalog.
#include "db/sqlite/translate/Analyzer.h"

#include "db/sqlite/Catalog.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/functions/DateText.h"
#include "db/sqlite/functions/NumberText.h"

#include <QHash>

namespace r14::db::sqlite {

namespace {

// Allowed argument count of a built-in. COUNT(*) counts its star as one argument.
struct BuiltinSpec
{
    Builtin builtin;
    int minArgs;
    int maxArgs; // -1: any
};

// Keys are upper-case names, matched exactly against a one-part call path. The function-local
// static is built once, on first use.
const QHash<QString, BuiltinSpec> &builtins()
{
    static const QHash<QString, BuiltinSpec> table = {
        {QStringLiteral("DECODE"), {Builtin::Decode, 3, 255}},
        {QStringLiteral("NVL"), {Builtin::Nvl, 2, 2}},
        {QStringLiteral("COALESCE"), {Builtin::Coalesce, 1, -1}},
        {QStringLiteral("TO_CHAR"), {Builtin::ToChar, 1, 3}},
        {QStringLiteral("TO_NUMBER"), {Builtin::ToNumber, 1, 3}},
        {QStringLiteral("TO_DATE"), {Builtin::ToDate, 1, 3}},
        {QStringLiteral("TRIM"), {Builtin::Trim, 1, 1}},
        {QStringLiteral("LTRIM"), {Builtin::Ltrim, 1, 2}},
        {QStringLiteral("RTRIM"), {Builtin::Rtrim, 1, 2}},
        {QStringLiteral("SUBSTR"), {Builtin::Substr, 2, 3}},
        {QStringLiteral("UPPER"), {Builtin::Upper, 1, 1}},
        {QStringLiteral("LOWER"), {Builtin::Lower, 1, 1}},
        {QStringLiteral("LENGTH"), {Builtin::Length, 1, 1}},
        {QStringLiteral("REPLACE"), {Builtin::Replace, 2, 3}},
        {QStringLiteral("INSTR"), {Builtin::Instr, 2, 2}},
        {QStringLiteral("LPAD"), {Builtin::Lpad, 2, 3}},
        {QStringLiteral("RPAD"), {Builtin::Rpad, 2, 3}},
        {QStringLiteral("ABS"), {Builtin::Abs, 1, 1}},
        {QStringLiteral("ROUND"), {Builtin::Round, 1, 2}},
        {QStringLiteral("TRUNC"), {Builtin::Trunc, 1, 2}},
        {QStringLiteral("GREATEST"), {Builtin::Greatest, 1, -1}},
        {QStringLiteral("LEAST"), {Builtin::Least, 1, -1}},
        {QStringLiteral("COUNT"), {Builtin::Count, 1, 1}},
        {QStringLiteral("SUM"), {Builtin::Sum, 1, 1}},
        {QStringLiteral("MIN"), {Builtin::Min, 1, 1}},
        {QStringLiteral("MAX"), {Builtin::Max, 1, 1}},
        {QStringLiteral("AVG"), {Builtin::Avg, 1, 1}},
    };
    return table;
}

// Only these five built-ins accept DISTINCT.
bool isAggregate(Builtin b)
{
    return b == Builtin::Count || b == Builtin::Sum || b == Builtin::Min || b == Builtin::Max
        || b == Builtin::Avg;
}

} // namespace

// Each part is wrapped in double quotes and the parts are joined with dots for error messages,
// e.g. S and F give "S"."F".
QString Analyzer::quotedPath(const QStringList &path)
{
    QStringList parts;
    for (const QString &p : path)
        parts.append(u'"' + p + u'"');
    return parts.join(u'.');
}

// Arguments are analyzed first so their types are known to the checks below. A one-part name found
// in the built-in table is validated and typed there. Any other name, including an unknown
// one-part name, must be a catalog function taking exactly as many arguments as it declares
// parameters.
void Analyzer::analyzeCall(Expr &expr, const Scope &scope)
{
    for (ExprPtr &arg : expr.args)
        analyzeExpr(*arg, scope);
    if (expr.path.size() == 1) {
        auto it = builtins().constFind(expr.path.first());
        if (it != builtins().constEnd()) {
            expr.builtin = it->builtin;
            // The star of COUNT(*) is counted, so COUNT(*) with no argument nodes fits the 1..1
            // range. Example: NVL(a) gives n = 1, below the minimum of 2, so it fails with 909.
            const int n = int(expr.args.size()) + (expr.countStar ? 1 : 0);
            // This cap is checked before the range, so GREATEST with 300 arguments gets 939 rather
            // than 909.
            if (n > 255)
                fail(939, QStringLiteral("too many arguments for function"), expr.pos);
            if (n < it->minArgs || (it->maxArgs >= 0 && n > it->maxArgs))
                fail(909, QStringLiteral("invalid number of arguments"), expr.pos);
            if ((expr.countStar && expr.builtin != Builtin::Count)
                || (expr.distinct && !isAggregate(expr.builtin)))
                fail(936, QStringLiteral("missing expression"), expr.pos);
            typeBuiltin(expr);
            return;
        }
    }
    const QString name = expr.path.join(u'.');
    const RoutineInfo *routine = m_catalog.routine(name);
    // A stored routine must be a function and cannot take * or DISTINCT; each of these cases fails
    // as an invalid identifier.
    if (!routine || !routine->isFunction || expr.countStar || expr.distinct)
        fail(904, QStringLiteral("%1: invalid identifier").arg(Analyzer::quotedPath(expr.path)), expr.pos);
    if (int(expr.args.size()) != routine->params.size())
        fail(6553, QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'")
                       .arg(routine->name),
             expr.pos);
    expr.routine = routine;
    expr.type = routine->returnType;
    // A numeric return type is replaced by the plain NUMBER type, so the declared size of the
    // routine's return type is not carried forward.
    if (familyOf(expr.type) == TypeFamily::Number)
        expr.type = SqlType::number();
}

void Analyzer::typeBuiltin(Expr &expr)
{
    auto &args = expr.args;
    // widest takes the largest text width over args[from], args[from + step], and so on. byFamily
    // maps a deciding type to NUMBER or DATE, passes an Other type through unchanged, and turns
    // Char or unknown into VARCHAR2(charWidth). literalInt reads argument i only when it is a
    // Number literal that parses as an int; otherwise it returns the fallback.
    auto widest = [&](size_t from, size_t step) {
        int width = 0;
        for (size_t i = from; i < args.size(); i += step)
            width = qMax(width, textWidth(args[i]->type));
        return width;
    };
    auto byFamily = [&](const SqlType &decider, int charWidth) {
        switch (familyOf(decider)) {
        case TypeFamily::Number: return SqlType::number();
        case TypeFamily::Date: return SqlType::date();
        case TypeFamily::Other: return decider;
        default: return SqlType::varchar(charWidth);
        }
    };
    auto literalInt = [&](size_t i, int fallback) {
        if (i < args.size() && args[i]->kind == Expr::Kind::Number) {
            bool ok = false;
            const int v = args[i]->text.toInt(&ok);
            if (ok)
                return v;
        }
        return fallback;
    };

    switch (expr.builtin) {
    case Builtin::Decode: {
        const Expr &firstSearch = *args[1];
        // Searches sit at odd indexes before the last pair. Each is checked against the first
        // search, or against the expression when the first search is unknown.
        for (size_t i = 1; i + 1 < args.size(); i += 2)
            checkComparable(familyOf(firstSearch.type) == TypeFamily::None ? *args[0] : firstSearch,
                            *args[i]);
        if (familyOf(firstSearch.type) != TypeFamily::None)
            checkComparable(firstSearch, *args[0]);
        // Results: every second argument from the third, and the default.
        int width = 0;
        // Results sit at even indexes from 2. An even argument count means the last argument is
        // the default. Example: DECODE(x, 1, 'A', 2, 'BC', 'DEF') has 6 arguments, so the results
        // are 'A' and 'BC', the default is 'DEF', and the type is VARCHAR2(3).
        for (size_t i = 2; i < args.size(); i += 2)
            width = qMax(width, textWidth(args[i]->type));
        if (args.size() % 2 == 0)
            width = qMax(width, textWidth(args.back()->type));
        // The first result's family decides the type, and every other result and the default must
        // be comparable with it.
        const SqlType &first = args[2]->type;
        expr.type = byFamily(first, width);
        for (size_t i = 2; i < args.size(); i += 2)
            checkComparable(*args[2], *args[i]);
        if (args.size() % 2 == 0)
            checkComparable(*args[2], *args.back());
        break;
    }
    case Builtin::Nvl:
    case Builtin::Coalesce:
    case Builtin::Greatest:
    case Builtin::Least: {
        // The decider is the first argument of known family, or the first argument if all are
        // unknown. NVL(NULL, 5) is therefore NUMBER, and NVL of a VARCHAR2(5) with 'ABCDEFG' is
        // VARCHAR2(7).
        const Expr *decider = args.front().get();
        for (const ExprPtr &a : args) {
            if (familyOf(a->type) != TypeFamily::None) {
                decider = a.get();
                break;
            }
        }
        for (const ExprPtr &a : args)
            checkComparable(*decider, *a);
        expr.type = byFamily(decider->type, widest(0, 1));
        break;
    }
    case Builtin::ToChar: {
        const TypeFamily f = familyOf(args[0]->type);
        // The starting width follows the first argument: the date text width, the declared char
        // size, or 40 otherwise.
        int width = f == TypeFamily::Date ? m_dateTextWidth : (f == TypeFamily::Char ? args[0]->type.size : 40);
        // A literal mask sets the width. It is read as a date mask for a date argument, or for a
        // char argument whose mask is not a valid number mask; otherwise it is read as a number
        // mask. expr.text records which reading was used. A negative width means the mask was not
        // recognised.
        if (args.size() > 1 && args[1]->kind == Expr::Kind::String) {
            const QString &mask = args[1]->text;
            const bool dateMask = f == TypeFamily::Date
                || (f == TypeFamily::Char && numberMaskWidth(mask) < 0);
            width = dateMask ? dateMaskWidth(mask) : numberMaskWidth(mask);
            expr.text = dateMask ? QStringLiteral("DATE") : QStringLiteral("NUMBER");
            if (width < 0)
                fail(dateMask ? 1821 : 1481,
                     dateMask ? QStringLiteral("date format not recognized")
                              : QStringLiteral("invalid number format model"),
                     args[1]->pos);
        } else if (args.size() > 1 && f == TypeFamily::Char) {
            // A char value with a non-literal mask cannot be classified, so it fails.
            fail(932, QStringLiteral("inconsistent datatypes: expected NUMBER got CHAR"), args[0]->pos);
        }
        if (f == TypeFamily::Other)
            fail(932, QStringLiteral("inconsistent datatypes: expected CHAR got BLOB"), args[0]->pos);
        expr.type = SqlType::varchar(width);
        break;
    }
    case Builtin::ToNumber:
        // Only a date is rejected here; text and unknown arguments pass through to NUMBER.
        if (familyOf(args[0]->type) == TypeFamily::Date)
            fail(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"), args[0]->pos);
        expr.type = SqlType::number();
        break;
    case Builtin::ToDate:
        // Only a literal mask can be validated; a mask coming from a column or bind passes
        // unchecked.
        if (args.size() > 1 && args[1]->kind == Expr::Kind::String && dateMaskWidth(args[1]->text) < 0)
            fail(1821, QStringLiteral("date format not recognized"), args[1]->pos);
        expr.type = SqlType::date();
        break;
    case Builtin::Trim:
    case Builtin::Ltrim:
    case Builtin::Rtrim:
    case Builtin::Upper:
    case Builtin::Lower:
        // The result is as wide as the first argument; a trim set given as a second argument does
        // not change the width.
        expr.type = SqlType::varchar(textWidth(args[0]->type));
        break;
    case Builtin::Substr: {
        const int width = textWidth(args[0]->type);
        // A literal length narrows the width: SUBSTR of a VARCHAR2(10) with length 3 gives
        // VARCHAR2(3). A missing, non-literal or non-positive length keeps 10. A negative length
        // is a Negate node, so it also keeps the width.
        const int length = literalInt(2, width);
        expr.type = SqlType::varchar(length > 0 ? qMin(width, length) : width);
        break;
    }
    case Builtin::Replace:
        expr.type = SqlType::varchar(4000);
        break;
    case Builtin::Lpad:
    case Builtin::Rpad:
        // A literal pad length is clamped into 0..4000; without one, the width is 4000.
        expr.type = SqlType::varchar(qBound(0, literalInt(1, 4000), 4000));
        break;
    case Builtin::Length:
    case Builtin::Instr:
    case Builtin::Abs:
    case Builtin::Count:
    case Builtin::Sum:
    case Builtin::Avg:
        expr.type = SqlType::number();
        break;
    case Builtin::Round:
    case Builtin::Trunc:
        // ROUND and TRUNC keep DATE for a date argument and give NUMBER for anything else.
        expr.type = familyOf(args[0]->type) == TypeFamily::Date ? SqlType::date() : SqlType::number();
        break;
    case Builtin::Min:
    case Builtin::Max:
        expr.type = byFamily(args[0]->type, textWidth(args[0]->type));
        break;
    case Builtin::None:
        break;
    }
}

} // namespace r14::db::sqlite
