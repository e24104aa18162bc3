// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/sqlite/translate/SqlType.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace r14::db::sqlite {

struct Query;
struct SelectCore;
struct RoutineInfo;

// Oracle functions the translator knows; everything else is a stored routine.
enum class Builtin {
    None,
    Decode, Nvl, Coalesce, ToChar, ToNumber, ToDate,
    Trim, Ltrim, Rtrim, Substr, Upper, Lower, Length, Replace, Instr, Lpad, Rpad,
    Abs, Round, Trunc, Greatest, Least,
    Count, Sum, Min, Max, Avg,
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

// One node of an expression or condition.
struct Expr
{
    enum class Kind {
        Column,     // path: [qualifier, ...] name; may carry the (+) mark
        Number,     // text: the literal as written
        String,     // text: the value; '' never gets here (it is Null)
        Null,
        DateLiteral, // DATE 'YYYY-MM-DD'; text: the value
        Bind,       // text: the name without colon
        Call,       // path: the dotted name; args
        Negate,     // args[0]
        Arith,      // text: + - * /; args[0], args[1]
        Concat,     // args: every operand of a chain of ||
        And,        // args: two or more
        Or,
        Not,        // args[0]
        Compare,    // text: = <> < <= > >=; args[0], args[1]
        IsNull,     // negated: IS NOT NULL
        Between,    // args: value, low, high
        In,         // args[0] value, the rest the list; or query
        Like,       // args: value, pattern[, escape]
        Case,       // [operand] then WHEN/THEN pairs, [else]
        Exists,     // query
        Subquery,   // scalar subquery: query
        Sysdate,
        User,
        RowId,      // a table's row id; sourceAlias set by the analysis
    };

    Kind kind;
    qsizetype pos = 0; // offset of the first token in the statement
    qsizetype end = 0; // offset just after the last token
    QString text;
    QStringList path;
    bool outerMark = false;
    bool negated = false;
    bool distinct = false;    // COUNT(DISTINCT x)
    bool countStar = false;   // COUNT(*)
    bool caseOperand = false; // simple CASE: args[0] is the operand
    bool caseElse = false;    // the last arg is the ELSE value
    std::vector<ExprPtr> args;
    std::unique_ptr<Query> query;

    // Filled by the analysis.
    SqlType type;
    Builtin builtin = Builtin::None;
    const RoutineInfo *routine = nullptr;
    const SelectCore *block = nullptr; // Column/RowId: the block whose FROM item holds it
    int fromIndex = -1;                // ... and that item's index
    QString sourceAlias;               // emitted qualifier; empty for an output alias
    QString columnName;                // emitted column name

    Expr(Kind k, qsizetype p)
        : kind(k)
        , pos(p)
    {
    }
};

struct ColumnInfo
{
    QString name; // Oracle name: upper case unless it was quoted
    SqlType type;
};

struct SelectItem
{
    ExprPtr expr;        // null for a star
    bool star = false;
    QString starQualifier; // "T" of T.*; empty for *
    QString alias;       // empty when none was written
    QString name;        // the result column name, after the analysis
    qsizetype pos = 0;
};

struct FromItem
{
    enum class Join { Comma, Inner, Left, Right, Full, Cross };

    QString schema;  // empty for an unqualified table
    QString table;   // empty for an inline view
    std::unique_ptr<Query> subquery;
    QString alias;   // the name columns are qualified with
    Join join = Join::Comma;
    ExprPtr on;
    qsizetype pos = 0;

    // Filled by the analysis.
    QString sqlTable; // the SQLite table, SCHEMA__TABLE
    std::vector<ColumnInfo> columns;
};

// How the analysis orders the FROM items of a block with (+) joins.
struct JoinStep
{
    int fromIndex = 0;
    bool left = false;
    std::vector<const Expr *> on;
};

struct SelectCore
{
    qsizetype pos = 0;
    std::unique_ptr<Query> nested; // a parenthesised query used as a branch
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;

    // Filled by the analysis when the block has (+) joins.
    bool outerJoined = false;
    std::vector<JoinStep> plan;
    std::vector<const Expr *> filters;
};

struct OrderItem
{
    ExprPtr expr;
    bool desc = false;
    enum class Nulls { Default, First, Last } nulls = Nulls::Default;
};

struct Query
{
    qsizetype pos = 0;
    std::vector<std::unique_ptr<SelectCore>> branches;
    std::vector<QString> setOps; // between branches: UNION ALL, UNION, INTERSECT, EXCEPT
    std::vector<OrderItem> orderBy;

    // Filled by the analysis: the result columns (names and types of the first branch).
    std::vector<ColumnInfo> columns;
};

struct Statement
{
    enum class Kind { Select, Insert, Update, Delete };
    Kind kind = Kind::Select;
    std::unique_ptr<Query> query; // SELECT, or the rows of INSERT ... SELECT
    FromItem target;              // the table of INSERT, UPDATE and DELETE
    QStringList columns;          // INSERT column list or UPDATE SET columns
    std::vector<ExprPtr> values;  // INSERT VALUES or UPDATE SET values
    ExprPtr where;

    // Filled by the analysis: the declared type of each column written.
    std::vector<SqlType> columnTypes;
};

} // namespace r14::db::sqlite
