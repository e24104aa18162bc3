// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The report and legend queries of both variants, run on fixtures shaped for one
// behaviour each; every case names the rows it must return, in order.
#include "PlantTestSupport.h"
#include "ReportRun.h"

#include "db/DatabaseError.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace r14;
using namespace r14::plantdb;
using namespace r14::plantdb::test;

// Registers ReportRun as a Qt metatype, so it can serve as a QTest data column and be read back
// with QFETCH in reportRows and legendRows.
Q_DECLARE_METATYPE(r14::plantdb::test::ReportRun)

namespace {

using Variant = ReportRun::Variant;

// Leaves the variant at ReportRun's default, which the cases built here treat as V6. Any change is
// applied to the fresh run before it is returned.
ReportRun v6(std::function<void(ReportRun &)> change = {})
{
    ReportRun run;
    if (change)
        change(run);
    return run;
}

// Sets the variant before applying the change, so a change could still override it; every other
// field keeps ReportRun's default.
ReportRun v8(std::function<void(ReportRun &)> change = {})
{
    ReportRun run;
    run.variant = Variant::V8;
    if (change)
        change(run);
    return run;
}

// Flattens a result set into one string per record, with the requested fields joined by '|' in the
// order given. For example, ID_LOTE_ENTRADA 52 and GRUPO Dianteiro become "52|Dianteiro". Record
// order is kept, so each case also checks ordering. Null cells appear as "<null>" in the expected
// lists.
QStringList rowsOf(db::ClientDataSet &rows, const QStringList &fields)
{
    // Reads each column once up front and then indexes it by row. This relies on columnTexts
    // returning one entry per record.
    std::vector<QStringList> columns;
    for (const QString &field : fields)
        columns.push_back(columnTexts(rows, field));
    QStringList result;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList cells;
        for (const QStringList &column : columns)
            cells.append(column[row]);
        result.append(cells.join(u'|'));
    }
    return result;
}

// Suffix that follows the date in every expected traceability text (RASTREABILIDADE). It is
// compared verbatim.
const QString trace = QStringLiteral("-ØØ-Ø-Ø");

} // namespace

class tst_ReportQuery : public QObject
{
    Q_OBJECT

private:
    // Opens each fixture lazily and caches its connection by name, so a fixture is created and
    // opened at most once per test run and is shared by every data row that names it. The returned
    // reference stays valid because std::map never moves its nodes and the unique_ptr owns the
    // connection.
    db::Connection &session(const QString &fixture)
    {
        auto &connection = m_sessions[fixture];
        if (!connection)
            connection = openSession(createFixture(m_dir.path(), fixture));
        return *connection;
    }

    void addRows(const char *name, const QString &fixture, const ReportRun &run, const QStringList &fields,
                 const QStringList &expected)
    {
        QTest::newRow(name) << fixture << run << fields << expected;
    }
    // Overload for string literals; utf8List turns them into QStrings so the accented Portuguese
    // texts compare correctly.
    void addRows(const char *name, const QString &fixture, const ReportRun &run, const QStringList &fields,
                 std::initializer_list<const char *> expected)
    {
        addRows(name, fixture, run, fields, utf8List(expected));
    }

    // Declared before m_sessions, so the connections are destroyed before the temporary folder
    // that holds their fixtures is removed.
    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<db::Connection>> m_sessions;

private Q_SLOTS:
    void reportRows_data();
    void reportRows();
    void legendRows_data();
    void legendRows();
    void slaughterDateColumn();
    void sifThatIsNotANumberIsADatabaseError();
    void invoiceColumnTypeDiffersBetweenVariants();
};

