// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "trace/FieldMaps.h"

#include <QSet>
#include <QTest>

using namespace r14::trace;
using namespace Qt::StringLiterals;

// Builds the global field maps before each test and releases them after it, so every test starts
// from a fresh build.
class tst_FieldMaps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { buildFieldMaps(); }
    void cleanup() { releaseFieldMaps(); }

    void listsHoldTheirRowsInOrder_data();
    void listsHoldTheirRowsInOrder();
    void blankColumnsAreRowsOfTheirOwn();
    void columnCaseIsKept();
    void weighingListsShareNoObject();
    void secondBuildKeepsTheLists();
    void releaseFreesEveryRowAndClearsTheGlobals();
};

namespace {

// Stores the addresses of the global pointers rather than their values. A lookup therefore reads
// whatever the current build stored there.
FieldMapList *listNamed(const QByteArray &name)
{
    static const QHash<QByteArray, FieldMapList **> lists = {
        {"MapaEscalaAbate", &MapaEscalaAbate},
        {"MapaNotaFiscalProdutor", &MapaNotaFiscalProdutor},
        {"MapaDadosCarcaca", &MapaDadosCarcaca},
        {"MapaPesagemLote", &MapaPesagemLote},
        {"MapaPesagem", &MapaPesagem},
        {"MapaCarcacaLote", &MapaCarcacaLote},
        {"MapaFornecedorLote", &MapaFornecedorLote},
        {"MapaLadoCarcaca", &MapaLadoCarcaca},
    };
    return *lists.value(name);
}

// "COLUMN|json_field|type" per row, in list order.
QStringList describe(const FieldMapList &list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) {
        const TDeDadosParaJSON *row = list.objects(i);
        // The JSON type is printed as its integer value, which matches the last part of each
        // probe.
        rows << QStringLiteral("%1|%2|%3")
                    .arg(list.strings(i), row->NomeColunaAPI())
                    .arg(int(row->TipoDoCampoJSON()));
    }
    return rows;
}

} // namespace

void tst_FieldMaps::listsHoldTheirRowsInOrder_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("count");
    // Rows checked by position: "index|COLUMN|json_field|type".
    QTest::addColumn<QStringList>("probes");

    // Each probe is "index|COLUMN|json_field|type", checked against describe's output at that
    // index.
    QTest::newRow("slaughter schedule: 36 rows, producer last but the monitoring id")
        << QByteArray("MapaEscalaAbate") << 36
        << QStringList{u"0|NUMERO_ORDEM_PRODUCAO|nr_op|0"_s, u"1|DATA_ABATE|dt_abate|4"_s,
                       u"15|ID_LOTE_ECOTRACE|nr_lote_abate|0"_s, u"20|QUANTIDADE|qtde|2"_s,
                       u"28|DATA_NASCIMENTO_FORNECEDOR|prod_dt_nascimento|4"_s,
                       u"35|NUMERO_MONITORAMENTO_TAC|id_monitoramento|0"_s};
    QTest::newRow("producer invoice")
        << QByteArray("MapaNotaFiscalProdutor") << 3
        << QStringList{u"0|CHAVE_ACESSO|chave|0"_s,
                       u"1|NUMERO_NOTA_FISCAL_PRODUTOR|numero|0"_s, u"2|SERIE|serie|0"_s};
    QTest::newRow("carcass data: lower-case columns, numeric market destination")
        << QByteArray("MapaDadosCarcaca") << 23
        << QStringList{u"0|id_acabamento|in_id_acabamento|2"_s,
                       u"2|id_contusao|in_flag_contusao|2"_s,
                       u"5|id_destino_mercado|in_id_destino_mercado|1"_s,
                       u"20|peso|in_peso|1"_s, u"22|cod_barra_ind|in_cod_barra_ind|0"_s};
    QTest::newRow("weighing with lot: all five shared rows")
        << QByteArray("MapaPesagemLote") << 5
        << QStringList{u"0|DATA_ABATE|in_dt_abate|4"_s, u"2|CARCACA|in_nr_banda|2"_s,
                       u"3|PESO|in_peso|1"_s, u"4|ID_LOTE_ECOTRACE|in_nr_lote_abate|0"_s};
    QTest::newRow("weighing: no lot")
        << QByteArray("MapaPesagem") << 4
        << QStringList{u"1|SEQUENCIA|in_nr_sequencial|2"_s, u"3|PESO|in_peso|1"_s};
    QTest::newRow("carcass with lot: no weight")
        << QByteArray("MapaCarcacaLote") << 4
        << QStringList{u"2|CARCACA|in_nr_banda|2"_s,
                       u"3|ID_LOTE_ECOTRACE|in_nr_lote_abate|0"_s};
    QTest::newRow("supplier lot")
        << QByteArray("MapaFornecedorLote") << 8
        << QStringList{u"0|data_abate|v_dt_abate|4"_s, u"3|forn_nfs|v_forn_nfes|0"_s,
                       u"7|id_escala_abate|v_nr_escala_abate|2"_s};
    QTest::newRow("carcass side")
        << QByteArray("MapaLadoCarcaca") << 4
        << QStringList{u"0|dt_abate|in_dt_abate|4"_s, u"3|nr_lado|in_nr_lado|2"_s};
}

