// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The SQLite driver as the library uses it: connecting, the session set-up,
// stored routines, binds, fetching and its failures.

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "db/sqlite/SqliteDriver.h"
#include "db/SqliteFixture.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace r14::db;
using namespace Qt::StringLiterals;
using r14::db::test::SqliteFixture;

namespace {

// Tables are created under names of the form OWNER__TABLE, and the tests query them as
// OWNER.TABLE, so every query below also checks that the driver resolves the dotted name. The
// three orders give known rows: 900 and 901 belong to company 1 and carry dates, and 902 belongs
// to company 2 with a NULL date and NULL romaneio; OBSERVACAO is NULL only on 901.
const QString schema = QStringLiteral(
    "CREATE TABLE KELVO_FIS__EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, SIF VARCHAR2(20),"
    " LOGOTIPO BLOB);"
    "INSERT INTO KELVO_FIS__EMPRESA VALUES (1, '1234', x'424D00'), (2, NULL, NULL);"
    "CREATE TABLE KELVO__CONFIG_KELVO (GERAR_ESTOQUE_ABATE VARCHAR2(1), PESO NUMBER(12,3),"
    " DATA_ALTERACAO DATE);"
    "INSERT INTO KELVO__CONFIG_KELVO VALUES ('P', 12.5, '2025-03-05 10:20:30');"
    "CREATE TABLE KELVO_VEN__PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) PRIMARY KEY, NUMERO_PEDIDO NUMBER(9),"
    " CODIGO_EMPRESA NUMBER(4), SEQUENCIAL_ROMANEIO NUMBER(10), DATA_FATURAMENTO DATE,"
    " OBSERVACAO VARCHAR2(40));"
    "INSERT INTO KELVO_VEN__PEDIDO VALUES (900, 7001, 1, 50, '2025-03-06 00:00:00', 'urgente'),"
    " (901, 7002, 1, 50, '2025-03-07 00:00:00', NULL), (902, 7003, 2, NULL, NULL, 'abc');");

// The helper runs SQL through the same Query and ClientDataSet path the forms use. It returns a
// null QVariant when no row comes back, otherwise field 0 of the record the data set is on after
// open. Any further columns are never read.
QVariant firstValue(Connection &connection, const QStringList &sql,
                    const std::function<void(ParamList &)> &bind = {})
{
    Query query(&connection);
    query.setSql(sql);
    // Parameters exist only once setSql has parsed the text, so the callback must run after it and
    // before open.
    if (bind)
        bind(query.params());
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    if (data.isEmpty())
        return QVariant();
    return data.field(0).value();
}

} // namespace

class tst_SqliteDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionSetUpAndCompany();
    void companyIsPerConnection();
    void sharedRoutinesOfTheLibrary();
    void lookupWrapperWithSearchAndFlag();
    void badFiles_data();
    void badFiles();
    void login_data();
    void login();
    void setRole_data();
    void setRole();
    void anonymousBlocks_data();
    void anonymousBlocks();
    void failedProcedureChangesNothing();
    void binds();
    void missingBindAndClosedConnection();
    void fetchErrorIsNotEndOfRows();
    void sysdateIsPinnedByParameter();
    void valuesConvertToWhatIsAsked();
};

