// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/odbc/OdbcSqlText.h"

#include <QTest>

using namespace Qt::StringLiterals;
using r14::db::odbc::OdbcSqlText;

// Each data row gives an Oracle statement, the ODBC text OdbcSqlText::fromOracle must produce, and
// the bind names it must record, so each case is added as one row with no new test code.
class tst_OdbcSqlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindsBecomeMarkers_data();
    void bindsBecomeMarkers();
};

void tst_OdbcSqlText::bindsBecomeMarkers_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("odbc");
    // The list holds one entry per '?' written, in the order the binds appear in the text, with
    // each name spelt as in the statement and without its colon.
    QTest::addColumn<QStringList>("markers");

    QTest::newRow("named binds")
        << "SELECT * FROM KELVO_VEN.PEDIDO WHERE ID_EMPRESA = :empresa AND DATA >= :inicio"
        << "SELECT * FROM KELVO_VEN.PEDIDO WHERE ID_EMPRESA = ? AND DATA >= ?"
        << QStringList{u"empresa"_s, u"inicio"_s};
    // Names are not merged: ":a" and ":A" are separate entries, and a name that appears twice is
    // listed twice, so the list is always as long as the number of markers.
    QTest::newRow("a name used twice takes a marker per use")
        << "SELECT :a, :b FROM DUAL WHERE :A = 1" << "SELECT ?, ? FROM DUAL WHERE ? = 1"
        << QStringList{u"a"_s, u"b"_s, u"A"_s};
    // Colons inside single-quoted literals, double-quoted names, block comments and line comments
    // stay as they are. The doubled quote in 'it'':s' does not end the literal, so ":s" is not a
    // bind.
    QTest::newRow("literals, quoted names and comments keep their colons")
        << "SELECT ':x', \":y\" /* :z */ FROM DUAL -- :w\nWHERE A = :a AND B = 'it'':s'"
        << "SELECT ':x', \":y\" /* :z */ FROM DUAL -- :w\nWHERE A = ? AND B = 'it'':s'"
        << QStringList{u"a"_s};
    QTest::newRow("positional binds") << "INSERT INTO T VALUES (:1, :2)"
                                      << "INSERT INTO T VALUES (?, ?)" << QStringList{u"1"_s, u"2"_s};
    // The colon in ":=" is an assignment, not a bind. The block has two uses of :empresa, so it
    // gets two markers and two list entries.
    QTest::newRow("anonymous block with an assignment")
        << "BEGIN v := :empresa; KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;"
        << "BEGIN v := ?; KELVO.PKG_KELVO.SET_EMPRESA(?); END;"
        << QStringList{u"empresa"_s, u"empresa"_s};
    QTest::newRow("no binds") << "SELECT SYSDATE FROM DUAL" << "SELECT SYSDATE FROM DUAL"
                              << QStringList{};
    // Once a literal has no closing quote, the rest of the text is copied unchanged, so only :a,
    // which comes before the quote, becomes a marker.
    QTest::newRow("unterminated literal is left to the database")
        << "SELECT :a, 'abc :b" << "SELECT ?, 'abc :b" << QStringList{u"a"_s};
}

void tst_OdbcSqlText::bindsBecomeMarkers()
{
    QFETCH(QString, oracle);
    QFETCH(QString, odbc);
    QFETCH(QStringList, markers);

    // The result has two parts checked separately: the rewritten text in sql and the bind names in
    // markers.
    const OdbcSqlText text = OdbcSqlText::fromOracle(oracle);
    QCOMPARE(text.sql, odbc);
    QCOMPARE(text.markers, markers);
}

QTEST_APPLESS_MAIN(tst_OdbcSqlText)
#include "tst_OdbcSqlText.moc"
