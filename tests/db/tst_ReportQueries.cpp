// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The library's own statements (report, legend, parameter lists and lookups) run
// through Connection/Query/ClientDataSet on a small plant whose rows were chosen
// by hand: the outer joins, the family groups, the weights and the texts.

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "db/SqliteFixture.h"

#include <QFile>
#include <QTest>

using namespace r14::db;
using r14::db::test::SqliteFixture;

namespace {

QStringList libraryStatement(const QString &name)
{
    // An unset R14_SOURCE_DIR makes the path start at "/src/...". Whatever the cause, a missing or
    // unreadable file returns an empty list, which initTestCase uses to skip the class.
    QFile file(QString::fromLocal8Bit(qgetenv("R14_SOURCE_DIR"))
               + QStringLiteral("/src/reports/shipping_quarters/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Only one trailing newline is removed, so "A\nB\n" splits into {"A","B"}. A file ending in
    // two newlines would still yield a last empty line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Column values of every row, "|"-separated, in the dataset's text form.
QStringList rows(ClientDataSet &data, const QStringList &columns)
{
    QStringList out;
    for (int r = 0; r < data.recordCount(); ++r) {
        QStringList values;
        for (const QString &c : columns)
            values.append(data.displayText(r, data.fieldIndex(c)));
        out.append(values.join(u'|'));
    }
    return out;
}

// Binds every report parameter with the fixed values the hand-built expected rows assume.
// QUEBRA_PEDIDO is bound only when v8 is true; reportV6KeepsInvoiceText passes false.
void bindReport(Query &q, bool v8)
{
    q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(10);
    q.paramByName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(0);
    q.paramByName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(0);
    q.paramByName(QStringLiteral("ORDEM")).setAsFloat(0);
    // The setter used fixes each bind's type as well as its value. codigo_sif is bound as the text
    // "0", which lets reportFilters later set a non-numeric text on it.
    q.paramByName(QStringLiteral("codigo_sif")).setAsString(QStringLiteral("0"));
    q.paramByName(QStringLiteral("listarConformePara")).setAsInteger(1);
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(0);
    if (v8)
        q.paramByName(QStringLiteral("QUEBRA_PEDIDO")).setAsInteger(1);
    q.paramByName(QStringLiteral("PESO_FINAL_EXPEDICAO")).setAsFloat(0);
    // DATA_ABATE becomes a string-typed NULL. Because of this, reportRowsV8 sees P_DATA_ABATE as
    // NULL and reportMetadata sees it as a Varchar of size 4000. reportFilters sets a date instead
    // and gets a DateTime field.
    Param &dataAbate = q.paramByName(QStringLiteral("DATA_ABATE"));
    dataAbate.setDataType(DataType::String);
    dataAbate.clear();
}

// Rewrites the query's statement lines in place through the references q.sql() yields, turning a
// comment marker into an extra condition. reportFilters binds the parameters those conditions
// introduce right afterwards, so the query's parameters must come from the edited text.
void replaceMarker(Query &q, const QString &marker, const QString &condition)
{
    for (QString &line : q.sql())
        line.replace(marker, condition);
}

} // namespace

// Runs the library's own statement files against a fixture loaded from report_fixture.sql. It
// checks rows, field types and the driver's column metadata.
class tst_ReportQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void reportRowsV8();
    void reportMergesOrdersWithoutBreak();
    void reportV6KeepsInvoiceText();
    void reportMetadata();
    void reportFilters();
    void legendV8();
    void productionLines();
    void lookupStatements();

private:
    std::unique_ptr<SqliteFixture> m_db;
    std::unique_ptr<Connection> m_connection;
};

void tst_ReportQueries::initTestCase()
{
    // When the statements are absent the class is skipped and m_connection stays null. init then
    // skips every test as well.
    if (libraryStatement(QStringLiteral("RelatorioV8.sql")).isEmpty())
        QSKIP("the library's statements (src/reports/shipping_quarters/sql) are not in this tree");
    m_db = std::make_unique<SqliteFixture>(SqliteFixture::data(QStringLiteral("report_fixture.sql")));
    m_db->addSessionPackage();
    // Each routine is registered under its Oracle name, with a SQLite SELECT body that reads the
    // parameters by name. Here a P_SEQUENCIAL_PEDIDO of 900 returns "  100  ", padded with two
    // spaces on each side.
    m_db->addRoutine(QStringLiteral("KELVO_VEN.NOTAS_PEDIDO"), QStringLiteral("FUNCTION"),
                     QStringLiteral("P_SEQUENCIAL_PEDIDO"), QStringLiteral("VARCHAR2"),
                     QStringLiteral("SELECT '  ' || (:P_SEQUENCIAL_PEDIDO - 800) || '  '"));
    // Returns "UE ", the side, a space and the slaughter record. Side A with record 1000 gives "UE
    // A 1000", the STATUS text seen in the expected report rows.
    m_db->addRoutine(QStringLiteral("KELVO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO"),
                     QStringLiteral("FUNCTION"),
                     QStringLiteral("P_ID_REGISTRO_ABATE,P_BANDA,P_ID_LOTE_ENTRADA"),
                     QStringLiteral("VARCHAR2(4000)"),
                     QStringLiteral("SELECT 'UE ' || :P_BANDA || ' ' || :P_ID_REGISTRO_ABATE"));
    // Counts the KELVO__USUARIO_EMPRESA rows for the current user and the given company, so 0
    // means no access.
    m_db->addRoutine(QStringLiteral("KELVO.PERMISSAO_EMPRESA"), QStringLiteral("FUNCTION"),
                     QStringLiteral("P_EMPRESA"), QStringLiteral("NUMBER"),
                     QStringLiteral("SELECT count(*) FROM KELVO__USUARIO_EMPRESA"
                                    " WHERE USUARIO = ora_user() AND CODIGO_EMPRESA = :P_EMPRESA"));
    m_connection = m_db->connect();
    // The hook is installed before open() below, so the session it opens already has the NLS
    // parameters set and company 1 selected.
    m_connection->setAfterConnect([](Connection &c) {
        Query q(&c);
        q.setSql({QStringLiteral("BEGIN KELVO.SET_NLS_PARAMETERS; END;")});
        q.execSQL();
        q.setSql({QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;")});
        // The company is bound as a number (float) with value 1.
        q.paramByName(QStringLiteral("empresa")).setAsFloat(1);
        q.execSQL();
    });
    m_connection->open();
}

void tst_ReportQueries::init()
{
    // A skip in initTestCase leaves m_connection null. Without this check each test would
    // dereference it.
    if (!m_connection)
        QSKIP("no fixture");
}

void tst_ReportQueries::reportRowsV8()
{
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("RelatorioV8.sql")));
    bindReport(q, true);
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    // Side 2 of carcass 1000 (Dianteiro: its address has no chamber), side 1 of
    // 1000 (chamber 5) and the received quarter without slaughter lot (no address);
    // the quarter of family group 4 and the unshipped side are absent. A missing
    // chamber still gives " - ": || skips NULLs.
    const QStringList expected = {
        QStringLiteral("Dianteiro|7001|100|| - |3|B|15|DIA0070|55,5|0987-05/03/2025-ØØ-Ø-Ø|UE B 1000|09:05:00|15"),
        QStringLiteral("Traseiro|7001|100|5|5 - Resfriamento|3|A|15|DIA0070|61|1234-05/03/2025-ØØ-Ø-Ø|UE A 1000|14:30:15|15"),
        QStringLiteral("Traseiro|7001|100|| - ||A|20|BR003|70|0567-04/03/2025-ØØ-Ø-Ø|UE A 1002|16:00:00|20"),
    };
    QCOMPARE(rows(data, {QStringLiteral("GRUPO"), QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("NOTA_SAIDA"),
                         QStringLiteral("CAMARA"), QStringLiteral("DESCRICAO_CAMARA"), QStringLiteral("LOTE"),
                         QStringLiteral("BANDA"), QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("NUMERO_DIA"),
                         QStringLiteral("PESO"), QStringLiteral("RASTREABILIDADE"), QStringLiteral("STATUS"),
                         QStringLiteral("HORARIO_EXPEDICAO"), QStringLiteral("ORDEM")}),
             expected);
    // These texts are checked on record 0 only.
    QCOMPARE(data.displayText(0, data.fieldIndex(QStringLiteral("SIF"))),
             QStringLiteral("Serviço de Inspeção Federal - 1234 - Goiânia"));
    QCOMPARE(data.displayText(0, data.fieldIndex(QStringLiteral("CLIENTE"))),
             QStringLiteral("500 - Açougue Boi Bom"));
    QCOMPARE(data.displayText(0, data.fieldIndex(QStringLiteral("LINHA_PRODUCAO"))),
             QStringLiteral("(10) Abate Bovinos"));
    QCOMPARE(data.displayText(0, data.fieldIndex(QStringLiteral("USUARIO"))), QStringLiteral("TESTER"));
    QCOMPARE(data.displayText(0, data.fieldIndex(QStringLiteral("HABILITACAO"))), QStringLiteral("UE"));
    // It is NULL because bindReport cleared DATA_ABATE.
    QVERIFY(data.isNull(0, data.fieldIndex(QStringLiteral("P_DATA_ABATE"))));
}

void tst_ReportQueries::reportMergesOrdersWithoutBreak()
{
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("RelatorioV8.sql")));
    bindReport(q, true);
    // No order break, no listarConformePara and ORDEM 1 change the rows. The order numbers become
    // 0, and ORDEM becomes day, month, year and time as digits: 6032025090500 is 6/03/2025
    // 09:05:00, the first row's HORARIO_EXPEDICAO in reportRowsV8.
    q.paramByName(QStringLiteral("QUEBRA_PEDIDO")).setAsInteger(0);
    q.paramByName(QStringLiteral("listarConformePara")).setAsInteger(0);
    q.paramByName(QStringLiteral("ORDEM")).setAsFloat(1);
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    QCOMPARE(rows(data, {QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
                         QStringLiteral("NOTA_SAIDA"), QStringLiteral("BANDA"), QStringLiteral("PESO"),
                         QStringLiteral("STATUS"), QStringLiteral("ORDEM")}),
             QStringList({QStringLiteral("0|0|0|B|55|UE B 1000|6032025090500"),
                          QStringLiteral("0|0|0|A|60,25||6032025143015"),
                          QStringLiteral("0|0|0|A|70|UE A 1002|6032025160000")}));
    // NOTA_SAIDA stays numeric in V8 even when every value is 0, unlike V6 below, where it is
    // text.
    QVERIFY(isNumericType(data.fieldDef(data.fieldIndex(QStringLiteral("NOTA_SAIDA"))).type));
}

