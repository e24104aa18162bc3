// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Generator throughput, and the V8 report query over one month of a 1,500-head plant
// with its SQLite plan. Prints one "name: value" line per figure, then the plan.
#include "QueryPlan.h"

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/sqlite/SqliteDriver.h"
#include "plantdb/Generator.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/SqliteDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace r14;

namespace {

// Other builds share this machine: processor time shows the work without their share.
double cpuSeconds(std::clock_t since)
{
    // std::clock counts processor time of this process, so dividing the difference by
    // CLOCKS_PER_SEC gives processor seconds.
    return double(std::clock() - since) / CLOCKS_PER_SEC;
}

void figure(const char *name, double value, int decimals = 0)
{
    // %.*f takes its precision from the argument, so the default of 0 prints row counts as whole
    // numbers.
    std::printf("%s: %.*f\n", name, decimals, value);
}

QStringList reportLines()
{
    QFile file(QStringLiteral(R14_SOURCE_DIR "/src/reports/shipping_quarters/sql/RelatorioV8.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the V8 report query");
    // Trimming drops a trailing newline so that the split leaves no empty last line.
    return QString::fromUtf8(file.readAll()).trimmed().split(u'\n');
}

// The query as the window runs it for one month of slaughter, every group, all orders.
void prepareMonth(db::Query &query, int line, const QDate &first, const QDate &last)
{
    QStringList lines = reportLines();
    // The marker is replaced before setSql, so the statement handed to the query already names the
    // two range binds set by name below.
    for (QString &text : lines)
        text.replace(QStringLiteral("/*FILTRODATAABATE*/"),
                     QStringLiteral("AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL"));
    query.setSql(lines);
    // The production line comes from the generator's summary, so the filter matches the generated
    // rows.
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(line);
    query.paramByName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(0);
    query.paramByName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(0);
    query.paramByName(QStringLiteral("ORDEM")).setAsFloat(0);
    query.paramByName(QStringLiteral("codigo_sif")).setAsString(QStringLiteral("0"));
    query.paramByName(QStringLiteral("listarConformePara")).setAsInteger(1);
    query.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(0);
    query.paramByName(QStringLiteral("QUEBRA_PEDIDO")).setAsInteger(1);
    query.paramByName(QStringLiteral("PESO_FINAL_EXPEDICAO")).setAsFloat(1);
    // DATA_ABATE gets the first day, and the range covers the whole month from first to last.
    query.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(first);
    query.paramByName(QStringLiteral("DATA_ABATE_INICIAL")).setAsDate(first);
    query.paramByName(QStringLiteral("DATA_ABATE_FINAL")).setAsDate(last);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    // One month of one 1,500-head plant, ending on the last day of March.
    plantdb::GeneratorOptions options;
    // 31 days ending on lastDate cover exactly the month that the report query filters on below.
    options.days = 31;
    options.headPerDay = 1500;
    options.companies = 1;
    options.lastDate = QDate(2025, 3, 31);

    QElapsedTimer timer;
    timer.start();
    std::clock_t cpu = std::clock();
    plantdb::GenerationSummary summary;
    const plantdb::PlantDatabase plant = plantdb::buildPlantDatabase(
        dir.filePath(QStringLiteral("plant.db")), QStringLiteral("KELVO_R14"), false,
        [&](plantdb::SqliteDb &db, const plantdb::Credentials &credentials) {
            summary = plantdb::generatePlant(db, credentials, options);
        });
    // Wall seconds; the CPU figure beside it shows how much of that time was this process's own
    // work.
    const double generation = timer.nsecsElapsed() / 1e9;
    const double generationCpu = cpuSeconds(cpu);
    figure("generator_rows", double(summary.totalRows()));
    figure("generator_seconds", generation, 2);
    figure("generator_cpu_seconds", generationCpu, 2);
    figure("generator_rows_per_second", summary.totalRows() / generation);
    // Dividing by 1048576 turns bytes into mebibytes, printed with one decimal.
    figure("database_mb", QFileInfo(plant.path).size() / 1048576.0, 1);

    db::Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + plant.path);
    connection.setUserName(plant.credentials.userName);
    connection.setPassword(plant.credentials.password);
    connection.open();

    db::Query query(&connection);
    prepareMonth(query, summary.lineId, QDate(2025, 3, 1), QDate(2025, 3, 31));
    timer.restart();
    cpu = std::clock();
    db::ClientDataSet rows;
    rows.setProvider(&query);
    // Opening the data set runs the query and loads every row, so the timer covers translation,
    // execution and loading.
    rows.open();
    const double report = timer.nsecsElapsed() / 1e9;
    figure("v8_month_rows", rows.recordCount());
    figure("v8_month_seconds", report, 2);
    figure("v8_month_cpu_seconds", cpuSeconds(cpu), 2);
    figure("v8_month_rows_per_second", rows.recordCount() / report);

    // The query is translated again because PlainStatement needs SQLite's text. It plans that text
    // on its own read-only handle, with stubs standing in for the driver's functions.
    const QString translated = db::sqlite::translateSql(connection.driver(), query.sqlText(), query.params());
    PlainStatement plain(plant.path, translated);
    for (const QString &line : plain.plan())
        std::printf("plan: %s\n", line.toUtf8().constData());
    return 0;
}
