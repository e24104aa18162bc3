// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "SyntheticShipments.h"

#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace r14::bench {

namespace {

// Runs one or more semicolon-separated statements in a single call. On failure it copies SQLite's
// error text, or "?" when SQLite gave none, frees the SQLite-allocated message, and throws the
// text as std::runtime_error so the caller sees the reason.
void exec(sqlite3 *db, const QByteArray &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Holds one prepared INSERT that is reused for many rows. The bind calls return *this so a row can
// be written as one chain ending in run(), and the destructor finalises the statement.
class Insert
{
public:
    // A length of -1 makes SQLite read the SQL up to its terminating NUL.
    Insert(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert &i(int index, qint64 v) { sqlite3_bind_int64(m_stmt, index, v); return *this; }
    Insert &d(int index, double v) { sqlite3_bind_double(m_stmt, index, v); return *this; }
    Insert &t(int index, const QByteArray &v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the temporary QByteArrays built
        // inside the call chains below may be destroyed before run() steps the statement.
        sqlite3_bind_text(m_stmt, index, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert &null(int index) { sqlite3_bind_null(m_stmt, index); return *this; }
    void run()
    {
        // Any result other than SQLITE_DONE throws, for example a primary key clash. sqlite3_reset
        // keeps the bindings, so each row has to bind every parameter again; each loop below does
        // this, including the ones that bind NULL.
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw std::runtime_error("insert failed");
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Builds a timestamp text in one fixed month. The day is folded into 1..28, so any non-negative
// value gives a valid day, and the seconds are split into hours, minutes and seconds. For example,
// day 30 with 3725 seconds gives day 03 at 01:02:05.
QByteArray date(int day, int seconds)
{
    // 32 bytes hold the 19-character timestamp and its NUL.
    char text[32];
    std::snprintf(text, sizeof text, "2025-03-%02d %02d:%02d:%02d", 1 + day % 28, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return QByteArray(text);
}

} // namespace

// Builds the whole file in one transaction: report fixture, routines table, schema, then rows in
// key order. Fixed modulo patterns leave some join partners NULL so that the outer joins and NVL
// fallbacks in shipmentsQuery are exercised.
void createShipments(const QString &path, int rows)
{
    // Removing any earlier file makes sqlite3_open start an empty database, so the fixed primary
    // keys below cannot clash with rows from an earlier run.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the benchmark database");
    // The fixture is read from the source tree, so the bench needs the sources at the path fixed
    // at build time.
    QFile report(QStringLiteral(R14_SOURCE_DIR "/tests/db/data/report_fixture.sql"));
    if (!report.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing tests/db/data/report_fixture.sql");
    // With the journal and syncing off, and with everything up to COMMIT in one transaction, each
    // insert avoids a disk sync of its own.
    exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    exec(db, report.readAll());
    // Two routine rows, each with a parameter list and a body that selects one of its binds.
    exec(db, "CREATE TABLE ORA_ROUTINES (NAME VARCHAR2(128) PRIMARY KEY, KIND VARCHAR2(9),"
             " PARAMS VARCHAR2(400), RETURN_TYPE VARCHAR2(40), BODY CLOB);"
             "INSERT INTO ORA_ROUTINES VALUES ('KELVO_VEN.NOTAS_PEDIDO', 'FUNCTION', 'P_PEDIDO',"
             " 'VARCHAR2(4000)', 'SELECT :P_PEDIDO'),"
             " ('KELVO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO', 'FUNCTION', 'P_REGISTRO,P_BANDA,P_LOTE',"
             " 'VARCHAR2(4000)', 'SELECT :P_BANDA')");
    exec(db, "CREATE TABLE B__CLIENTE (CODIGO_CLIENTE NUMBER(10) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60));"
             "CREATE TABLE B__PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) PRIMARY KEY, NUMERO_PEDIDO NUMBER(10),"
             " CODIGO_CLIENTE NUMBER(10), DATA_FATURAMENTO DATE);"
             "CREATE TABLE B__PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10) PRIMARY KEY, CODIGO_PRODUTO VARCHAR2(10),"
             " DESCRICAO VARCHAR2(250), CODIGO_MATERIAL NUMBER(10));"
             "CREATE TABLE B__FAMILIA_MATERIA_PRIMA (CODIGO_MATERIAL NUMBER(10) PRIMARY KEY, ID_FAMILIA NUMBER(10));"
             "CREATE TABLE B__FAMILIA (ID_FAMILIA NUMBER(10) PRIMARY KEY, REFERENCIA_RASTREABILIDADE NUMBER(1));"
             "CREATE TABLE B__CAMARA (ID_CAMARA NUMBER(10) PRIMARY KEY, CODIGO_CAMARA NUMBER(6),"
             " NUMERO_CAMARA NUMBER(4), DESCRICAO VARCHAR2(80));"
             "CREATE TABLE B__ENDERECO (ID_ENDERECO NUMBER(10) PRIMARY KEY, ID_CAMARA NUMBER(10));"
             "CREATE TABLE B__DESTINO (ID_DESTINO NUMBER(10) PRIMARY KEY, SIGLA VARCHAR2(5),"
             " DESCRICAO VARCHAR2(80), CLASSIFICACAO VARCHAR2(1));"
             "CREATE TABLE B__REGISTRO (ID_REGISTRO NUMBER(12) PRIMARY KEY, LOTE NUMBER(6),"
             " SEQUENCIA_ABATE NUMBER(10), BANDA NUMBER(1), DATA_ABATE DATE, NUMERO_BRINCO VARCHAR2(20),"
             " NUMERO_DIA VARCHAR2(20), RESULTADO VARCHAR2(2), ID_ENDERECO NUMBER(10),"
             " PROCEDENCIA_FINAL NUMBER(10), PROCEDENCIA NUMBER(10), SIF NUMBER(5));"
             "CREATE TABLE B__ITEM_LOTE (ID_ITEM_LOTE NUMBER(12) PRIMARY KEY, SEQUENCIAL_PEDIDO NUMBER(10),"
             " SEQUENCIAL_PRODUTO NUMBER(10), ID_REGISTRO NUMBER(12), PESO NUMBER(12,3),"
             " DATA_MOVIMENTACAO DATE)");

    // A fixed seed makes the weights and movement times repeat from run to run, so the figures of
    // different runs stay comparable.
    QRandomGenerator random(14);
    static const char *const firms[] = {"Frigorífico", "Açougue", "Distribuidora", "Mercado", "Casa de Carnes"};
    static const char *const places[] = {"Goiânia", "Anápolis", "São Paulo", "Brasília", "Uberlândia",
                                         "Cuiabá", "Campo Grande", "Ribeirão Preto"};
    Insert customer(db, "INSERT INTO B__CLIENTE VALUES (?1, ?2)");
    // Names cycle through both arrays; for example c = 7 gives "Distribuidora Ribeirão Preto Ltda
    // 7", so texts repeat while keys stay unique.
    for (int c = 1; c <= 300; ++c)
        customer.i(1, c).t(2, QByteArray(firms[c % 5]) + " " + places[c % 8] + " Ltda " + QByteArray::number(c)).run();
    // One order per 40 lot rows, and never fewer than one: 120000 rows give 3000 orders. Customer
    // 1 + o % 300 always lies within the 300 customers inserted above.
    const int orders = qMax(1, rows / 40);
    Insert order(db, "INSERT INTO B__PEDIDO VALUES (?1, ?2, ?3, ?4)");
    for (int o = 1; o <= orders; ++o)
        order.i(1, o).i(2, 70000 + o).i(3, 1 + o % 300).t(4, date(o % 28, 0)).run();
    static const char *const cuts[] = {"Traseiro Serrote", "Dianteiro", "Ponta de Agulha", "Miúdos"};
    Insert product(db, "INSERT INTO B__PRODUTO VALUES (?1, ?2, ?3, ?4)");
    Insert material(db, "INSERT INTO B__FAMILIA_MATERIA_PRIMA VALUES (?1, ?2)");
    // Products get materials 1001..1060 and families 1..4. Products 10, 20, … 60 get no material
    // row, so their outer join to the material table finds nothing and GRUPO takes the NVL(…, 0)
    // branch.
    for (int p = 1; p <= 60; ++p) {
        product.i(1, p).t(2, "PR" + QByteArray::number(p)).t(3, QByteArray(cuts[p % 4]) + " tipo " + QByteArray::number(p)).i(4, 1000 + p).run();
        if (p % 10 != 0) // some products have no family
            material.i(1, 1000 + p).i(2, 1 + p % 4).run();
    }
    // Family 4 has a NULL reference, which also reaches the NVL(…, 0) branch of GRUPO through a
    // matched row.
    exec(db, "INSERT INTO B__FAMILIA VALUES (1, 1), (2, 2), (3, 3), (4, NULL)");
    Insert chamber(db, "INSERT INTO B__CAMARA VALUES (?1, ?2, ?3, ?4)");
    for (int c = 1; c <= 12; ++c)
        chamber.i(1, c).i(2, 100 + c).i(3, c).t(4, "Câmara de resfriamento " + QByteArray::number(c)).run();
    Insert address(db, "INSERT INTO B__ENDERECO VALUES (?1, ?2)");
    // Every 7th address (28 of 200) has no chamber. The others point to chamber 1 + a % 12, which
    // lies in 1..12.
    for (int a = 1; a <= 200; ++a) {
        if (a % 7 == 0)
            address.i(1, a).null(2).run(); // an address without chamber
        else
            address.i(1, a).i(2, 1 + a % 12).run();
    }
    // Destination 5 has no SIGLA, so HABILITACAO falls back to 'MI' for carcasses that resolve to
    // it.
    exec(db, "INSERT INTO B__DESTINO VALUES (1, 'UE', 'União Europeia', 'E'), (2, 'CHN', 'China', 'C'),"
             " (3, 'EUA', 'Estados Unidos', 'U'), (4, 'CHL', 'Chile', 'L'), (5, NULL, 'Mercado interno', 'M')");
    // Lot l points at carcass 1 + l / 2, so the highest one used is 1 + rows / 2, which equals
    // this count. For 120000 rows, lot 120000 points at carcass 60001, so every lot finds its
    // carcass through the inner join.
    const int carcasses = rows / 2 + 1;
    Insert carcass(db, "INSERT INTO B__REGISTRO VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    for (int r = 1; r <= carcasses; ++r) {
        // The lot number rises every 500 carcasses, the sequence runs from 1 to 1500, the side
        // alternates between 1 and 2, and the slaughter day advances every 1500 carcasses.
        carcass.i(1, r).i(2, 1 + r / 500).i(3, 1 + r % 1500).i(4, 1 + r % 2).t(5, date(r / 1500, 0))
            .t(6, "BR" + QByteArray::number(100000000 + r));
        // Every third carcass leaves column 7 NULL, so NUMERO_DIA in the query falls back to the
        // text in column 6.
        if (r % 3 == 0)
            carcass.null(7);
        else
            carcass.t(7, "DIA" + QByteArray::number(5000000 + r / 20));
        // Two characters: a letter from A to D and a digit from 1 to 3. For example, r = 5 gives
        // "B3".
        carcass.t(8, QByteArray(1, char('A' + r % 4)) + QByteArray::number(1 + r % 3));
        // Every 11th carcass has no address, which exercises the (+) join to the address table
        // and, through it, to the chamber table.
        if (r % 11 == 0)
            carcass.null(9); // no storage address
        else
            carcass.i(9, 1 + r % 200);
        // Every 4th carcass leaves column 10 NULL, so NVL in the destination join takes column 11.
        // Column 11 is always 1..5, so every carcass still matches a destination.
        if (r % 4 == 0)
            carcass.null(10);
        else
            carcass.i(10, 1 + r % 5);
        carcass.i(11, 1 + (r / 3) % 5).i(12, 1000 + r % 40).run();
    }
    Insert lot(db, "INSERT INTO B__ITEM_LOTE VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // bounded(4000) yields 0..3999, so weights run from 40.00 to 79.99. Order 1 + l % orders and
    // product 1 + l % 60 always exist, and the time of day is a random second below 86400.
    for (int l = 1; l <= rows; ++l)
        lot.i(1, l).i(2, 1 + l % orders).i(3, 1 + l % 60).i(4, 1 + l / 2)
            .d(5, 40.0 + double(random.bounded(4000)) / 100.0).t(6, date(l % 28, random.bounded(86400))).run();
    exec(db, "COMMIT");
    sqlite3_close_v2(db); // closes once the inserts above are finalised
}

QString shipmentsQuery()
{
    // Oracle-style text with (+) outer joins, DECODE, NVL and the binds :PESO_FINAL, :listar,
    // :DATA_ABATE and :ORDEM. In bench_db, LISTAR gets 1 and the others fall to 0 or a cleared
    // value. So PESO takes the DECODE branch IPL.PESO + 0, and ORDEM becomes NVL(0, 0) = 0, which
    // selects SEQUENCIA_ABATE.
    return QStringLiteral(
        "SELECT P.NUMERO_PEDIDO\n"
        ",P.SEQUENCIAL_PEDIDO\n"
        ",TRIM(TO_CHAR(P.NUMERO_PEDIDO)) NOTA_SAIDA\n"
        ",DECODE(NVL(F.REFERENCIA_RASTREABILIDADE,0),0, 'Sem Grupo de Família (Traseiro, Dianteiro e Ponta de Agulha)',"
        "decode(F.REFERENCIA_RASTREABILIDADE,1,'Traseiro',2,'Ponta de Agulha',3,'Dianteiro')) GRUPO\n"
        ",P.DATA_FATURAMENTO DATA_SAIDA\n"
        ",CL.CODIGO_CLIENTE\n"
        ",CL.CODIGO_CLIENTE||' - '||CL.RAZAO_SOCIAL CLIENTE\n"
        ",CA.NUMERO_CAMARA CAMARA\n"
        ",CA.NUMERO_CAMARA||' - '||CA.DESCRICAO DESCRICAO_CAMARA\n"
        ",CA.CODIGO_CAMARA\n"
        ",PR.CODIGO_PRODUTO\n"
        ",PR.DESCRICAO DESCRICAO_PRODUTO\n"
        ",R.LOTE\n"
        ",R.SEQUENCIA_ABATE\n"
        ",DECODE(R.BANDA,1,'A',2,'B') BANDA\n"
        ",NVL(R.NUMERO_DIA, R.NUMERO_BRINCO) NUMERO_DIA\n"
        ",DA.CLASSIFICACAO CLASSE\n"
        ",CASE :PESO_FINAL WHEN 1 THEN IPL.PESO WHEN 0 THEN DECODE(:listar,0,IPL.PESO,1,IPL.PESO + 0) END PESO\n"
        ",IPL.ID_ITEM_LOTE ID_LOTE_ENTRADA\n"
        ",NVL(DA.SIGLA,'MI') HABILITACAO\n"
        ",10 ID_LINHA_PRODUCAO\n"
        ",TRIM(USER) USUARIO\n"
        ",'Serviço de Inspeção Federal - '||R.SIF||' - '||'Goiânia' SIF\n"
        ",'('||10||') '||'Abate Bovinos' LINHA_PRODUCAO\n"
        ",0 TOTAL_ABATIDO\n"
        ",:DATA_ABATE P_DATA_ABATE\n"
        ",TRIM(to_char(R.SIF,'0000')||'-'||TO_CHAR(R.DATA_ABATE,'DD/MM/YYYY')||'-ØØ-Ø-Ø') as rastreabilidade\n"
        ",R.RESULTADO RESULTADO_CLASSIFICACAO\n"
        ",R.SIF CODIGO_SIF\n"
        ",SUBSTR(DA.DESCRICAO || ' / ' || NVL(DA.SIGLA, 'MI'),1,100) STATUS\n"
        ",TO_CHAR(IPL.DATA_MOVIMENTACAO, 'HH24:MI:SS')HORARIO_EXPEDICAO\n"
        ",CASE WHEN NVL(:ORDEM,0)= 0 THEN R.SEQUENCIA_ABATE\n"
        " ELSE TO_NUMBER(TO_CHAR(IPL.DATA_MOVIMENTACAO,'DDMMYYYYHH24MISS')) END ORDEM\n"
        "FROM B.CLIENTE CL, B.PEDIDO P, B.PRODUTO PR, B.FAMILIA_MATERIA_PRIMA FM, B.FAMILIA F,\n"
        " B.ITEM_LOTE IPL, B.CAMARA CA, B.ENDERECO EA, B.DESTINO DA, B.REGISTRO R\n"
        "WHERE CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "AND P.SEQUENCIAL_PEDIDO = IPL.SEQUENCIAL_PEDIDO\n"
        "AND PR.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO\n"
        "AND PR.CODIGO_MATERIAL = FM.CODIGO_MATERIAL(+)\n"
        "AND FM.ID_FAMILIA = F.ID_FAMILIA(+)\n"
        "AND IPL.ID_REGISTRO = R.ID_REGISTRO\n"
        "AND EA.ID_CAMARA = CA.ID_CAMARA(+)\n"
        "AND EA.ID_ENDERECO(+) = R.ID_ENDERECO\n"
        "AND DA.ID_DESTINO = NVL(R.PROCEDENCIA_FINAL, R.PROCEDENCIA)");
}

} // namespace r14::bench