void tst_ReportQuery::reportRows_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<ReportRun>("run");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("expected");

    const QString families = QStringLiteral("families");
    const QStringList groupFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("GRUPO")};
    // Family groups: 0 keeps groups 1 to 3 and, through the second arm of the filter
    // (F.REFERENCIA_RASTREABILIDADE = 0), the families of group 0 under their own heading;
    // group 4, no group and no family never appear. A group code keeps every family of it.
    const char *withoutGroup = "62|Sem Grupo de Família (Traseiro, Dianteiro e Ponta de Agulha)";
    // Expected order here is by group heading text (Dianteiro, Ponta de Agulha, Sem Grupo…,
    // Traseiro Serrote), not by lot number.
    addRows("families: group 0 is every quarter group and group 0, never 4 or none", families, v6(), groupFields,
            {"52|Dianteiro", "32|Ponta de Agulha", "42|Ponta de Agulha", withoutGroup, "22|Traseiro Serrote",
             "12|Traseiro Serrote"});
    addRows("families: group 1, both families", families, v6([](ReportRun &r) { r.group = 1; }), groupFields,
            {"22|Traseiro Serrote", "12|Traseiro Serrote"});
    addRows("families: group 2, also the inactive family", families, v6([](ReportRun &r) { r.group = 2; }),
            groupFields, {"32|Ponta de Agulha", "42|Ponta de Agulha"});
    addRows("families: group 3", families, v6([](ReportRun &r) { r.group = 3; }), groupFields, {"52|Dianteiro"});
    // Only the heading of group 1 differs from V6 ("Traseiro" instead of "Traseiro Serrote"); the
    // row set and order are the same.
    addRows("families: V8 names group 1 Traseiro", families, v8(), groupFields,
            {"52|Dianteiro", "32|Ponta de Agulha", "42|Ponta de Agulha", withoutGroup, "22|Traseiro", "12|Traseiro"});

    // Sides: side 2 hangs at its own address when it has one, else at side 1's.
    const QStringList sideFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("BANDA"),
                                 QStringLiteral("CAMARA"),          QStringLiteral("DESCRICAO_CAMARA"),
                                 QStringLiteral("CODIGO_CAMARA"),   QStringLiteral("NUMERO_DIA"),
                                 QStringLiteral("SEQUENCIA_ABATE")};
    // Quarters without an address have a null chamber and code. Their DESCRICAO_CAMARA is " - ",
    // the separator with empty parts on either side.
    const QStringList sides = utf8List({"32|A|<null>| - |<null>|000012|3", "42|B|<null>| - |<null>|000012|3",
                            "52|A|<null>| - |<null>|000013|9",
                            "12|A|1|1 - Resfriamento de Carcaças|101|105350000000011|5",
                            "22|B|2|2 - Estocagem de Quartos|102|105350000000011|5"});
    addRows("sides: A and B, chamber per side, none without address", QStringLiteral("sides"), v6(), sideFields,
            sides);
    addRows("sides: V8 the same", QStringLiteral("sides"), v8(), sideFields, sides);

    // Ordering inside a lot: slaughter sequence, or the digits of DDMMYYYYHH24MISS.
    const QStringList orderFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("ORDEM"),
                                  QStringLiteral("HORARIO_EXPEDICAO")};
    addRows("ordering: by slaughter sequence", QStringLiteral("ordering"), v6(), orderFields,
            {"22|10|08:30:00", "12|30|09:00:00"});
    // With ordering 1, ORDEM is the shipping time as a digit string without the day's leading
    // zero. Lot 12 shipped on 02/03/2025 at 09:00:00 gives 2032025090000, which is 13 digits. Lot
    // 22 shipped on 15/02/2025 at 08:30:00 gives 15022025083000, which is 14 digits. So 12 sorts
    // first even though it ships later.
    addRows("ordering: by shipping time puts the 2nd before the 15th of an earlier month",
            QStringLiteral("ordering"), v6([](ReportRun &r) { r.ordering = 1; }), orderFields,
            {"12|2032025090000|09:00:00", "22|15022025083000|08:30:00"});

    // Received quarters (branch 3), and an own quarter in stock sharing a received box number.
    const QString received = QStringLiteral("received");
    const QStringList receivedFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("BANDA"),
                                     QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("LOTE"),
                                     QStringLiteral("CODIGO_SIF"),      QStringLiteral("RASTREABILIDADE"),
                                     QStringLiteral("HABILITACAO")};
    // Row that only V6 returns: the own quarter in stock that shares box number 456 with a
    // received shipment.
    const QString branch1Spurious = QStringLiteral("62|A|40|7|456|0456-05/03/2025") + trace + QStringLiteral("|CHN");
    // For received quarters CODIGO_SIF carries a leading space and four digits (" 0007"), while
    // the branch 1 row above shows "456" bare. The traceability text always uses the four-digit
    // form.
    QStringList receivedRows{QStringLiteral("32|A|12|8| 0007|0007-02/03/2025") + trace + QStringLiteral("|UE"),
                             QStringLiteral("42|B|12|8| 0789|0789-02/03/2025") + trace + QStringLiteral("|CL"),
                             branch1Spurious,
                             QStringLiteral("12|A|777|<null>| 0456|0456-01/03/2025") + trace + QStringLiteral("|UE"),
                             QStringLiteral("22|B|777|<null>| 0456|0456-01/03/2025") + trace + QStringLiteral("|UE"),
                             QStringLiteral("62|A|888|<null>| 0456|0456-01/03/2025") + trace + QStringLiteral("|UE")};
    addRows("received: V6 also joins the own quarter with the same box", received, v6(), receivedFields,
            receivedRows);
    // QTest copies row data when it is streamed in, so removing the row here changes only the V8
    // expectation, not the V6 row already added.
    receivedRows.removeAll(branch1Spurious);
    addRows("received: V8 keeps received shipments out of side 1", received, v8(), receivedFields, receivedRows);
    // The filter matches the reception's number 0456, so lots 12, 22 and 62 are kept. In V8, 62
    // comes only from its received row, not from the branch 1 row.
    addRows("received: inspection filter on the reception's number", received,
            v8([](ReportRun &r) { r.sif = QStringLiteral("456"); }), {QStringLiteral("ID_LOTE_ENTRADA")},
            {"12", "22", "62"});

    // Weights: PESO_FINAL_EXPEDICAO x listarConformePara; received quarters follow the box only.
    const QStringList weightFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("PESO")};
    // Builds the same four weight cases for each variant; only the variant and row names differ.
    for (const Variant variant : {Variant::V6, Variant::V8}) {
        // Captures the variant by value and starts from a default run, so every other filter keeps
        // its default.
        const auto run = [variant](double finalWeight, int listar) {
            ReportRun r;
            r.variant = variant;
            r.finalWeight = finalWeight;
            r.listarConformePara = listar;
            return r;
        };
        const bool isV6 = variant == Variant::V6;
        // addRow formats the name printf-style, which keeps the V6 and V8 row names distinct.
        QTest::addRow("weights %s: final 1, box off: shipped", isV6 ? "V6" : "V8")
            << QStringLiteral("weights") << run(1, 0) << weightFields << utf8List({"12|60.5", "22|61.4", "32|57.6"});
        // Only received quarter 32 follows the box flag: 57.6 with the box off, 58 with it on,
        // whatever finalWeight is. The own quarters 12 and 22 switch to stock weights (61, 62)
        // only when finalWeight is 0 and the box is on.
        QTest::addRow("weights %s: final 1, box on: shipped, received stock", isV6 ? "V6" : "V8")
            << QStringLiteral("weights") << run(1, 1) << weightFields << utf8List({"12|60.5", "22|61.4", "32|58"});
        QTest::addRow("weights %s: final 0, box off: shipped", isV6 ? "V6" : "V8")
            << QStringLiteral("weights") << run(0, 0) << weightFields << utf8List({"12|60.5", "22|61.4", "32|57.6"});
        QTest::addRow("weights %s: final 0, box on: stock", isV6 ? "V6" : "V8")
            << QStringLiteral("weights") << run(0, 1) << weightFields << utf8List({"12|61", "22|62", "32|58"});
    }

    // Destination precedence: side 1 final, side 2 final, lot, stock entry; side 2 reversed.
    const QString destinations = QStringLiteral("destinations");
    const QStringList destinationFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("BANDA"),
                                        QStringLiteral("HABILITACAO"), QStringLiteral("CLASSE"),
                                        QStringLiteral("STATUS")};
    addRows("destinations: precedence per side and conformity per side", destinations, v6(), destinationFields,
            {"12|A|UE|E|CHN, MI, UE", "22|B|CL|G|CHN, CL, MI", "32|A|CL|G|<null>", "42|B|CL|G|<null>",
             "52|A|CHN|C|CHN, UE", "62|B|CHN|C|CHN", "92|A|UE|E|<null>", "102|B|UE|E|<null>",
             "72|A|MI|N|<null>", "82|B|MI|N|<null>"});
    // Compared with the V6 case above, only the side A rows that had a status (12 and 52) lose it;
    // side B statuses are unchanged.
    addRows("destinations: V8 without Exibir Câmara empties side 1's status", destinations,
            v8([](ReportRun &r) { r.listarConformePara = 0; }), destinationFields,
            {"12|A|UE|E|<null>", "22|B|CL|G|CHN, CL, MI", "32|A|CL|G|<null>", "42|B|CL|G|<null>",
             "52|A|CHN|C|<null>", "62|B|CHN|C|CHN", "92|A|UE|E|<null>", "102|B|UE|E|<null>",
             "72|A|MI|N|<null>", "82|B|MI|N|<null>"});
    addRows("destinations: destination filter", destinations, v6([](ReportRun &r) { r.destination = 4; }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"22", "32", "42"});
    addRows("destinations: whole-carcass conformity and company heading", destinations,
            v6([](ReportRun &r) { r.line = 20; }),
            {QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("HABILITACAO"), QStringLiteral("STATUS"),
             QStringLiteral("SIF"), QStringLiteral("LINHA_PRODUCAO")},
            {"112|CL|CHN|Serviço de Inspeção Federal - 2345 - Araguaína-TO|(20) Abate e Quarteio Araguaína",
             "122|CL|CHN|Serviço de Inspeção Federal - 2345 - Araguaína-TO|(20) Abate e Quarteio Araguaína"});

    // Inspection number of origin: 0 is all but the empty ones; an empty text is none.
    const QString sif = QStringLiteral("sif");
    const QStringList sifFields{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("CODIGO_SIF"),
                                QStringLiteral("RASTREABILIDADE"), QStringLiteral("SIF")};
    const QString heading10 = QStringLiteral("Serviço de Inspeção Federal - 1234 - Barretos - SP");
    addRows("sif: 0 selects every inspection number", sif, v6(), sifFields,
            {QStringLiteral("12|1234|1234-05/03/2025") + trace + u'|' + heading10,
             QStringLiteral("22|2583|2583-05/03/2025") + trace + u'|' + heading10});
    addRows("sif: one number", sif, v6([](ReportRun &r) { r.sif = QStringLiteral("2583"); }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"22"});
    addRows("sif: the line's number", sif, v8([](ReportRun &r) { r.sif = QStringLiteral("1234"); }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"12"});
    // A null QString selects no rows, unlike the default run, which selects every number.
    addRows("sif: empty text selects nothing", sif, v6([](ReportRun &r) { r.sif = QString(); }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, QStringList());
    addRows("sif: 0 never shows quarters without any number", sif, v6([](ReportRun &r) { r.line = 30; }), sifFields,
            {QStringLiteral("42|76|0076-05/03/2025") + trace + QStringLiteral("|Serviço de Inspeção Federal -  - Cuiabá-MT")});

    // Orders: V8 merges them into order 0 when not broken apart.
    const QString orders = QStringLiteral("orders");
    const QStringList orderKeys{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("NUMERO_PEDIDO"),
                                QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("NOTA_SAIDA")};
    // Shared by V6 and V8 broken by order. Lot 32's invoice is null because it was cancelled.
    const QStringList byOrder = utf8List({"12|5001|1|123", "22|5002|2|124", "32|5003|3|<null>"});
    addRows("orders: V6 one group per order, cancelled invoice left out", orders, v6(), orderKeys, byOrder);
    addRows("orders: V8 broken by order", orders, v8(), orderKeys, byOrder);
    // With breakByOrder 0, V8 zeroes the order, sequence and invoice keys. Rows then fall back to
    // slaughter sequence order: 22, 32, 12.
    addRows("orders: V8 merged orders sort by slaughter sequence", orders,
            v8([](ReportRun &r) { r.breakByOrder = 0; }), orderKeys, {"22|0|0|0", "32|0|0|0", "12|0|0|0"});
    addRows("orders: order filter", orders, v6([](ReportRun &r) { r.order = 2; }), orderKeys, {"22|5002|2|124"});
    addRows("orders: manifest filter", orders, v8([](ReportRun &r) { r.manifest = 1; }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"12"});
    addRows("orders: manifest without quarters", orders, v6([](ReportRun &r) { r.manifest = 3; }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, QStringList());
    // A negative manifest adds no condition, so all three lots come back.
    addRows("orders: negative manifest adds no condition", orders, v6([](ReportRun &r) { r.manifest = -1; }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"12", "22", "32"});
    addRows("orders: loading window", orders, v8([](ReportRun &r) {
                // The window from 09:00 to 12:00 on 7 March only contains the loading of lot 22.
                r.loading = std::pair(QDateTime(QDate(2025, 3, 7), QTime(9, 0)), QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
            }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"22"});
    addRows("orders: inverted loading window finds nothing", orders, v6([](ReportRun &r) {
                // The bounds are not swapped, so a start after the end matches nothing.
                r.loading = std::pair(QDateTime(QDate(2025, 3, 7), QTime(12, 0)), QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
            }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, QStringList());
    addRows("orders: slaughter dates equal", orders, v6([](ReportRun &r) {
                // Equal start and end dates still cover that whole day, giving lots 22 and 32.
                r.slaughter = std::pair(QDate(2025, 3, 6), QDate(2025, 3, 6));
            }),
            {QStringLiteral("ID_LOTE_ENTRADA")}, {"22", "32"});
}

void tst_ReportQuery::reportRows()
{
    QFETCH(QString, fixture);
    QFETCH(ReportRun, run);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);

    // The query is bound to the shared cached connection for the fixture. openRows runs the
    // prepared statement and returns the rows it owns.
    db::Query query(&session(fixture));
    prepareReport(query, run);
    const auto rows = openRows(query);
    QCOMPARE(rowsOf(*rows, fields), expected);
}

void tst_ReportQuery::legendRows_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<ReportRun>("run");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("expected");

    // Legend columns: per-group counts and weights (TRASEIRO, DIANTEIRO, PA), then the total for
    // each classification and destination.
    const QStringList fields{QStringLiteral("CLASSIFICACAO_RASTREABILIDADE"), QStringLiteral("RESULTADO_CLASSIFICACAO"),
                             QStringLiteral("QUANTIDADE_TRASEIRO"), QStringLiteral("QUANTIDADE_DIANTEIRO"),
                             QStringLiteral("QUANTIDADE_PA"), QStringLiteral("PESO_TRASEIRO"),
                             QStringLiteral("PESO_DIANTEIRO"), QStringLiteral("PESO_PA"),
                             QStringLiteral("QUANTIDADE_CLASSIFICACAO"), QStringLiteral("PESO_CLASSIFICACAO"),
                             QStringLiteral("DESCRICAO_DESTINO")};
    // Counts and shipped weights per group; the group 0 quarter counts only in the total.
    addRows("families: one destination, counts per group", QStringLiteral("families"), v6(), fields,
            {"UE|C2|2|1|2|118.2|51.6|32.7|6|242.4|UE - União Europeia"});
    // Group totals are 2+1+2 = 5 quarters and 118.2+51.6+32.7 = 202.5. The row total is 6 and
    // 242.4, so the extra quarter and its 39.9 come from the group 0 quarter, which counts only in
    // the total.
    addRows("families: V8 the same", QStringLiteral("families"), v8(), fields,
            {"UE|C2|2|1|2|118.2|51.6|32.7|6|242.4|UE - União Europeia"});
    // One row per destination, ordered by its text; no abbreviation gives " - Mercado Interno".
    addRows("destinations: one row per destination", QStringLiteral("destinations"), v6(), fields,
            {"<null>|C2|2|0|0|119.6|0|0|2|119.6| - Mercado Interno", "CHN|C2|2|0|0|119.6|0|0|2|119.6|CHN - China",
             "CL|C2|3|0|0|179.4|0|0|3|179.4|CL - Chile", "UE|C2|3|0|0|179.4|0|0|3|179.4|UE - União Europeia"});
    // The legend applies the report's filters.
    addRows("destinations: destination filter", QStringLiteral("destinations"),
            v8([](ReportRun &r) { r.destination = 2; }), {QStringLiteral("CLASSIFICACAO_RASTREABILIDADE"),
                                                          QStringLiteral("QUANTIDADE_CLASSIFICACAO")},
            {"CHN|2"});
    const QStringList counts{QStringLiteral("CLASSIFICACAO_RASTREABILIDADE"), QStringLiteral("RESULTADO_CLASSIFICACAO"),
                             QStringLiteral("QUANTIDADE_CLASSIFICACAO"), QStringLiteral("PESO_CLASSIFICACAO")};
    // The extra CHN|C2|1|58.6 row in V6 is the own quarter sharing a received box number, as in
    // the report case.
    addRows("received: V6 counts the shared box in side 1 too", QStringLiteral("received"), v6(), counts,
            {"CHN|C2|1|58.6", "CL|M4|1|15.9", "UE|C2|3|178.7", "UE|M4|1|51.7"});
    addRows("received: V8 does not", QStringLiteral("received"), v8(), counts,
            {"CL|M4|1|15.9", "UE|C2|3|178.7", "UE|M4|1|51.7"});
    addRows("orders: manifest filter", QStringLiteral("orders"), v6([](ReportRun &r) { r.manifest = 1; }), counts,
            {"CHN|C2|1|59.8"});
    addRows("orders: slaughter filter", QStringLiteral("orders"), v8([](ReportRun &r) {
                r.slaughter = std::pair(QDate(2025, 3, 6), QDate(2025, 3, 6));
            }),
            counts, {"CHN|C2|2|122.7"});
    // Both filters must hold: order 3 and loading between 13:00 and 15:00, leaving one quarter of
    // 61.8.
    addRows("orders: loading and order filters", QStringLiteral("orders"), v6([](ReportRun &r) {
                r.order = 3;
                r.loading = std::pair(QDateTime(QDate(2025, 3, 7), QTime(13, 0)), QDateTime(QDate(2025, 3, 7), QTime(15, 0)));
            }),
            counts, {"CHN|C2|1|61.8"});
    addRows("sif: inspection filter", QStringLiteral("sif"), v6([](ReportRun &r) { r.sif = QStringLiteral("2583"); }),
            counts, {"CHN|C2|1|60.8"});
}

void tst_ReportQuery::legendRows()
{
    QFETCH(QString, fixture);
    QFETCH(ReportRun, run);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);

    // Uses the same cached connection and row flattening as reportRows; only the prepared
    // statement differs.
    db::Query query(&session(fixture));
    prepareLegend(query, run);
    const auto rows = openRows(query);
    QCOMPARE(rowsOf(*rows, fields), expected);
}

void tst_ReportQuery::slaughterDateColumn()
{
    // The same check runs for both variants, reusing one query object that is prepared twice.
    for (const Variant variant : {Variant::V6, Variant::V8}) {
        ReportRun run;
        run.variant = variant;
        db::Query query(&session(QStringLiteral("orders")));
        prepareReport(query, run);
        auto rows = openRows(query);
        // With no slaughter range, P_DATA_ABATE is null on each of the fixture's three rows.
        QCOMPARE(columnTexts(*rows, QStringLiteral("P_DATA_ABATE")), QStringList(3, QStringLiteral("<null>")));

        // Over the 5 to 6 March range all three rows are still returned, and each carries the
        // range's start as P_DATA_ABATE at midnight.
        run.slaughter = std::pair(QDate(2025, 3, 5), QDate(2025, 3, 6));
        prepareReport(query, run);
        // Reassigning releases the earlier result set before the next comparison.
        rows = openRows(query);
        QCOMPARE(columnTexts(*rows, QStringLiteral("P_DATA_ABATE")),
                 QStringList(3, QStringLiteral("2025-03-05 00:00:00")));
    }
}

void tst_ReportQuery::sifThatIsNotANumberIsADatabaseError()
{
    ReportRun run;
    // A non-numeric inspection number. Preparing succeeds; the failure is expected only once the
    // rows are opened.
    run.sif = QStringLiteral("abc");
    db::Query query(&session(QStringLiteral("sif")));
    prepareReport(query, run);
    try {
        openRows(query);
        // Reached only if openRows did not throw.
        QFAIL("a text that is not a number must fail");
    } catch (const db::DatabaseError &error) {
        QCOMPARE(error.code(), 1722);
    }
}

void tst_ReportQuery::invoiceColumnTypeDiffersBetweenVariants()
{
    db::Query query(&session(QStringLiteral("orders")));
    prepareReport(query, v6());
    auto rows = openRows(query);
    // V6 returns the invoice as text.
    QCOMPARE(rows->fieldDef(rows->fieldIndex(QStringLiteral("NOTA_SAIDA"))).type, db::DataType::String);

    prepareReport(query, v8());
    rows = openRows(query);
    // V8 only has to return some numeric type, not one specific type.
    QVERIFY(db::isNumericType(rows->fieldDef(rows->fieldIndex(QStringLiteral("NOTA_SAIDA"))).type));
}

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(tst_ReportQuery)
#include "tst_ReportQuery.moc"
