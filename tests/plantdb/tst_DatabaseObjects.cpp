// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The plant's database objects that the library calls, run as the library calls them.
#include "PlantTestSupport.h"

#include "db/DatabaseError.h"

#include <QTemporaryDir>
#include <QTest>

using namespace r14;
using namespace r14::plantdb;
using namespace r14::plantdb::test;

// Runs the plant's database functions and the production-line query directly against two fixture
// databases. The fixtures are created once in initTestCase, and each test opens its own sessions
// through openSession, so the session set-up matches the library's.
class tst_DatabaseObjects : public QObject
{
    Q_OBJECT

private:
    // Requires exactly one row, and calls qFatal otherwise. Returns the first column of that row.
    QVariant scalar(db::Connection &connection, const QString &sql)
    {
        const auto rows = openRows(connection, sql);
        if (rows->recordCount() != 1)
            qFatal("expected one row from %s", qPrintable(sql));
        return rows->value(0, 0);
    }

    // Holds the fixture files. QTemporaryDir removes the directory when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    FixtureDatabase m_orders;
    FixtureDatabase m_destinations;

private Q_SLOTS:
    void initTestCase();
    void companyIsPerConnection();
    void languageSettings();
    void permissionPerCompany_data();
    void permissionPerCompany();
    void productionLinesOfPermittedCompaniesCurrentFirst();
    void invoicesOfAnOrder_data();
    void invoicesOfAnOrder();
    void destinationsOfACarcassSide_data();
    void destinationsOfACarcassSide();
};

void tst_DatabaseObjects::initTestCase()
{
    // If the temporary directory cannot be made, initTestCase fails and Qt runs none of the tests.
    QVERIFY(m_dir.isValid());
    m_orders = createFixture(m_dir.path(), QStringLiteral("orders"));
    m_destinations = createFixture(m_dir.path(), QStringLiteral("destinations"));
}