// The after-connect hook repeats the session set-up in order: enable the role, set the session
// parameters, then pick the company. The queries then depend on the company that the hook chose.
void tst_SqliteDriver::sessionSetUpAndCompany()
{
    SqliteFixture db(schema);
    db.addSessionPackage();
    // The role's password is registered so the first step of the hook is accepted. Without it, the
    // SET ROLE would fail inside open.
    db.addSecret("ORA_ROLES", QStringLiteral("KELVO_USER"), QStringLiteral("ROLEPASS29"));
    auto connection = db.connect();
    connection->setAfterConnect([](Connection &c) {
        Query q(&c);
        q.setSql({QStringLiteral("SET ROLE KELVO_USER IDENTIFIED BY ROLEPASS29")});
        q.execSQL();
        q.setSql({QStringLiteral("BEGIN KELVO.SET_NLS_PARAMETERS; END;")});
        q.execSQL();
        q.setSql({QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;")});
        q.paramByName(QStringLiteral("empresa")).setAsFloat(1);
        q.execSQL();
    });
    // Opening runs the hook, so GET_EMPRESA already sees company 1 on the first query.
    connection->open();
    QCOMPARE(firstValue(*connection, {QStringLiteral("SELECT KELVO.PKG_KELVO.GET_EMPRESA FROM DUAL")}).toLongLong(),
             1);
    // The WHERE clause calls the package function, so the blob read depends on the company the
    // hook set.
    const QVariant logo = firstValue(*connection, {QStringLiteral("SELECT LOGOTIPO FROM KELVO_FIS.EMPRESA"),
                                                   QStringLiteral(" WHERE CODIGO_EMPRESA = KELVO.PKG_KELVO.GET_EMPRESA")});
    // The explicit length of 3 keeps the trailing zero byte in the comparison; the blob must come
    // back whole, not cut at that byte.
    QCOMPARE(logo.toByteArray(), QByteArray("BM\0", 3));
}

// The company is session state, so each connection keeps its own value. Setting company 2 on b
// must leave a at 1, even though both were opened on the same fixture file.
void tst_SqliteDriver::companyIsPerConnection()
{
    SqliteFixture db(schema);
    db.addSessionPackage();
    auto a = db.connect();
    auto b = db.connect();
    for (auto *c : {a.get(), b.get()}) {
        Query q(c);
        q.setSql({QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;")});
        // Connection a gets company 1 and b gets 2, each through its own Query.
        q.paramByName(QStringLiteral("empresa")).setAsFloat(c == a.get() ? 1 : 2);
        q.execSQL();
    }
    // Empty parentheses and a column alias must call the same function as the bare name.
    const QStringList sql = {QStringLiteral("SELECT KELVO.PKG_KELVO.GET_EMPRESA() E FROM DUAL")};
    QCOMPARE(firstValue(*a, sql).toLongLong(), 1);
    QCOMPARE(firstValue(*b, sql).toLongLong(), 2);
}

void tst_SqliteDriver::sharedRoutinesOfTheLibrary()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    // LookupValue: a numeric key bound as a float under the name "1".
    const QVariant found = firstValue(
        *connection, {QStringLiteral("SELECT NUMERO_PEDIDO FROM KELVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :1")},
        [](ParamList &p) { p.byName(QStringLiteral("1")).setAsFloat(901); });
    // The bind picks order 901, whose NUMERO_PEDIDO is 7002.
    QCOMPARE(found.toLongLong(), 7002);
    const QVariant config = firstValue(*connection, {QStringLiteral("SELECT GERAR_ESTOQUE_ABATE FROM KELVO.CONFIG_KELVO")});
    QCOMPARE(config.toString(), QStringLiteral("P"));

    // Pinning SYSDATE makes the clock query repeatable. The same value is then expected back with
    // its seconds intact.
    sqlite::setFixedSysdate(connection->driver(), naive(QDateTime(QDate(2025, 3, 5), QTime(14, 30, 15))));
    Query clock(connection.get());
    clock.setSql({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    ClientDataSet data;
    data.setProvider(&clock);
    data.open();
    // The quoted alias keeps its mixed case as the field name. SYSDATE must also be typed
    // DateTime, not text.
    QCOMPARE(data.fieldDef(0).name, QStringLiteral("Data"));
    QCOMPARE(data.fieldDef(0).type, DataType::DateTime);
    QCOMPARE(data.fieldByName(QStringLiteral("Data")).asDateTime(),
             naive(QDateTime(QDate(2025, 3, 5), QTime(14, 30, 15))));
}

// A lookup wrapper puts the user's query inside SELECT T.*, filters on a quoted alias that holds a
// non-ASCII letter, and adds an active flag after the ORDER BY marker comment.
void tst_SqliteDriver::lookupWrapperWithSearchAndFlag()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    Query query(connection.get());
    query.setSql({QStringLiteral("SELECT T.*  FROM ("),
                  QStringLiteral("select p.sequencial_pedido \"Pedido\", p.observacao \"Observação\", 1 ATIVO\n"
                                 "from kelvo_ven.pedido p"),
                  QStringLiteral(") T "), QStringLiteral("/* Clausula WHERE */"),
                  QStringLiteral("WHERE Upper(\"Observação\") LIKE :VALOR"),
                  QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("AND ATIVO = 1")});
    // Upper of 'urgente' matches '%URG%' and 'ABC' does not. The NULL on 901 fails LIKE, so only
    // order 900 is left.
    query.paramByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("%URG%"));
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    QCOMPARE(data.fieldNames(), QStringList({QStringLiteral("Pedido"), QStringLiteral("Observação"),
                                             QStringLiteral("ATIVO")}));
    QCOMPARE(data.recordCount(), 1);
    QCOMPARE(data.fieldByName(QStringLiteral("Pedido")).asInteger(), 900);
}

// Each row names how the path is spoiled and a fragment the Portuguese error text must contain.
void tst_SqliteDriver::badFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << u"missing"_s << u"não encontrado"_s;
    QTest::newRow("a folder") << u"folder"_s << u"Não foi possível ler"_s;
    QTest::newRow("not a database") << u"garbage"_s << u"corrompido"_s;
    QTest::newRow("no path") << u"empty"_s << u"Nenhum arquivo"_s;
    QTest::newRow("read-only file") << u"readonly"_s << u"somente para leitura"_s;
}

void tst_SqliteDriver::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    SqliteFixture db;
    // The default case uses this file, which is never created.
    QString path = db.dir() + u"/other.db"_s;
    if (kind == u"folder") {
        path = db.dir();
    } else if (kind == u"garbage") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file gets 4096 identical bytes, enough to be read but not a database.
        file.write(QByteArray(4096, '\x5a'));
    } else if (kind == u"empty") {
        path.clear();
    } else if (kind == u"readonly") {
        // The effective user id is 0 for root, which ignores the permission bits, so the case is
        // skipped there.
        if (geteuid() == 0)
            QSKIP("root writes to read-only files; the check cannot be shown here");
        path = db.path();
        // The fixture's own database file is made readable only by its owner, so it exists and is
        // valid but cannot be written.
        QFile::setPermissions(path, QFile::ReadOwner);
    }
    Connection connection;
    // The database string is the scheme prefix plus the path. With the empty case, only the prefix
    // is left.
    connection.setDatabase(u"sqlite:"_s + path);
    try {
        connection.open();
        QFAIL("the connection opened");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::Connection);
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // A failed open must leave the connection closed.
    QVERIFY(!connection.isOpen());
}

