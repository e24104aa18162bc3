// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Oracle's functions and conversions as the driver reproduces them: each row is
// one expression with the value and field type Oracle gives, or Oracle's error.

#include "db/ClientDataSet.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/SqliteFixture.h"

#include <QTest>

using namespace r14::db;
using namespace Qt::StringLiterals;
using r14::db::test::SqliteFixture;

namespace {

// K__T row 2 is null in every column except ID. The CODE value '012' is text that compares equal
// to the number 12. K__BAD holds 'abc' so that comparing its CODE with a number fails. The tests
// query these tables as K.T and K.BAD.
const QString fixture = QStringLiteral(
    "CREATE TABLE K__T (ID NUMBER(4), CODE VARCHAR2(10), AMOUNT NUMBER(12,2), MOVED DATE);"
    "INSERT INTO K__T VALUES (1, '012', 10.5, '2025-03-05 14:30:15'), (2, NULL, NULL, NULL),"
    " (3, '7', 2, '2025-03-02 08:00:00');"
    "CREATE TABLE K__BAD (CODE VARCHAR2(10));"
    "INSERT INTO K__BAD VALUES ('1'), ('abc');");

// "value|type" of the single column of the first row; "NULL|type" for null.
QString evaluate(Connection &connection, const QString &sql, const QString &bind)
{
    // The query works on the connection the caller passes in, so sessionFormats can run the same
    // check on its own connection.
    Query query(&connection);
    query.setSql({sql});
    // The bind is set only when the statement uses :s, and expressions without it ignore the bind
    // column. A null QString is passed as is, and the rows named "empty bind" expect it to arrive
    // as NULL.
    if (query.params().find(u"s"_s))
        query.paramByName(u"s"_s).setAsString(bind);
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    // The check reports "no row" instead of failing when the statement returns nothing.
    if (data.isEmpty())
        return u"no row"_s;
    // displayText formats the value in its own way: exact division shows "2,5" there, while
    // TO_CHAR and || produce ".5".
    const QString value = data.isNull(0, 0) ? u"NULL"_s : data.displayText(0, 0);
    // The type name is compared too, so FmtBcd for a computed number and Bcd for the NUMBER(4)
    // column are told apart.
    return value + u'|' + dataTypeName(data.fieldDef(0).type);
}

} // namespace

// Each check runs one Oracle expression or statement against the SQLite fixture and compares the
// value and field type the driver gives, or the Oracle error code it raises.
class tst_OracleFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void expressions_data();
    void expressions();
    void sessionFormats_data();
    void sessionFormats();
    void implicitConversionOfColumns();
    void orderingPutsNullsLast();
    void rowIdIsStableText();

private:
    // One fixture is built in initTestCase and serves every test. Tests call m_db->connect() again
    // when they need a separate session.
    std::unique_ptr<SqliteFixture> m_db;
    // This connection keeps the default session formats. sessionFormats changes the formats only
    // on a connection it opens itself.
    std::unique_ptr<Connection> m_connection;
};

void tst_OracleFunctions::initTestCase()
{
    m_db = std::make_unique<SqliteFixture>(fixture);
    // The session package is added before the shared connection is opened.
    m_db->addSessionPackage();
    m_connection = m_db->connect();
}

