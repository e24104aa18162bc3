// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>
#include <QStringList>

namespace r14::db::odbc {

// A statement with its ":name" binds turned into ODBC's positional '?' markers.
struct OdbcSqlText
{
    QString sql;
    // The parameter name behind each marker, in marker order; a name used several
    // times appears once per use.
    QStringList markers;

    // Binds inside literals, quoted names and comments stay as they are.
    static OdbcSqlText fromOracle(const QString &sql);
};

} // namespace r14::db::odbc
