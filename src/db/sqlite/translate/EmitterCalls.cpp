// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Oracle function calls as SQLite SQL.
#include "db/sqlite/Catalog.h"
#include "db/DatabaseError.h"
#include "db/sqlite/translate/Emitter.h"

namespace r14::db::sqlite {

namespace {

// Maps a builtin to the SQLite function that the generic path of call() writes. INSTR, ABS and the
// aggregates keep SQLite's own functions, GREATEST and LEAST become the multi-argument scalar max
// and min, and NVL and COALESCE both become coalesce. Any builtin not listed yields an empty
// string; call() returns earlier for DECODE, TO_CHAR, TO_NUMBER and TO_DATE.
QString emittedName(Builtin b)
{
    switch (b) {
    case Builtin::Trim: return QStringLiteral("ora_trim");
    case Builtin::Ltrim: return QStringLiteral("ora_ltrim");
    case Builtin::Rtrim: return QStringLiteral("ora_rtrim");
    case Builtin::Upper: return QStringLiteral("ora_upper");
    case Builtin::Lower: return QStringLiteral("ora_lower");
    case Builtin::Length: return QStringLiteral("ora_length");
    case Builtin::Replace: return QStringLiteral("ora_replace");
    case Builtin::Instr: return QStringLiteral("instr");
    case Builtin::Lpad: return QStringLiteral("ora_lpad");
    case Builtin::Rpad: return QStringLiteral("ora_rpad");
    case Builtin::Substr: return QStringLiteral("ora_substr");
    case Builtin::Abs: return QStringLiteral("abs");
    case Builtin::Round: return QStringLiteral("ora_round");
    case Builtin::Trunc: return QStringLiteral("ora_trunc");
    case Builtin::Greatest: return QStringLiteral("max");
    case Builtin::Least: return QStringLiteral("min");
    case Builtin::Count: return QStringLiteral("count");
    case Builtin::Sum: return QStringLiteral("sum");
    case Builtin::Min: return QStringLiteral("min");
    case Builtin::Max: return QStringLiteral("max");
    case Builtin::Avg: return QStringLiteral("avg");
    case Builtin::Coalesce:
    case Builtin::Nvl: return QStringLiteral("coalesce");
    default: return QString();
    }
}

// The family each argument of a plain function is converted to.
TypeFamily argumentFamily(Builtin b, size_t index, const Expr &call)
{
    switch (b) {
    case Builtin::Trim:
    case Builtin::Ltrim:
    case Builtin::Rtrim:
    case Builtin::Upper:
    case Builtin::Lower:
    case Builtin::Length:
    case Builtin::Replace:
    case Builtin::Instr:
        return TypeFamily::Char;
    case Builtin::Substr:
    case Builtin::Lpad:
    case Builtin::Rpad:
        // SUBSTR(s, pos, len) has numbers at indexes 1 and 2. LPAD and RPAD(s, n, pad) have a
        // number only at index 1, so their pad string at index 2 stays Char. For example, LPAD(x,
        // '5', 0) converts x to Char, '5' to Number and 0 to Char.
        return index == 1 || (index == 2 && b == Builtin::Substr) ? TypeFamily::Number
                                                                   : TypeFamily::Char;
    case Builtin::Abs:
    case Builtin::Round:
    case Builtin::Trunc:
    case Builtin::Sum:
    case Builtin::Avg:
        return TypeFamily::Number;
    case Builtin::Coalesce:
    case Builtin::Nvl:
    case Builtin::Greatest:
    case Builtin::Least:
        // These take the family of the call's own analysed type, so every argument is converted to
        // the same family.
        return familyOf(call.type) == TypeFamily::None ? TypeFamily::None : familyOf(call.type);
    default:
        return TypeFamily::None;
    }
}

} // namespace

void Emitter::call(const Expr &e)
{
    const auto &args = e.args;
    // A call that resolved to a user routine is written under its quoted name, and its arguments
    // get no target family.
    if (e.routine) {
        m_out += quoteName(e.routine->name) + u'(';
        list(args, 0, TypeFamily::None);
        m_out += u')';
        return;
    }
    switch (e.builtin) {
    case Builtin::Decode:
        decode(e);
        return;
    case Builtin::ToChar: {
        const TypeFamily f = familyOf(args[0]->type);
        const bool hasMask = args.size() > 1;
        // TO_CHAR of a string without a mask is the string itself, so it is written bare.
        if (f == TypeFamily::Char && !hasMask) {
            expr(*args[0]);
            return;
        }
        // Dates, and Char arguments whose call text is "DATE", go to ora_char_date. Everything
        // else goes to ora_char_num. The first argument is converted to the matching family and
        // the mask to Char.
        const bool dateMask = f == TypeFamily::Date || (f == TypeFamily::Char && e.text == u"DATE");
        m_out += dateMask ? QStringLiteral("ora_char_date(") : QStringLiteral("ora_char_num(");
        as(*args[0], dateMask ? TypeFamily::Date : TypeFamily::Number);
        if (hasMask) {
            m_out += QStringLiteral(", ");
            as(*args[1], TypeFamily::Char);
        }
        m_out += u')';
        return;
    }
    case Builtin::ToNumber:
        m_out += QStringLiteral("ora_num(");
        // The value is passed unconverted; only the optional format is made Char.
        expr(*args[0]);
        if (args.size() > 1) {
            m_out += QStringLiteral(", ");
            as(*args[1], TypeFamily::Char);
        }
        m_out += u')';
        return;
    case Builtin::ToDate: {
        m_out += QStringLiteral("ora_to_date(");
        // A DATE goes through the session's date format first, as in Oracle.
        as(*args[0], TypeFamily::Char);
        if (args.size() > 1) {
            m_out += QStringLiteral(", ");
            as(*args[1], TypeFamily::Char);
        }
        m_out += u')';
        return;
    }
    case Builtin::Trunc:
    case Builtin::Round:
        // TRUNC of a date with no format keeps the first ten characters of its text and appends a
        // midnight time. ROUND of a date, or TRUNC with a format, raises a Translation error. For
        // numbers, both fall through to ora_round or ora_trunc.
        if (familyOf(args[0]->type) == TypeFamily::Date) {
            if (e.builtin == Builtin::Round || args.size() > 1)
                throw DatabaseError(DatabaseError::Kind::Translation,
                                    QStringLiteral("ROUND/TRUNC de data com formato não é suportado"));
            m_out += QStringLiteral("(substr(");
            expr(*args[0]);
            m_out += QStringLiteral(", 1, 10) || ' 00:00:00')");
            return;
        }
        break;
    case Builtin::Greatest:
    case Builtin::Least:
        // With a single argument, SQLite's max and min are aggregates, so GREATEST or LEAST of one
        // value is written as that value alone.
        if (args.size() == 1) {
            expr(*args[0]);
            return;
        }
        break;
    case Builtin::Count:
        // COUNT(*) is written directly and skips the argument loop.
        if (e.countStar) {
            m_out += QStringLiteral("count(*)");
            return;
        }
        break;
    default:
        break;
    }
    // Generic path: the mapped name, then DISTINCT when the call carries it, then each argument
    // converted to the family that argumentFamily picks for its position.
    m_out += emittedName(e.builtin) + u'(';
    if (e.distinct)
        m_out += QStringLiteral("DISTINCT ");
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            m_out += QStringLiteral(", ");
        as(*args[i], argumentFamily(e.builtin, i, e));
    }
    m_out += u')';
}