void tst_OracleFunctions::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("bind");
    // Both parts of a result are compared, as evaluate gives them or as the first nine characters
    // of the error message.
    QTest::addColumn<QString>("result"); // "value|type" or "ORA-nnnnn"

    // DECODE: two NULLs match; the first search decides the comparison, the first
    // result the type.
    QTest::newRow("decode null matches null") << u"DECODE(NULL, NULL, 'sim', 'não')"_s << QString() << u"sim|String"_s;
    QTest::newRow("decode text compared as number") << u"DECODE('0', 0, 'zero', 'outro')"_s << QString() << u"zero|String"_s;
    // The search value 0 is a number, so the bind '0012' is compared as 12 and does not match. The
    // first result, 1, is a number, so the default :s comes back as the number 12.
    QTest::newRow("decode bind 0012 is 12") << u"DECODE(:s, 0, 1, :s)"_s << u"0012"_s << u"12|FmtBcd"_s;
    // Here the first result 'x' is text, so the same default keeps its text form, 0012.
    QTest::newRow("decode bind keeps text for text result") << u"DECODE(:s, 0, 'x', :s)"_s << u"0012"_s << u"0012|String"_s;
    QTest::newRow("decode bind not a number") << u"DECODE(:s, 0, 1, 2)"_s << u"abc"_s << u"ORA-01722"_s;
    // The empty bind is NULL, so it matches the NULL search and gives 2.
    QTest::newRow("decode empty bind is null") << u"DECODE(:s, 0, 1, NULL, 2, 3)"_s << QString() << u"2|FmtBcd"_s;
    // A NULL first result makes the type text, so the number 5 comes back as a String.
    QTest::newRow("decode null first result gives text") << u"DECODE(2, 1, NULL, 5)"_s << QString() << u"5|String"_s;
    QTest::newRow("decode without default") << u"DECODE(3, 1, 'a', 2, 'b')"_s << QString() << u"NULL|String"_s;

    // NVL: the first argument decides the type.
    QTest::newRow("nvl number with text") << u"NVL(NULL + 1, '0')"_s << QString() << u"0|FmtBcd"_s;
    QTest::newRow("nvl text with number") << u"NVL(TRIM('  '), 0)"_s << QString() << u"0|String"_s;
    QTest::newRow("nvl number with bad text") << u"NVL(NULL + 1, 'x')"_s << QString() << u"ORA-01722"_s;

    // TO_CHAR with the number masks: a leading blank for the sign.
    QTest::newRow("to_char 1234") << u"TO_CHAR(1234, '0000')"_s << QString() << u" 1234|String"_s;
    QTest::newRow("to_char 12") << u"TO_CHAR(12, '0000')"_s << QString() << u" 0012|String"_s;
    QTest::newRow("to_char 0") << u"TO_CHAR(0, '0000')"_s << QString() << u" 0000|String"_s;
    QTest::newRow("to_char -12") << u"TO_CHAR(-12, '0000')"_s << QString() << u"-0012|String"_s;
    QTest::newRow("to_char -1234 fits") << u"TO_CHAR(-1234, '0000')"_s << QString() << u"-1234|String"_s;
    // 12345 needs five digits, but the mask has four, so the output is five '#' characters, the
    // mask width plus the sign place.
    QTest::newRow("to_char too wide") << u"TO_CHAR(12345, '0000')"_s << QString() << u"#####|String"_s;
    QTest::newRow("to_char rounds half up") << u"TO_CHAR(12.5, '0000')"_s << QString() << u" 0013|String"_s;
    QTest::newRow("to_char fill mode") << u"TO_CHAR(1234, 'FM0000')"_s << QString() << u"1234|String"_s;
    QTest::newRow("to_char of a numeric text") << u"TO_CHAR('987', '0000')"_s << QString() << u" 0987|String"_s;
    QTest::newRow("to_char null") << u"TO_CHAR(NULL + 1, '0000')"_s << QString() << u"NULL|String"_s;
    QTest::newRow("to_char 9 mask blanks") << u"TO_CHAR(12, '9999')"_s << QString() << u"   12|String"_s;
    // G is the group separator and D the decimal point. The value .567 is rounded to two places,
    // .57.
    QTest::newRow("to_char decimals") << u"TO_CHAR(1234.567, '9G990D00')"_s << QString() << u" 1,234.57|String"_s;
    QTest::newRow("to_char bad mask") << u"TO_CHAR(1, 'XX')"_s << QString() << u"ORA-01481"_s;
    // Without a mask there is no leading zero, and 1/3 keeps 15 decimal places.
    QTest::newRow("to_char plain fraction") << u"TO_CHAR(0.5)"_s << QString() << u".5|String"_s;
    QTest::newRow("to_char plain negative fraction") << u"TO_CHAR(-1/4)"_s << QString() << u"-.25|String"_s;
    QTest::newRow("to_char plain third") << u"TO_CHAR(1/3)"_s << QString() << u".333333333333333|String"_s;

    // Dates.
    QTest::newRow("to_char date") << u"TO_CHAR(DATE '2025-03-05', 'DD/MM/YYYY')"_s << QString() << u"05/03/2025|String"_s;
    QTest::newRow("to_char time") << u"TO_CHAR(TO_DATE('05/03/2025 14:30:15', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS')"_s
                                  << QString() << u"14:30:15|String"_s;
    // The digit mask gives '05032025143015'. TO_NUMBER drops the leading zero and returns a
    // number.
    QTest::newRow("to_char digits") << u"TO_NUMBER(TO_CHAR(TO_DATE('05/03/2025 14:30:15', 'DD/MM/YYYY HH24:MI:SS'), 'DDMMYYYYHH24MISS'))"_s
                                    << QString() << u"5032025143015|FmtBcd"_s;
    // Single-digit day and month values are accepted for DD and MM.
    QTest::newRow("to_date lenient digits") << u"TO_DATE('5/1/2024', 'DD/MM/YYYY')"_s << QString() << u"05/01/2024|DateTime"_s;
    QTest::newRow("to_date without punctuation") << u"TO_DATE('05012024', 'DD/MM/YYYY')"_s << QString() << u"05/01/2024|DateTime"_s;
    QTest::newRow("to_date day past month end") << u"TO_DATE('30/02/2024', 'DD/MM/YYYY')"_s << QString() << u"ORA-01847"_s;
    QTest::newRow("to_date month 13") << u"TO_DATE('01/13/2024', 'DD/MM/YYYY')"_s << QString() << u"ORA-01843"_s;
    QTest::newRow("to_date letters") << u"TO_DATE('aa/01/2024', 'DD/MM/YYYY')"_s << QString() << u"ORA-01858"_s;
    // Input left over after the mask is used up is an error; it is not cut off.
    QTest::newRow("to_date input longer than mask") << u"TO_DATE('01/01/2024 10:00', 'DD/MM/YYYY')"_s << QString() << u"ORA-01830"_s;
    QTest::newRow("to_date hour 24") << u"TO_DATE('01/01/2024 24:00', 'DD/MM/YYYY HH24:MI')"_s << QString() << u"ORA-01850"_s;
    QTest::newRow("date plus days") << u"DATE '2025-03-05' + 1"_s << QString() << u"06/03/2025|DateTime"_s;
    // 1/24 of a day added to midnight gives 01:00.
    QTest::newRow("date plus an hour") << u"TO_CHAR(DATE '2025-03-05' + 1/24, 'HH24:MI')"_s << QString() << u"01:00|String"_s;
    QTest::newRow("date minus date") << u"DATE '2025-03-06' - DATE '2025-03-05'"_s << QString() << u"1|FmtBcd"_s;

    // TO_NUMBER and arithmetic.
    QTest::newRow("to_number blanks") << u"TO_NUMBER(' 12 ')"_s << QString() << u"12|FmtBcd"_s;
    QTest::newRow("to_number not a number") << u"TO_NUMBER('12a')"_s << QString() << u"ORA-01722"_s;
    QTest::newRow("text in arithmetic") << u"'3' * 2"_s << QString() << u"6|FmtBcd"_s;
    // Division is exact, not integer division: 5 / 2 is 2.5, shown by displayText as "2,5".
    QTest::newRow("exact division") << u"5 / 2"_s << QString() << u"2,5|FmtBcd"_s;
    QTest::newRow("division by zero") << u"1 / 0"_s << QString() << u"ORA-01476"_s;

    // Character functions; '' is NULL.
    QTest::newRow("empty literal is null") << u"CASE WHEN '' IS NULL THEN 'nulo' END"_s << QString() << u"nulo|String"_s;
    QTest::newRow("empty bind is null") << u"NVL(:s, 'nulo')"_s << QString() << u"nulo|String"_s;
    QTest::newRow("concat skips null") << u"'a' || NULL || 'b'"_s << QString() << u"ab|String"_s;
    QTest::newRow("concat of nulls") << u"NULL || NULL"_s << QString() << u"NULL|String"_s;
    QTest::newRow("concat of numbers") << u"'x' || 0.5 || '/' || 10"_s << QString() << u"x.5/10|String"_s;
    // Outside the session set-up, a date converted to text uses the DD-MON-YY form.
    QTest::newRow("concat of a date") << u"'d=' || DATE '2025-03-05'"_s << QString() << u"d=05-MAR-25|String"_s;
    QTest::newRow("trim of blanks") << u"TRIM('   ')"_s << QString() << u"NULL|String"_s;
    QTest::newRow("trim") << u"TRIM('  a b ')"_s << QString() << u"a b|String"_s;
    QTest::newRow("trim of a number") << u"TRIM(12)"_s << QString() << u"12|String"_s;
    // Position 0 counts as position 1.
    QTest::newRow("substr position 0") << u"SUBSTR('abc', 0, 2)"_s << QString() << u"ab|String"_s;
    QTest::newRow("substr from the end") << u"SUBSTR('abc', -2)"_s << QString() << u"bc|String"_s;
    // A length of 0 gives an empty string, which is NULL.
    QTest::newRow("substr empty result") << u"SUBSTR('abc', 2, 0)"_s << QString() << u"NULL|String"_s;
    QTest::newRow("substr counts characters") << u"SUBSTR('ação', 2, 2)"_s << QString() << u"çã|String"_s;
    QTest::newRow("upper accents") << u"UPPER('ação à moça')"_s << QString() << u"AÇÃO À MOÇA|String"_s;
    QTest::newRow("lower accents") << u"LOWER('ÁGUA ÉÊ')"_s << QString() << u"água éê|String"_s;
    QTest::newRow("like is case-sensitive") << u"CASE WHEN 'ação' LIKE 'A%' THEN 1 ELSE 0 END"_s << QString() << u"0|FmtBcd"_s;
    QTest::newRow("like accents") << u"CASE WHEN UPPER('Ação') LIKE '%ÇÃ%' THEN 1 ELSE 0 END"_s << QString() << u"1|FmtBcd"_s;
    QTest::newRow("like underscore one character") << u"CASE WHEN 'ação' LIKE 'a_ão' THEN 1 ELSE 0 END"_s << QString() << u"1|FmtBcd"_s;
    QTest::newRow("like escape") << u"CASE WHEN 'a%c' LIKE 'a\\%c' ESCAPE '\\' THEN 1 ELSE 0 END"_s << QString() << u"1|FmtBcd"_s;
    // The pattern '' is NULL, so NOT LIKE gives unknown, which falls to ELSE 0.
    QTest::newRow("like empty pattern is unknown") << u"CASE WHEN 'a' NOT LIKE '' THEN 1 ELSE 0 END"_s << QString() << u"0|FmtBcd"_s;
    QTest::newRow("case of mixed types") << u"CASE WHEN 1 = 1 THEN 'a' ELSE 1 END"_s << QString() << u"ORA-00932"_s;
    QTest::newRow("unknown function") << u"NO_SUCH_FUNCTION(1)"_s << QString() << u"ORA-00904"_s;
    // A double-quoted name is an identifier, not a text literal. DUAL has no column Data, so the
    // result is ORA-00904.
    QTest::newRow("misspelt quoted name is not a text") << u"\"Data\""_s << QString() << u"ORA-00904"_s;
    QTest::newRow("too few arguments") << u"NVL(1)"_s << QString() << u"ORA-00909"_s;
}

