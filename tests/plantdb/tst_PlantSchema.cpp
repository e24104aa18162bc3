// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Logging in to a plant database, enabling the application role, and the clear error
// that a file which is not a usable plant database gives at connect.
#include "PlantTestSupport.h"

#include "db/DatabaseError.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantDbError.h"
#include "plantdb/SessionSetUp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace r14;
using namespace r14::plantdb;
using namespace r14::plantdb::test;

namespace {

// Connects and reports the Oracle error code (0 when the login succeeds).
int loginCode(const QString &database, const QString &user, const QString &password)
{
    db::Connection connection;
    connection.setDatabase(database);
    connection.setUserName(user);
    connection.setPassword(password);
    try {
        connection.open();
        // 0 stands for success; every failure returns the DatabaseError code.
        return 0;
    } catch (const db::DatabaseError &error) {
        return error.code();
    }
}

enum class Outcome { Opened, ConnectionError, OtherError };

Outcome connectOutcome(const QString &path, const Credentials &credentials)
{
    db::Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + path);
    connection.setUserName(credentials.userName);
    connection.setPassword(credentials.password);
    try {
        connection.open();
        return Outcome::Opened;
    } catch (const db::DatabaseError &error) {
        // Counts as ConnectionError only when the kind is Connection and the message is not empty.
        // Any other error, or any other exception, is OtherError.
        return error.kind() == db::DatabaseError::Kind::Connection && !error.message().isEmpty()
            ? Outcome::ConnectionError
            : Outcome::OtherError;
    } catch (...) {
        return Outcome::OtherError;
    }
}

// File permissions do not bind root: those cases run in a child without privileges.
Outcome connectOutcomeUnprivileged(const QString &path, const Credentials &credentials)
{
    // When not running as root, the permission cases run in the test process itself.
    if (geteuid() != 0)
        return connectOutcome(path, credentials);
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user, because once setuid succeeds the process can no
        // longer change its group. Exit code 100 reports a failed drop.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(100);
        // The child's exit code is the Outcome value, from 0 to 2.
        _exit(int(connectOutcome(path, credentials)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A crash, or any code above OtherError such as 100, stops the whole test run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > int(Outcome::OtherError))
        qFatal("the unprivileged child failed");
    return Outcome(WEXITSTATUS(status));
}

} // namespace

class tst_PlantSchema : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PlantDatabase m_plant;

private Q_SLOTS:
    void initTestCase();
    void login_data();
    void login();
    void applicationRole();
    void emptyPlantHasSchemaAndObjects();
    void unusableFileFailsAtConnect_data();
    void unusableFileFailsAtConnect();
};

void tst_PlantSchema::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The user name is given in lower case; login() checks that it is stored as KELVO_R14.
    m_plant = buildPlantDatabase(m_dir.filePath(QStringLiteral("plant.db")), QStringLiteral("kelvo_r14"), false, {});
}

void tst_PlantSchema::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    const Credentials &c = m_plant.credentials;
    QTest::newRow("right login") << c.userName << c.password << 0;
    // The user name matches regardless of case, while the lowered password below must be refused.
    QTest::newRow("user name in another case") << c.userName.toLower() << c.password << 0;
    QTest::newRow("wrong password") << c.userName << c.password.toLower() << 1017;
    // An empty password and an unknown user give the same code as a wrong password.
    QTest::newRow("empty password") << c.userName << QString() << 1017;
    QTest::newRow("unknown user") << QStringLiteral("SCOTT") << c.password << 1017;
}

void tst_PlantSchema::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, code);
    QCOMPARE(m_plant.credentials.userName, QStringLiteral("KELVO_R14"));
    QCOMPARE(loginCode(QStringLiteral("sqlite:") + m_plant.path, user, password), code);
}

