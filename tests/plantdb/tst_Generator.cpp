// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The generated plant: deterministic, faithful to the database contract, and usable by
// the report; and the files written beside it.
#include "PlantTestSupport.h"
#include "ReportRun.h"

#include "db/Secret.h"
#include "db/Windows1252.h"
#include "plantdb/DeploymentFiles.h"
#include "plantdb/Generator.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantDbError.h"
#include "plantdb/SqliteDb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace r14;
using namespace r14::plantdb;
using namespace r14::plantdb::test;

namespace {

// Returns a plant of 12 days, 40 head a day and 3 companies, ending on lastDate. Only the seed is
// a parameter: it defaults to 7, and sameOptionsGiveTheSameData compares a plant built with 7
// against one built with 8. summaryNamesAReportWithRows expects the summary's lastSlaughter to
// equal this lastDate.
GeneratorOptions smallPlant(std::uint64_t seed = 7)
{
    GeneratorOptions options;
    options.seed = seed;
    options.days = 12;
    options.headPerDay = 40;
    options.companies = 3;
    options.lastDate = QDate(2025, 3, 31);
    return options;
}

// Builds the file at path for the user KELVO_R14 and fills it through generatePlant. The third
// argument is true here, while refusesToOverwrite shows that false refuses a file that already
// exists. summary is optional because buildPlantDatabase returns only the PlantDatabase.
PlantDatabase generate(const QString &path, const GeneratorOptions &options, GenerationSummary *summary = nullptr)
{
    return buildPlantDatabase(path, QStringLiteral("KELVO_R14"), true,
                              [&](SqliteDb &db, const Credentials &credentials) {
                                  const GenerationSummary s = generatePlant(db, credentials, options);
                                  // The lambda captures summary by reference and copies the result
                                  // out only when the caller passed a pointer; initTestCase is the
                                  // only caller here that does.
                                  if (summary)
                                      *summary = s;
                              });
}

// Lists the tables whose names start with KELVO, sorted by name so that the digest always visits
// them in the same order. SQLite's LIKE ignores ASCII case, so lower-case names match too.
// ORA_ROLES, which holds the role salt and hash, does not match, which is how the secrets stay out
// of the digest.
QStringList plantTables(SqliteDb &db)
{
    SqliteStatement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'KELVO%' ORDER BY name");
    QStringList names;
    while (tables.step())
        names.append(tables.textColumn(0));
    return names;
}

// A digest of every row of the plant's tables (the secrets of the catalog left out).
QByteArray dataDigest(const QString &path)
{
    SqliteDb db = SqliteDb::open(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &table : plantTables(db)) {
        // Column names come back in cid order, so each row is hashed with its fields in
        // declaration order.
        SqliteStatement info(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table).toUtf8().constData());
        QStringList columns;
        while (info.step())
            columns.append(QStringLiteral("quote(%1)").arg(info.textColumn(0)));
        // Builds one text per row. For table T with columns A and B the statement is SELECT
        // quote(A)||','||quote(B) FROM T ORDER BY rowid, so the rowid order makes insertion order
        // part of the digest.
        SqliteStatement rows(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QStringLiteral("||','||")), table).toUtf8().constData());
        while (rows.step())
            hash.addData(rows.textColumn(0).toUtf8());
    }
    // All tables feed one running SHA-256, so a change in any row or table changes the result.
    return hash.result();
}

} // namespace

class tst_Generator : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PlantDatabase m_plant;
    GenerationSummary m_summary;

private Q_SLOTS:
    void initTestCase();
    void sameOptionsGiveTheSameData();
    void storedValuesFollowTheContract();
    void summaryNamesAReportWithRows();
    void everyBranchOfTheReportHasRows();
    void refusesToOverwrite();
    void deploymentFiles();
};

void tst_Generator::initTestCase()
{
    // m_plant and m_summary are built once here, and every later slot reads this same generated
    // plant.
    QVERIFY(m_dir.isValid());
    m_plant = generate(m_dir.filePath(QStringLiteral("plant.db")), smallPlant(), &m_summary);
}

void tst_Generator::sameOptionsGiveTheSameData()
{
    // Uses the same seed, 7, as m_plant, so its rows must match m_plant's exactly.
    const PlantDatabase again = generate(m_dir.filePath(QStringLiteral("again.db")), smallPlant());
    // Changes only the seed, to 8; at least one row must then differ.
    const PlantDatabase other = generate(m_dir.filePath(QStringLiteral("other.db")), smallPlant(8));
    QCOMPARE(dataDigest(again.path), dataDigest(m_plant.path));
    QVERIFY(dataDigest(other.path) != dataDigest(m_plant.path));
    // Secrets are never derived from the options.
    QVERIFY(again.credentials.password != m_plant.credentials.password);
    // The role password is checked as well as the login password, because the two are separate
    // secrets.
    QVERIFY(again.credentials.rolePassword != m_plant.credentials.rolePassword);
}