void tst_OracleFunctions::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, bind);
    QFETCH(QString, result);
    // Each expression becomes the single column R of a one-row SELECT from DUAL.
    const QString sql = u"SELECT "_s + expression + u" R FROM DUAL"_s;
    QString actual;
    try {
        actual = evaluate(*m_connection, sql, bind);
    } catch (const DatabaseError &e) {
        // The first nine characters of the message are just the "ORA-nnnnn" code, so the test does
        // not depend on the wording of the message.
        actual = e.message().left(9);
    }
    QCOMPARE(actual, result);
}

void tst_OracleFunctions::sessionFormats_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");

    // After the session set-up, numbers use a decimal comma in both directions, and dates become
    // text as DD/MM/YYYY.
    QTest::newRow("decimal comma in text") << u"'x' || 2.5"_s << u"x2,5|String"_s;
    QTest::newRow("text with decimal comma") << u"TO_NUMBER('1,5') * 2"_s << u"3|FmtBcd"_s;
    QTest::newRow("text with decimal point") << u"TO_NUMBER('1.5')"_s << u"ORA-01722"_s;
    QTest::newRow("date in text") << u"'d=' || DATE '2025-03-05'"_s << u"d=05/03/2025|String"_s;
    // TO_DATE of a DATE first turns it into text in the session format DD/MM/YYYY, so the time is
    // lost and reads 00:00.
    QTest::newRow("to_date of a date drops the time")
        << u"TO_CHAR(TO_DATE(TO_DATE('05/03/2025 14:30', 'DD/MM/YYYY HH24:MI'), 'DD/MM/YYYY'), 'HH24:MI')"_s
        << u"00:00|String"_s;
    QTest::newRow("to_date with the session format") << u"TO_DATE('07/03/2025')"_s << u"07/03/2025|DateTime"_s;
}

