// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/CommandStatement.h"

#include "db/DatabaseError.h"

namespace r14::db::sqlite {

namespace {

// Every value accessor of a row-less statement throws this; fetch returns false and columnCount is
// 0, so a caller that checks them never gets here.
[[noreturn]] void noRows()
{
    throw DatabaseError(DatabaseError::Kind::Field, QStringLiteral("O comando não retorna registros"));
}

} // namespace

ColumnMeta CommandStatement::column(int) const
{
    noRows();
}

bool CommandStatement::isNull(int)
{
    noRows();
}

qint64 CommandStatement::int64Value(int)
{
    noRows();
}

double CommandStatement::doubleValue(int)
{
    noRows();
}

QByteArrayView CommandStatement::utf8Value(int)
{
    noRows();
}

qint64 CommandStatement::dateTimeValue(int)
{
    noRows();
}

QByteArray CommandStatement::blobValue(int)
{
    noRows();
}

} // namespace r14::db::sqlite
