// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Definition files, addressing objects by name, geometry in inches, number and date patterns.
#include "report/ReportError.h"
#include "report/definition/Containers.h"
#include "report/definition/DefinitionLoader.h"
#include "report/definition/GraphicObjects.h"
#include "report/definition/NumberFormat.h"
#include "report/definition/Report.h"
#include "report/definition/TextObjects.h"

#include <QDateTime>
#include <QTest>

using namespace r14::report;
using namespace Qt::StringLiterals;

namespace {

// Has a hidden group header, a region holding a label, and a sub-report with its own "legend"
// pipeline; tests reach all of these by name only.
const QByteArray kReport = R"({
  "name": "ppRelatorio", "pipeline": "data",
  "groups": [{"name": "ppGroup1", "break": "A",
              "header": {"name": "ppGroupHeaderBand1", "height": 5, "visible": false},
              "footer": {"name": "ppGroupFooterBand1", "height": 0.265, "objects": [
                 {"kind": "line", "name": "ppLine20", "geometry": [0, 0, 197.3, 0.265]}]}}],
  "bands": {
    "detail": {"name": "ppDetailBand1", "height": 3.44, "objects": [
      {"kind": "shape", "name": "pprecdbtcamaLote", "geometry": [13.23, 0, 8.467, 3.44]},
      {"kind": "region", "name": "ppRegion2", "geometry": [0, 6.789, 197.3, 9.085], "objects": [
         {"kind": "label", "name": "pplblcamaLote", "text": "Lote", "geometry": [13.5, 9.579, 8, 3.704]}]}]},
    "summary": {"name": "ppSummaryBand1", "height": 15.875, "objects": [
      {"kind": "subreport", "name": "ppSubReportLegenda", "geometry": [0, 5.821, 197.3, 5.027],
       "report": {"pipeline": "legend", "bands": {"detail": {"height": 4.763, "objects": [
          {"kind": "dbtext", "name": "ppDBText18", "field": "DESCRICAO_DESTINO", "geometry": [1.588, 0.704, 61.648, 3.44]}]}}}}]}
  }
})";

} // namespace

class tst_ReportDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void objectsAddressedByName();
    void geometryInInches_data();
    void geometryInInches();
    void badDefinitionsNameThePlace_data();
    void badDefinitionsNameThePlace();
    void numberFormats_data();
    void numberFormats();
    void dateFormats_data();
    void dateFormats();
};

void tst_ReportDefinition::objectsAddressedByName()
{
    const auto report = loadReport(kReport, u"r14.json"_s);
    QCOMPARE(report->name(), u"ppRelatorio"_s);
    Label &label = report->object<Label>(u"pplblcamaLote"_s);
    QCOMPARE(label.text(), u"Lote"_s);
    // A label inside a region points back to that region object.
    QCOMPARE(label.region(), &report->object<Region>(u"ppRegion2"_s));
    // Objects of sub-reports are found from the main report.
    QCOMPARE(report->object<DBText>(u"ppDBText18"_s).fieldName(), u"DESCRICAO_DESTINO"_s);
    QCOMPARE(report->object<SubReport>(u"ppSubReportLegenda"_s).childReport().pipelineName(), u"legend"_s);
    // Bands are addressed by name too; this header was defined with "visible": false.
    QVERIFY(!report->band(u"ppGroupHeaderBand1"_s).isVisible());
    QCOMPARE(report->group(u"ppGroup1"_s).footer().name(), u"ppGroupFooterBand1"_s);
    // Asking for the wrong kind or a missing name fails with the name.
    QVERIFY_THROWS_EXCEPTION(ReportError, report->object<Shape>(u"pplblcamaLote"_s));
    try {
        report->object<Label>(u"ppNada"_s);
        QFAIL("no such object");
    } catch (const ReportError &error) {
        QVERIFY(error.message().contains(u"ppNada"_s));
    }
}

void tst_ReportDefinition::geometryInInches_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    // The band is 197.3 mm = 7.7677 in wide; positions are kept in whole micrometres.
    QTest::newRow("left kept to 0.0001 in") << u"left"_s << 0.5144 << 0.5144;
    // -0.0104 in is below the band, so it is clamped to 0.
    QTest::newRow("left below 0 is 0") << u"left"_s << -0.0104 << 0.0;
    // 197.3 / 25.4 = 7.7677 in, so 9 in is cut to the band width.
    QTest::newRow("left beyond the band is the band width") << u"left"_s << 9.0 << 7.7677;
    QTest::newRow("width below 0 is 0") << u"width"_s << -0.2 << 0.0;
    // The float product is about 0.524747 in = 13.3286 mm. Kept to the nearest whole micrometre
    // that is 13.329 mm = 0.524764 in, which reads back as 0.5248 at four decimals.
    QTest::newRow("width from single precision") << u"width"_s << double(float(7.7677 * 0.0675550255)) << 0.5248;
}

void tst_ReportDefinition::geometryInInches()
{
    QFETCH(QString, what);
    QFETCH(double, value);
    QFETCH(double, stored);
    const auto report = loadReport(kReport);
    Shape &cell = report->object<Shape>(u"pprecdbtcamaLote"_s);
    if (what == u"left")
        cell.setLeft(value);
    else
        cell.setWidth(value);
    const double read = what == u"left" ? cell.left() : cell.width();
    // Compares to a ten-thousandth of an inch, the precision the data rows state.
    QCOMPARE(qRound(read * 10000), qRound(stored * 10000));
}