// Only OPERADOR with its stored password is registered. The rows check that the name ignores case
// and that the password does not, since the wrong-password row is the right one in upper case.
void tst_SqliteDriver::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password, name in any case") << u"Operador"_s << u"s3nha"_s << true;
    QTest::newRow("wrong password") << u"OPERADOR"_s << u"S3NHA"_s << false;
    QTest::newRow("unknown user") << u"OUTRO"_s << u"s3nha"_s << false;
    QTest::newRow("no password") << u"OPERADOR"_s << QString() << false;
}

void tst_SqliteDriver::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    SqliteFixture db(schema);
    db.addSecret("ORA_USERS", u"OPERADOR"_s, u"s3nha"_s);
    // Nothing is checked until open, which is where the login is checked.
    auto connection = db.connect(user, password);
    try {
        connection->open();
        QVERIFY(accepted);
        // USER reports the name in upper case, whatever case was typed.
        QCOMPARE(firstValue(*connection, {u"SELECT USER FROM DUAL"_s}).toString(), user.toUpper());
    } catch (const DatabaseError &e) {
        QVERIFY2(!accepted, qPrintable(e.message()));
        // Every rejection, whatever its cause, gives the same code and the same exact text.
        QCOMPARE(e.code(), 1017);
        QCOMPARE(e.message(), u"ORA-01017: invalid username/password; logon denied"_s);
    }
}

