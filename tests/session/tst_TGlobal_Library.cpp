// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/ClientDataSet.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "session/TGlobal_Library.h"
#include "session/SessionFixture.h"

#include <QLoggingCategory>
#include <QTest>

#include <limits>

using namespace r14;
using namespace Qt::StringLiterals;

namespace {

// Collects every message that reaches captureMessage during the run. cleanupTestCase scans it for
// passwords.
QStringList capturedLog;

// Ignores the message type and context and keeps only the text.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog << message;
}

// Runs "SELECT expression FROM DUAL" and returns the first column of the first row, loaded through
// a client data set.
QVariant selectOne(db::Connection &connection, const QString &expression)
{
    db::Query query(&connection);
    query.sql() = QStringList{u"SELECT "_s + expression + u" FROM DUAL"_s};
    db::ClientDataSet rows;
    rows.loadFrom(query);
    rows.first();
    return rows.field(0).value();
}

} // namespace

class tst_TGlobal_Library : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void connectSetsUpTheSession_data();
    void connectSetsUpTheSession();
    void refusedConnectsLeaveTheConnectionClosed_data();
    void refusedConnectsLeaveTheConnectionClosed();
    void setEmpresaSwitchesTheSessionCompanyOnly();
    void setEmpresaRefusesNonFiniteCodes();
    void dataTypesFollowTheSessionRules();

private:
    void connectWith(const QString &company, const QString &password = QString());

    test::SessionFixture m_fixture;
    // Created in init and deleted in cleanup, so each test function starts with a new module and a
    // closed connection.
    session::TGlobal_Library *m_module = nullptr;
};

void tst_TGlobal_Library::initTestCase()
{
    QVERIFY2(m_fixture.create(), qPrintable(m_fixture.error()));
    // Every diagnostic of the library is recorded, so that no password can hide in one.
    QLoggingCategory::setFilterRules(u"r14.*=true"_s);
    // From here on, every qDebug-style message, including those enabled by the r14.* rule, goes to
    // capturedLog instead of the console.
    qInstallMessageHandler(captureMessage);
}

void tst_TGlobal_Library::init()
{
    m_module = new session::TGlobal_Library;
    // Undoes any writeConfig from the previous test, so each test starts from the fixture's
    // configuration.
    m_fixture.restoreConfig();
}

void tst_TGlobal_Library::cleanup()
{
    delete m_module;
    m_module = nullptr;
}

void tst_TGlobal_Library::cleanupTestCase()
{
    qInstallMessageHandler(nullptr);
    // Runs after all tests, so a secret logged by any earlier test fails here.
    const plantdb::Credentials &secrets = m_fixture.database().credentials;
    for (const QString &line : std::as_const(capturedLog)) {
        QVERIFY2(!line.contains(secrets.password), "host password in a log line");
        QVERIFY2(!line.contains(secrets.rolePassword), "role password in a log line");
    }
}

void tst_TGlobal_Library::connectWith(const QString &company, const QString &password)
{
    db::Connection &c = m_module->DBXConnection;
    c.setDatabase(m_fixture.database().databaseValue());
    c.setUserName(m_fixture.database().credentials.userName);
    // A null password means the fixture's correct one. An empty string would be sent exactly as
    // given.
    c.setPassword(password.isNull() ? m_fixture.database().credentials.password : password);
    // A null company leaves DEFAULT COMPANY unset. The data rows expect that to give company 0.
    if (!company.isNull())
        c.setParam(u"DEFAULT COMPANY"_s, company);
    c.open();
}

void tst_TGlobal_Library::connectSetsUpTheSession_data()
{
    QTest::addColumn<QString>("defaultCompany");
    QTest::addColumn<double>("sessionCompany");

    QTest::newRow("company 1") << u"1"_s << 1.0;
    QTest::newRow("company 3") << u"3"_s << 3.0;
    // "2,0" parses with the decimal comma as 2.
    QTest::newRow("decimal comma") << u"2,0"_s << 2.0;
    QTest::newRow("no DEFAULT COMPANY: company 0") << QString() << 0.0;
    // Text that is not a number gives company 0 and does not fail the connect.
    QTest::newRow("not a number: company 0") << u"matriz"_s << 0.0;
}

void tst_TGlobal_Library::connectSetsUpTheSession()
{
    QFETCH(QString, defaultCompany);
    QFETCH(double, sessionCompany);

    R14_VERIFY_NO_THROW(connectWith(defaultCompany));
    db::Connection &c = m_module->DBXConnection;
    QVERIFY(c.isOpen());
    QVariant company, date;
    R14_VERIFY_NO_THROW(company = selectOne(c, u"KELVO.PKG_KELVO.GET_EMPRESA"_s));
    QCOMPARE(company.toDouble(), sessionCompany);
    // The language settings are the plant's: day first.
    R14_VERIFY_NO_THROW(date = selectOne(c, u"TO_CHAR(TO_DATE('02/10/2025'), 'YYYY-MM-DD')"_s));
    QCOMPARE(date.toString(), u"2025-10-02"_s);
}

