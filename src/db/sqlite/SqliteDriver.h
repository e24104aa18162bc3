// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Driver.h"

#include <QDateTime>

#include <optional>

namespace r14::db::sqlite {

// Opens the SQLite plant database named by "sqlite:<path>" and runs Oracle SQL on it.
// The file must exist and be writable; when it has users (ORA_USERS) the login is
// checked. The connection parameter "FIXED DATE" ("YYYY-MM-DD HH:MM:SS") pins
// SYSDATE, as Oracle's FIXED_DATE does.
std::unique_ptr<DriverConnection> connect(const ConnectionSettings &settings);

// The SQLite statement the driver runs for an Oracle query or DML statement.
// Throws DatabaseError when `connection` is not a SQLite connection or the
// statement cannot be translated.
QString translateSql(DriverConnection &connection, const QString &sql,
                     const ParamList &params = ParamList());

// Pins SYSDATE of an open SQLite connection to a naive date-time; an empty value
// returns it to the clock.
void setFixedSysdate(DriverConnection &connection, const std::optional<QDateTime> &value);

} // namespace r14::db::sqlite
