// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/DataType.h"
#include "db/Param.h"
#include "db/sqlite/translate/Emitter.h"

#include <QByteArray>
#include <QStringView>

#include <memory>
#include <vector>

namespace r14::db::sqlite {

class Catalog;

// An Oracle statement made ready for SQLite: the SQL to prepare, what each "?N"
// stands for and, for a query, the result columns as Oracle describes them.
struct Translation
{
    QByteArray sql;
    std::vector<BindSlot> binds;
    std::vector<ColumnMeta> columns;
    bool returnsRows = false;
};

// Parses, analyses and rewrites one SELECT, INSERT, UPDATE or DELETE. Throws
// DatabaseError(Translation) naming what it did not understand; nothing is half
// translated. `params` gives the declared bind types, which typing depends on.
std::shared_ptr<const Translation> translateStatement(QStringView sql, Catalog &catalog,
                                                      const ParamList &params, int dateTextWidth);

} // namespace r14::db::sqlite
