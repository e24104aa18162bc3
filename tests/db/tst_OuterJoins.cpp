// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Old-style (+) outer joins: the rows SQLite returns after the rewrite must be the
// rows Oracle returns, in every shape the report queries use.

#include "db/ClientDataSet.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/SqliteFixture.h"

#include <QTest>

using namespace r14::db;
using namespace Qt::StringLiterals;
using r14::db::test::SqliteFixture;

namespace {

// A(ID, Y, K) is the preserved table; B and C are joined to it in various ways.
const QString fixture = QStringLiteral(
    "CREATE TABLE S__A (ID NUMBER(4), Y NUMBER(4), K NUMBER(4));"
    "INSERT INTO S__A VALUES (1, 10, 1), (2, 20, 2), (3, 30, 3);"
    "CREATE TABLE S__B (ID NUMBER(4), X NUMBER(4), FLAG VARCHAR2(1), REF NUMBER(1));"
    "INSERT INTO S__B VALUES (1, 11, 'S', 1), (2, 22, 'N', 5), (9, 33, 'S', 2);"
    "CREATE TABLE S__C (ID NUMBER(4), Z NUMBER(4), K NUMBER(4));"
    "INSERT INTO S__C VALUES (1, 1, 1), (2, 2, 2), (3, 3, 3);"
    "CREATE TABLE S__D (ID NUMBER(4), B_X NUMBER(4));"
    "INSERT INTO S__D VALUES (1, 11), (7, 22);");

// Builds a query from the single statement and opens a ClientDataSet over it. Each record is
// flattened to its display texts joined by commas. NULL is written as "-" so a column an outer
// join left empty can be told apart from an empty text: A.ID 3 with no B row gives "3,-". No
// exception is caught here, so a DatabaseError raised while opening reaches the caller; errors()
// relies on this.
QStringList run(Connection &connection, const QString &sql, qint64 x = 0)
{
    Query query(&connection);
    query.setSql({sql});
    // Only statements that declare :x get it bound. For every other statement the default x of 0
    // is never used.
    if (query.params().find(QStringLiteral("x")))
        query.paramByName(QStringLiteral("x")).setAsInteger(x);
    ClientDataSet data;
    // The dataset reads its rows from the query, so the query must outlive the dataset. Both are
    // locals here and die together at return.
    data.setProvider(&query);
    data.open();
    QStringList rows;
    for (int r = 0; r < data.recordCount(); ++r) {
        QStringList values;
        for (int c = 0; c < data.fieldCount(); ++c)
            values.append(data.isNull(r, c) ? QStringLiteral("-") : data.displayText(r, c));
        rows.append(values.join(u','));
    }
    return rows;
}

} // namespace

// Each data row runs an Oracle-style statement on one shared SQLite fixture. It compares the
// flattened rows, or the error raised.
class tst_OuterJoins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowSets_data();
    void rowSets();
    void errors_data();
    void errors();

private:
    // Owns the database built from the fixture text. m_connection is declared after it, so it is
    // destroyed first.
    std::unique_ptr<SqliteFixture> m_db;
    std::unique_ptr<Connection> m_connection;
};

void tst_OuterJoins::initTestCase()
{
    // The tables are created as S__A, S__B, S__C and S__D, while the statements name them S.A, S.B
    // and so on. The translation maps schema.table onto this double-underscore name.
    m_db = std::make_unique<SqliteFixture>(fixture);
    m_connection = m_db->connect();
}

