// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcSqlText.h"

#include "db/SqlTokenizer.h"

namespace r14::db::odbc {

// Tokens that are not binds are copied as they are. Each bind becomes '?' and its name is
// appended, so "a = :x or b = :x" gives "a = ? or b = ?" with markers x, x.
OdbcSqlText OdbcSqlText::fromOracle(const QString &sql)
{
    OdbcSqlText result;
    result.sql.reserve(sql.size());
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.kind == SqlToken::Kind::Bind) {
            result.sql.append(u'?');
            result.markers.append(bindName(sql, token).toString());
        } else {
            result.sql.append(token.text(sql));
        }
    }
    return result;
}

} // namespace r14::db::odbc