void tst_FieldMaps::listsHoldTheirRowsInOrder()
{
    QFETCH(QByteArray, list);
    QFETCH(int, count);
    QFETCH(QStringList, probes);

    const FieldMapList *map = listNamed(list);
    QVERIFY(map);
    QCOMPARE(map->count(), count);
    const QStringList rows = describe(*map);
    for (const QString &probe : probes) {
        // Splits at the first bar only. The rest is compared whole with the described row.
        const int bar = probe.indexOf(u'|');
        const int index = probe.left(bar).toInt();
        QCOMPARE(rows.at(index), probe.mid(bar + 1));
    }
    // The item text is the key of the row: it always equals the row's own column.
    for (int i = 0; i < map->count(); ++i)
        QCOMPARE(map->objects(i)->NomeColunaDataSet(), map->strings(i));
}

void tst_FieldMaps::blankColumnsAreRowsOfTheirOwn()
{
    QStringList blankFields;
    QList<int> positions;
    for (int i = 0; i < MapaEscalaAbate->count(); ++i) {
        // A column text of a single blank marks a row with no data set column. Several rows share
        // it, so the item texts are not unique keys.
        if (MapaEscalaAbate->strings(i) == u" "_s) {
            positions << i;
            blankFields << MapaEscalaAbate->objects(i)->NomeColunaAPI();
        }
    }
    QCOMPARE(positions, (QList<int>{6, 7, 8, 10, 34}));
    QCOMPARE(blankFields,
             (QStringList{u"faz_num_lar_lau"_s, u"faz_num_licenca_ambiental"_s,
                          u"faz_num_licenca_operacao"_s, u"faz_num_sisbov"_s,
                          u"dt_alteracao_escala"_s}));
    // The last blank row is the date-typed field of the schedule list.
    QCOMPARE(MapaEscalaAbate->objects(34)->TipoDoCampoJSON(), tpDate);
}

void tst_FieldMaps::columnCaseIsKept()
{
    QCOMPARE(MapaEscalaAbate->strings(1), u"DATA_ABATE"_s);
    QCOMPARE(MapaDadosCarcaca->strings(3), u"data_abate"_s);
    QCOMPARE(MapaEscalaAbate->objects(1)->NomeColunaAPI(), u"dt_abate"_s);
    QCOMPARE(MapaDadosCarcaca->objects(3)->NomeColunaAPI(), u"in_dt_abate"_s);
    // Looking a column up by a result set's name does not depend on its case.
    QCOMPARE(MapaDadosCarcaca->indexOf(u"DATA_ABATE"_s), 3);
    // A column that the list lacks gives -1.
    QCOMPARE(MapaLadoCarcaca->indexOf(u"nr_banda"_s), -1);
}

void tst_FieldMaps::weighingListsShareNoObject()
{
    QSet<const TDeDadosParaJSON *> seen;
    // The three weighing lists hold 5 + 4 + 4 = 13 rows. Finding 13 distinct objects shows that no
    // row object is shared, even where column names repeat.
    for (const FieldMapList *list : {MapaPesagemLote, MapaPesagem, MapaCarcacaLote}) {
        for (int i = 0; i < list->count(); ++i) {
            QVERIFY2(!seen.contains(list->objects(i)), qPrintable(list->strings(i)));
            seen.insert(list->objects(i));
        }
    }
    QCOMPARE(seen.size(), 13);
}

void tst_FieldMaps::secondBuildKeepsTheLists()
{
    FieldMapList *first = MapaEscalaAbate;
    const int live = TDeDadosParaJSON::liveCount();
    // A second build must neither replace the lists nor create more row objects.
    buildFieldMaps();
    QCOMPARE(MapaEscalaAbate, first);
    QCOMPARE(TDeDadosParaJSON::liveCount(), live);
}

void tst_FieldMaps::releaseFreesEveryRowAndClearsTheGlobals()
{
    // The sum of all list counts is 87. Matching it shows that each row of each list is a separate
    // live object.
    QCOMPARE(TDeDadosParaJSON::liveCount(), 36 + 3 + 23 + 5 + 4 + 4 + 8 + 4);
    releaseFieldMaps();
    QCOMPARE(TDeDadosParaJSON::liveCount(), 0);
    for (const FieldMapList *list :
         {MapaEscalaAbate, MapaNotaFiscalProdutor, MapaDadosCarcaca, MapaPesagemLote,
          MapaPesagem, MapaCarcacaLote, MapaFornecedorLote, MapaLadoCarcaca})
        QCOMPARE(list, nullptr);
    // cleanup also calls releaseFieldMaps after this test, so releasing with every global already
    // null must be harmless.
    releaseFieldMaps(); // a second release finds nothing to free
    QCOMPARE(TDeDadosParaJSON::liveCount(), 0);
}

QTEST_GUILESS_MAIN(tst_FieldMaps)
#include "tst_FieldMaps.moc"