void tst_OuterJoins::rowSets_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<QStringList>("rows");

    // B has IDs 1, 2 and 9. A's 1 and 2 match, A's 3 keeps a NULL X, and B's 9 is dropped.
    QTest::newRow("basic: every A row, B where it matches")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID ORDER BY 1"_s << qint64(0)
        << QStringList{u"1,11"_s, u"2,22"_s, u"3,-"_s};
    QTest::newRow("reversed sides")
        << u"SELECT A.ID, B.X FROM S.B B, S.A A WHERE A.ID = B.ID(+) ORDER BY 1"_s << qint64(0)
        << QStringList{u"1,11"_s, u"2,22"_s, u"3,-"_s};
    // K pairs each A row with the same-numbered C row. A.Y + C.Z gives 10+1=11, 20+2=22 and
    // 30+3=33, which matches all three B.X values, including that of B's ID 9.
    QTest::newRow("(+) side against an expression over two tables listed after it")
        << u"SELECT A.ID, C.ID, B.X FROM S.B B, S.A A, S.C C WHERE B.X(+) = A.Y + C.Z AND A.K = C.K ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,1,11"_s, u"2,2,22"_s, u"3,3,33"_s};
    // D.B_X(+) = B.X maps B.X 11 to D.ID 1 and 22 to D.ID 7. A.ID 3 has no B row, so D is NULL
    // there too.
    QTest::newRow("chain written against its dependency order")
        << u"SELECT A.ID, B.X, D.ID FROM S.A A, S.B B, S.D D WHERE D.B_X(+) = B.X AND B.ID(+) = A.ID ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11,1"_s, u"2,22,7"_s, u"3,-,-"_s};
    // Applied before the join, FLAG 'S' removes B's ID 2 ('N'). A.ID 2 then keeps its row with a
    // NULL X instead of losing it.
    QTest::newRow("marked constant filters B before the join")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND B.FLAG(+) = 'S' ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s, u"2,-"_s, u"3,-"_s};
    // Without (+), FLAG = 'S' is tested after the join. It fails for A.ID 2 ('N') and for A.ID 3
    // (NULL), so only A.ID 1 is left.
    QTest::newRow("unmarked constant on B makes the join inner")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND B.FLAG = 'S' ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s};
    // No B row has a NULL FLAG, so every A row is left unmatched.
    QTest::newRow("(+) IS NULL restricts B before the join")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND B.FLAG(+) IS NULL ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,-"_s, u"2,-"_s, u"3,-"_s};
    // Only A.ID 3 lacks a B row. A single row needs no ORDER BY.
    QTest::newRow("IS NULL after the join is the anti-join")
        << u"SELECT A.ID FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND B.ID IS NULL"_s << qint64(0)
        << QStringList{u"3"_s};
    // With x = 0 the first OR branch keeps B.REF in 1..3, tested after the join. A.ID 1 has REF 1,
    // A.ID 2's B row has REF 5, and A.ID 3 has a NULL REF, so only 1 remains.
    QTest::newRow("unmarked outer-table predicate inside an OR stays a filter")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID"
           " AND ((:x = 0 AND B.REF IN (1,2,3)) OR (B.REF = :x)) ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s};
    // With x = 5 the first branch is false, and B.REF = 5 holds only for B's ID 2.
    QTest::newRow("same OR with a group code")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID"
           " AND ((:x = 0 AND B.REF IN (1,2,3)) OR (B.REF = :x)) ORDER BY 1"_s
        << qint64(5) << QStringList{u"2,22"_s};
    // B.X = A.Y + 1 holds for ID 1 (11 = 10 + 1). It fails for ID 2 (22 against 21) and for the
    // NULL of ID 3, so the join acts as inner.
    QTest::newRow("forgotten (+) on one of two join columns: inner, as in Oracle")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND B.X = A.Y + 1 ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s};
    // In the fixture K equals ID, so NVL(A.K, A.ID) - 0 gives the same keys as the basic row.
    QTest::newRow("outer table joined through NVL over the preserved table")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = NVL(A.K, A.ID) - 0 ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s, u"2,22"_s, u"3,-"_s};
    // D is listed before B in FROM, yet it hangs off B, which itself hangs off A.
    QTest::newRow("outer table depending on another outer table")
        << u"SELECT A.ID, B.X, D.ID FROM S.A A, S.D D, S.B B WHERE B.ID(+) = A.ID AND B.X = D.B_X(+) ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11,1"_s, u"2,22,7"_s, u"3,-,-"_s};
    // Only the first branch outer-joins, and only for A.ID 3, giving "3,-". The inner second
    // branch gives 1 and 2. ORDER BY sorts the combined result.
    QTest::newRow("UNION ALL: each branch joins on its own")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND A.ID = 3"
           " UNION ALL SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID = A.ID AND A.ID < 3 ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s, u"2,22"_s, u"3,-"_s};
    // For A.ID 3, C's row 3 has no B row, so MAX over a NULL X is NULL.
    QTest::newRow("subquery with its own outer join")
        << u"SELECT A.ID, (SELECT MAX(B.X) FROM S.C C, S.B B WHERE B.ID(+) = C.ID AND C.ID = A.ID) M"
           " FROM S.A A ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s, u"2,22"_s, u"3,-"_s};
    QTest::newRow("inline view keeps its alias")
        << u"SELECT V.ID, B.X FROM (SELECT ID FROM S.A) V, S.B B WHERE B.ID(+) = V.ID ORDER BY 1"_s
        << qint64(0) << QStringList{u"1,11"_s, u"2,22"_s, u"3,-"_s};
    // A belongs to the enclosing query, so the predicate becomes a correlated filter. EXISTS then
    // holds only for A.ID 1 and 2.
    QTest::newRow("(+) against a column of the enclosing query is a plain filter")
        << u"SELECT A.ID FROM S.A A WHERE EXISTS (SELECT 1 FROM S.B B WHERE B.ID(+) = A.ID) ORDER BY 1"_s
        << qint64(0) << QStringList{u"1"_s, u"2"_s};
    // B is first cut down to ID 9 (X 33), and that single row is joined to every A row.
    QTest::newRow("outer table with only a constant condition")
        << u"SELECT A.ID, B.X FROM S.A A, S.B B WHERE B.ID(+) = 9 ORDER BY 1"_s << qint64(0)
        << QStringList{u"1,33"_s, u"2,33"_s, u"3,33"_s};
}

