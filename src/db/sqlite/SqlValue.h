// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Param.h"

#include <QByteArray>

struct sqlite3_stmt;

namespace r14::db::sqlite {

// A bind value as SQLite takes it. Dates are "YYYY-MM-DD HH:MM:SS" text, a Date
// parameter at 00:00:00; an empty text is NULL, as Oracle has no empty string.
struct SqlValue
{
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0.0;
    QByteArray bytes;

    static SqlValue fromParam(const Param &param);
};

void bindValue(sqlite3_stmt *stmt, int index, const SqlValue &value);

} // namespace r14::db::sqlite