void tst_ReportQueries::reportV6KeepsInvoiceText()
{
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("RelatorioV6.sql")));
    bindReport(q, false);
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    // V6 returns the same three records as V8.
    QCOMPARE(data.recordCount(), 3);
    const int nota = data.fieldIndex(QStringLiteral("NOTA_SAIDA"));
    // In V6, NOTA_SAIDA is a String field whose first value is "100".
    QCOMPARE(data.fieldDef(nota).type, DataType::String);
    QCOMPARE(data.stringValue(0, nota), QStringLiteral("100"));
    QCOMPARE(data.displayText(1, data.fieldIndex(QStringLiteral("GRUPO"))), QStringLiteral("Traseiro Serrote"));
}

void tst_ReportQueries::reportMetadata()
{
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("RelatorioV8.sql")));
    bindReport(q, true);
    // Opened without a dataset, so fieldDefs and the driver statement can be read straight from
    // the query.
    q.open();
    QStringList names;
    for (const FieldDef &f : q.fieldDefs())
        names.append(f.name);
    // The full list pins the column order. The name lookups in the loop below depend on that
    // order.
    QCOMPARE(names, QStringList({QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
                                 QStringLiteral("NOTA_SAIDA"), QStringLiteral("GRUPO"), QStringLiteral("DATA_SAIDA"),
                                 QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("CAMARA"),
                                 QStringLiteral("DESCRICAO_CAMARA"), QStringLiteral("CODIGO_CAMARA"),
                                 QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                                 QStringLiteral("LOTE"), QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("BANDA"),
                                 QStringLiteral("NUMERO_DIA"), QStringLiteral("CLASSE"), QStringLiteral("PESO"),
                                 QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("HABILITACAO"),
                                 QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("USUARIO"), QStringLiteral("SIF"),
                                 QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("TOTAL_ABATIDO"),
                                 QStringLiteral("P_DATA_ABATE"), QStringLiteral("RASTREABILIDADE"),
                                 QStringLiteral("RESULTADO_CLASSIFICACAO"), QStringLiteral("CODIGO_SIF"),
                                 QStringLiteral("STATUS"), QStringLiteral("HORARIO_EXPEDICAO"), QStringLiteral("ORDEM")}));
    // Only these columns are checked. A computed NUMBER has precision 0 and scale -127, the
    // description Oracle gives a NUMBER of unspecified precision. size is a character length for
    // Varchar and 0 for other kinds.
    struct Expected { const char *name; DbKind kind; int precision; int scale; int size; };
    const Expected expected[] = {
        {"NUMERO_PEDIDO", DbKind::Number, 0, -127, 0}, // DECODE: a computed number
        {"NOTA_SAIDA", DbKind::Number, 0, -127, 0},
        {"GRUPO", DbKind::Varchar, 0, 0, 60},
        {"DATA_SAIDA", DbKind::Date, 0, 0, 0},
        {"CODIGO_CLIENTE", DbKind::Number, 10, 0, 0},
        {"CLIENTE", DbKind::Varchar, 0, 0, 143},
        {"LOTE", DbKind::Number, 6, 0, 0},
        {"BANDA", DbKind::Varchar, 0, 0, 1},
        {"PESO", DbKind::Number, 0, -127, 0},
        {"USUARIO", DbKind::Varchar, 0, 0, 30},
        {"SIF", DbKind::Varchar, 0, 0, 153},
        {"TOTAL_ABATIDO", DbKind::Number, 0, -127, 0},
        {"P_DATA_ABATE", DbKind::Varchar, 0, 0, 4000},
        {"RASTREABILIDADE", DbKind::Varchar, 0, 0, 23},
        {"STATUS", DbKind::Varchar, 0, 0, 100},
        {"HORARIO_EXPEDICAO", DbKind::Varchar, 0, 0, 8},
        {"ORDEM", DbKind::Number, 0, -127, 0},
    };
    DriverStatement &statement = q.statement();
    for (const Expected &e : expected) {
        // Every name in expected appears in names, so indexOf never returns -1 here.
        const ColumnMeta meta = statement.column(int(names.indexOf(QLatin1String(e.name))));
        // QVERIFY2 reports the failing column's name.
        QVERIFY2(meta.kind == e.kind && meta.precision == e.precision && meta.scale == e.scale
                     && meta.size == e.size,
                 e.name);
    }
}

