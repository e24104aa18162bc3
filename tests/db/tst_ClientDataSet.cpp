// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The in-memory dataset over a SQLite query: cursor movement and local edits that
// never reach the database.

#include "db/ClientDataSet.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/SqliteFixture.h"

#include <QTest>

using namespace r14::db;
using namespace Qt::StringLiterals;
using r14::db::test::SqliteFixture;

// Each test builds its own Query and ClientDataSet over one database and connection that
// initTestCase creates once for the whole run.
class tst_ClientDataSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void navigation();
    void emptyResult();
    void localEdits();
    void badValuesAndNames();
    void largeResultKeepsEveryValue();

private:
    std::unique_ptr<SqliteFixture> m_db;
    std::unique_ptr<Connection> m_connection;
};

void tst_ClientDataSet::initTestCase()
{
    // The tables are created as K__T and K__M and queried below as K.T and K.M. K__M gets rows 0
    // to 9999. R is NULL when n % 13 is 0 and 'R0'..'R6' otherwise, so row 13 is NULL and row 14
    // is 'R0'. B equals n below 6000 and 5000000000 + n from there on, so row 6000 holds
    // 5000006000, which is past 2147483647.
    m_db = std::make_unique<SqliteFixture>(QStringLiteral(
        "CREATE TABLE K__T (SEL NUMBER(1), CODIGO NUMBER(6), NOME VARCHAR2(30), PESO NUMBER(12,3));"
        "INSERT INTO K__T VALUES (0, 1, 'Traseiro', 61.5), (0, 2, 'Dianteiro', NULL), (0, 3, 'Ponta', 40);"
        // Enough rows to cross the storage's block size and the point where a column of
        // unique texts stops sharing them; a whole number column that outgrows 32 bits.
        "CREATE TABLE K__M (N NUMBER(10), U VARCHAR2(20), R VARCHAR2(20), B NUMBER(12));"
        "WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < 9999)"
        " INSERT INTO K__M SELECT n, 'DIA-' || n, CASE WHEN n % 13 = 0 THEN NULL ELSE 'R' || (n % 7) END,"
        " CASE WHEN n < 6000 THEN n ELSE 5000000000 + n END FROM s;"));
    m_connection = m_db->connect();
}

void tst_ClientDataSet::navigation()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT * FROM K.T ORDER BY CODIGO"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    QVERIFY(!query.isActive()); // every row was read and the query released
    QCOMPARE(data.recordCount(), 3);
    // Right after open the cursor is on the first record: bof is set, and eof is clear because
    // rows exist.
    QVERIFY(data.bof() && !data.eof());
    QStringList walked;
    for (data.first(); !data.eof(); data.next())
        walked.append(data.fieldByName(u"nome"_s).asString());
    QCOMPARE(walked, QStringList({u"Traseiro"_s, u"Dianteiro"_s, u"Ponta"_s}));
    // Stepping past the last row sets eof but leaves the cursor on the last record, index 2 of
    // 0..2.
    QCOMPARE(data.recNo(), 2);
    data.prior();
    QCOMPARE(data.fieldByName(u"CODIGO"_s).asInteger(), 2);
    // A NULL PESO reads as 0.0 through asFloat, so only isNull tells it apart from a stored zero.
    QVERIFY(data.fieldByName(u"PESO"_s).isNull());
    QCOMPARE(data.fieldByName(u"PESO"_s).asFloat(), 0.0);
    // last moves to the final row and also sets eof, while first leaves eof clear on a non-empty
    // set.
    data.last();
    QVERIFY(data.eof());
    // asString formats numbers with a comma decimal point and no trailing zeros: 40 becomes "40"
    // and 61.5 becomes "61,5".
    QCOMPARE(data.fieldByName(u"PESO"_s).asString(), u"40"_s);
    data.moveTo(0);
    QCOMPARE(data.fieldByName(u"PESO"_s).asString(), u"61,5"_s);
}

