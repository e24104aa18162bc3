// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "session/SessionFixture.h"
#include "session/SharedRoutines.h"
#include "session/TGlobal_Library.h"

#include <QTest>
#include <QTimeZone>

using namespace r14;
using namespace Qt::StringLiterals;

// Runs the shared session routines against the fixture database. The text helpers need no
// connection. The rest read the process-wide Global_Library module that initTestCase creates and
// points at the fixture.
class tst_SharedRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaceAllText_data();
    void replaceAllText();
    void replaceInQuerySqlWorksLineByLine();

    void initTestCase();
    void cleanupTestCase();
    void lookupValue_data();
    void lookupValue();
    void lookupValueRaisesDatabaseErrors();
    void configValue();
    void serverDateTimeIsTheDatabaseClock();
    void companyLogo();
    void routinesWithoutSessionModule();

private:
    void execute(const QString &statement);
    // Supplies the database and its credentials. create() must succeed in initTestCase before any
    // database test can run.
    test::SessionFixture m_fixture;
};

void tst_SharedRoutines::replaceAllText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("result");

    // Each row gives the source text, the marker to find, its replacement and the expected text.
    QTest::newRow("marker twice: both replaced")
        << u"/*F*/ AND /*F*/"_s << u"/*F*/"_s << u"X = 1"_s << u"X = 1 AND X = 1"_s;
    // Text that a replacement inserts is not searched again. So "a-a" with a → "aa" gives "aa-aa"
    // and does not keep expanding.
    QTest::newRow("new text holding the old: one pass")
        << u"a-a"_s << u"a"_s << u"aa"_s << u"aa-aa"_s;
    QTest::newRow("case-sensitive") << u"Filtro FILTRO"_s << u"FILTRO"_s << u"x"_s
                                    << u"Filtro x"_s;
    // Matches are taken left to right without overlap. In "aaa", the first "aa" becomes "b" and
    // the last "a" is left alone, which gives "ba".
    QTest::newRow("non-overlapping, left to right") << u"aaa"_s << u"aa"_s << u"b"_s << u"ba"_s;
    QTest::newRow("removal") << u"AND /*M*/ 1"_s << u"/*M*/ "_s << QString() << u"AND 1"_s;
    QTest::newRow("not found") << u"SELECT 1"_s << u"/*X*/"_s << u"y"_s << u"SELECT 1"_s;
    // An empty marker leaves the text unchanged instead of matching at every position.
    QTest::newRow("empty old text: unchanged") << u"abc"_s << QString() << u"x"_s << u"abc"_s;
    QTest::newRow("empty text") << QString() << u"a"_s << u"b"_s << QString();
}

void tst_SharedRoutines::replaceAllText()
{
    QFETCH(QString, text);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, result);
    QCOMPARE(session::ReplaceAllText(text, oldText, newText), result);
}

void tst_SharedRoutines::replaceInQuerySqlWorksLineByLine()
{
    // A query without SQL lines must stay with an empty list and must not gain a line.
    db::Query query;
    session::ReplaceInQuerySQL(query, u"/*M*/"_s, u"x"_s);
    QCOMPARE(query.sql(), QStringList());

    // The marker split over the last two lines is not matched, because the replacement looks at
    // one line at a time. Only the second line, which holds the whole marker, changes.
    query.sql() = {u"SELECT * FROM T WHERE 1 = 1"_s, u"/*M*/"_s, u"ORDER BY 1 /*"_s, u"M*/"_s};
    session::ReplaceInQuerySQL(query, u"/*M*/"_s, u"AND A = :A"_s);
    QCOMPARE(query.sql(), (QStringList{u"SELECT * FROM T WHERE 1 = 1"_s, u"AND A = :A"_s,
                                       u"ORDER BY 1 /*"_s, u"M*/"_s}));
    // The parameters follow the new text.
    QVERIFY(query.params().find(u"A"_s));
}

