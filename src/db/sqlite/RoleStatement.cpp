// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Secret.h"
#include "db/sqlite/CommandStatement.h"
#include "db/sqlite/ConnectionCore.h"
#include "db/sqlite/OracleError.h"
#include "db/sqlite/SqliteUtil.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace r14::db::sqlite {

namespace {

DatabaseError invalidStatement()
{
    // Deliberately without the statement's text: it carries a password.
    return oracleError(DatabaseError::Kind::Translation, 900,
                       QStringLiteral("invalid SQL statement (SET ROLE malformado)"));
}

// A quoted name keeps its case and turns "" into ", e.g. "My""Role" gives My"Role; an unquoted
// name is upper-cased only when upper is set.
QString unquote(const QString &name, bool upper)
{
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return upper ? name.toUpper() : name;
}

} // namespace

// Parses at prepare time. SET ROLE NONE is tried first; otherwise a role name with an optional
// IDENTIFIED BY password must make up the whole statement, or ORA-00900 is thrown.
RoleStatement::RoleStatement(std::shared_ptr<ConnectionCore> core, const QString &sql)
    : CommandStatement(std::move(core))
{
    static const QRegularExpression none(QStringLiteral(R"(^\s*SET\s+ROLE\s+NONE\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression role(
        QStringLiteral(R"(^\s*SET\s+ROLE\s+("(?:[^"]|"")+"|[A-Za-z][A-Za-z0-9_$#]*)(?:\s+IDENTIFIED\s+BY\s+("(?:[^"]|"")+"|[^\s";]+))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (none.match(sql).hasMatch()) {
        m_none = true;
        return;
    }
    const QRegularExpressionMatch m = role.match(sql);
    if (!m.hasMatch())
        throw invalidStatement();
    m_role = unquote(m.captured(1), true);
    // Without IDENTIFIED BY the second capture is empty, so m_password is empty; passing false
    // keeps an unquoted password's case.
    m_password = unquote(m.captured(2), false);
}

// NONE clears the enabled roles. Otherwise a missing ORA_ROLES table and a missing row both give
// ORA-01919.
void RoleStatement::execute(const ParamList &)
{
    m_core->requireOpen();
    SessionState &session = m_core->session;
    if (m_none) {
        session.enabledRoles.clear();
        return;
    }
    const DatabaseError missing = oracleError(DatabaseError::Kind::Execution, 1919,
                                              QStringLiteral("role '%1' does not exist").arg(m_role));
    if (!m_core->catalog.hasTable(QStringLiteral("ORA_ROLES")))
        throw missing;
    // ROLE_NAME is compared upper-cased, and only the first matching row is read.
    StatementHandle stmt(m_core->db, "SELECT SALT, PASSWORD_HASH FROM ORA_ROLES WHERE upper(ROLE_NAME) = ?1");
    const QByteArray name = m_role.toUpper().toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (!stmt.step())
        throw missing;
    const QByteArray salt(static_cast<const char *>(sqlite3_column_blob(stmt.get(), 0)),
                          sqlite3_column_bytes(stmt.get(), 0));
    const QByteArray digest(static_cast<const char *>(sqlite3_column_blob(stmt.get(), 1)),
                            sqlite3_column_bytes(stmt.get(), 1));
    // A role stored with an empty hash needs no password; otherwise an empty or non-matching
    // password gives ORA-01979.
    const bool hasPassword = !digest.isEmpty();
    if (hasPassword && (m_password.isEmpty() || !secretMatches(m_password, salt, digest)))
        throw oracleError(DatabaseError::Kind::Execution, 1979,
                          QStringLiteral("missing or invalid password for role '%1'").arg(m_role));
    // Success replaces any roles enabled before with this one.
    session.enabledRoles = {m_role};
}

} // namespace r14::db::sqlite
