// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/Catalog.h"
#include "db/sqlite/CommandStatement.h"
#include "db/sqlite/ConnectionCore.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/SqlValue.h"
#include "db/sqlite/SqliteUtil.h"
#include "db/sqlite/functions/NumberText.h"
#include "db/sqlite/translate/TokenStream.h"

namespace r14::db::sqlite {

// One argument of a block call: a bind name resolved when the block runs, or a literal value fixed
// when it is parsed.
struct BlockArgument
{
    QString bind; // empty for a literal
    SqlValue value;
};

// One parsed call; routine points into the catalog's routine map and is set by the constructor
// before the call is stored.
struct BlockCall
{
    const RoutineInfo *routine = nullptr;
    std::vector<BlockArgument> args;
};

namespace {

const QString encountered = QStringLiteral("PLS-00103: Encountered an unexpected symbol");

// Reads one argument at the current token and consumes it. A leading minus is accepted only before
// a number: "-3" gives Integer -3 and "-2.5" gives Real -2.5, while "-:x", "-'a'" or "-NULL" fail
// with 6550.
BlockArgument parseArgument(TokenStream &ts)
{
    BlockArgument arg;
    bool negative = false;
    if (ts.acceptOp(u"-"))
        negative = true;
    const SqlToken *token = ts.peek();
    if (!token)
        ts.fail(6550, encountered);
    if (token->kind == SqlToken::Kind::Bind && !negative) {
        arg.bind = bindName(ts.sql(), *token).toString();
    } else if (token->kind == SqlToken::Kind::Number) {
        NumberValue n;
        // The number token is parsed with '.' as the decimal separator; text it cannot parse fails
        // like any unexpected symbol.
        if (!parseNumber(ts.text().toLatin1(), '.', &n))
            ts.fail(6550, encountered);
        if (n.isInteger) {
            arg.value.kind = SqlValue::Kind::Integer;
            arg.value.integer = negative ? -n.integer : n.integer;
        } else {
            arg.value.kind = SqlValue::Kind::Real;
            arg.value.real = negative ? -n.real : n.real;
        }
    } else if (token->kind == SqlToken::Kind::String && !negative) {
        arg.value.bytes = stringLiteralValue(ts.sql(), *token).toUtf8();
        // An empty string literal becomes Null, as Oracle treats '' as NULL.
        arg.value.kind = arg.value.bytes.isEmpty() ? SqlValue::Kind::Null : SqlValue::Kind::Text;
    } else if (ts.isWord(u"NULL") && !negative) {
        arg.value.kind = SqlValue::Kind::Null;
    } else {
        ts.fail(6550, encountered);
    }
    // The token is consumed only after a branch accepted it; every other case has already thrown.
    ts.advance();
    return arg;
}

} // namespace

// Parses the whole block when it is prepared, so every routine name and argument count is checked
// before execute. The accepted shape is BEGIN, then any number of "NULL;" or "a.b.c(args);"
// statements, then END with an optional ";" and nothing after it.
BlockStatement::BlockStatement(std::shared_ptr<ConnectionCore> core, const QString &sql)
    : CommandStatement(std::move(core))
{
    TokenStream ts(sql);
    if (ts.isWord(u"DECLARE"))
        ts.fail(6550, QStringLiteral("PLS-00103: blocos com DECLARE não são suportados"));
    ts.expectWord(u"BEGIN", 6550, encountered);
    while (!ts.isWord(u"END")) {
        if (ts.atEnd())
            ts.fail(6550, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\""));
        if (ts.acceptWord(u"NULL")) {
            ts.expectOp(u";", 6550, encountered);
            continue;
        }
        // Start of the call, so throwAt can report the line and column of an unknown or mismatched
        // routine.
        const qsizetype pos = ts.pos();
        QStringList path;
        path.append(ts.takeName(6550, encountered));
        while (ts.acceptOp(u"."))
            path.append(ts.takeName(6550, encountered));
        BlockCall call;
        // "p;" and "p();" both give a call with no arguments.
        if (ts.acceptOp(u"(")) {
            if (!ts.acceptOp(u")")) {
                do
                    call.args.push_back(parseArgument(ts));
                while (ts.acceptOp(u","));
                ts.expectOp(u")", 6550, encountered);
            }
        }
        ts.expectOp(u";", 6550, encountered);
        const QString name = path.join(u'.');
        call.routine = m_core->catalog.routine(name);
        if (!call.routine)
            throwAt(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name), sql, pos);
        if (call.routine->isFunction)
            throwAt(6550, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(name),
                    sql, pos);
        // Only the number of arguments is checked, not their types.
        if (call.args.size() != size_t(call.routine->params.size()))
            throwAt(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                              .arg(name),
                    sql, pos);
        m_calls.push_back(std::move(call));
    }
    // Consumes END.
    ts.advance();
    ts.acceptOp(u";");
    if (!ts.atEnd())
        ts.fail(6550, encountered);
}

BlockStatement::~BlockStatement() = default;

// Builds every call's argument values before touching the database, so a missing bind fails with
// ORA-01008 before any procedure has run.
void BlockStatement::execute(const ParamList &params)
{
    m_core->requireOpen();
    std::vector<std::vector<SqlValue>> values;
    for (const BlockCall &call : m_calls) {
        std::vector<SqlValue> args;
        for (const BlockArgument &arg : call.args) {
            if (arg.bind.isEmpty()) {
                args.push_back(arg.value);
                continue;
            }
            const Param *param = params.find(arg.bind);
            if (!param)
                throw oracleError(DatabaseError::Kind::Parameter, 1008,
                                  QStringLiteral("not all variables bound (:%1)").arg(arg.bind));
            args.push_back(SqlValue::fromParam(*param));
        }
        values.push_back(std::move(args));
    }
    // The calls run in order inside a savepoint, so the block's effects land all together or not
    // at all, whether or not a transaction is already open.
    execSql(m_core->db, "SAVEPOINT ora_anonymous_block");
    try {
        for (size_t i = 0; i < m_calls.size(); ++i)
            runProcedure(m_core->db, *m_calls[i].routine, values[i]);
    } catch (...) {
        // ROLLBACK TO keeps the savepoint on SQLite's stack, so it is also released before the
        // error is rethrown.
        execSql(m_core->db, "ROLLBACK TO ora_anonymous_block; RELEASE ora_anonymous_block");
        throw;
    }
    execSql(m_core->db, "RELEASE ora_anonymous_block");
}

} // namespace r14::db::sqlite