void tst_OuterJoins::rowSets()
{
    QFETCH(QString, sql);
    QFETCH(qint64, x);
    QFETCH(QStringList, rows);
    QCOMPARE(run(*m_connection, sql, x), rows);
}

// Each row pairs a statement the rewrite rejects with its Oracle error number.
void tst_OuterJoins::errors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("code");

    QTest::newRow("(+) in the select list") << u"SELECT B.X(+) FROM S.A A, S.B B WHERE B.ID(+) = A.ID"_s << 30563;
    QTest::newRow("(+) in ORDER BY") << u"SELECT A.ID FROM S.A A, S.B B WHERE B.ID(+) = A.ID ORDER BY B.X(+)"_s
                                      << 30563;
    QTest::newRow("(+) with ANSI joins") << u"SELECT A.ID FROM S.A A JOIN S.C C ON C.ID = A.ID, S.B B WHERE B.ID(+) = A.ID"_s
                                         << 25156;
    QTest::newRow("(+) under OR") << u"SELECT A.ID FROM S.A A, S.B B WHERE B.ID(+) = A.ID OR A.ID = 1"_s << 1719;
    QTest::newRow("(+) in an IN list of columns") << u"SELECT A.ID FROM S.A A, S.B B WHERE B.ID(+) IN (A.ID, A.K)"_s
                                                  << 1719;
    QTest::newRow("(+) against a subquery")
        << u"SELECT A.ID FROM S.A A, S.B B WHERE B.ID(+) = (SELECT MAX(ID) FROM S.C)"_s << 1799;
    QTest::newRow("two outer tables in one predicate")
        << u"SELECT A.ID FROM S.A A, S.B B, S.C C WHERE B.ID(+) = C.ID(+)"_s << 1468;
    QTest::newRow("tables outer-joined to each other")
        << u"SELECT A.ID FROM S.A A, S.B B WHERE B.ID(+) = A.ID AND A.K(+) = B.REF"_s << 1416;
}

// QFAIL is reached only when run returns without throwing. The kind must be Translation, so an
// error with the same number raised elsewhere does not pass. The message must start with "ORA-"
// and the code zero-padded to five digits: 1719 gives "ORA-01719:".
void tst_OuterJoins::errors()
{
    QFETCH(QString, sql);
    QFETCH(int, code);
    try {
        run(*m_connection, sql);
        QFAIL("the statement ran");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.code(), code);
        QCOMPARE(e.kind(), DatabaseError::Kind::Translation);
        QVERIFY2(e.message().startsWith(QStringLiteral("ORA-%1:").arg(code, 5, 10, QLatin1Char('0'))),
                 qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(tst_OuterJoins)
#include "tst_OuterJoins.moc"
