// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/translate/Parser.h"

namespace r14::db::sqlite {

namespace {

// Message texts shared by several error sites below.
const QString missingExpression = QStringLiteral("missing expression");
const QString notEnded = QStringLiteral("SQL command not properly ended");
const QString missingParen = QStringLiteral("missing right parenthesis");
const QString invalidTable = QStringLiteral("invalid table name");

} // namespace

Parser::Parser(QStringView sql)
    : m_ts(sql)
{
}

// Dispatches on the first token; a leading "(" is taken as a parenthesised query. expectEnd then
// requires that all input was consumed.
Statement Parser::parseStatement()
{
    Statement statement;
    if (m_ts.isWord(u"SELECT") || m_ts.isOp(u"(")) {
        statement.kind = Statement::Kind::Select;
        statement.query = parseQuery();
    } else if (m_ts.isWord(u"INSERT")) {
        statement = parseInsert();
    } else if (m_ts.isWord(u"UPDATE")) {
        statement = parseUpdate();
    } else if (m_ts.isWord(u"DELETE")) {
        statement = parseDelete();
    } else {
        m_ts.fail(900, QStringLiteral("invalid SQL statement"));
    }
    expectEnd();
    return statement;
}

// A leftover semicolon is reported with code 911; any other leftover token is reported with 933.
void Parser::expectEnd()
{
    if (m_ts.atEnd())
        return;
    if (m_ts.isOp(u";"))
        m_ts.fail(911, QStringLiteral("invalid character"));
    m_ts.fail(933, notEnded);
}

// Peeks past any number of "(" without consuming them, so "((SELECT" counts as a subquery while
// "(a + b)" does not.
bool Parser::atSubquery() const
{
    qsizetype i = 0;
    while (m_ts.isOp(u"(", i))
        ++i;
    return m_ts.isWord(u"SELECT", i);
}

std::unique_ptr<Query> Parser::parseQuery()
{
    // enter() and leave() bracket every query. The guard's destructor runs leave() even when
    // parsing throws.
    enter();
    struct Leave { Parser *p; ~Leave() { p->leave(); } } guard{this};
    auto query = std::make_unique<Query>();
    query->pos = m_ts.pos();
    query->branches.push_back(parseBranch());
    // setOps[i] joins branches[i] to branches[i + 1]. MINUS is stored under SQLite's name, EXCEPT.
    for (;;) {
        if (m_ts.acceptWord(u"UNION"))
            query->setOps.push_back(m_ts.acceptWord(u"ALL") ? QStringLiteral("UNION ALL")
                                                            : QStringLiteral("UNION"));
        else if (m_ts.acceptWord(u"INTERSECT"))
            query->setOps.push_back(QStringLiteral("INTERSECT"));
        else if (m_ts.acceptWord(u"MINUS"))
            query->setOps.push_back(QStringLiteral("EXCEPT"));
        else
            break;
        query->branches.push_back(parseBranch());
    }
    // ORDER BY is parsed once, after the last branch, and applies to the whole query.
    if (m_ts.isWord(u"ORDER"))
        parseOrderBy(*query);
    return query;
}

std::unique_ptr<SelectCore> Parser::parseBranch()
{
    auto core = std::make_unique<SelectCore>();
    core->pos = m_ts.pos();
    // A parenthesised branch holds a complete nested query, with its own set operators and ORDER
    // BY; nothing else is parsed for this branch.
    if (m_ts.acceptOp(u"(")) {
        core->nested = parseQuery();
        m_ts.expectOp(u")", 907, missingParen);
        return core;
    }
    m_ts.expectWord(u"SELECT", 928, QStringLiteral("missing SELECT keyword"));
    // UNIQUE means the same as DISTINCT; ALL is the default and is only skipped.
    if (m_ts.acceptWord(u"DISTINCT") || m_ts.acceptWord(u"UNIQUE"))
        core->distinct = true;
    else
        m_ts.acceptWord(u"ALL");
    parseSelectList(*core);
    m_ts.expectWord(u"FROM", 923, QStringLiteral("FROM keyword not found where expected"));
    parseFromList(*core);
    if (m_ts.acceptWord(u"WHERE"))
        core->where = parseCondition();
    // Two rounds let HAVING come before or after GROUP BY. The BY lookahead keeps a lone GROUP
    // from being consumed.
    for (int round = 0; round < 2; ++round) {
        if (m_ts.isWord(u"GROUP") && m_ts.isWord(u"BY", 1) && core->groupBy.empty()) {
            m_ts.advance();
            m_ts.advance();
            core->groupBy = parseExpressionList();
        } else if (m_ts.acceptWord(u"HAVING")) {
            core->having = parseCondition();
        }
    }
    // Hierarchical queries and FOR clauses are rejected here.
    if (m_ts.isWord(u"CONNECT") || m_ts.isWord(u"START") || m_ts.isWord(u"FOR"))
        m_ts.fail(933, QStringLiteral("SQL command not properly ended (cláusula não suportada)"));
    return core;
}

void Parser::parseSelectList(SelectCore &core)
{
    do {
        SelectItem item;
        item.pos = m_ts.pos();
        // Handles both a bare * and qualifier.*, the latter found with a three-token lookahead.
        if (m_ts.acceptOp(u"*")) {
            item.star = true;
        } else if (m_ts.isName() && m_ts.isOp(u".", 1) && m_ts.isOp(u"*", 2)) {
            item.star = true;
            item.starQualifier = m_ts.takeName(936, missingExpression);
            m_ts.advance();
            m_ts.advance();
        } else {
            // "SELECT FROM" reports a missing expression instead of reading FROM as a column.
            if (m_ts.isWord(u"FROM"))
                m_ts.fail(936, missingExpression);
            item.expr = parseCondition();
            if (m_ts.acceptWord(u"AS"))
                item.alias = m_ts.takeName(923, QStringLiteral("FROM keyword not found where expected"));
            else if (m_ts.isName())
                item.alias = m_ts.takeName(923, QStringLiteral("FROM keyword not found where expected"));
        }
        core.items.push_back(std::move(item));
    } while (m_ts.acceptOp(u","));
}

FromItem Parser::parseTable(bool allowAlias)
{
    FromItem item;
    item.pos = m_ts.pos();
    QString first = m_ts.takeName(903, invalidTable);
    if (m_ts.acceptOp(u".")) {
        item.schema = first;
        item.table = m_ts.takeName(903, invalidTable);
    } else {
        item.table = first;
    }
    if (m_ts.isOp(u"@"))
        m_ts.fail(933, QStringLiteral("SQL command not properly ended (database link não suportado)"));
    // The alias defaults to the bare table name, without the schema, so columns can be qualified
    // by the table name.
    item.alias = item.table;
    if (allowAlias && m_ts.isName())
        item.alias = m_ts.takeName(903, invalidTable);
    return item;
}

FromItem Parser::parseFromPrimary()
{
    // A "(" starts a derived table only when a SELECT follows; otherwise the input is parsed as a
    // table name.
    if (m_ts.isOp(u"(") && atSubquery()) {
        FromItem item;
        item.pos = m_ts.pos();
        m_ts.advance();
        item.subquery = parseQuery();
        m_ts.expectOp(u")", 907, missingParen);
        // A derived table's alias is optional and otherwise stays empty.
        if (m_ts.isName())
            item.alias = m_ts.takeName(903, invalidTable);
        return item;
    }
    return parseTable(true);
}

void Parser::parseFromList(SelectCore &core)
{
    do {
        core.from.push_back(parseFromPrimary());
        for (;;) {
            FromItem::Join join;
            // A bare JOIN is left for the expectWord below to consume. The other keywords are
            // consumed here, then an optional OUTER and a required JOIN follow.
            if (m_ts.isWord(u"JOIN")) {
                join = FromItem::Join::Inner;
            } else if (m_ts.acceptWord(u"INNER")) {
                join = FromItem::Join::Inner;
            } else if (m_ts.acceptWord(u"LEFT")) {
                join = FromItem::Join::Left;
            } else if (m_ts.acceptWord(u"RIGHT")) {
                join = FromItem::Join::Right;
            } else if (m_ts.acceptWord(u"FULL")) {
                join = FromItem::Join::Full;
            } else if (m_ts.acceptWord(u"CROSS")) {
                join = FromItem::Join::Cross;
            } else if (m_ts.isWord(u"NATURAL")) {
                m_ts.fail(933, QStringLiteral("SQL command not properly ended (NATURAL JOIN não suportado)"));
            } else {
                break;
            }
            m_ts.acceptWord(u"OUTER");
            m_ts.expectWord(u"JOIN", 905, QStringLiteral("missing keyword"));
            FromItem item = parseFromPrimary();
            item.join = join;
            // CROSS JOIN takes no condition; every other join requires ON.
            if (join != FromItem::Join::Cross) {
                if (m_ts.isWord(u"USING"))
                    m_ts.fail(905, QStringLiteral("missing keyword (USING não suportado)"));
                m_ts.expectWord(u"ON", 905, QStringLiteral("missing keyword"));
                item.on = parseCondition();
            }
            // Joined items follow their left side in core.from, and a comma starts a new chain.
            core.from.push_back(std::move(item));
        }
    } while (m_ts.acceptOp(u","));
}

void Parser::parseOrderBy(Query &query)
{
    m_ts.expectWord(u"ORDER", 924, QStringLiteral("missing BY keyword"));
    // SIBLINGS is accepted and ignored.
    m_ts.acceptWord(u"SIBLINGS");
    m_ts.expectWord(u"BY", 924, QStringLiteral("missing BY keyword"));
    do {
        OrderItem item;
        // Keys are parsed as additive expressions, not conditions. NULLS must be followed by FIRST
        // or LAST, or code 933 is raised.
        item.expr = parseAdditive();
        if (m_ts.acceptWord(u"DESC"))
            item.desc = true;
        else
            m_ts.acceptWord(u"ASC");
        if (m_ts.acceptWord(u"NULLS")) {
            if (m_ts.acceptWord(u"FIRST"))
                item.nulls = OrderItem::Nulls::First;
            else if (m_ts.acceptWord(u"LAST"))
                item.nulls = OrderItem::Nulls::Last;
            else
                m_ts.fail(933, notEnded);
        }
        query.orderBy.push_back(std::move(item));
    } while (m_ts.acceptOp(u","));
}

std::vector<ExprPtr> Parser::parseExpressionList()
{
    std::vector<ExprPtr> list;
    do
        list.push_back(parseCondition());
    while (m_ts.acceptOp(u","));
    return list;
}

Statement Parser::parseInsert()
{
    Statement statement;
    statement.kind = Statement::Kind::Insert;
    // Skips the INSERT keyword that parseStatement already matched.
    m_ts.advance();
    m_ts.expectWord(u"INTO", 925, QStringLiteral("missing INTO keyword"));
    statement.target = parseTable(true);
    if (m_ts.acceptOp(u"(")) {
        do
            statement.columns.append(m_ts.takeName(904, QStringLiteral("invalid identifier")));
        while (m_ts.acceptOp(u","));
        m_ts.expectOp(u")", 907, missingParen);
    }
    if (m_ts.acceptWord(u"VALUES")) {
        m_ts.expectOp(u"(", 906, QStringLiteral("missing left parenthesis"));
        statement.values = parseExpressionList();
        m_ts.expectOp(u")", 907, missingParen);
    } else if (m_ts.isWord(u"SELECT") || atSubquery()) {
        statement.query = parseQuery();
    } else {
        m_ts.fail(926, QStringLiteral("missing VALUES keyword"));
    }
    return statement;
}

Statement Parser::parseUpdate()
{
    Statement statement;
    statement.kind = Statement::Kind::Update;
    m_ts.advance();
    statement.target = parseTable(true);
    m_ts.expectWord(u"SET", 971, QStringLiteral("missing SET keyword"));
    do {
        // A qualified SET column such as t.col drops its qualifier. columns[i] pairs with
        // values[i].
        if (m_ts.isName() && m_ts.isOp(u".", 1)) {
            m_ts.advance();
            m_ts.advance();
        }
        statement.columns.append(m_ts.takeName(904, QStringLiteral("invalid identifier")));
        m_ts.expectOp(u"=", 927, QStringLiteral("missing equal sign"));
        statement.values.push_back(parseCondition());
    } while (m_ts.acceptOp(u","));
    if (m_ts.acceptWord(u"WHERE"))
        statement.where = parseCondition();
    return statement;
}

Statement Parser::parseDelete()
{
    Statement statement;
    statement.kind = Statement::Kind::Delete;
    m_ts.advance();
    // FROM is optional after DELETE.
    m_ts.acceptWord(u"FROM");
    statement.target = parseTable(true);
    if (m_ts.acceptWord(u"WHERE"))
        statement.where = parseCondition();
    return statement;
}

} // namespace r14::db::sqlite
