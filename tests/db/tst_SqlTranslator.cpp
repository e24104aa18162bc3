// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The SQLite text the translator writes for Oracle statements, and the errors it
// raises for statements it will not run, naming where it stopped.

#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteDriver.h"
#include "db/sqlite/translate/Translator.h"
#include "db/SqliteFixture.h"

#include <QTest>

using namespace r14::db;
using namespace Qt::StringLiterals;
using r14::db::test::SqliteFixture;

// Checks the exact SQLite text the translator produces for Oracle statements, and the Translation
// errors it raises. The check for errors matches only a message prefix.
class tst_SqlTranslator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void translation_data();
    void translation();
    void errors_data();
    void errors();
    void cacheKeepsTextAndBindTypesApart();

private:
    QString translate(const QString &sql);

    std::unique_ptr<SqliteFixture> m_db;
    std::unique_ptr<Connection> m_connection;
};

void tst_SqlTranslator::initTestCase()
{
    // Here K is VARCHAR2, so K = 5 compares text with a number. DUAL is created because some
    // statements below select from it.
    m_db = std::make_unique<SqliteFixture>(QStringLiteral(
        "CREATE TABLE S__A (ID NUMBER(4), Y NUMBER(4), K VARCHAR2(10));"
        "CREATE TABLE S__B (ID NUMBER(4), X NUMBER(4));"
        "CREATE TABLE S__D (ID NUMBER(4), B_X NUMBER(4));"
        "CREATE TABLE DUAL (DUMMY VARCHAR2(1));"));
    // The function takes no parameters and returns 1. It is called from SQLite as "S.PKG.ATUAL"().
    m_db->addRoutine(u"S.PKG.ATUAL"_s, u"FUNCTION"_s, QString(), u"NUMBER"_s, u"SELECT 1"_s);
    m_connection = m_db->connect();
    m_connection->open();
}

QString tst_SqlTranslator::translate(const QString &sql)
{
    // Every bind is given an integer value of 1 before translating, because the bind types affect
    // the text produced (see cacheKeepsTextAndBindTypesApart).
    ParamList params = ParamList::parse(sql);
    for (int i = 0; i < params.count(); ++i)
        params.at(i).setAsInteger(1);
    return sqlite::translateSql(m_connection->driver(), sql, params);
}

