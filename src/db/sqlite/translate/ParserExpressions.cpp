// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Expressions and conditions, with Oracle's precedence: OR, AND, NOT, the
// comparisons, then || + - (one level, left to right), then * /, then signs.
#include "db/sqlite/translate/Parser.h"

#include "db/DatabaseError.h"

namespace r14::db::sqlite {

namespace {

const QString missingExpression = QStringLiteral("missing expression");
const QString missingParen = QStringLiteral("missing right parenthesis");

bool isComparison(QStringView op)
{
    return op == u"=" || op == u"<>" || op == u"!=" || op == u"^=" || op == u"<" || op == u"<="
        || op == u">" || op == u">=";
}

ExprPtr make(Expr::Kind kind, qsizetype pos)
{
    return std::make_unique<Expr>(kind, pos);
}

} // namespace

// Nesting is bounded so that a hostile statement cannot exhaust the stack.
void Parser::enter()
{
    // The counter is raised before the comparison, so the 201st nested entry throws. Each
    // successful call must be paired with leave(); callers do this with a scope guard whose
    // destructor runs both on return and during unwinding.
    if (++m_depth > 200)
        throw DatabaseError(DatabaseError::Kind::Translation,
                            QStringLiteral("Comando com expressões aninhadas demais"));
}

// Sets the end to just past the last consumed token, so it must run only after every token of the
// node has been taken. The node then spans from its starting pos to that offset.
ExprPtr Parser::finish(ExprPtr expr)
{
    expr->end = m_ts.lastEnd();
    return expr;
}

// OR binds loosest. A single operand is returned unwrapped, so a one-child Or node never exists.
// Otherwise all operands are gathered into one flat node: "a OR b OR c" gives Or(a, b, c), not
// nested pairs.
ExprPtr Parser::parseCondition()
{
    ExprPtr left = parseAnd();
    if (!m_ts.isWord(u"OR"))
        return left;
    ExprPtr node = make(Expr::Kind::Or, left->pos);
    node->args.push_back(std::move(left));
    while (m_ts.acceptWord(u"OR"))
        node->args.push_back(parseAnd());
    return finish(std::move(node));
}

// This uses the same flattening as parseCondition, one level tighter, so "a AND b OR c" becomes
// Or(And(a, b), c).
ExprPtr Parser::parseAnd()
{
    ExprPtr left = parseNot();
    if (!m_ts.isWord(u"AND"))
        return left;
    ExprPtr node = make(Expr::Kind::And, left->pos);
    node->args.push_back(std::move(left));
    while (m_ts.acceptWord(u"AND"))
        node->args.push_back(parseNot());
    return finish(std::move(node));
}

// NOT is right-recursive, so "NOT NOT x" nests two Not nodes. Each level is depth-counted because
// a long run of NOTs recurses without building any other structure.
ExprPtr Parser::parseNot()
{
    const qsizetype pos = m_ts.pos();
    if (m_ts.acceptWord(u"NOT")) {
        enter();
        struct Leave { Parser *p; ~Leave() { p->leave(); } } guard{this};
        ExprPtr node = make(Expr::Kind::Not, pos);
        node->args.push_back(parseNot());
        return finish(std::move(node));
    }
    return parsePredicate();
}

// Parses one operand, optionally followed by a single comparison, IS [NOT] NULL, [NOT] BETWEEN,
// [NOT] IN or [NOT] LIKE. Only one is taken, so in "a = b = c" the second "=" is left for the
// caller.
ExprPtr Parser::parsePredicate()
{
    const qsizetype pos = m_ts.pos();
    // Two-token lookahead is used here. EXISTS without "(" falls through to parseAdditive, where
    // parsePrimary refuses it as a reserved word.
    if (m_ts.isWord(u"EXISTS") && m_ts.isOp(u"(", 1)) {
        m_ts.advance();
        m_ts.advance();
        ExprPtr node = make(Expr::Kind::Exists, pos);
        node->query = parseQuery();
        m_ts.expectOp(u")", 907, missingParen);
        return finish(std::move(node));
    }
    ExprPtr left = parseAdditive();
    // Both sides are additive expressions, so "a || b = c" compares the whole concatenation with
    // c.
    if (m_ts.isKind(SqlToken::Kind::Operator) && isComparison(m_ts.text())) {
        QString op = m_ts.text().toString();
        // "!=" and "^=" are stored as "<>", so later stages see only one not-equal spelling.
        if (op == u"!=" || op == u"^=")
            op = QStringLiteral("<>");
        m_ts.advance();
        // Quantified comparisons are refused right after the operator, before the right side is
        // read.
        if (m_ts.isWord(u"ANY") || m_ts.isWord(u"ALL") || m_ts.isWord(u"SOME"))
            m_ts.fail(936, QStringLiteral("missing expression (ANY/ALL não suportado)"));
        ExprPtr node = make(Expr::Kind::Compare, pos);
        node->text = op;
        node->args.push_back(std::move(left));
        node->args.push_back(parseAdditive());
        return finish(std::move(node));
    }
    if (m_ts.acceptWord(u"IS")) {
        ExprPtr node = make(Expr::Kind::IsNull, pos);
        node->negated = m_ts.acceptWord(u"NOT");
        m_ts.expectWord(u"NULL", 908, QStringLiteral("missing NULL keyword"));
        node->args.push_back(std::move(left));
        return finish(std::move(node));
    }
    bool negated = false;
    // NOT is consumed only when the next token is BETWEEN, IN or LIKE. Any other NOT after an
    // operand is left in the stream.
    if (m_ts.isWord(u"NOT")
        && (m_ts.isWord(u"BETWEEN", 1) || m_ts.isWord(u"IN", 1) || m_ts.isWord(u"LIKE", 1))) {
        m_ts.advance();
        negated = true;
    }
    // Args are [operand, low, high]. The bounds are additive, so the AND between them is read as
    // the keyword and not as a logical AND.
    if (m_ts.acceptWord(u"BETWEEN")) {
        ExprPtr node = make(Expr::Kind::Between, pos);
        node->negated = negated;
        node->args.push_back(std::move(left));
        node->args.push_back(parseAdditive());
        m_ts.expectWord(u"AND", 905, QStringLiteral("missing keyword"));
        node->args.push_back(parseAdditive());
        return finish(std::move(node));
    }
    // Either query holds a subquery, or args hold the operand followed by the list items; "x IN
    // (1, 2)" gives three args.
    if (m_ts.acceptWord(u"IN")) {
        ExprPtr node = make(Expr::Kind::In, pos);
        node->negated = negated;
        node->args.push_back(std::move(left));
        m_ts.expectOp(u"(", 906, QStringLiteral("missing left parenthesis"));
        if (atSubquery()) {
            node->query = parseQuery();
        } else {
            for (ExprPtr &e : parseExpressionList())
                node->args.push_back(std::move(e));
        }
        m_ts.expectOp(u")", 907, missingParen);
        return finish(std::move(node));
    }
    // Args are [operand, pattern], plus the escape expression when ESCAPE follows.
    if (m_ts.acceptWord(u"LIKE")) {
        ExprPtr node = make(Expr::Kind::Like, pos);
        node->negated = negated;
        node->args.push_back(std::move(left));
        node->args.push_back(parseAdditive());
        if (m_ts.acceptWord(u"ESCAPE"))
            node->args.push_back(parseAdditive());
        return finish(std::move(node));
    }
    if (negated)
        m_ts.fail(920, QStringLiteral("invalid relational operator"));
    return left;
}

// The operators ||, + and - share one level and associate left to right. Consecutive || fold into
// one n-ary Concat, while + and - build binary Arith nodes. "a || b || c" gives Concat(a, b, c),
// "a || b + c" gives Arith(+, Concat(a, b), c), and "a + b || c" gives Concat(Arith(+, a, b), c).
ExprPtr Parser::parseAdditive()
{
    ExprPtr left = parseMultiplicative();
    Expr *chain = nullptr; // the || node this loop is extending
    for (;;) {
        if (m_ts.acceptOp(u"||")) {
            ExprPtr right = parseMultiplicative();
            // While left is still the Concat this loop created, another || appends to it. After +
            // or - replaces left, the pointers differ, so a new Concat wraps the arithmetic.
            if (left.get() != chain) {
                ExprPtr node = make(Expr::Kind::Concat, left->pos);
                node->args.push_back(std::move(left));
                left = std::move(node);
                chain = left.get();
            }
            left->args.push_back(std::move(right));
            // The end is updated by hand because this node is extended in place instead of going
            // through finish.
            left->end = m_ts.lastEnd();
        } else if (m_ts.isOp(u"+") || m_ts.isOp(u"-")) {
            ExprPtr node = make(Expr::Kind::Arith, left->pos);
            node->text = m_ts.text().toString();
            m_ts.advance();
            node->args.push_back(std::move(left));
            node->args.push_back(parseMultiplicative());
            left = finish(std::move(node));
        } else {
            return left;
        }
    }
}

// Binary and left-associative, so "a / b * c" gives Arith(*, Arith(/, a, b), c).
ExprPtr Parser::parseMultiplicative()
{
    ExprPtr left = parseUnary();
    while (m_ts.isOp(u"*") || m_ts.isOp(u"/")) {
        ExprPtr node = make(Expr::Kind::Arith, left->pos);
        node->text = m_ts.text().toString();
        m_ts.advance();
        node->args.push_back(std::move(left));
        node->args.push_back(parseUnary());
        left = finish(std::move(node));
    }
    return left;
}

ExprPtr Parser::parseUnary()
{
    // Depth-counted because signs recurse here directly and parenthesised expressions reach here
    // again through parsePrimary.
    enter();
    struct Leave { Parser *p; ~Leave() { p->leave(); } } guard{this};
    const qsizetype pos = m_ts.pos();
    // "--x" gives Negate(Negate(x)). A unary plus builds no node, so "+x" is just x, positioned
    // after the sign.
    if (m_ts.acceptOp(u"-")) {
        ExprPtr node = make(Expr::Kind::Negate, pos);
        node->args.push_back(parseUnary());
        return finish(std::move(node));
    }
    if (m_ts.acceptOp(u"+"))
        return parseUnary();
    return parsePrimary();
}

ExprPtr Parser::parsePrimary()
{
    const qsizetype pos = m_ts.pos();
    const SqlToken *token = m_ts.peek();
    if (!token)
        m_ts.fail(936, missingExpression);
    // Every branch either consumes at least one token or throws the missing-expression error.
    switch (token->kind) {
    case SqlToken::Kind::Number: {
        ExprPtr node = make(Expr::Kind::Number, pos);
        node->text = m_ts.text().toString();
        m_ts.advance();
        return finish(std::move(node));
    }
    case SqlToken::Kind::String: {
        QString value = stringLiteralValue(m_ts.sql(), *token);
        m_ts.advance();
        // Oracle has no empty string: '' is NULL everywhere.
        ExprPtr node = make(value.isEmpty() ? Expr::Kind::Null : Expr::Kind::String, pos);
        node->text = std::move(value);
        return finish(std::move(node));
    }
    case SqlToken::Kind::Bind: {
        ExprPtr node = make(Expr::Kind::Bind, pos);
        node->text = bindName(m_ts.sql(), *token).toString();
        m_ts.advance();
        return finish(std::move(node));
    }
    case SqlToken::Kind::Operator:
        // Inside parentheses, a subquery becomes a Subquery node. Otherwise the full condition
        // grammar is allowed and the inner node is returned without a wrapper, so its span
        // excludes the parentheses.
        if (m_ts.acceptOp(u"(")) {
            if (atSubquery()) {
                ExprPtr node = make(Expr::Kind::Subquery, pos);
                node->query = parseQuery();
                m_ts.expectOp(u")", 907, missingParen);
                return finish(std::move(node));
            }
            ExprPtr inner = parseCondition();
            m_ts.expectOp(u")", 907, missingParen);
            return inner;
        }
        m_ts.fail(936, missingExpression);
    case SqlToken::Kind::Identifier:
        if (m_ts.acceptWord(u"NULL"))
            return finish(make(Expr::Kind::Null, pos));
        if (m_ts.isWord(u"CASE"))
            return parseCase();
        // DATE followed directly by a string is a date literal whose text is the string's
        // contents. DATE without a string is not reserved, so it falls through as a name.
        if (m_ts.isWord(u"DATE") && m_ts.isKind(SqlToken::Kind::String, 1)) {
            m_ts.advance();
            ExprPtr node = make(Expr::Kind::DateLiteral, pos);
            node->text = stringLiteralValue(m_ts.sql(), *m_ts.peek());
            m_ts.advance();
            return finish(std::move(node));
        }
        // Reserved words such as FROM or WHEN cannot start an expression. NULL and CASE, though
        // reserved, were handled just above.
        if (m_ts.isReserved())
            m_ts.fail(936, missingExpression);
        return parseNameOrCall();
    case SqlToken::Kind::QuotedIdent:
        return parseNameOrCall();
    default:
        break;
    }
    m_ts.fail(936, missingExpression);
}

// Reads a dotted path such as schema.table.column, each segment normalised by takeName. A dot is
// consumed only when a name or ROWID follows it; otherwise it stays in the stream.
ExprPtr Parser::parseNameOrCall()
{
    const qsizetype pos = m_ts.pos();
    QStringList path;
    path.append(m_ts.takeName(936, missingExpression));
    while (m_ts.isOp(u".") && (m_ts.isName(1) || m_ts.isWord(u"ROWID", 1))) {
        m_ts.advance();
        path.append(m_ts.takeName(936, missingExpression));
    }
    // The exact three tokens "(+)" mark an outer-join column. This is tested before the call case
    // so that "col(+)" is not read as a call.
    if (m_ts.isOp(u"(") && m_ts.isOp(u"+", 1) && m_ts.isOp(u")", 2)) {
        m_ts.advance();
        m_ts.advance();
        m_ts.advance();
        ExprPtr node = make(Expr::Kind::Column, pos);
        node->path = path;
        node->outerMark = true;
        return finish(std::move(node));
    }
    if (m_ts.isOp(u"(")) {
        ExprPtr node = make(Expr::Kind::Call, pos);
        node->path = path;
        return parseCall(std::move(node));
    }
    ExprPtr node = make(Expr::Kind::Column, pos);
    node->path = path;
    return finish(std::move(node));
}

// Accepts "()", "(*)" (sets countStar), or an optional DISTINCT/UNIQUE (sets distinct) or ALL
// (ignored) followed by comma-separated conditions. "COUNT(DISTINCT a)" gives distinct with args
// [a].
ExprPtr Parser::parseCall(ExprPtr call)
{
    m_ts.expectOp(u"(", 906, QStringLiteral("missing left parenthesis"));
    if (m_ts.acceptOp(u")"))
        return finish(std::move(call));
    if (m_ts.isOp(u"*") && m_ts.isOp(u")", 1)) {
        m_ts.advance();
        m_ts.advance();
        call->countStar = true;
        return finish(std::move(call));
    }
    if (m_ts.acceptWord(u"DISTINCT") || m_ts.acceptWord(u"UNIQUE"))
        call->distinct = true;
    else
        m_ts.acceptWord(u"ALL");
    do {
        // Keyword-style arguments are refused before each argument is parsed.
        if (m_ts.isWord(u"FROM") || m_ts.isWord(u"LEADING") || m_ts.isWord(u"TRAILING")
            || m_ts.isWord(u"BOTH") || m_ts.isWord(u"AS"))
            m_ts.fail(907, missingParen);
        call->args.push_back(parseCondition());
    } while (m_ts.acceptOp(u","));
    m_ts.expectOp(u")", 907, missingParen);
    return finish(std::move(call));
}

// Args are laid out as the optional operand, then WHEN/THEN pairs, then ELSE. "CASE x WHEN 1 THEN
// 'a' ELSE 'b' END" gives [x, 1, 'a', 'b'] with caseOperand and caseElse set. With an operand,
// WHEN values are additive; without one, they are conditions.
ExprPtr Parser::parseCase()
{
    ExprPtr node = make(Expr::Kind::Case, m_ts.pos());
    m_ts.advance();
    if (!m_ts.isWord(u"WHEN")) {
        node->caseOperand = true;
        node->args.push_back(parseAdditive());
    }
    // At least one WHEN is required.
    if (!m_ts.isWord(u"WHEN"))
        m_ts.fail(905, QStringLiteral("missing keyword"));
    while (m_ts.acceptWord(u"WHEN")) {
        node->args.push_back(node->caseOperand ? parseAdditive() : parseCondition());
        m_ts.expectWord(u"THEN", 905, QStringLiteral("missing keyword"));
        node->args.push_back(parseCondition());
    }
    if (m_ts.acceptWord(u"ELSE")) {
        node->caseElse = true;
        node->args.push_back(parseCondition());
    }
    m_ts.expectWord(u"END", 905, QStringLiteral("missing keyword"));
    return finish(std::move(node));
}

} // namespace r14::db::sqlite
