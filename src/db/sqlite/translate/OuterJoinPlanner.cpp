// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Old-style outer joins: every WHERE conjunct that marks columns of table B with
// (+) becomes B's join condition; B is then LEFT JOINed after all the tables its
// condition references, and every other conjunct stays a filter after the joins.
// SQLite evaluates the joins left to right, so the tables without marks come
// first (comma-joined, free for the planner to reorder) and the outer tables follow
// in dependency order, which reproduces Oracle's "cartesian of the partners, then
// outer join".
#include "db/sqlite/translate/Analyzer.h"

#include "db/sqlite/OracleError.h"

#include <set>

namespace r14::db::sqlite {

namespace {

// Splits nested ANDs into a flat list of conjuncts in left-to-right order. A WHERE without AND
// gives one element.
void flattenAnd(const Expr *expr, std::vector<const Expr *> &out)
{
    if (expr->kind == Expr::Kind::And) {
        for (const ExprPtr &arg : expr->args)
            flattenAnd(arg.get(), out);
        return;
    }
    out.push_back(expr);
}

// Findings for one conjunct. Each pointer names an offending expression whose position goes into
// an error, and stays null when that problem is absent.
struct ConjunctInfo
{
    std::set<int> marked;     // FROM items of this block with (+) columns
    std::set<int> referenced; // FROM items of this block referenced at all
    // Set when the conjunct reads a column of another block, that is, an enclosing query.
    bool outerReference = false;
    const Expr *markUnderOr = nullptr;
    const Expr *markedAgainstSubquery = nullptr;
    const Expr *markedInExpressionList = nullptr;
};

// True when the expression holds a column, a ROWID or any subquery at any depth. A list of
// literals gives false.
bool hasColumns(const Expr *expr)
{
    if (expr->kind == Expr::Kind::Column || expr->kind == Expr::Kind::RowId || expr->query)
        return true;
    for (const ExprPtr &arg : expr->args) {
        if (hasColumns(arg.get()))
            return true;
    }
    return false;
}

class ConjunctScanner
{
public:
    ConjunctScanner(const SelectCore *block, ConjunctInfo &info)
        : m_block(block)
        , m_info(info)
    {
    }

    // Returns whether `expr` holds a (+) column of this block.
    bool scan(const Expr *expr, bool underOr, bool inSubquery)
    {
        // Only columns of this block are recorded. Inside a subquery, correlated references still
        // count as referenced, but their (+) marks are ignored.
        bool marked = false;
        if (expr->kind == Expr::Kind::Column || expr->kind == Expr::Kind::RowId) {
            if (expr->block == m_block) {
                m_info.referenced.insert(expr->fromIndex);
                if (expr->outerMark && !inSubquery) {
                    m_info.marked.insert(expr->fromIndex);
                    marked = true;
                    if (underOr && !m_info.markUnderOr)
                        m_info.markUnderOr = expr;
                }
            } else if (expr->block) {
                m_info.outerReference = true;
            }
        }
        // Everything below an OR counts as under it, so a (+) at any depth under an OR is caught.
        const bool orHere = underOr || expr->kind == Expr::Kind::Or;
        for (const ExprPtr &arg : expr->args)
            marked = scan(arg.get(), orHere, inSubquery) || marked;
        if (expr->query)
            scanQuery(*expr->query);
        // Only at a marked node: a subquery in it, or as a direct argument, flags
        // markedAgainstSubquery. An IN whose list after the first argument holds columns flags
        // markedInExpressionList, while a(+) IN (1, 2) passes.
        if (marked && !inSubquery) {
            if (expr->query || expr->kind == Expr::Kind::Subquery || expr->kind == Expr::Kind::Exists)
                m_info.markedAgainstSubquery = expr;
            for (const ExprPtr &arg : expr->args) {
                if (arg->kind == Expr::Kind::Subquery)
                    m_info.markedAgainstSubquery = expr;
            }
            if (expr->kind == Expr::Kind::In && !expr->query) {
                for (size_t i = 1; i < expr->args.size(); ++i) {
                    if (hasColumns(expr->args[i].get()))
                        m_info.markedInExpressionList = expr;
                }
            }
        }
        return marked;
    }

private:
    // Walks every branch, nested query, select item, WHERE, HAVING and ON with inSubquery set, so
    // only references back to this block and outer references are gathered.
    void scanQuery(const Query &query)
    {
        for (const auto &branch : query.branches) {
            if (branch->nested) {
                scanQuery(*branch->nested);
                continue;
            }
            for (const SelectItem &item : branch->items)
                scan(item.expr.get(), false, true);
            if (branch->where)
                scan(branch->where.get(), false, true);
            if (branch->having)
                scan(branch->having.get(), false, true);
            for (const FromItem &from : branch->from) {
                if (from.on)
                    scan(from.on.get(), false, true);
            }
        }
    }