void tst_PlantSchema::applicationRole()
{
    db::Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + m_plant.path);
    connection.setUserName(m_plant.credentials.userName);
    connection.setPassword(m_plant.credentials.password);
    db::Query setRole(&connection);
    // Runs one statement and returns 0 or the error code.
    const auto roleCode = [&setRole](const QString &statement) {
        setRole.setSql({statement});
        try {
            setRole.execSQL();
            return 0;
        } catch (const db::DatabaseError &error) {
            // The statement carries a password: it must never come back in the error.
            if (error.message().contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive))
                qFatal("SET ROLE statement echoed in an error");
            return error.code();
        }
    };
    const QString role = m_plant.credentials.rolePassword;
    QCOMPARE(role.size(), 29);
    // Right role and right password succeed. A wrong password for the role and an unknown role DBA
    // give two different codes.
    QCOMPARE(roleCode(QStringLiteral("SET ROLE KELVO_USER IDENTIFIED BY ") + role), 0);
    QCOMPARE(roleCode(QStringLiteral("SET ROLE KELVO_USER IDENTIFIED BY WRONG") + role), 1979);
    QCOMPARE(roleCode(QStringLiteral("SET ROLE DBA IDENTIFIED BY ") + role), 1919);

    // The set-up writes the password into its statement, so only letters and digits pass.
    for (const QString &unsafe : {role + QStringLiteral(" OR 1=1"), role + u'\'', QString()}) {
        try {
            setUpSession(connection, unsafe, 1);
            QFAIL("an unsafe role password must be refused");
        } catch (const PlantDbError &) {
        }
    }
    // The valid role password is accepted for company 1.
    setUpSession(connection, role, 1);
}

void tst_PlantSchema::emptyPlantHasSchemaAndObjects()
{
    // The statements of an opening parameter window run on an empty plant and find nothing.
    auto session = openSession(FixtureDatabase{m_plant.path, m_plant.credentials}, 1);
    // On the empty plant, LinhaProducao.sql returns no rows while Familias.sql still returns one.
    QCOMPARE(openRows(*session, librarySql(QStringLiteral("LinhaProducao.sql")).join(u'\n'))->recordCount(), 0);
    QCOMPARE(openRows(*session, librarySql(QStringLiteral("Familias.sql")).join(u'\n'))->recordCount(), 1);
    const auto company = openRows(*session, QStringLiteral("SELECT KELVO.PKG_KELVO.GET_EMPRESA E FROM DUAL"));
    // GET_EMPRESA returns the company given to openSession.
    QCOMPARE(company->floatValue(0, 0), 1.0);
}

void tst_PlantSchema::unusableFileFailsAtConnect_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("needsUnprivileged");
    QTest::newRow("missing file") << QStringLiteral("missing") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("random bytes") << QStringLiteral("corrupt") << false;
    QTest::newRow("truncated database") << QStringLiteral("truncated") << false;
    QTest::newRow("unreadable file") << QStringLiteral("unreadable") << true;
    QTest::newRow("read-only file") << QStringLiteral("readonly") << true;
}

void tst_PlantSchema::unusableFileFailsAtConnect()
{
    QFETCH(QString, name);
    QFETCH(bool, needsUnprivileged);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Grants others read and search on the directory, so an unprivileged child reaches the file
    // itself. Otherwise the failure would come from the directory rather than from the file.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
    const QString path = dir.filePath(name + QStringLiteral(".db"));
    QFile original(m_plant.path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Every case starts from the real plant bytes unless the branch below replaces them.
    const QByteArray plant = original.readAll();

    QFile file(path);
    QByteArray content = plant;
    if (name == QLatin1String("corrupt"))
        content = QByteArray(8192, 'x');
    else if (name == QLatin1String("truncated"))
        content = plant.left(100);
    // folder makes a directory with the database's name. missing creates nothing, so there is no
    // content to check afterwards.
    if (name == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name + QStringLiteral(".db")));
    } else if (name != QLatin1String("missing")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
    }
    // unreadable keeps only write bits, and readonly only read bits. Both must still give a
    // ConnectionError.
    if (name == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteOther));
    if (name == QLatin1String("readonly"))
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));

    const Outcome outcome = needsUnprivileged ? connectOutcomeUnprivileged(path, m_plant.credentials)
                                              : connectOutcome(path, m_plant.credentials);
    QCOMPARE(outcome, Outcome::ConnectionError);
    if (name != QLatin1String("missing") && name != QLatin1String("folder")) {
        QFile after(path);
        // Owner read and write are restored first, because the unreadable file could not be opened
        // to compare it otherwise.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY2(after.readAll() == content, "a failed connect leaves the file as it was");
    }
}

QTEST_GUILESS_MAIN(tst_PlantSchema)
#include "tst_PlantSchema.moc"
