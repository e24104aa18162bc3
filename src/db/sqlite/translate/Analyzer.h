// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Param.h"
#include "db/sqlite/translate/Ast.h"

#include <QStringView>

namespace r14::db::sqlite {

class Catalog;

// Resolves names against the FROM items and the catalog, types every expression
// as Oracle would, checks Oracle's rules (among them those of the (+) operator) and
// plans the LEFT JOINs of blocks with (+) marks. Throws DatabaseError(Translation).
class Analyzer
{
public:
    Analyzer(Catalog &catalog, const ParamList &params, QStringView sql, int dateTextWidth);

    void analyze(Statement &statement);

private:
    struct Scope
    {
        SelectCore *core = nullptr;
        std::vector<FromItem> *from = nullptr;
        const Scope *parent = nullptr;
        bool marksAllowed = false;
    };

    void analyzeQuery(Query &query, const Scope *parent);
    void analyzeBranch(SelectCore &core, const Scope *parent);
    void bindFromItem(FromItem &item);
    void expandStars(SelectCore &core);
    void analyzeOrderBy(Query &query, const Scope *parent);
    void checkBranches(Query &query);
    void analyzeDml(Statement &statement);

    void analyzeExpr(Expr &expr, const Scope &scope);
    void analyzeColumn(Expr &expr, const Scope &scope);
    bool resolveInScope(Expr &expr, const Scope &scope);
    void becomeCall(Expr &expr, const QString &name);
    void analyzeCall(Expr &expr, const Scope &scope);
    void typeBuiltin(Expr &expr);
    void typeRoutine(Expr &expr);
    void typeCase(Expr &expr);
    void typeArith(Expr &expr);
    void checkComparable(const Expr &a, const Expr &b) const;
    SqlType bindType(const QString &name) const;
    int textWidth(const SqlType &type) const;

    void planOuterJoins(SelectCore &core);

    QString itemName(const SelectItem &item) const;
    static QString quotedPath(const QStringList &path);
    [[noreturn]] void fail(int code, const QString &message, qsizetype pos) const;

    Catalog &m_catalog;
    const ParamList &m_params;
    QStringView m_sql;
    int m_dateTextWidth;
};

} // namespace r14::db::sqlite
