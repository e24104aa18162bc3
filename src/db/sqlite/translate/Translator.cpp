// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/sqlite/translate/Translator.h"

#include "db/sqlite/translate/Analyzer.h"
#include "db/sqlite/translate/Parser.h"

namespace r14::db::sqlite {

// Runs parsing, analysis and emission in that order and creates the Translation only after the
// first two succeed, so a throw from any step leaves the caller with no result.
std::shared_ptr<const Translation> translateStatement(QStringView sql, Catalog &catalog,
                                                      const ParamList &params, int dateTextWidth)
{
    Parser parser(sql);
    Statement statement = parser.parseStatement();
    Analyzer(catalog, params, sql, dateTextWidth).analyze(statement);
    Emitter emitter;
    auto translation = std::make_shared<Translation>();
    translation->sql = emitter.emit(statement).toUtf8();
    // The bind list is read only after emit has run over the whole statement.
    translation->binds = emitter.binds();
    // Only a SELECT reports rows and column metadata; other statements keep returnsRows false and
    // an empty column list.
    if (statement.kind == Statement::Kind::Select) {
        translation->returnsRows = true;
        for (const ColumnInfo &column : statement.query->columns) {
            ColumnMeta meta;
            meta.name = column.name;
            // A result column whose type the analysis left unknown is described as Varchar.
            meta.kind = column.type.isUnknown() ? DbKind::Varchar : column.type.kind;
            meta.precision = column.type.precision;
            meta.scale = column.type.scale;
            meta.size = column.type.size;
            translation->columns.push_back(meta);
        }
    }
    return translation;
}

} // namespace r14::db::sqlite