// A code of 0 means the statement must succeed. The others are the error codes expected for a
// wrong or missing password, an unknown role and a clause without BY.
void tst_SqliteDriver::setRole_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("code");
    QTest::newRow("right password") << u"SET ROLE KELVO_USER IDENTIFIED BY ROLEPASS29"_s << 0;
    QTest::newRow("quoted password") << u"set role kelvo_user identified by \"ROLEPASS29\""_s << 0;
    QTest::newRow("wrong password") << u"SET ROLE KELVO_USER IDENTIFIED BY SECRETWRONG"_s << 1979;
    QTest::newRow("no password") << u"SET ROLE KELVO_USER"_s << 1979;
    QTest::newRow("unknown role") << u"SET ROLE OUTRA IDENTIFIED BY SECRETWRONG"_s << 1919;
    QTest::newRow("malformed") << u"SET ROLE KELVO_USER IDENTIFIED SECRETWRONG"_s << 900;
}

// The statement runs on a connection that has not been opened explicitly. Only the registered role
// and password are accepted.
void tst_SqliteDriver::setRole()
{
    QFETCH(QString, statement);
    QFETCH(int, code);
    SqliteFixture db(schema);
    db.addSecret("ORA_ROLES", u"KELVO_USER"_s, u"ROLEPASS29"_s);
    auto connection = db.connect();
    Query query(connection.get());
    query.setSql({statement});
    try {
        query.execSQL();
        // Reaching this line means no exception was thrown, so only the success row may get here.
        QCOMPARE(code, 0);
    } catch (const DatabaseError &e) {
        QCOMPARE(e.code(), code);
        // The statement carries a password: no error may repeat it.
        QVERIFY2(!e.message().contains(u"SECRETWRONG"_s) && !e.message().contains(u"IDENTIFIED"_s),
                 qPrintable(e.message()));
    }
}

// A null error means the block must succeed and leave company 2 selected. Otherwise the text names
// the PLS code the message must contain.
void tst_SqliteDriver::anonymousBlocks_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("error");
    QTest::newRow("procedure with a bind") << u"BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;"_s << QString();
    QTest::newRow("literal argument, lower case") << u"begin kelvo.pkg_kelvo.set_empresa(2); end;"_s << QString();
    QTest::newRow("two calls") << u"BEGIN KELVO.SET_NLS_PARAMETERS; KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;"_s
                               << QString();
    QTest::newRow("unknown procedure") << u"BEGIN KELVO.NADA; END;"_s << u"PLS-00201"_s;
    QTest::newRow("function called as a procedure") << u"BEGIN KELVO.PKG_KELVO.GET_EMPRESA; END;"_s << u"PLS-00221"_s;
    QTest::newRow("wrong number of arguments") << u"BEGIN KELVO.PKG_KELVO.SET_EMPRESA; END;"_s << u"PLS-00306"_s;
    QTest::newRow("missing END") << u"BEGIN KELVO.SET_NLS_PARAMETERS;"_s << u"PLS-00103"_s;
}

void tst_SqliteDriver::anonymousBlocks()
{
    QFETCH(QString, block);
    QFETCH(QString, error);
    SqliteFixture db(schema);
    db.addSessionPackage();
    auto connection = db.connect();
    Query query(connection.get());
    query.setSql({block});
    // Only blocks that contain :empresa get the bind. The literal-argument row passes 2 itself.
    if (query.params().find(u"empresa"_s))
        query.paramByName(u"empresa"_s).setAsFloat(2);
    try {
        query.execSQL();
        QVERIFY(error.isEmpty());
        // Each successful row, including the one with two calls, must end with company 2.
        QCOMPARE(firstValue(*connection, {u"SELECT KELVO.PKG_KELVO.GET_EMPRESA FROM DUAL"_s}).toLongLong(), 2);
    } catch (const DatabaseError &e) {
        QVERIFY2(!error.isEmpty() && e.message().contains(error), qPrintable(e.message()));
        // Every failing block reports under the single code 6550, and the PLS code is found only
        // in the message.
        QCOMPARE(e.code(), 6550);
    }
}