void tst_TGlobal_Library::refusedConnectsLeaveTheConnectionClosed_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("hostPassword"); // null: the right one
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("wrong host password")
        << QByteArray() << u"Errada123"_s << u"ORA-01017"_s;
    QTest::newRow("wrong role password")
        << QByteArray("[database]\nrole_password=ERRADA0123456789ERRADA0123456\n") << QString()
        << u"ORA-01979"_s;
    QTest::newRow("no role password configured")
        << QByteArray("[database]\n") << QString() << u"não está configurada"_s;
    // Punctuation in the role password is refused before it is used. The message must ask for
    // letters and digits only.
    QTest::newRow("role password that would change the statement")
        << QByteArray("[database]\nrole_password=\"X; DROP ROLE KELVO_USER\"\n") << QString()
        << u"somente letras e dígitos"_s;
}

void tst_TGlobal_Library::refusedConnectsLeaveTheConnectionClosed()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, hostPassword);
    QFETCH(QString, errorPart);

    // An empty config column keeps the fixture's settings, so only the host password differs.
    if (!config.isEmpty())
        m_fixture.writeConfig(config);
    try {
        connectWith(u"1"_s, hostPassword);
        // Reached only if open() did not throw.
        QFAIL("the connection opened");
    } catch (const db::DatabaseError &error) {
        QVERIFY2(error.message().contains(errorPart), qPrintable(error.message()));
        const plantdb::Credentials &secrets = m_fixture.database().credentials;
        // The error text must contain no password, whether right or wrong. Empty ones are skipped,
        // because every message contains the empty string.
        for (const QString &secret : {secrets.password, secrets.rolePassword, hostPassword,
                                      u"ERRADA0123456789ERRADA0123456"_s}) {
            if (!secret.isEmpty())
                QVERIFY2(!error.message().contains(secret), "a password in the error");
        }
    }
    // After a refused connect, the connection must not be left half open.
    QVERIFY(!m_module->DBXConnection.isOpen());

    // Nothing sticks: with the right settings the same module connects.
    m_fixture.restoreConfig();
    // The same module object connects, which proves the refused attempt left no state behind.
    connectWith(u"1"_s);
    QVERIFY(m_module->DBXConnection.isOpen());
}

void tst_TGlobal_Library::setEmpresaSwitchesTheSessionCompanyOnly()
{
    connectWith(u"1"_s);
    db::Connection &c = m_module->DBXConnection;
    // Changes the company of this session only. The DEFAULT COMPANY parameter keeps "1".
    m_module->SetEmpresa(2.0);
    QCOMPARE(selectOne(c, u"KELVO.PKG_KELVO.GET_EMPRESA"_s).toDouble(), 2.0);
    QCOMPARE(c.param(u"DEFAULT COMPANY"_s), u"1"_s);

    // A new session returns to DEFAULT COMPANY.
    c.close();
    // Reopening starts a new session, which again reads DEFAULT COMPANY.
    c.open();
    QCOMPARE(selectOne(c, u"KELVO.PKG_KELVO.GET_EMPRESA"_s).toDouble(), 1.0);
}

void tst_TGlobal_Library::setEmpresaRefusesNonFiniteCodes()
{
    connectWith(u"1"_s);
    // NaN and both infinities must raise before they reach the session, which stays on company 1.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()})
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, m_module->SetEmpresa(bad));
    QCOMPARE(selectOne(m_module->DBXConnection, u"KELVO.PKG_KELVO.GET_EMPRESA"_s).toDouble(), 1.0);
}

void tst_TGlobal_Library::dataTypesFollowTheSessionRules()
{
    R14_VERIFY_NO_THROW(connectWith(u"1"_s));
    db::Query query(&m_module->DBXConnection);
    // NUMBER(4,1), NUMBER(1), NUMBER(4), NUMBER(6), NUMBER(10), DATE, VARCHAR2.
    query.sql() = QStringList{
        u"SELECT CA.TEMPERATURA, C.CASAS_DECIMAIS_PESO, C.ID_CONFIG, F.CODIGO_FAMILIA,"_s,
        u" F.ID_FAMILIA, C.DATA_ALTERACAO, C.GERAR_ESTOQUE_ABATE"_s,
        u" FROM KELVO.CONFIG_KELVO C, KELVO_PCP.FAMILIA F, KELVO_MAT.CAMARA CA"_s};
    R14_VERIFY_NO_THROW(query.open());
    QList<db::DataType> types;
    for (int i = 0; i < query.fieldCount(); ++i)
        types << query.fieldDef(i).type;
    // Follows the column order of the select. Scale 1 gives Float, precisions 1, 4 and 6 give
    // Int8, Int16 and Int32, and precision 10 gives Bcd.
    QCOMPARE(types, (QList<db::DataType>{db::DataType::Float, db::DataType::Int8,
                                         db::DataType::Int16, db::DataType::Int32,
                                         db::DataType::Bcd, db::DataType::DateTime,
                                         db::DataType::String}));
}

QTEST_GUILESS_MAIN(tst_TGlobal_Library)
#include "tst_TGlobal_Library.moc"
