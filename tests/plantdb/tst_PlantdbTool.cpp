// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The plantdb command as a user runs it: its files, its refusals, its output format.
#include "PlantTestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace r14;
using namespace r14::plantdb;
using namespace r14::plantdb::test;

namespace {

struct Run
{
    // Stays at -1 only if it is never set; runPlantdb always fills it.
    int exitCode = -1;
    QString out;
    QString err;
};

Run runPlantdb(const QStringList &arguments)
{
    QProcess process;
    // PLANTDB_EXECUTABLE is a macro holding the path of the tool.
    process.start(QStringLiteral(PLANTDB_EXECUTABLE), arguments);
    // Waits up to 120 s. A timeout or a crash stops the whole run, since no exit code could be
    // checked.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("plantdb did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class tst_PlantdbTool : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    FixtureDatabase m_fixture;

    // The query command logged in to the fixture.
    QStringList query() const
    {
        // The statement and its options are appended by each caller after these arguments.
        return {QStringLiteral("query"), QStringLiteral("--db"), m_fixture.path, QStringLiteral("--user"),
                m_fixture.credentials.userName, QStringLiteral("--password"), m_fixture.credentials.password};
    }

private Q_SLOTS:
    void initTestCase();
    void generateRefusesToOverwrite();
    void initWritesAnEmptyPlant();
    void queryPrintsTabSeparatedRows();
    void queryRunsAnonymousBlocks();
    void errors_data();
    void errors();
    void translatePrintsTheSqliteStatement();
};

void tst_PlantdbTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = createFixture(m_dir.path(), QStringLiteral("orders"));
}

void tst_PlantdbTool::generateRefusesToOverwrite()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("demo.db"));
    // Three days, 12 head a day, one company and a fixed seed keep each run short.
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--out"), db, QStringLiteral("--days"),
                               QStringLiteral("3"), QStringLiteral("--head-per-day"), QStringLiteral("12"),
                               QStringLiteral("--companies"), QStringLiteral("1"), QStringLiteral("--seed"),
                               QStringLiteral("5")};
    Run first = runPlantdb(generate);
    QCOMPARE(first.exitCode, 0);
    // The output names the slaughter table and the production line that were filled.
    QVERIFY(first.out.contains(QLatin1String("KELVO_PEC.REGISTRO_ABATE")));
    QVERIFY(first.out.contains(QString::fromUtf8("linha de produção 1")));
    const QByteArray before = fileDigest(db);
    const QByteArray connection = fileDigest(dir.filePath(QStringLiteral("connection.txt")));
    QVERIFY(!before.isEmpty() && !connection.isEmpty());

    const Run again = runPlantdb(generate);
    // Exit 1 with --force in stderr, and both the database and connection.txt byte for byte
    // unchanged.
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(QLatin1String("--force")));
    QCOMPARE(fileDigest(db), before);
    QCOMPARE(fileDigest(dir.filePath(QStringLiteral("connection.txt"))), connection);

    // Only the config beside it exists: still refused, nothing written.
    QVERIFY(QFile::remove(db));
    // connection.txt is still there, so the run is refused and the database is not created again.
    QCOMPARE(runPlantdb(generate).exitCode, 1);
    QVERIFY(!QFile::exists(db));

    const Run forced = runPlantdb(generate + QStringList{QStringLiteral("--force")});
    QCOMPARE(forced.exitCode, 0);
    // --force writes new credentials, so connection.txt changes.
    QVERIFY(fileDigest(dir.filePath(QStringLiteral("connection.txt"))) != connection);
    // The login just written opens the new database.
    const Run count = runPlantdb({QStringLiteral("query"), QStringLiteral("--db"), db,
                               QStringLiteral("select count(*) N from kelvo_pec.registro_abate")});
    QCOMPARE(count.exitCode, 0);
    QVERIFY(count.out.startsWith(QLatin1String("N\n")));
}

void tst_PlantdbTool::initWritesAnEmptyPlant()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("empty.db"));
    // init writes an empty plant and its files beside it.
    QCOMPARE(runPlantdb({QStringLiteral("init"), QStringLiteral("--out"), db}).exitCode, 0);
    // Session set-up runs from the files beside it: role, language, company 1.
    const Run company = runPlantdb({QStringLiteral("query"), QStringLiteral("--db"), db,
                                 QStringLiteral("select KELVO.PKG_KELVO.GET_EMPRESA E, count(*) N from kelvo_ven.pedido")});
    QCOMPARE(company.err, QString());
    // A header line, then one row: company 1, no orders.
    QCOMPARE(company.out, QStringLiteral("E\tN\n1\t0\n"));
}

