// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/sqlite/translate/Ast.h"
#include "db/sqlite/translate/TokenStream.h"

namespace r14::db::sqlite {

// Recursive-descent parser for the Oracle SQL the library runs: queries with
// inline views, UNION ALL, subqueries and (+) marks, and simple INSERT, UPDATE
// and DELETE. Anything else is refused with the Oracle error of the place.
class Parser
{
public:
    explicit Parser(QStringView sql);

    Statement parseStatement();

private:
    std::unique_ptr<Query> parseQuery();
    std::unique_ptr<SelectCore> parseBranch();
    void parseSelectList(SelectCore &core);
    void parseFromList(SelectCore &core);
    FromItem parseFromPrimary();
    FromItem parseTable(bool allowAlias);
    void parseOrderBy(Query &query);
    std::vector<ExprPtr> parseExpressionList();
    void expectEnd();

    Statement parseInsert();
    Statement parseUpdate();
    Statement parseDelete();

    ExprPtr parseCondition();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parsePredicate();
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseNameOrCall();
    ExprPtr parseCall(ExprPtr call);
    ExprPtr parseCase();
    ExprPtr finish(ExprPtr expr);
    bool atSubquery() const;

    void enter();
    void leave() { --m_depth; }

    TokenStream m_ts;
    int m_depth = 0;
};

} // namespace r14::db::sqlite
