// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// A report over the data layer's client dataset: opened by the report when closed,
// typed fields, text as the dataset shows it.
#include "ReportFixture.h"

#include "db/ClientDataSet.h"
#include "db/Query.h"
#include "db/SqliteFixture.h"
#include "report/db/ClientDataSetSource.h"

#include <QTest>

using namespace r14;
using namespace r14::report;
using namespace Qt::StringLiterals;

class tst_ClientDataSetSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportOpensTheDataSetAndReadsItsFields();
};

void tst_ClientDataSetSource::reportOpensTheDataSetAndReadsItsFields()
{
    // The rows are chosen so that ordering by date and then by group descending lists both
    // Traseiro rows before Dianteiro; the second Traseiro row has a NULL LOTE.
    db::test::SqliteFixture database(QStringLiteral(
        "CREATE TABLE K__Q (GRUPO VARCHAR2(20), DATA_SAIDA DATE, PESO NUMBER(12,3), LOTE NUMBER(6));"
        "INSERT INTO K__Q VALUES ('Traseiro', '2024-02-01 00:00:00', 1234.5, 17),"
        " ('Traseiro', '2024-02-01 00:00:00', 100, NULL), ('Dianteiro', '2024-02-02 00:00:00', 80.25, 18);"));
    auto connection = database.connect();
    db::Query query(connection.get());
    query.setSql({u"SELECT GRUPO, DATA_SAIDA, PESO, LOTE FROM K.Q ORDER BY DATA_SAIDA, GRUPO DESC"_s});
    db::ClientDataSet data;
    data.setProvider(&query);
    // The source wraps the dataset without opening it; 549 and 552 check that the report run is
    // what opens it.
    ClientDataSetSource source(data);
    Pipeline pipeline(&source);

    auto report = loadReport(R"({"pipeline": "data",
      "groups": [{"name": "g", "break": "GRUPO",
                  "header": {"height": 5, "objects": [{"kind": "dbtext", "name": "grupo", "field": "GRUPO", "geometry": [0, 0, 40, 5]},
                                                      {"kind": "dbtext", "name": "data", "field": "DATA_SAIDA", "geometry": [40, 0, 40, 5]}]},
                  "footer": {"height": 5, "objects": [{"kind": "dbcalc", "name": "peso", "field": "PESO", "resetGroup": "g",
                                                      "format": "#,0.000;-#,0.000", "geometry": [0, 0, 40, 5]}]}}],
      "bands": {"detail": {"height": 5, "objects": [{"kind": "dbtext", "name": "lote", "field": "lote", "geometry": [0, 0, 40, 5]},
                                                    {"kind": "dbtext", "name": "kg", "field": "PESO", "geometry": [40, 0, 40, 5]}]}}})");
    report->bindPipeline(u"data"_s, &pipeline);
    QVERIFY(!data.isActive());
    Generator generator(*report);
    generator.run();
    QVERIFY(data.isActive());
    // Field kinds are read after the run, once the dataset is open.
    QCOMPARE(source.fieldKind(source.fieldIndex(u"DATA_SAIDA"_s)), FieldKind::DateTime);
    QCOMPARE(source.fieldKind(source.fieldIndex(u"PESO"_s)), FieldKind::Number);
    QCOMPARE(source.fieldKind(source.fieldIndex(u"GRUPO"_s)), FieldKind::Text);
    // Per group: a header with group and date, then one row per detail with lot and weight (the
    // NULL lot prints nothing before 100), then a footer sum reset per group. 1234.5 + 100 =
    // 1.334,500, and Dianteiro alone gives 80,250.
    QCOMPARE(test::flow(*generator.document()),
             u"Traseiro 01/02/2024 17 1234,5 100 1.334,500 Dianteiro 02/02/2024 18 80,25 80,250"_s);
}

QTEST_MAIN(tst_ClientDataSetSource)
#include "tst_ClientDataSetSource.moc"