void tst_SqlTranslator::translation_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("sqlite");

    // Unquoted names are upper-cased and quoted ones kept as written. S.A becomes "S__A", and
    // every select item gets an explicit AS alias.
    QTest::newRow("names: unquoted upper case, quoted as written, schema table")
        << u"select a.id, a.y total, a.k \"Kk\" from s.a a"_s
        << u"SELECT \"A\".\"ID\" AS \"ID\", \"A\".\"Y\" AS \"TOTAL\", \"A\".\"K\" AS \"Kk\" FROM \"S__A\" AS \"A\""_s;
    // The alias is the expression's text, upper-cased and without spaces: "count( 1 )" gives
    // "COUNT(1)". A table with no alias takes its own name, "A".
    QTest::newRow("expression named by its text")
        << u"SELECT count( 1 ) FROM S.A"_s << u"SELECT count(1) AS \"COUNT(1)\" FROM \"S__A\" AS \"A\""_s;
    // The line comment and the marker comments are dropped, and T.* is expanded to the view's
    // columns.
    QTest::newRow("star of an inline view, comments and marker lines")
        << u"SELECT T.*  FROM (\nselect id from s.a -- x\n) T \n/* Clausula WHERE */\n/* Clausula ORDER BY */"_s
        << u"SELECT \"T\".\"ID\" AS \"ID\" FROM (SELECT \"A\".\"ID\" AS \"ID\" FROM \"S__A\" AS \"A\") AS \"T\""_s;
    // Ascending keys put NULLs last and descending keys put them first, as Oracle orders NULL.
    QTest::newRow("ORDER BY puts NULLs where Oracle does")
        << u"SELECT ID FROM S.A ORDER BY 1, ID DESC"_s
        << u"SELECT \"A\".\"ID\" AS \"ID\" FROM \"S__A\" AS \"A\" ORDER BY 1 NULLS LAST, \"ID\" DESC NULLS FIRST"_s;
    // A, the inner table, comes first, then B, which depends on A, then D, which depends on B. The
    // unmarked A.Y > 0 stays in WHERE.
    QTest::newRow("(+) chain in dependency order after the inner tables")
        << u"SELECT A.ID FROM S.D D, S.A A, S.B B WHERE D.B_X(+) = B.X AND B.ID(+) = A.ID AND A.Y > 0"_s
        << u"SELECT \"A\".\"ID\" AS \"ID\" FROM \"S__A\" AS \"A\" LEFT JOIN \"S__B\" AS \"B\" ON (\"B\".\"ID\" = \"A\".\"ID\")"
           " LEFT JOIN \"S__D\" AS \"D\" ON (\"D\".\"B_X\" = \"B\".\"X\") WHERE (\"A\".\"Y\" > 0)"_s;
    // '' becomes NULL and || becomes ora_concat. The text column K is wrapped in ora_num for the
    // comparison with 5.
    QTest::newRow("'' is NULL, || skips NULLs, text compared with a number")
        << u"SELECT K || '' FROM S.A WHERE K = 5"_s
        << u"SELECT ora_concat(\"A\".\"K\", NULL) AS \"K||''\" FROM \"S__A\" AS \"A\" WHERE (ora_num(\"A\".\"K\") = 5)"_s;
    // :X and :x name the same bind, so both become ?1.
    QTest::newRow("a bind used twice is one parameter")
        << u"SELECT ID FROM S.A WHERE :X = 1 OR ID = :x"_s
        << u"SELECT \"A\".\"ID\" AS \"ID\" FROM \"S__A\" AS \"A\" WHERE ((?1 = 1) OR (\"A\".\"ID\" = ?1))"_s;
    QTest::newRow("package function without parentheses")
        << u"SELECT S.PKG.ATUAL FROM DUAL"_s
        << u"SELECT \"S.PKG.ATUAL\"() AS \"S.PKG.ATUAL\" FROM \"DUAL\" AS \"DUAL\""_s;
    // Testing against NULL becomes IS NULL, and other values use IS, so a NULL operand matches
    // NULL as DECODE does.
    QTest::newRow("DECODE as a lazy CASE")
        << u"SELECT DECODE(Y, NULL, 'n', 1, 'um', 'outro') FROM S.A"_s
        << u"SELECT CASE WHEN (\"A\".\"Y\" IS NULL) THEN 'n' WHEN (\"A\".\"Y\" IS 1) THEN 'um' ELSE 'outro' END"
           " AS \"DECODE(Y,NULL,'n',1,'um','outro')\" FROM \"S__A\" AS \"A\""_s;
    // The number 7 is assigned to the VARCHAR2 column K through ora_chr.
    QTest::newRow("simple DML")
        << u"UPDATE S.A SET K = 7 WHERE ID = :id"_s
        << u"UPDATE \"S__A\" AS \"A\" SET \"K\" = ora_chr(7) WHERE (\"A\".\"ID\" = ?1)"_s;
}

void tst_SqlTranslator::translation()
{
    QFETCH(QString, oracle);
    QFETCH(QString, sqlite);
    QCOMPARE(translate(oracle), sqlite);
}