    const SelectCore *m_block;
    ConjunctInfo &m_info;
};

} // namespace

void Analyzer::planOuterJoins(SelectCore &core)
{
    // Without a WHERE, or without any (+) in this block, the core is left unchanged.
    if (!core.where)
        return;
    std::vector<const Expr *> conjuncts;
    flattenAnd(core.where.get(), conjuncts);

    std::vector<ConjunctInfo> infos(conjuncts.size());
    bool anyMark = false;
    for (size_t i = 0; i < conjuncts.size(); ++i) {
        ConjunctScanner(&core, infos[i]).scan(conjuncts[i], false, false);
        anyMark = anyMark || !infos[i].marked.empty();
    }
    if (!anyMark)
        return;

    // A (+) anywhere rules out every ANSI join in the same FROM list. The error is reported at the
    // first conjunct.
    for (const FromItem &item : core.from) {
        if (item.join != FromItem::Join::Comma)
            fail(25156, QStringLiteral("old style outer join (+) cannot be used with ANSI joins"),
                 conjuncts.front()->pos);
    }

    const int n = int(core.from.size());
    std::vector<std::vector<const Expr *>> on(static_cast<size_t>(n));
    std::vector<std::set<int>> deps(static_cast<size_t>(n));
    std::vector<bool> outer(static_cast<size_t>(n), false);
    std::vector<const Expr *> filters;
    for (size_t i = 0; i < conjuncts.size(); ++i) {
        const ConjunctInfo &info = infos[i];
        const Expr *c = conjuncts[i];
        if (info.marked.empty()) {
            filters.push_back(c);
            continue;
        }
        // The checks run in this order, so a conjunct with several faults reports the first one
        // that applies.
        if (info.markUnderOr || info.markedInExpressionList)
            fail(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"),
                 (info.markUnderOr ? info.markUnderOr : info.markedInExpressionList)->pos);
        if (info.markedAgainstSubquery)
            fail(1799, QStringLiteral("a column may not be outer-joined to a subquery"), c->pos);
        if (info.marked.size() > 1)
            fail(1468, QStringLiteral("a predicate may reference only one outer-joined table"), c->pos);
        // b is the one outer table. Its partners are the other tables of this block that the
        // conjunct references.
        const int b = *info.marked.begin();
        std::set<int> partners = info.referenced;
        partners.erase(b);
        // A conjunct such as b.x(+) = 5 has no partners and no outer reference, so it still
        // becomes part of b's ON condition, with no dependencies.
        if (partners.empty() && info.outerReference) {
            // Joined only to a column of the enclosing query: a plain filter.
            filters.push_back(c);
            continue;
        }
        outer[size_t(b)] = true;
        on[size_t(b)].push_back(c);
        deps[size_t(b)].insert(partners.begin(), partners.end());
    }

    // Catches a direct pair, such as a.x(+) = b.x together with b.y(+) = a.y. Longer cycles are
    // caught by the ordering loop below.
    for (int b = 0; b < n; ++b) {
        for (int d : deps[size_t(b)]) {
            if (outer[size_t(d)] && deps[size_t(d)].count(b))
                fail(1416, QStringLiteral("two tables cannot be outer-joined to each other"),
                     on[size_t(b)].front()->pos);
        }
    }

    std::vector<JoinStep> plan;
    std::vector<bool> placed(static_cast<size_t>(n), false);
    // Unmarked tables come first, in FROM order, as plain steps.
    for (int i = 0; i < n; ++i) {
        if (!outer[size_t(i)]) {
            plan.push_back({i, false, {}});
            placed[size_t(i)] = true;
        }
    }
    // Each round places the lowest-index unplaced table whose dependencies are all placed. If
    // tables remain but none is ready, as in a cycle a, b, c, the first of them is reported.
    for (;;) {
        int next = -1;
        bool remaining = false;
        for (int i = 0; i < n && next < 0; ++i) {
            if (placed[size_t(i)])
                continue;
            remaining = true;
            bool ready = true;
            for (int d : deps[size_t(i)])
                ready = ready && placed[size_t(d)];
            if (ready)
                next = i;
        }
        if (next < 0) {
            if (remaining) {
                for (int i = 0; i < n; ++i) {
                    if (!placed[size_t(i)])
                        fail(1416, QStringLiteral("two tables cannot be outer-joined to each other"),
                             on[size_t(i)].front()->pos);
                }
            }
            break;
        }
        placed[size_t(next)] = true;
        // Example: FROM a WHERE a.x(+) = 1 marks a as outer with no partner, so a is placed plain
        // and a.x = 1 is added to the filters.
        if (plan.empty()) {
            // Every table is outer-joined: the first one has no partner to be
            // preserved by, so its conditions simply filter it.
            plan.push_back({next, false, {}});
            filters.insert(filters.begin(), on[size_t(next)].begin(), on[size_t(next)].end());
            continue;
        }
        // Each later outer table becomes a LEFT JOIN step that carries all of its conjuncts as the
        // join condition.
        plan.push_back({next, true, on[size_t(next)]});
    }

    // filters holds the unmarked conjuncts and the outer-reference-only conjuncts in WHERE order,
    // preceded by the conditions of a leading all-outer table.
    core.outerJoined = true;
    core.plan = std::move(plan);
    core.filters = std::move(filters);
}

} // namespace r14::db::sqlite