// DECODE as a CASE, so that only the branch taken is evaluated, as in Oracle.
// Searches compare in the family of the first search; two NULLs match.
void Emitter::decode(const Expr &e)
{
    const auto &args = e.args;
    // A search with no family, such as a NULL literal, falls back to the family of the tested
    // expression.
    TypeFamily compare = familyOf(args[1]->type);
    if (compare == TypeFamily::None)
        compare = familyOf(args[0]->type);
    // An untyped DECODE returns Char.
    const TypeFamily result = familyOf(e.type) == TypeFamily::None ? TypeFamily::Char
                                                                   : familyOf(e.type);
    // The arguments are expr, search1, result1, ..., so an even count means a trailing default.
    // DECODE(x, 1, 'a', 2, 'b', 'z') has 6 arguments: pairsEnd is 5, the loop visits i=1 and i=3,
    // and 'z' becomes the ELSE.
    const bool hasDefault = args.size() % 2 == 0;
    const size_t pairsEnd = hasDefault ? args.size() - 1 : args.size();
    m_out += QStringLiteral("CASE");
    for (size_t i = 1; i + 1 < pairsEnd; i += 2) {
        m_out += QStringLiteral(" WHEN ");
        // A literal NULL search tests the expression, unconverted, with IS NULL. Other searches
        // convert both sides to the comparison family before IS.
        if (args[i]->kind == Expr::Kind::Null) {
            m_out += u'(';
            expr(*args[0]);
            m_out += QStringLiteral(" IS NULL)");
        } else {
            m_out += u'(';
            as(*args[0], compare);
            m_out += QStringLiteral(" IS ");
            as(*args[i], compare);
            m_out += u')';
        }
        m_out += QStringLiteral(" THEN ");
        as(*args[i + 1], result);
    }
    if (hasDefault) {
        m_out += QStringLiteral(" ELSE ");
        // Without a default, a CASE that matches nothing yields NULL.
        as(*args.back(), result);
    }
    m_out += QStringLiteral(" END");
}

} // namespace r14::db::sqlite