// The routine's body first updates every order's OBSERVACAO, then fails on a numeric conversion.
// The test expects the failure to leave the update with no effect.
void tst_SqliteDriver::failedProcedureChangesNothing()
{
    SqliteFixture db(schema);
    db.addRoutine(u"KELVO.MARCA"_s, u"PROCEDURE"_s, u"P_OBS"_s, QString(),
                  u"UPDATE KELVO_VEN__PEDIDO SET OBSERVACAO = :P_OBS; SELECT ora_num('x')"_s);
    auto connection = db.connect();
    Query query(connection.get());
    query.setSql({u"BEGIN KELVO.MARCA('mudou'); END;"_s});
    try {
        query.execSQL();
        QFAIL("the procedure succeeded");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.code(), 1722);
    }
    // Order 900 still reads 'urgente', so the update in the failed call did not last.
    QCOMPARE(firstValue(*connection, {u"SELECT OBSERVACAO FROM KELVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 900"_s})
                 .toString(),
             u"urgente"_s);
}

// The same Query and data set are reused across three statements, and each open re-runs the
// current SQL with the current binds.
void tst_SqliteDriver::binds()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    Query query(connection.get());
    // One name used twice takes one value; names ignore case.
    query.setSql({u"SELECT COUNT(*) N FROM KELVO_VEN.PEDIDO"_s,
                  u"WHERE SEQUENCIAL_PEDIDO = DECODE(:PEDIDO, 0, SEQUENCIAL_PEDIDO, :pedido)"_s});
    // :PEDIDO and :pedido count as one parameter.
    QCOMPARE(query.params().count(), 1);
    query.paramByName(u"Pedido"_s).setAsFloat(0);
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    // With 0, DECODE turns the test into SEQUENCIAL_PEDIDO = SEQUENCIAL_PEDIDO, so all 3 rows
    // count.
    QCOMPARE(data.intValue(0, 0), 3);
    query.paramByName(u"PEDIDO"_s).setAsFloat(901);
    data.open();
    // With 901, only that one order matches.
    QCOMPARE(data.intValue(0, 0), 1);

    // Dates bind at midnight; a typed null keeps its type for the result.
    query.setSql({u"SELECT :d D, :t T, :s S FROM DUAL"_s});
    // A plain date binds as a DateTime at midnight, which is the value read back below.
    query.paramByName(u"d"_s).setAsDate(QDate(2025, 3, 5));
    // Setting only the type leaves t null, but the result column still takes DateTime from it.
    query.paramByName(u"t"_s).setDataType(DataType::DateTime);
    query.paramByName(u"s"_s).setAsString(QString());
    data.open();
    QCOMPARE(data.fieldDef(0).type, DataType::DateTime);
    QCOMPARE(data.fieldByName(u"D"_s).asDateTime(), naive(QDateTime(QDate(2025, 3, 5), QTime(0, 0))));
    QCOMPARE(data.fieldDef(1).type, DataType::DateTime);
    QVERIFY(data.isNull(0, 1));
    QVERIFY(data.isNull(0, 2)); // an empty text is NULL

    // The lower bound is bound as a date and the upper as a midnight DateTime. Both dated rows sit
    // exactly on the bounds, so the inclusive BETWEEN counts 2, and 902's NULL date is left out.
    query.setSql({u"SELECT COUNT(*) FROM KELVO_VEN.PEDIDO WHERE DATA_FATURAMENTO BETWEEN :a AND :b"_s});
    query.paramByName(u"a"_s).setAsDate(QDate(2025, 3, 6));
    query.paramByName(u"b"_s).setAsDateTime(naive(QDateTime(QDate(2025, 3, 7), QTime(0, 0))));
    data.open();
    QCOMPARE(data.intValue(0, 0), 2);
}