void tst_ReportQueries::reportFilters()
{
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("RelatorioV8.sql")));
    bindReport(q, true);
    // The three markers become extra conditions, each with its own binds. These are bound together
    // with DATA_ABATE below.
    replaceMarker(q, QStringLiteral("/*FILTRODATAABATE*/"),
                  QStringLiteral("AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL"));
    replaceMarker(q, QStringLiteral("/*FILTRODATACARREGAMENTO*/"),
                  QStringLiteral("AND IPL.DATA_MOVIMENTACAO BETWEEN :DATA_CARREGA_INI AND :DATA_CARREGA_FIM"));
    replaceMarker(q, QStringLiteral("/*FILTRARROMANEIO*/"),
                  QStringLiteral("AND  P.SEQUENCIAL_ROMANEIO   = :SEQUENCIAL_ROMANEIO"));
    q.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(QDate(2025, 3, 5));
    q.paramByName(QStringLiteral("DATA_ABATE_INICIAL")).setAsDate(QDate(2025, 3, 5));
    q.paramByName(QStringLiteral("DATA_ABATE_FINAL")).setAsDate(QDate(2025, 3, 5));
    // The loading window 09:00–15:00 on 6/03 keeps the 09:05:00 and 14:30:15 rows. It drops the
    // 16:00:00 one, which the slaughter-date range excludes as well.
    q.paramByName(QStringLiteral("DATA_CARREGA_INI")).setAsDateTime(naive(QDateTime(QDate(2025, 3, 6), QTime(9, 0))));
    q.paramByName(QStringLiteral("DATA_CARREGA_FIM")).setAsDateTime(naive(QDateTime(QDate(2025, 3, 6), QTime(15, 0))));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(50);
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    // The received quarter was slaughtered on the 4th; both others fall in the ranges.
    QCOMPARE(rows(data, {QStringLiteral("BANDA"), QStringLiteral("P_DATA_ABATE")}),
             QStringList({QStringLiteral("B|05/03/2025"), QStringLiteral("A|05/03/2025")}));
    // A date bound to DATA_ABATE turns P_DATA_ABATE into a DateTime field, where bindReport's
    // string NULL had made it text.
    QCOMPARE(data.fieldDef(data.fieldIndex(QStringLiteral("P_DATA_ABATE"))).type, DataType::DateTime);

    // No shipment has this number, so reopening the same dataset and query with the new bind gives
    // no rows.
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(51);
    data.open();
    QCOMPARE(data.recordCount(), 0);

    // A SIF filter that is not a number fails as Oracle does.
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(50);
    // "12a" raises ORA-01722 (code 1722) once the statement runs.
    q.paramByName(QStringLiteral("codigo_sif")).setAsString(QStringLiteral("12a"));
    try {
        data.open();
        QFAIL("no error for a SIF that is not a number");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.code(), 1722);
    }
}