// For each column of each KELVO table, counts the rows that break the contract and expects none. A
// DATE column must be NULL or match the GLOB shape: '2025-03-31 00:00:00' passes, '2025-3-31'
// fails at the month's [01][0-9]. A VARCHAR2 column must not hold ''. Columns of other types are
// skipped.
void tst_Generator::storedValuesFollowTheContract()
{
    // Dates as 'YYYY-MM-DD HH:MM:SS' and no empty texts (Oracle has none), in every column.
    SqliteDb db = SqliteDb::open(m_plant.path);
    for (const QString &table : plantTables(db)) {
        SqliteStatement info(db, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table).toUtf8().constData());
        while (info.step()) {
            const QString column = info.textColumn(0);
            const QString type = info.textColumn(1);
            QString bad;
            if (type == QLatin1String("DATE"))
                bad = QStringLiteral("%1 IS NOT NULL AND %1 NOT GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'");
            else if (type.startsWith(QLatin1String("VARCHAR2")))
                bad = QStringLiteral("%1 = ''");
            else
                continue;
            // The table goes into the prefix through arg() before the condition is appended. The
            // condition's own %1 placeholders are filled with the column name separately.
            SqliteStatement count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(table).append(bad.arg(column)).toUtf8().constData());
            QVERIFY(count.step());
            // On failure the message names table.column, so the row that broke the contract can be
            // found.
            QVERIFY2(count.intColumn(0) == 0, qPrintable(table + u'.' + column));
        }
    }
}

void tst_Generator::summaryNamesAReportWithRows()
{
    QVERIFY(m_summary.firstSlaughter.isValid());
    QCOMPARE(m_summary.lastSlaughter, QDate(2025, 3, 31));
    // A session for company 1 on the generated plant, with its generated credentials.
    auto session = openSession(FixtureDatabase{m_plant.path, m_plant.credentials}, 1);

    db::Query group(session.get());
    // Reads the group of the family named in the summary; the value goes to the report's group
    // field below.
    group.setSql({QStringLiteral("SELECT referencia_rastreabilidade FROM kelvo_pcp.familia WHERE codigo_familia = :1")});
    group.paramByName(QStringLiteral("1")).setAsFloat(m_summary.familyCode);
    const auto groupRows = openRows(group);
    // Exactly one family row must exist, otherwise the group read below would be missing or
    // ambiguous.
    QCOMPARE(groupRows->recordCount(), 1);

    ReportRun run;
    // Narrows the V8 report to the summary's line, the family's group and its slaughter range. A
    // non-empty result shows that the summary points at rows the report can find.
    run.variant = ReportRun::Variant::V8;
    run.line = m_summary.lineId;
    // intValue(0, 0) is row 0, column 0, the only cell the lookup returns.
    run.group = int(groupRows->intValue(0, 0));
    run.slaughter = std::pair(m_summary.firstSlaughter, m_summary.lastSlaughter);
    db::Query report(session.get());
    prepareReport(report, run);
    QVERIFY(openRows(report)->recordCount() > 0);
}

void tst_Generator::everyBranchOfTheReportHasRows()
{
    auto session = openSession(FixtureDatabase{m_plant.path, m_plant.credentials}, 1);
    for (const double line : {1.0, 5.0}) { // the first lines of companies 1 and 2
        ReportRun run;
        run.line = line;
        db::Query report(session.get());
        prepareReport(report, run);
        const auto rows = openRows(report);
        // Collects the report's side, origin code and group columns as text so each branch can be
        // checked below.
        const QStringList sides = columnTexts(*rows, QStringLiteral("BANDA"));
        const QStringList origins = columnTexts(*rows, QStringLiteral("CODIGO_SIF"));
        const QStringList groups = columnTexts(*rows, QStringLiteral("GRUPO"));
        // Both sides, A and B, must appear for each line.
        QVERIFY(sides.contains(QStringLiteral("A")) && sides.contains(QStringLiteral("B")));
        // Received quarters carry the other plant's number formatted with its sign blank.
        QVERIFY(std::any_of(origins.begin(), origins.end(), [](const QString &sif) { return sif.startsWith(u' '); }));
        // Each of the three cut groups must appear for each of the two lines.
        for (const char *name : {"Traseiro Serrote", "Ponta de Agulha", "Dianteiro"})
            QVERIFY2(groups.contains(QString::fromUtf8(name)), name);
    }
}