void tst_OracleFunctions::sessionFormats()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    // A fresh connection keeps the format changes away from m_connection. The expressions rows
    // expect the default formats there.
    auto connection = m_db->connect();
    Query nls(connection.get());
    nls.setSql({u"BEGIN KELVO.SET_NLS_PARAMETERS; END;"_s});
    // The anonymous block runs with execSQL before evaluate, so the formats apply to the SELECT
    // that follows.
    nls.execSQL();
    QString actual;
    try {
        actual = evaluate(*connection, u"SELECT "_s + expression + u" R FROM DUAL"_s, QString());
    } catch (const DatabaseError &e) {
        actual = e.message().left(9);
    }
    QCOMPARE(actual, result);
}

void tst_OracleFunctions::implicitConversionOfColumns()
{
    // A VARCHAR2 column compared with a number is converted to a number: '012' = 12.
    QCOMPARE(evaluate(*m_connection, u"SELECT ID FROM K.T WHERE CODE = 12"_s, QString()), u"1|Bcd"_s);
    // '012' becomes 12, which is greater than 10. '7' becomes 7, which is not, and NULL gives
    // unknown, so the count is 1.
    QCOMPARE(evaluate(*m_connection, u"SELECT COUNT(*) FROM K.T WHERE CODE > 10"_s, QString()),
             u"1|FmtBcd"_s);
    // Only ID 1 keeps its AMOUNT of 10.5; IDs 2 and 3 add 0, so the sum is 10,5.
    QCOMPARE(evaluate(*m_connection, u"SELECT SUM(DECODE(ID, 1, AMOUNT, 0)) FROM K.T"_s, QString()),
             u"10,5|FmtBcd"_s);
    // ...and a row that is not a number fails the statement, not just that row.
    try {
        // 'abc' fails the conversion, even though the row '1' would match, so the whole statement
        // raises an error and no count is returned.
        evaluate(*m_connection, u"SELECT COUNT(*) FROM K.BAD WHERE CODE = 1"_s, QString());
        QFAIL("no error for 'abc' compared with a number");
    } catch (const DatabaseError &e) {
        // The error code is numeric: 1722 is the ORA-01722 seen in the expressions rows.
        QCOMPARE(e.code(), 1722);
    }
}