void tst_SharedRoutines::initTestCase()
{
    // Stops the whole run at once if the fixture database cannot be created, and shows the
    // fixture's own error.
    QVERIFY2(m_fixture.create(), qPrintable(m_fixture.error()));
    // Installs the module that the session routines read through Global_Library. Parenting it to
    // the test object ties its life to the test.
    session::Global_Library = new session::TGlobal_Library(this);
    db::Connection &c = session::Global_Library->DBXConnection;
    c.setDatabase(m_fixture.database().databaseValue());
    c.setUserName(m_fixture.database().credentials.userName);
    c.setPassword(m_fixture.database().credentials.password);
    // The session starts on company 1. companyLogo relies on this before it switches to company 2.
    c.setParam(u"DEFAULT COMPANY"_s, u"1"_s);
}

void tst_SharedRoutines::cleanupTestCase()
{
    // data() takes the raw object out of the guarded pointer so that it can be deleted.
    delete session::Global_Library.data();
}

void tst_SharedRoutines::execute(const QString &statement)
{
    // Runs one statement on the module's connection. Tests use it to change the fixture data, for
    // example to empty a table.
    db::Query query(&session::Global_Library->DBXConnection);
    query.sql() = QStringList{statement};
    query.execSQL();
}

void tst_SharedRoutines::lookupValue_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QVariant>("result");

    const QString families = u"KELVO_PCP.FAMILIA"_s;
    QTest::newRow("description by numeric key")
        << families << u"DESCRICAO"_s << u"CODIGO_FAMILIA"_s << QVariant(101.0) << QString()
        << QVariant(u"Traseiro Serrote"_s);
    // Key 999 matches no row, so the result must be Null rather than an empty string.
    QTest::newRow("no matching row: Null")
        << families << u"DESCRICAO"_s << u"CODIGO_FAMILIA"_s << QVariant(999.0) << QString()
        << QVariant();
    // The value is checked as text, so a numeric column must read back as "2".
    QTest::newRow("numeric column comes back as text")
        << families << u"REFERENCIA_RASTREABILIDADE"_s << u"CODIGO_FAMILIA"_s << QVariant(201.0)
        << QString() << QVariant(u"2"_s);
    // The column may be an expression. 2 / 4 = 0.5 must come back written with the decimal comma,
    // as "0,5".
    QTest::newRow("decimals with the comma")
        << families << u"REFERENCIA_RASTREABILIDADE / 4"_s << u"CODIGO_FAMILIA"_s
        << QVariant(201.0) << QString() << QVariant(u"0,5"_s);
    // The extra condition is added to the key match. With ATIVO = 1, key 202 yields Null.
    QTest::newRow("extra condition filters")
        << families << u"DESCRICAO"_s << u"CODIGO_FAMILIA"_s << QVariant(202.0)
        << u"ATIVO = 1"_s << QVariant();
    QTest::newRow("text key") << u"KELVO_PEC.DESTINO_ABATE"_s << u"DESCRICAO"_s << u"SIGLA"_s
                              << QVariant(u"CHN"_s) << QString() << QVariant(u"China"_s);
    // A null key must match nothing and must not raise.
    QTest::newRow("null key matches nothing")
        << families << u"DESCRICAO"_s << u"CODIGO_FAMILIA"_s << QVariant() << QString()
        << QVariant();
}

void tst_SharedRoutines::lookupValue()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, keyColumn);
    QFETCH(QVariant, key);
    QFETCH(QString, extra);
    QFETCH(QVariant, result);

    QVariant value;
    R14_VERIFY_NO_THROW(value = session::LookupValue(table, column, keyColumn, key, extra));
    // Nullness is compared first, because a Null and an empty string both convert to the same
    // empty text.
    QCOMPARE(value.isNull(), result.isNull());
    if (!result.isNull())
        QCOMPARE(value.toString(), result.toString());
}