void tst_PlantdbTool::queryPrintsTabSeparatedRows()
{
    // Each --param is NAME=type:value, and --null binds a NULL of the given type. In the output
    // the NULL is an empty field, a date gets 00:00:00, and a float of 270 prints without
    // decimals.
    const Run run = runPlantdb(query() + QStringList{
        QStringLiteral("--param"), QStringLiteral("F=float:1.5"), QStringLiteral("--param"),
        QStringLiteral("I=integer:-7"), QStringLiteral("--param"), QStringLiteral("S=string:a b"),
        QStringLiteral("--param"), QStringLiteral("D=date:2025-03-05"), QStringLiteral("--param"),
        QStringLiteral("T=datetime:2025-03-07 08:00:00"), QStringLiteral("--null"), QStringLiteral("Z=string"),
        QStringLiteral("SELECT :F F, :I I, :S S, :D D, :T T, :Z Z, DATA_ABATE, PESO_CARCACA"
                       " FROM KELVO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 61")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("F\tI\tS\tD\tT\tZ\tDATA_ABATE\tPESO_CARCACA\n"
                                     "1.5\t-7\ta b\t2025-03-05 00:00:00\t2025-03-07 08:00:00\t\t2025-03-05 00:00:00\t270\n"));
}

void tst_PlantdbTool::queryRunsAnonymousBlocks()
{
    // A block that returns no rows prints nothing and exits 0.
    const Run run = runPlantdb(query() + QStringList{QStringLiteral("--param"), QStringLiteral("e=float:2"),
                                                  QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:e); END;")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
}

void tst_PlantdbTool::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList db{QStringLiteral("query"), QStringLiteral("--db")};
    // Usage mistakes exit 2 and runtime failures exit 1. Either way, stderr must name the
    // offending item.
    QTest::newRow("unknown command") << QStringList{QStringLiteral("drop")} << 2 << QStringLiteral("drop");
    QTest::newRow("generate without --out") << QStringList{QStringLiteral("generate")} << 2 << QStringLiteral("--out");
    QTest::newRow("days out of range") << QStringList{QStringLiteral("generate"), QStringLiteral("--out"),
                                                      QStringLiteral("x.db"), QStringLiteral("--days"),
                                                      QStringLiteral("0")}
                                       << 2 << QStringLiteral("--days");
    QTest::newRow("missing database") << db + QStringList{QStringLiteral("/nonexistent/plant.db"), QStringLiteral("select 1 from dual")}
                                      << 1 << QStringLiteral("/nonexistent/plant.db");
    QTest::newRow("unknown parameter type") << QStringList{QStringLiteral("--param"), QStringLiteral("X=money:1")}
                                            << 2 << QStringLiteral("money");
    QTest::newRow("parameter not in the statement") << QStringList{QStringLiteral("--param"), QStringLiteral("Y=integer:1")}
                                                    << 1 << QStringLiteral("Y");
    QTest::newRow("bad date") << QStringList{QStringLiteral("--param"), QStringLiteral("X=date:05/03/2025")} << 2
                              << QStringLiteral("05/03/2025");
    QTest::newRow("unknown table") << QStringList{QStringLiteral("select * from kelvo.nada")} << 1
                                   << QStringLiteral("ORA-00942");
}

void tst_PlantdbTool::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Query cases name only their own options; the login and a statement are added here.
    if (arguments.first().startsWith(QLatin1String("--"))) {
        // Rows that give only options get the login and a statement using :X. Y is not in that
        // statement, which gives its exit 1.
        arguments = query() + arguments + QStringList{QStringLiteral("select :X X from dual")};
    } else if (arguments.first().startsWith(QLatin1String("select"))) {
        // Rows that give a statement get only the login prepended.
        arguments = query() + arguments;
    }
    const Run run = runPlantdb(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Errors print nothing to stdout.
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void tst_PlantdbTool::translatePrintsTheSqliteStatement()
{
    // The (+) outer join is expected to come out as LEFT JOIN, and kelvo_ven.pedido as
    // KELVO_VEN__PEDIDO.
    const Run run = runPlantdb({QStringLiteral("translate"),
                             QStringLiteral("select p.numero_pedido from kelvo_ven.pedido p, kelvo_fin.cliente c"
                                            " where c.codigo_cliente(+) = p.codigo_cliente")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QLatin1String("KELVO_VEN__PEDIDO")) && run.out.contains(QLatin1String("LEFT JOIN")),
             qPrintable(run.out));
}

QTEST_GUILESS_MAIN(tst_PlantdbTool)
#include "tst_PlantdbTool.moc"
