// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The five exports as the plug-in runs them, linked in so that the session behind
// them can be inspected; the test stands in for the loader.
#include "db/ClientDataSet.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Exports.h"
#include "host/HostError.h"
#include "host/LibraryRuntime.h"
#include "session/SessionFixture.h"
#include "session/TGlobal_Library.h"

#include <QTest>

#include <limits>

using namespace r14;
using namespace Qt::StringLiterals;

namespace {

// The export is called with null for its first two arguments. constData hands it the caller's
// zero-terminated buffer, which lives until the call returns.
void dbSync(const QByteArray &text)
{
    DBSyncXE(nullptr, nullptr, text.constData());
}

} // namespace

// The slots run in declaration order against one library session for the whole process.
// initTestCase creates that session and cleanupTestCase closes it, so each slot starts from
// whatever the one before left behind.
class tst_Exports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void callsBeforeDBSyncXERaiseClearErrors();
    void companyFollowsTheParameters_data();
    void companyFollowsTheParameters();
    void repeatedDBSyncXEReturnsToTheDefaultCompany();
    void failedDBSyncXELeavesTheLibraryUsable();
    void valuesAreNotTrimmed();
    void nonFiniteCompanyIsRefused();
    void badParameterTexts_data();
    void badParameterTexts();
    // This slot is declared last because it ends the session with LibExit. Any slot after it would
    // find every export refusing.
    void everyExportButLibExitRefusesAfterLibExit();

private:
    // Reads the company the database session currently holds, using a one-row query.
    double sessionCompany();
    test::SessionFixture m_fixture;
};

double tst_Exports::sessionCompany()
{
    // The query runs on Global_Library's own connection, so it reads the session that DBSyncXE and
    // SetEmpresa just changed.
    db::Query query(&session::Global_Library->DBXConnection);
    query.sql() = QStringList{u"SELECT KELVO.PKG_KELVO.GET_EMPRESA FROM DUAL"_s};
    db::ClientDataSet rows;
    rows.loadFrom(query);
    // The select from DUAL gives exactly one row. Its first column is returned as a double, the
    // same type SetEmpresa takes.
    rows.first();
    return rows.field(0).asFloat();
}

// Creates the test database, then tells the runtime the library is loaded, as a loader would. No
// connection is made here, which callsBeforeDBSyncXERaiseClearErrors relies on.
void tst_Exports::initTestCase()
{
    QVERIFY2(m_fixture.create(), qPrintable(m_fixture.error()));
    host::LibraryRuntime::instance().loaded();
}

void tst_Exports::cleanupTestCase()
{
    // everyExportButLibExitRefusesAfterLibExit has already called LibExit twice, so this third
    // call must also pass without throwing before the runtime is told it is unloading.
    LibExit();
    host::LibraryRuntime::instance().unloading();
}

// Must run before any DBSyncXE in this process, since it expects the library to have no connection
// parameters yet.
void tst_Exports::callsBeforeDBSyncXERaiseClearErrors()
{
    try {
        // Without parameters, SetEmpresa throws a DatabaseError whose message says no database was
        // given.
        SetEmpresa(1);
        QFAIL("SetEmpresa ran without connection parameters");
    } catch (const db::DatabaseError &error) {
        QCOMPARE(error.message(), u"Nenhum banco de dados informado para a conexão"_s);
    }
    // The report's clock check cannot read the server: no window.
    QVERIFY_THROWS_EXCEPTION(db::DatabaseError, Ex_F_RMapeamentoExpedicaoQuartosV8(nullptr, 1));
    QVERIFY(!host::LibraryRuntime::instance().reportReference(host::ReportVariant::V8));
}

// Each row gives the DEFAULT COMPANY value written into the parameter text and the company the
// session should report afterwards. A null QString writes no such line, and the company then reads
// 0.
void tst_Exports::companyFollowsTheParameters_data()
{
    QTest::addColumn<QString>("defaultCompany");
    QTest::addColumn<double>("company");

    QTest::newRow("DEFAULT COMPANY 1") << u"1"_s << 1.0;
    QTest::newRow("DEFAULT COMPANY 3") << u"3"_s << 3.0;
    QTest::newRow("no DEFAULT COMPANY line: 0") << QString() << 0.0;
}

void tst_Exports::companyFollowsTheParameters()
{
    QFETCH(QString, defaultCompany);
    QFETCH(double, company);
    // The QString argument fills the DEFAULT COMPANY line of the generated parameter text.
    R14_VERIFY_NO_THROW(dbSync(m_fixture.connectionText(defaultCompany)));
    // The connection must be open before sessionCompany can query it.
    QVERIFY(session::Global_Library->DBXConnection.isOpen());
    QCOMPARE(sessionCompany(), company);
}