void tst_ClientDataSet::emptyResult()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT * FROM K.T WHERE CODIGO < 0"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    QVERIFY(data.isEmpty());
    QVERIFY(data.bof() && data.eof());
    // With no rows there is no current record, and recNo reports -1.
    QCOMPARE(data.recNo(), -1);
    // The column definitions still come from the query with zero rows: SEL, CODIGO, NOME and PESO.
    QCOMPARE(data.fieldCount(), 4);
    // Reading a value with no current record throws instead of giving a null.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.fieldByName(u"NOME"_s).value());
}

void tst_ClientDataSet::localEdits()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT * FROM K.T ORDER BY CODIGO"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    for (data.first(); !data.eof(); data.next()) {
        data.edit();
        // Sets SEL to 1 only on the CODIGO 2 row and to 0 on the others, with one edit and post
        // per row.
        data.fieldByName(u"SEL"_s).setAsInteger(data.fieldByName(u"CODIGO"_s).asInteger() == 2 ? 1 : 0);
        data.post();
    }
    data.moveTo(1);
    data.edit();
    data.fieldByName(u"NOME"_s).setAsString(u"cancelado"_s);
    // cancel drops the pending NOME change, so row 1 keeps "Dianteiro".
    data.cancel();
    // intValue and stringValue address cells by row and column index; column 0 is SEL and 2 is
    // NOME.
    QCOMPARE(data.intValue(1, 0), 1);
    QCOMPARE(data.intValue(0, 0), 0);
    QCOMPARE(data.stringValue(1, 2), u"Dianteiro"_s);

    // Nothing was written back: opening again reads the database's values.
    data.open();
    // The SEL value posted on row 1 is gone after the reopen.
    QCOMPARE(data.intValue(1, 0), 0);
}

void tst_ClientDataSet::badValuesAndNames()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT * FROM K.T ORDER BY CODIGO"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    // An unknown field name throws at lookup, before any value is touched.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.fieldByName(u"NADA"_s));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.fieldByName(u"SEL"_s).setAsInteger(1)); // not editing
    data.edit();
    // Text that is no number is refused for the numeric PESO. The comma-decimal "12,5" on the next
    // line is accepted and stored as 12.5.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.fieldByName(u"PESO"_s).setAsString(u"pesado"_s));
    data.fieldByName(u"PESO"_s).setAsString(u"12,5"_s);
    data.post();
    // The edit applied to row 0, where open left the cursor; column 3 is PESO.
    QCOMPARE(data.floatValue(0, 3), 12.5);
}

void tst_ClientDataSet::largeResultKeepsEveryValue()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT N, U, R, B FROM K.M ORDER BY N"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    QCOMPARE(data.recordCount(), 10000);
    for (int row = 0; row < data.recordCount(); ++row) {
        // intValue returns qint64, so the expected row number is widened to match.
        QCOMPARE(data.intValue(row, 0), qint64(row));
        QCOMPARE(data.stringValue(row, 1), u"DIA-"_s + QString::number(row));
        if (row % 13 == 0)
            QVERIFY(data.isNull(row, 2));
        else
            QCOMPARE(data.stringValue(row, 2), u"R"_s + QString::number(row % 7));
        // From row 6000 on, B needs more than 32 bits; for example, row 6000 must read 5000006000
        // and not a truncated value.
        QCOMPARE(data.intValue(row, 3), row < 6000 ? qint64(row) : 5000000000LL + row);
    }
    // A text stored after the load is read back like the loaded ones.
    data.moveTo(9999);
    data.edit();
    // The last row is given a text that row 0 already holds. Neither row 0 nor the neighbouring
    // row 9998 may change because of it.
    data.fieldByName(u"U"_s).setAsString(u"DIA-0"_s);
    data.post();
    QCOMPARE(data.stringValue(9999, 1), u"DIA-0"_s);
    QCOMPARE(data.stringValue(0, 1), u"DIA-0"_s);
    QCOMPARE(data.stringValue(9998, 1), u"DIA-9998"_s);
}

// Creates a QCoreApplication and no GUI application before running the slots.
QTEST_GUILESS_MAIN(tst_ClientDataSet)
#include "tst_ClientDataSet.moc"