void tst_DatabaseObjects::companyIsPerConnection()
{
    const QString get = QStringLiteral("SELECT KELVO.PKG_KELVO.GET_EMPRESA FROM DUAL");
    // Two sessions on the same fixture with companies 1 and 2. Each reads back its own company.
    auto first = openSession(m_orders, 1);
    auto second = openSession(m_orders, 2);
    QCOMPARE(scalar(*first, get).toDouble(), 1.0);
    QCOMPARE(scalar(*second, get).toDouble(), 2.0);

    // Changing the company on the first session to 3 leaves the second at 2. This shows the value
    // is held per connection.
    db::Query set(first.get());
    set.setSql({QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;")});
    set.paramByName(QStringLiteral("empresa")).setAsFloat(3);
    set.execSQL();
    QCOMPARE(scalar(*first, get).toDouble(), 3.0);
    QCOMPARE(scalar(*second, get).toDouble(), 2.0);

    // A new session starts without a company, as a package variable does.
    db::Connection bare;
    // This connection has no after-connect callback, so setUpSession never runs and GET_EMPRESA
    // has no company to return.
    bare.setDatabase(m_orders.databaseValue());
    bare.setUserName(m_orders.credentials.userName);
    bare.setPassword(m_orders.credentials.password);
    QVERIFY(scalar(bare, get).isNull());
}

void tst_DatabaseObjects::languageSettings()
{
    // The manifest lookup converts a DATE with the session's date format.
    auto session = openSession(m_orders);
    const auto rows = openRows(*session, QStringLiteral("SELECT to_date(R.DATA,'DD/MM/YYYY') D FROM KELVO_VEN.ROMANEIO R"
                                                        " WHERE R.SEQUENCIAL_ROMANEIO = 2"));
    // The expected text is the form columnTexts gives a Date column: ISO order with a midnight
    // time.
    QCOMPARE(columnTexts(*rows, QStringLiteral("D")), QStringList{QStringLiteral("2025-03-08 00:00:00")});
}

void tst_DatabaseObjects::permissionPerCompany_data()
{
    // Companies 1 and 3 are granted, and 4 is not. Company 99 does not exist and yields 0 rather
    // than an error.
    QTest::addColumn<double>("company");
    QTest::addColumn<int>("permitted");
    QTest::newRow("granted company") << 1.0 << 1;
    QTest::newRow("another granted company") << 3.0 << 1;
    QTest::newRow("company not granted") << 4.0 << 0;
    QTest::newRow("company that does not exist") << 99.0 << 0;
}

void tst_DatabaseObjects::permissionPerCompany()
{
    QFETCH(double, company);
    QFETCH(int, permitted);
    // The session keeps the default company 1. The company under test reaches the function only
    // through the bind.
    auto session = openSession(m_orders);
    db::Query query(session.get());
    query.setSql({QStringLiteral("SELECT KELVO.PERMISSAO_EMPRESA(:c) P FROM DUAL")});
    query.paramByName(QStringLiteral("c")).setAsFloat(company);
    const auto rows = openRows(query);
    QCOMPARE(rows->intValue(0, 0), qint64(permitted));
}

void tst_DatabaseObjects::productionLinesOfPermittedCompaniesCurrentFirst()
{
    // Active lines of process M of companies 1 to 3 (not 4); company 2's first.
    auto session = openSession(m_orders, 2);
    // The library file's lines are joined with newlines because this overload of openRows splits
    // the text on newlines again.
    const auto rows = openRows(*session, librarySql(QStringLiteral("LinhaProducao.sql")).join(u'\n'));
    QCOMPARE(columnTexts(*rows, QStringLiteral("ID_LINHA_PRODUCAO")),
             (utf8List({"20", "30", "10", "13"})));
    QCOMPARE(columnTexts(*rows, QStringLiteral("CAMPO_ORDEM")), (utf8List({"1", "2", "2", "2"})));
}

void tst_DatabaseObjects::invoicesOfAnOrder_data()
{
    // Invoices are expected as one comma-separated text. An order with no invoice and a missing
    // order both give null, shown as "<null>".
    QTest::addColumn<double>("order");
    QTest::addColumn<QString>("invoices");
    QTest::newRow("cancelled invoice left out") << 1.0 << QStringLiteral("123");
    QTest::newRow("one invoice") << 2.0 << QStringLiteral("124");
    QTest::newRow("no invoice") << 3.0 << QStringLiteral("<null>");
    QTest::newRow("two invoices by issue time") << 4.0 << QStringLiteral("200, 201");
    QTest::newRow("no such order") << 99.0 << QStringLiteral("<null>");
}

void tst_DatabaseObjects::invoicesOfAnOrder()
{
    QFETCH(double, order);
    QFETCH(QString, invoices);
    auto session = openSession(m_orders);
    db::Query query(session.get());
    query.setSql({QStringLiteral("SELECT KELVO_VEN.NOTAS_PEDIDO(:p) N FROM DUAL")});
    query.paramByName(QStringLiteral("p")).setAsFloat(order);
    const auto rows = openRows(query);
    // The function is expected to yield exactly one row holding the expected text.
    QCOMPARE(columnTexts(*rows, QStringLiteral("N")), QStringList{invoices});
}

void tst_DatabaseObjects::destinationsOfACarcassSide_data()
{
    QTest::addColumn<double>("carcass");
    QTest::addColumn<QString>("side");
    QTest::addColumn<double>("stockEntry");
    QTest::addColumn<QString>("destinations");
    // Carcass 51 has sides A and B. "AB" expects only the destinations that both sides share: CHN
    // and MI appear in both lists.
    QTest::newRow("side A") << 51.0 << QStringLiteral("A") << 12.0 << QStringLiteral("CHN, MI, UE");
    QTest::newRow("side B") << 51.0 << QStringLiteral("B") << 22.0 << QStringLiteral("CHN, CL, MI");
    QTest::newRow("whole carcass: both sides must conform") << 51.0 << QStringLiteral("AB") << 12.0
                                                            << QStringLiteral("CHN, MI");
    // For carcass 53 side B, a withdrawal counts only against its own stock entry 62. Entry 52
    // still lists UE.
    QTest::newRow("destination withdrawn from this stock entry") << 53.0 << QStringLiteral("B") << 62.0
                                                                 << QStringLiteral("CHN");
    QTest::newRow("withdrawal of another entry does not count") << 53.0 << QStringLiteral("B") << 52.0
                                                                << QStringLiteral("CHN, UE");
    QTest::newRow("no conformity recorded") << 52.0 << QStringLiteral("A") << 32.0 << QStringLiteral("<null>");
    // An unknown side code gives null rather than an error.
    QTest::newRow("unknown side code") << 51.0 << QStringLiteral("C") << 12.0 << QStringLiteral("<null>");
}

void tst_DatabaseObjects::destinationsOfACarcassSide()
{
    QFETCH(double, carcass);
    QFETCH(QString, side);
    QFETCH(double, stockEntry);
    QFETCH(QString, destinations);
    auto session = openSession(m_destinations);
    db::Query query(session.get());
    // The carcass and stock entry bind as floats and the side as a string, in the function's
    // argument order.
    query.setSql({QStringLiteral("SELECT KELVO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(:r, :b, :l) D FROM DUAL")});
    query.paramByName(QStringLiteral("r")).setAsFloat(carcass);
    query.paramByName(QStringLiteral("b")).setAsString(side);
    query.paramByName(QStringLiteral("l")).setAsFloat(stockEntry);
    const auto rows = openRows(query);
    QCOMPARE(columnTexts(*rows, QStringLiteral("D")), QStringList{destinations});
}

// No GUI application is created. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(tst_DatabaseObjects)
#include "tst_DatabaseObjects.moc"
