// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/SqliteConnection.h"

#include "db/SqlTokenizer.h"
#include "db/sqlite/CommandStatement.h"
#include "db/sqlite/ConnectionCore.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/SqliteStatement.h"

namespace r14::db::sqlite {

namespace {

// The first word of the statement, comments skipped.
QString firstWord(const QString &sql)
{
    // Only the first token that is not trivia counts. An identifier is returned upper-cased; any
    // other token, such as a parenthesis, gives an empty string.
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.isTrivia())
            continue;
        if (token.kind == SqlToken::Kind::Identifier)
            return token.text(sql).toString().toUpper();
        return QString();
    }
    return QString();
}

// The key joins the text, the session date format, and each parameter's upper-cased name and data
// type. The same text is therefore translated again when the date format or a bind type changes.
// Parameter values play no part in the key.
QString cacheKey(const QString &sql, const ParamList &params, const ConnectionCore &core)
{
    QString key = sql;
    key += QChar(0x1f);
    key += QString::fromLatin1(core.session.nlsDateFormat);
    for (const Param &p : params) {
        key += QChar(0x1f);
        key += p.name().toUpper();
        key += u'=';
        key += QString::number(int(p.dataType()));
    }
    return key;
}

} // namespace

SqliteConnection::SqliteConnection(std::shared_ptr<ConnectionCore> core)
    : m_core(std::move(core))
{
}

SqliteConnection::~SqliteConnection()
{
    // Statements may still hold the shared core, so it is flagged closed rather than destroyed
    // here.
    m_core->closed = true;
}

std::shared_ptr<const Translation> SqliteConnection::translation(const QString &sql,
                                                                 const ParamList &params)
{
    m_core->requireOpen();
    const QString key = cacheKey(sql, params, *m_core);
    auto it = m_core->cache.constFind(key);
    if (it != m_core->cache.constEnd())
        return *it;
    // Translation depends on the catalog, the binds and the width of date text under the current
    // format; the cache key covers the format and the binds.
    std::shared_ptr<const Translation> translated =
        translateStatement(sql, m_core->catalog, params, m_core->session.dateTextWidth());
    // Once more than 500 entries are held, the whole cache is dropped rather than one entry
    // evicted. The lookups that follow translate again.
    if (m_core->cache.size() > 500)
        m_core->cache.clear(); // lookups build a new text per search; keep the cache bounded
    m_core->cache.insert(key, translated);
    return translated;
}

std::unique_ptr<DriverStatement> SqliteConnection::prepare(const QString &sql, const ParamList &params)
{
    m_core->requireOpen();
    const QString word = firstWord(sql);
    // SET and BEGIN/DECLARE go to their own statement types without translation or caching.
    // Everything else is translated, served from the cache if possible, and prepared on SQLite.
    if (word == u"SET")
        return std::make_unique<RoleStatement>(m_core, sql);
    if (word == u"BEGIN" || word == u"DECLARE")
        return std::make_unique<BlockStatement>(m_core, sql);
    return std::make_unique<SqliteStatement>(m_core, translation(sql, params));
}

} // namespace r14::db::sqlite