// The driver is used directly, below Query. A statement prepared with no binds must refuse to run
// when its text needs one. A statement prepared before close must report a connection error, not
// crash.
void tst_SqliteDriver::missingBindAndClosedConnection()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    connection->open();
    ParamList none;
    std::unique_ptr<DriverStatement> statement =
        connection->driver().prepare(u"SELECT :x FROM DUAL"_s, none);
    try {
        // The :x placeholder has no value in the empty list, so execution fails with 1008.
        statement->execute(none);
        QFAIL("ran without its bind");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.code(), 1008);
    }
    statement = connection->driver().prepare(u"SELECT 1 FROM DUAL"_s, none);
    // The statement outlives the close. Only its execute call is expected to fail.
    connection->close();
    try {
        statement->execute(none);
        QFAIL("ran on a closed connection");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::Connection);
    }
}

// Both non-numeric OBSERVACAO values fail TO_NUMBER. The failure must surface from open as error
// 1722, never as a shorter result, and must leave the data set inactive.
void tst_SqliteDriver::fetchErrorIsNotEndOfRows()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    Query query(connection.get());
    query.setSql({u"SELECT TO_NUMBER(OBSERVACAO) FROM KELVO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"_s});
    ClientDataSet data;
    data.setProvider(&query);
    try {
        data.open();
        QFAIL("the rows before the bad one were taken for the whole result");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.code(), 1722);
    }
    QVERIFY(!data.isActive());
}

// The FIXED DATE connection parameter pins SYSDATE without calling the driver directly. firstValue
// reads only the first column, so the second, one second later, is not checked.
void tst_SqliteDriver::sysdateIsPinnedByParameter()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    connection->setParam(u"FIXED DATE"_s, u"2025-12-24 23:59:58"_s);
    const QVariant value = firstValue(*connection, {u"SELECT SYSDATE, SYSDATE + 1/86400 FROM DUAL"_s});
    QCOMPARE(value.toDateTime(), naive(QDateTime(QDate(2025, 12, 24), QTime(23, 59, 58))));
}

// One row is fetched with typed getters. Numbers and dates also read as text, and text reads as a
// number only when it holds one. A wrong conversion, a column past the end or a read after the
// last row throws DatabaseError.
void tst_SqliteDriver::valuesConvertToWhatIsAsked()
{
    SqliteFixture db(schema);
    auto connection = db.connect();
    connection->open();
    const ParamList none;
    auto statement = connection->driver().prepare(
        u"SELECT 12.5 A, '7' B, DATE '2025-03-05' C, NULL D, 'x' E FROM DUAL"_s, none);
    statement->execute(none);
    QVERIFY(statement->fetch());
    // 12.5 read as a whole number gives 13.
    QCOMPARE(statement->int64Value(0), 13);
    QCOMPARE(statement->utf8Value(0), QByteArrayView("12.5"));
    QCOMPARE(statement->doubleValue(1), 7.0);
    // The date literal comes back as midnight, both as milliseconds and as text.
    QCOMPARE(statement->dateTimeValue(2), toNaiveMsecs(naive(QDate(2025, 3, 5))));
    QCOMPARE(statement->utf8Value(2), QByteArrayView("2025-03-05 00:00:00"));
    QVERIFY(statement->isNull(3));
    // 'x' does not convert to a number, and '7' on the next line does not convert to a date.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, statement->doubleValue(4));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, statement->dateTimeValue(1));
    // Only columns 0 to 4 exist, so 5 throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, statement->isNull(5));
    QVERIFY(!statement->fetch());
    // Once fetch has returned false, there is no current row to read.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, statement->isNull(0));
    QVERIFY(!statement->fetch());
}

QTEST_GUILESS_MAIN(tst_SqliteDriver)
#include "tst_SqliteDriver.moc"