void tst_Generator::refusesToOverwrite()
{
    QFile original(m_plant.path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Takes a digest before the refused build, so any write is caught even if it leaves the size
    // unchanged.
    const QByteArray before = QCryptographicHash::hash(original.readAll(), QCryptographicHash::Sha256);
    original.close();
    try {
        // Overwrite is false and there is no filler. The call must throw before it touches the
        // existing file.
        buildPlantDatabase(m_plant.path, QStringLiteral("KELVO_R14"), false, {});
        QFAIL("an existing database must not be replaced without --force");
    } catch (const PlantDbError &error) {
        // The message must point the user at --force.
        QVERIFY(error.message().contains(QLatin1String("--force")));
    }
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(original.readAll(), QCryptographicHash::Sha256), before);
    original.close();
    // No half-built file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".*part*")}, QDir::Files | QDir::Hidden), QStringList());
}

void tst_Generator::deploymentFiles()
{
    // A directory of its own, so the deployment files do not clash with the files of m_dir.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder name with non-ASCII letters, so the path shows how connection.txt is encoded.
    const QString folder = dir.filePath(QStringLiteral("Expedição"));
    QVERIFY(QDir().mkpath(folder));
    // Overwrite is false and there is no filler, so this is an empty plant.
    const PlantDatabase plant = buildPlantDatabase(folder + QStringLiteral("/planta.db"), QStringLiteral("KELVO_R14"),
                                                   false, {});
    // Writes the files for company 1 without overwrite; the same call made again below must throw.
    writeDeploymentFiles(plant.path, plant.credentials, 1, false);
    const DeploymentFiles files = DeploymentFiles::besideDatabase(plant.path);

    // ReadUser and WriteUser are masked off because QFile reports them for the current user next
    // to the owner bits. What remains must be exactly owner read and write, with no bits for group
    // or others.
    for (const QString &path : {files.connectionText, files.libraryConfig})
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

    QFile connection(files.connectionText);
    QVERIFY(connection.open(QIODevice::ReadOnly));
    const QByteArray bytes = connection.readAll();
    bool ok = false;
    // Expected text: four KEY=value lines ending in CRLF, encoded as Windows-1252. ok turns false
    // if some character has no Windows-1252 form.
    const QByteArray expected = r14::db::encodeWindows1252(QStringLiteral("SERVER NAME=sqlite:%1\r\nUSER NAME=KELVO_R14\r\n"
                                                             "PASSWORD=%2\r\nDEFAULT COMPANY=1\r\n")
                                                  .arg(plant.path, plant.credentials.password),
                                              &ok);
    QVERIFY(ok);
    QCOMPARE(bytes, expected);
    QVERIFY(bytes.contains("Expedi\xE7\xE3o")); // code page 1252, not UTF-8

    // The role password is read as key role_password in group database of the INI file.
    const QString role = QSettings(files.libraryConfig, QSettings::IniFormat)
                             .value(QStringLiteral("database/role_password")).toString();
    QCOMPARE(role, plant.credentials.rolePassword);
    // 29 upper-case letters or digits, the only characters the session set-up accepts.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z0-9]{29}$")).match(role).hasMatch());
    SqliteDb db = SqliteDb::open(plant.path);
    SqliteStatement digest(db, "SELECT SALT, PASSWORD_HASH FROM ORA_ROLES WHERE ROLE_NAME = 'KELVO_USER'");
    QVERIFY(digest.step());
    // The stored salt and hash of KELVO_USER must verify the password written to the config, which
    // shows the file and the database agree.
    QVERIFY(db::secretMatches(role, digest.blobColumn(0), digest.blobColumn(1)));

    // The login written for the host opens the database with the role.
    auto session = openSession(FixtureDatabase{plant.path, plant.credentials}, 1);
    QVERIFY(session->isOpen());

    try {
        // The files exist now, so writing them without overwrite must throw.
        writeDeploymentFiles(plant.path, plant.credentials, 1, false);
        QFAIL("existing files must not be replaced without --force");
    } catch (const PlantDbError &) {
    }
    // With overwrite and fresh credentials the config is replaced, so its role password must
    // change.
    writeDeploymentFiles(plant.path, newCredentials(QStringLiteral("KELVO_R14")), 1, true);
    QVERIFY(QSettings(files.libraryConfig, QSettings::IniFormat).value(QStringLiteral("database/role_password")).toString() != role);
}

QTEST_GUILESS_MAIN(tst_Generator)
#include "tst_Generator.moc"
