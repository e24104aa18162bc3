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

using namespace r14::db;
using r14::db::test::SqliteFixture;

namespace {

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

QVariant firstValue(Connection &connection, const QStringList &sql,
                    const std::function<void(ParamList &)> &bind = {})
{
    Query query(&connection);
    query.setSql(sql);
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
};

void tst_SqliteDriver::sessionSetUpAndCompany()
{
    SqliteFixture db(schema);
    db.addSessionPackage();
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
    connection->open();
    QCOMPARE(firstValue(*connection, {QStringLiteral("SELECT KELVO.PKG_KELVO.GET_EMPRESA FROM DUAL")}).toLongLong(),
             1);
    const QVariant logo = firstValue(*connection, {QStringLiteral("SELECT LOGOTIPO FROM KELVO_FIS.EMPRESA"),
                                                   QStringLiteral(" WHERE CODIGO_EMPRESA = KELVO.PKG_KELVO.GET_EMPRESA")});
    QCOMPARE(logo.toByteArray(), QByteArray("BM\0", 3));
}

void tst_SqliteDriver::companyIsPerConnection()
{
    SqliteFixture db(schema);
    db.addSessionPackage();
    auto a = db.connect();
    auto b = db.connect();
    for (auto *c : {a.get(), b.get()}) {
        Query q(c);
        q.setSql({QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;")});
        q.paramByName(QStringLiteral("empresa")).setAsFloat(c == a.get() ? 1 : 2);
        q.execSQL();
    }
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
    QCOMPARE(found.toLongLong(), 7002);
    const QVariant config = firstValue(*connection, {QStringLiteral("SELECT GERAR_ESTOQUE_ABATE FROM KELVO.CONFIG_KELVO")});
    QCOMPARE(config.toString(), QStringLiteral("P"));

    sqlite::setFixedSysdate(connection->driver(), naive(QDateTime(QDate(2025, 3, 5), QTime(14, 30, 15))));
    Query clock(connection.get());
    clock.setSql({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    ClientDataSet data;
    data.setProvider(&clock);
    data.open();
    QCOMPARE(data.fieldDef(0).name, QStringLiteral("Data"));
    QCOMPARE(data.fieldDef(0).type, DataType::DateTime);
    QCOMPARE(data.fieldByName(QStringLiteral("Data")).asDateTime(),
             naive(QDateTime(QDate(2025, 3, 5), QTime(14, 30, 15))));
}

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
    query.paramByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("%URG%"));
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    QCOMPARE(data.fieldNames(), QStringList({QStringLiteral("Pedido"), QStringLiteral("Observação"),
                                             QStringLiteral("ATIVO")}));
    QCOMPARE(data.recordCount(), 1);
    QCOMPARE(data.fieldByName(QStringLiteral("Pedido")).asInteger(), 900);
}

QTEST_GUILESS_MAIN(tst_SqliteDriver)
#include "tst_SqliteDriver.moc"