// The legend takes a subset of the report's parameters and none of its markers.
void tst_ReportQueries::legendV8()
{
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("LegendaV8.sql")));
    q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(10);
    q.paramByName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(0);
    q.paramByName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(0);
    q.paramByName(QStringLiteral("codigo_sif")).setAsString(QStringLiteral("0"));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(0);
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    // The A1 row adds up both sides: 60,25 + 55 = 115,25, with a count of 2. Decimals appear with
    // a comma in the display text.
    QCOMPARE(rows(data, {QStringLiteral("QUANTIDADE_TRASEIRO"), QStringLiteral("QUANTIDADE_DIANTEIRO"),
                         QStringLiteral("QUANTIDADE_PA"), QStringLiteral("PESO_TRASEIRO"),
                         QStringLiteral("PESO_DIANTEIRO"), QStringLiteral("QUANTIDADE_CLASSIFICACAO"),
                         QStringLiteral("PESO_CLASSIFICACAO"), QStringLiteral("DESCRICAO_DESTINO"),
                         QStringLiteral("RESULTADO_CLASSIFICACAO")}),
             QStringList({QStringLiteral("1|1|0|60,25|55|2|115,25|UE - União Europeia|A1"),
                          QStringLiteral("1|0|0|70|0|1|70|UE - União Europeia|C3")}));
}

