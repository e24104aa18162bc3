// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "ReportRun.h"

#include "PlantTestSupport.h"

#include "db/DateTime.h"

namespace r14::plantdb::test {

namespace {

// Appends the variant suffix to the kind. "Relatorio" with V8 gives "RelatorioV8.sql". Any variant
// other than V6 gets the V8 suffix.
QString fileName(const char *kind, const ReportRun &run)
{
    return QString::fromLatin1(kind)
        + (run.variant == ReportRun::Variant::V6 ? QStringLiteral("V6.sql") : QStringLiteral("V8.sql"));
}

// Steps shared by both queries: the filters that replace markers, then their binds.
void applyFilters(db::Query &query, const ReportRun &run, const QString &slaughterCondition)
{
    // Each marker is replaced only when its filter is set. Otherwise the marker stays in the SQL
    // as a comment and the filter is absent. The binds come after the replacements because the
    // bound names appear only in the inserted conditions.
    if (run.slaughter)
        replaceInLines(query.sql(), QStringLiteral("/*FILTRODATAABATE*/"), slaughterCondition);
    if (run.loading)
        replaceInLines(query.sql(), QStringLiteral("/*FILTRODATACARREGAMENTO*/"),
                       QStringLiteral("AND IPL.DATA_MOVIMENTACAO BETWEEN :DATA_CARREGA_INI AND :DATA_CARREGA_FIM"));
    // A manifest of zero or below turns off the manifest filter, just as the later bind is
    // skipped.
    if (run.manifest > 0)
        replaceInLines(query.sql(), QStringLiteral("/*FILTRARROMANEIO*/"),
                       QStringLiteral("AND  P.SEQUENCIAL_ROMANEIO   = :SEQUENCIAL_ROMANEIO"));

    if (run.slaughter) {
        query.paramByName(QStringLiteral("DATA_ABATE_INICIAL")).setAsDate(run.slaughter->first);
        query.paramByName(QStringLiteral("DATA_ABATE_FINAL")).setAsDate(run.slaughter->second);
    }
    if (run.loading) {
        // Loading times go through db::naive before binding as DateTime, while the slaughter range
        // binds as plain dates.
        query.paramByName(QStringLiteral("DATA_CARREGA_INI")).setAsDateTime(db::naive(run.loading->first));
        query.paramByName(QStringLiteral("DATA_CARREGA_FIM")).setAsDateTime(db::naive(run.loading->second));
    }
    if (run.manifest > 0)
        query.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(run.manifest);
}

// These three parameters are bound the same way in the report and the legend. The group is bound
// as an integer, and the line and destination as floats.
void bindCommon(db::Query &query, const ReportRun &run)
{
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(run.line);
    query.paramByName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(run.group);
    query.paramByName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(run.destination);
}

} // namespace

void prepareReport(db::Query &query, const ReportRun &run)
{
    query.setSql(librarySql(fileName("Relatorio", run)));
    bindCommon(query, run);
    query.paramByName(QStringLiteral("ORDEM")).setAsFloat(run.ordering);
    query.paramByName(QStringLiteral("codigo_sif")).setAsString(run.sif);
    query.paramByName(QStringLiteral("listarConformePara")).setAsInteger(run.listarConformePara);
    query.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(run.order);
    // Only V8 runs bind QUEBRA_PEDIDO. In V6 runs, breakByOrder is not used.
    if (run.variant == ReportRun::Variant::V8)
        query.paramByName(QStringLiteral("QUEBRA_PEDIDO")).setAsInteger(run.breakByOrder);
    query.paramByName(QStringLiteral("PESO_FINAL_EXPEDICAO")).setAsFloat(run.finalWeight);

    applyFilters(query, run, QStringLiteral("AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL"));
    // DATA_ABATE is bound on its own, apart from the range. With a slaughter range it takes the
    // range's first day. Without one, it is retyped as String and cleared.
    db::Param &slaughterDate = query.paramByName(QStringLiteral("DATA_ABATE"));
    if (run.slaughter) {
        slaughterDate.setAsDate(run.slaughter->first);
    } else {
        slaughterDate.setDataType(db::DataType::String);
        slaughterDate.clear();
    }
}

// Binds a subset of the report's parameters: no ORDEM, listarConformePara, QUEBRA_PEDIDO,
// PESO_FINAL_EXPEDICAO or DATA_ABATE. The slaughter condition text here ends with a space.
void prepareLegend(db::Query &query, const ReportRun &run)
{
    query.setSql(librarySql(fileName("Legenda", run)));
    bindCommon(query, run);
    query.paramByName(QStringLiteral("codigo_sif")).setAsString(run.sif);
    query.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(run.order);
    applyFilters(query, run, QStringLiteral("AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL "));
}

} // namespace r14::plantdb::test
