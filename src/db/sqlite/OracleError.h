// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DatabaseError.h"

#include <QString>
#include <QStringView>

namespace r14::db::sqlite {

// "ORA-00904: ..." with the code kept in the error, as Oracle's client reports it.
DatabaseError oracleError(DatabaseError::Kind kind, int code, const QString &text);

// A translation error that names the place of the statement it could not handle:
// the fragment there and its line and column. Never used for statements that carry
// a password.
[[noreturn]] void throwAt(int code, const QString &text, QStringView sql, qsizetype pos);

// The code of an "ORA-nnnnn: " message, 0 when there is none.
int oracleCode(QStringView message);

} // namespace r14::db::sqlite