void tst_OracleFunctions::orderingPutsNullsLast()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT ID, CODE FROM K.T ORDER BY CODE"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    // The first index of intValue is the row. Compared as text, '012' sorts before '7', so ID 1 is
    // first and the NULL row, ID 2, is third.
    QCOMPARE(data.intValue(0, 0), 1);
    QCOMPARE(data.intValue(2, 0), 2); // NULL sorts as the largest value
    // Calling open again after setSql runs the new statement. With DESC, NULL sorts first, so ID 2
    // comes first.
    query.setSql({u"SELECT ID, CODE FROM K.T ORDER BY 2 DESC"_s});
    data.open();
    QCOMPARE(data.intValue(0, 0), 2);
    // The distinct amounts are 10.5, 2 and NULL, which makes three rows. ORDER BY uses the quoted
    // alias, and NULLS LAST puts the NULL at row 2.
    query.setSql({u"SELECT DISTINCT AMOUNT \"Valor\" FROM K.T ORDER BY \"Valor\" DESC NULLS LAST"_s});
    data.open();
    QCOMPARE(data.recordCount(), 3);
    QVERIFY(data.isNull(2, 0));
}

void tst_OracleFunctions::rowIdIsStableText()
{
    Query query(m_connection.get());
    query.setSql({u"SELECT T.ROWID, ID FROM K.T T WHERE ID = 3"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    // The pseudo-column keeps the name ROWID and comes back as text 18 characters long.
    QCOMPARE(data.fieldDef(0).name, u"ROWID"_s);
    QCOMPARE(data.fieldDef(0).type, DataType::String);
    const QString rowId = data.stringValue(0, 0);
    QCOMPARE(rowId.size(), 18);
    // Passing that text back as the bind :r finds the same row, ID 3.
    query.setSql({u"SELECT ID FROM K.T WHERE ROWID = :r"_s});
    query.paramByName(u"r"_s).setAsString(rowId);
    data.open();
    QCOMPARE(data.recordCount(), 1);
    QCOMPARE(data.intValue(0, 0), 3);
}

QTEST_GUILESS_MAIN(tst_OracleFunctions)
#include "tst_OracleFunctions.moc"