void tst_SharedRoutines::lookupValueRaisesDatabaseErrors()
{
    // A misspelled column makes the statement fail. The failure must surface as db::DatabaseError,
    // not as a Null result.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                             session::LookupValue(u"KELVO_PCP.FAMILIA"_s, u"DESCRICAOO"_s,
                                                  u"CODIGO_FAMILIA"_s, 101.0, QString()));
}

void tst_SharedRoutines::configValue()
{
    QVariant value;
    R14_VERIFY_NO_THROW(value = session::GetConfigValue(u"GERAR_ESTOQUE_ABATE"_s));
    QCOMPARE(value.toString(), u"P"_s);
    // An unknown configuration name raises. A known name in an empty table, checked below, gives
    // Null instead.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, session::GetConfigValue(u"NAO_EXISTE"_s));

    // Removes every configuration row, so the next lookup finds no row at all.
    R14_VERIFY_NO_THROW(execute(u"DELETE FROM KELVO.CONFIG_KELVO"_s));
    R14_VERIFY_NO_THROW(value = session::GetConfigValue(u"GERAR_ESTOQUE_ABATE"_s));
    QVERIFY2(value.isNull(), "an empty configuration table gives Null");
}

void tst_SharedRoutines::serverDateTimeIsTheDatabaseClock()
{
    QDateTime server;
    R14_VERIFY_NO_THROW(server = session::GetServerDateTime());
    QVERIFY(server.isValid());
    const QDateTime local = QDateTime::currentDateTime();
    // Relabels the local wall-clock time as UTC without shifting it. The check passes when the
    // server value carries the same wall time marked as UTC, within 60 seconds.
    const QDateTime localWall(local.date(), local.time(), QTimeZone::utc());
    QVERIFY2(qAbs(server.secsTo(localWall)) < 60, qPrintable(server.toString(Qt::ISODate)));
}

void tst_SharedRoutines::companyLogo()
{
    db::Connection &c = session::Global_Library->DBXConnection;
    const QImage logo = session::GetCompanyLogo();
    // The company-1 logo stored in the fixture is a 2×2 image.
    QCOMPARE(logo.size(), QSize(2, 2));

    // Switches the session to company 2, which has no logo stored.
    R14_VERIFY_NO_THROW(session::Global_Library->SetEmpresa(2));
    QVERIFY2(session::GetCompanyLogo().isNull(), "company 2 has no logo");

    db::Query update(&c);
    update.sql() = QStringList{u"UPDATE KELVO_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 2"_s};
    // Stores bytes that are not a bitmap. GetCompanyLogo must then return a null image and must
    // not throw.
    update.paramByName(u"LOGO"_s).setAsBlob("GIF89a, not a bitmap");
    R14_VERIFY_NO_THROW(update.execSQL());
    QVERIFY2(session::GetCompanyLogo().isNull(), "content that is not a bitmap");

    // A connection that cannot open: still no error, only no logo.
    c.close();
    // Keeps the working database value, so the connection can be pointed back once the failing
    // open has been tried.
    const QString database = c.database();
    // The path does not exist, so opening fails. The logo call must swallow that failure.
    c.setDatabase(u"sqlite:/nao/existe.db"_s);
    QVERIFY(session::GetCompanyLogo().isNull());
    c.setDatabase(database);
}

void tst_SharedRoutines::routinesWithoutSessionModule()
{
    // Holds the module in a guarded pointer so that it can be put back after the calls below run
    // without one.
    QPointer<session::TGlobal_Library> module = session::Global_Library;
    session::Global_Library = nullptr;
    // With no module, the routines that need the database raise DatabaseError, while the logo
    // routine returns a null image.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, session::GetServerDateTime());
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, session::GetConfigValue(u"X"_s));
    QVERIFY(session::GetCompanyLogo().isNull());
    session::Global_Library = module;
}

QTEST_GUILESS_MAIN(tst_SharedRoutines)
#include "tst_SharedRoutines.moc"