void tst_ReportDefinition::badDefinitionsNameThePlace_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("{\n  \"name\": \"x\",\n  \"bands\": {]\n}")
                              << u"Definição de relatório t.json inválida na linha 3, coluna 13: objeto não terminado"_s;
    QTest::newRow("unknown kind")
        << QByteArray(R"({"bands": {"detail": {"height": 3, "objects": [{"kind": "gauge", "name": "ppX", "geometry": [0,0,1,1]}]}}})")
        << u"Definição de relatório t.json: ppX: tipo de objeto desconhecido \"gauge\""_s;
    QTest::newRow("unknown attribute")
        << QByteArray(R"({"bands": {"detail": {"height": 3, "objects": [{"kind": "label", "name": "ppY", "colour": "red", "geometry": [0,0,1,1]}]}}})")
        << u"Definição de relatório t.json: ppY: atributo desconhecido \"colour\""_s;
    QTest::newRow("data field without field")
        << QByteArray(R"({"bands": {"detail": {"height": 3, "objects": [{"kind": "dbtext", "name": "ppZ", "geometry": [0,0,1,1]}]}}})")
        << u"Definição de relatório t.json: ppZ: falta o atributo \"field\""_s;
    QTest::newRow("repeated name")
        << QByteArray(R"({"bands": {"detail": {"height": 3, "objects": [{"kind": "label", "name": "ppA", "geometry": [0,0,1,1]},
                                                                      {"kind": "label", "name": "ppA", "geometry": [0,0,1,1]}]}}})")
        << u"Definição de relatório t.json: ppA: nome repetido"_s;
    QTest::newRow("geometry incomplete")
        << QByteArray(R"({"bands": {"detail": {"height": 3, "objects": [{"kind": "label", "name": "ppG", "geometry": [0,0,1]}]}}})")
        << u"Definição de relatório t.json: ppG: \"geometry\" deve ter esquerda, topo, largura e altura em mm"_s;
    QTest::newRow("bad colour")
        << QByteArray(R"({"bands": {"detail": {"height": 3, "objects": [{"kind": "shape", "name": "ppS", "fill": "cinzento", "geometry": [0,0,1,1]}]}}})")
        << u"Definição de relatório t.json: ppS: cor inválida \"cinzento\""_s;
    QTest::newRow("band without height")
        << QByteArray(R"({"bands": {"summary": {"name": "ppSummaryBand1"}}})")
        << u"Definição de relatório t.json: banda ppSummaryBand1: falta a altura (\"height\", em mm)"_s;
}

void tst_ReportDefinition::badDefinitionsNameThePlace()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    try {
        loadReport(json, u"t.json"_s);
        QFAIL("the definition should have been refused");
    } catch (const ReportError &error) {
        // startsWith lets the loader add detail after the expected text.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
}

void tst_ReportDefinition::numberFormats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Grouping prints as "." and the decimal separator as ",".
    QTest::newRow("grouping and three decimals") << u"#,0.000;-#,0.000"_s << 1234.5 << u"1.234,500"_s;
    QTest::newRow("negative section") << u"#,0.000;-#,0.000"_s << -1234.5 << u"-1.234,500"_s;
    QTest::newRow("millions") << u"#,0.000;-#,0.000"_s << 1234567.891 << u"1.234.567,891"_s;
    QTest::newRow("below one keeps the 0") << u"#,0.000;-#,0.000"_s << 0.5 << u"0,500"_s;
    // A zero-section pattern is not given here, so one section covers every sign.
    QTest::newRow("rounds half away") << u"#,0.000"_s << 2.0005 << u"2,001"_s;
    // -0.0001 rounds to 0,000 and the sign is dropped rather than printing -0,000.
    QTest::newRow("negative that rounds to 0 has no sign") << u"#,0.000;-#,0.000"_s << -0.0001 << u"0,000"_s;
    QTest::newRow("no negative section: minus in front") << u"#,0.00"_s << -5.0 << u"-5,00"_s;
    // Third section is used for exactly zero; the parentheses form is for negatives.
    QTest::newRow("zero section") << u"#,0;(#,0);zero"_s << 0.0 << u"zero"_s;
    // # decimals print only when non-zero, so 3.1 keeps one.
    QTest::newRow("optional decimals") << u"0.##"_s << 3.1 << u"3,1"_s;
    QTest::newRow("literal text") << u"#,0 \"kg\""_s << 1500.0 << u"1.500 kg"_s;
}

void tst_ReportDefinition::numberFormats()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat(pattern).format(value), text);
}

void tst_ReportDefinition::dateFormats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    // mm after dd is the month (03) and after hh the minutes (07).
    QTest::newRow("emission") << u"dd/mm/yyyy hh:mm"_s << u"05/03/2024 09:07"_s;
    // Single letters print without padding; n is minutes, so 9:07:04 becomes 9:7:4.
    QTest::newRow("short parts") << u"d/m/yy h:n:s"_s << u"5/3/24 9:7:4"_s;
    // Text in single quotes is copied as-is.
    QTest::newRow("quoted text") << u"dd 'de' mm"_s << u"05 de 03"_s;
}

void tst_ReportDefinition::dateFormats()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(formatDateTime(pattern, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 4))), text);
}

QTEST_MAIN(tst_ReportDefinition)
#include "tst_ReportDefinition.moc"