void tst_SqlTranslator::errors_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing expression")
        << u"SELECT FROM S.A"_s << u"ORA-00936: missing expression (em \"FROM\", linha 1, coluna 8)"_s;
    QTest::newRow("unknown table")
        << u"SELECT ID\nFROM S.NADA"_s << u"ORA-00942: table or view does not exist (em \"S.NADA\", linha 2, coluna 6)"_s;
    QTest::newRow("unknown column")
        << u"SELECT A.NADA FROM S.A A"_s
        << u"ORA-00904: \"A\".\"NADA\": invalid identifier (em \"A.NADA\", linha 1, coluna 8)"_s;
    QTest::newRow("ambiguous column")
        << u"SELECT ID FROM S.A, S.B"_s << u"ORA-00918: column ambiguously defined (em \"ID\", linha 1, coluna 8)"_s;
    QTest::newRow("unterminated string")
        << u"SELECT 'abc FROM S.A"_s << u"ORA-01756: quoted string not properly terminated (em \"'abc\", linha 1, coluna 8)"_s;
    QTest::newRow("words after the statement")
        << u"SELECT ID FROM S.A A B"_s << u"ORA-00933: SQL command not properly ended (em \"B\", linha 1, coluna 22)"_s;
    QTest::newRow("trailing semicolon") << u"SELECT ID FROM S.A;"_s << u"ORA-00911: invalid character"_s;
    QTest::newRow("branches of different width")
        << u"SELECT ID FROM S.A UNION ALL SELECT ID, X FROM S.B"_s << u"ORA-01789"_s;
    QTest::newRow("branches of different types")
        << u"SELECT ID FROM S.A UNION ALL SELECT SYSDATE FROM DUAL"_s << u"ORA-01790"_s;
    QTest::newRow("ORDER BY position past the columns")
        << u"SELECT ID FROM S.A ORDER BY 2"_s << u"ORA-01785"_s;
    QTest::newRow("a statement that is not a query or DML")
        << u"CREATE TABLE X (A NUMBER)"_s << u"ORA-00900: invalid SQL statement"_s;
    QTest::newRow("number compared with a date")
        << u"SELECT ID FROM S.A WHERE ID = SYSDATE"_s << u"ORA-00932"_s;
    // ID plus 128 pairs makes 257 arguments.
    QString decode = u"SELECT DECODE(ID"_s;
    for (int i = 0; i < 128; ++i)
        decode += u", 1, 2"_s;
    QTest::newRow("DECODE with more than 255 arguments") << decode + u") FROM S.A"_s << u"ORA-00939"_s;
    // 100000 levels of parentheses. The expected message is the translator's own and carries no
    // ORA code.
    QTest::newRow("nesting that would exhaust the stack")
        << u"SELECT "_s + QString(100000, u'(') + u"1"_s + QString(100000, u')') + u" FROM S.A"_s
        << u"Comando com expressões aninhadas demais"_s;
    QTest::newRow("missing right parenthesis")
        << u"SELECT NVL(ID, 0 FROM S.A"_s << u"ORA-00907: missing right parenthesis"_s;
}

void tst_SqlTranslator::errors()
{
    QFETCH(QString, oracle);
    QFETCH(QString, message);
    try {
        const QString sql = translate(oracle);
        QFAIL(qPrintable(u"translated to "_s + sql));
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::Translation);
        // Only the start of the message is compared, so rows that give just a code pass whatever
        // text follows it.
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void tst_SqlTranslator::cacheKeepsTextAndBindTypesApart()
{
    // A reference dynamic_cast throws std::bad_cast if the driver is not a SqliteConnection.
    auto &driver = dynamic_cast<sqlite::SqliteConnection &>(m_connection->driver());
    const QString sql = u"SELECT DECODE(:v, 0, 'zero', :v) R FROM DUAL"_s;
    ParamList asText = ParamList::parse(sql);
    asText.at(0).setAsString(u"1"_s);
    ParamList asNumber = ParamList::parse(sql);
    asNumber.at(0).setAsFloat(1);
    // translation() returns a shared result cached by statement text and bind types. Asking again
    // with the same binds yields the same object.
    const auto first = driver.translation(sql, asText);
    QCOMPARE(driver.translation(sql, asText).get(), first.get());
    // Another bind type types the statement differently, so it is another translation.
    const auto other = driver.translation(sql, asNumber);
    QVERIFY(other.get() != first.get());
    // A text bind compared with 0 is converted with ora_num. The number bind needs no such call.
    QVERIFY(first->sql.contains("ora_num(?1) IS 0"));
    QVERIFY(!other->sql.contains("ora_num("));
}

QTEST_GUILESS_MAIN(tst_SqlTranslator)
#include "tst_SqlTranslator.moc"