// DBSyncXE puts the company back to the parameters' default even after SetEmpresa changed it on
// the same connection. The trace is 1 from the text, then 2 from SetEmpresa, then 1 again after
// the second DBSyncXE.
void tst_Exports::repeatedDBSyncXEReturnsToTheDefaultCompany()
{
    const QByteArray text = m_fixture.connectionText(u"1"_s);
    R14_VERIFY_NO_THROW(dbSync(text));
    R14_VERIFY_NO_THROW(SetEmpresa(2.0));
    QCOMPARE(sessionCompany(), 2.0);
    R14_VERIFY_NO_THROW(dbSync(text));
    QCOMPARE(sessionCompany(), 1.0);
}

// A password the database refuses must give error ORA-01017 without quoting the password. The
// connection must end up closed, and a following good DBSyncXE must still connect with company 1.
void tst_Exports::failedDBSyncXELeavesTheLibraryUsable()
{
    const QString wrong = u"SenhaErrada99"_s;
    try {
        dbSync(m_fixture.connectionText(u"1"_s, wrong));
        QFAIL("a wrong password connected");
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(u"ORA-01017"_s), qPrintable(message));
        // The wrong password itself must never appear in the error text.
        QVERIFY(!message.contains(wrong));
    }
    // A failed attempt leaves the connection closed.
    QVERIFY(!session::Global_Library->DBXConnection.isOpen());
    R14_VERIFY_NO_THROW(dbSync(m_fixture.connectionText(u"1"_s)));
    QCOMPARE(sessionCompany(), 1.0);
}

// Only DatabaseError is swallowed: the check is on the user name the connection was given, not on
// whether the login succeeds.
void tst_Exports::valuesAreNotTrimmed()
{
    // The blank after "=" is part of the user name handed to the connection.
    const QString user = u" "_s + m_fixture.database().credentials.userName;
    try {
        dbSync(m_fixture.connectionText(u"1"_s, QString(), user));
    } catch (const db::DatabaseError &) {
        // Whether such a login exists is the database's business.
    }
    // The comparison keeps the leading blank, so a trimmed name would fail it by that one
    // character.
    QCOMPARE(session::Global_Library->DBXConnection.userName(), user);
}

// NaN, +inf and -inf must each throw a DatabaseError. The company then still reads 1, as set by
// the parameters.
void tst_Exports::nonFiniteCompanyIsRefused()
{
    R14_VERIFY_NO_THROW(dbSync(m_fixture.connectionText(u"1"_s)));
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()})
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, SetEmpresa(bad));
    // None of the refused values reached the session.
    QCOMPARE(sessionCompany(), 1.0);
}

// Each row is a text DBSyncXE cannot connect with, plus a piece its error message must contain.
// The empty errorPart accepts any DatabaseError, because every message contains the empty string.
void tst_Exports::badParameterTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("empty text") << QByteArray("") << u"Nenhum banco de dados informado"_s;
    // 3 MiB with no line end gives the same no-database message as an empty text.
    QTest::newRow("megabytes without a line end")
        << QByteArray(3 * 1024 * 1024, 'A') << u"Nenhum banco de dados informado"_s;
    // Here only the throw, the password check and the closed connection are tested, because
    // errorPart is empty.
    QTest::newRow("bytes outside the code page as database")
        << QByteArray("SERVER NAME=\x81\x8d\xff\r\n") << u""_s;
    // Everything lands in the database value, password included; an error quoting that
    // value must not show it.
    QTest::newRow("parameters on one line")
        << (m_fixture.connectionText(u"1"_s).replace("\r\n", " ")) << u"PASSWORD=****"_s;
}

// For every row, DBSyncXE must throw a DatabaseError that contains errorPart but never the
// fixture's password, and it must leave the connection closed.
void tst_Exports::badParameterTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, errorPart);
    try {
        dbSync(text);
        QFAIL("a bad parameter text connected");
    } catch (const db::DatabaseError &error) {
        QVERIFY2(error.message().contains(errorPart), qPrintable(error.message()));
        // This is checked on every row, not only the one-line text, so no error path may quote the
        // password.
        QVERIFY(!error.message().contains(m_fixture.database().credentials.password));
    }
    QVERIFY(!session::Global_Library->DBXConnection.isOpen());
}

// LibExit clears Global_Library. After that every export except LibExit throws HostError,
// including the two report exports.
void tst_Exports::everyExportButLibExitRefusesAfterLibExit()
{
    LibExit();
    QVERIFY(!session::Global_Library);
    QVERIFY_THROWS_EXCEPTION(host::HostError,
                             dbSync(m_fixture.connectionText(u"1"_s)));
    QVERIFY_THROWS_EXCEPTION(host::HostError, SetEmpresa(1));
    QVERIFY_THROWS_EXCEPTION(host::HostError, Ex_F_RMapeamentoExpedicaoQuatosV6(nullptr, 0));
    QVERIFY_THROWS_EXCEPTION(host::HostError, Ex_F_RMapeamentoExpedicaoQuartosV8(nullptr, 1));
    // A second LibExit must be accepted without throwing.
    LibExit();
}

QTEST_MAIN(tst_Exports)
#include "tst_Exports.moc"