void tst_ReportQueries::productionLines()
{
    // No parameters are bound: the statement uses the session's company and PERMISSAO_EMPRESA,
    // both set up in initTestCase.
    Query q(m_connection.get());
    q.setSql(libraryStatement(QStringLiteral("LinhaProducao.sql")));
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    // Active "M" lines of the companies the user may access, the session's company first.
    QCOMPARE(rows(data, {QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"),
                         QStringLiteral("CAMPO_ORDEM")}),
             QStringList({QStringLiteral("10|Abate Bovinos|1"), QStringLiteral("11|Desossa|2")}));
}

void tst_ReportQueries::lookupStatements()
{
    // Wraps an inner statement as SELECT T.* FROM (...) T between the two marker comments. With a
    // search text, a WHERE on the upper-cased "Descrição" is added. "AND ATIVO = 1" follows the
    // ORDER BY marker comment, so it extends that WHERE.
    auto run = [&](const QStringList &inner, const QString &search) {
        Query q(m_connection.get());
        QStringList sql = {QStringLiteral("SELECT T.*  FROM ("), inner.join(u'\n'), QStringLiteral(") T "),
                           QStringLiteral("/* Clausula WHERE */")};
        if (!search.isEmpty())
            sql.append(QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR"));
        sql.append(QStringLiteral("/* Clausula ORDER BY */"));
        sql.append(QStringLiteral("AND ATIVO = 1"));
        // Without a search there is no WHERE for the AND to extend, so that last line is dropped.
        if (search.isEmpty())
            sql.removeLast();
        q.setSql(sql);
        if (!search.isEmpty())
            q.paramByName(QStringLiteral("VALOR")).setAsString(search);
        auto data = std::make_unique<ClientDataSet>();
        data->setProvider(&q);
        data->open();
        // All fields are returned, in the dataset's own order.
        return rows(*data, data->fieldNames());
    };
    // The "<Todas>" entry with ID 0 comes first, ahead of the real families.
    QCOMPARE(run(libraryStatement(QStringLiteral("Familias.sql")), QString()),
             QStringList({QStringLiteral("0|<Todas>|0"), QStringLiteral("101|Traseiros|1"),
                          QStringLiteral("103|Dianteiros|0")}));
    // "%TRASEIRO%" matches the upper-cased "Traseiros". The ATIVO filter is applied together with
    // it.
    QCOMPARE(run(libraryStatement(QStringLiteral("Familias.sql")), QStringLiteral("%TRASEIRO%")),
             QStringList({QStringLiteral("101|Traseiros|1")}));
    // The pattern holds "Ã", so the upper-casing must also convert the non-ASCII "ã" of "União"
    // for this row to match.
    QCOMPARE(run(libraryStatement(QStringLiteral("PesquisaHabilitacao.sql")), QStringLiteral("%UNIÃO%")),
             QStringList({QStringLiteral("1|UE - União Europeia|1")}));

    QStringList orders = libraryStatement(QStringLiteral("PesquisaPedidos.sql"));
    // The shipment number goes into the text through %1 rather than as a bind.
    for (QString &line : orders)
        line.replace(QStringLiteral("%1"), QStringLiteral("50"));
    Query q(m_connection.get());
    q.setSql(orders);
    ClientDataSet data;
    data.setProvider(&q);
    data.open();
    QCOMPARE(rows(data, data.fieldNames()), QStringList({QStringLiteral("900|06/03/2025|1|50")}));
    // Column names keep their accented letters.
    QCOMPARE(data.fieldNames().at(1), QStringLiteral("Data Emissão"));

    // TO_DATE of a DATE goes through the session's format: DD/MM/YYYY drops the time.
    q.setSql(libraryStatement(QStringLiteral("PesquisaRomaneio.sql")));
    // The same query and dataset are reused. The new text replaces the old one and open() runs it.
    data.open();
    QCOMPARE(rows(data, data.fieldNames()), QStringList({QStringLiteral("50|06/03/2025")}));
}

QTEST_GUILESS_MAIN(tst_ReportQueries)
#include "tst_ReportQueries.moc"
