// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Data-access figures on a synthetic plant shaped like the report's result, in
// CPU milliseconds of this process, so that other work on the machine distorts
// the figures as little as it can:
//   floor_ms          SQLite stepping the translated statement, storing nothing (best run)
//   load_ms           Query + ClientDataSet reading the same rows (best run)
//   load_over_floor   median of load / floor over paired runs (target <= 1.5)
//   bytes_per_row     ClientDataSet memory per row (target <= 256)
//   translate_cold_ms / translate_cached_ms  the V8 report query (targets 20 / 0.1)
// Usage: bench_db [rows]   (default 120000)

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/sqlite/SessionState.h"
#include "db/sqlite/SqlValue.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteDriver.h"
#include "db/sqlite/functions/OracleFunctions.h"
#include "db/sqlite/translate/Translator.h"

#include "SyntheticShipments.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <vector>
#include <cstdio>
#include <ctime>

using namespace r14::db;

namespace {

void bindReportParams(ParamList &params)
{
    for (int i = 0; i < params.count(); ++i) {
        Param &p = params.at(i);
        const QString name = p.name().toUpper();
        if (name == u"CODIGO_SIF")
            p.setAsString(QStringLiteral("0"));
        else if (name == u"DATA_ABATE") {
            p.setDataType(DataType::String);
            p.clear();
        } else if (name == u"REFERENCIA_RASTREABILIDADE" || name == u"LISTARCONFORMEPARA"
                   || name == u"QUEBRA_PEDIDO" || name == u"LISTAR")
            p.setAsInteger(1);
        else
            p.setAsFloat(0);
    }
}

// CPU time of this process: other work on the machine does not count against us.
class CpuTimer
{
public:
    CpuTimer() { restart(); }
    void restart() { m_start = now(); }
    double elapsedMs() const { return now() - m_start; }

private:
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    double m_start = 0;
};

// SQLite alone: the translated statement on a bare connection with the Oracle
// functions, every row stepped, nothing read.
double floorRun(const QString &path, const sqlite::Translation &translation, const ParamList &params,
                qint64 *rows)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite::SessionState session;
    session.user = QStringLiteral("BENCH");
    sqlite::registerOracleFunctions(db, &session);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, translation.sql.constData(), int(translation.sql.size()), &stmt, nullptr)
        != SQLITE_OK)
        throw DatabaseError(DatabaseError::Kind::Execution, QString::fromUtf8(sqlite3_errmsg(db)));
    CpuTimer timer;
    for (size_t i = 0; i < translation.binds.size(); ++i)
        sqlite::bindValue(stmt, int(i) + 1, sqlite::SqlValue::fromParam(*params.find(translation.binds[i].name)));
    qint64 n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++n;
    const double ms = timer.elapsedMs();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    *rows = n;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 120000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shipments.db"));
    try {
        r14::bench::createShipments(path, rows);
        Connection connection;
        connection.setDatabase(QStringLiteral("sqlite:") + path);
        connection.setUserName(QStringLiteral("bench"));
        connection.open();
        auto &driver = dynamic_cast<sqlite::SqliteConnection &>(connection.driver());

        Query query(&connection);
        query.setSql(r14::bench::shipmentsQuery().split(u'\n'));
        bindReportParams(query.params());
        const auto translation = driver.translation(query.sqlText(), query.params());

        // Floor and load run in pairs; the ratio of each pair is taken and the
        // median reported, so that a busy moment of the machine hits both sides.
        double floorMs = 1e300, loadMs = 1e300;
        std::vector<double> ratios;
        qint64 floorRows = 0;
        qint64 bytes = 0;
        int loadedRows = 0;
        for (int round = 0; round < 7; ++round) {
            const double floor = floorRun(path, *translation, query.params(), &floorRows);
            ClientDataSet data;
            data.setProvider(&query);
            CpuTimer timer;
            data.open();
            const double load = timer.elapsedMs();
            floorMs = std::min(floorMs, floor);
            loadMs = std::min(loadMs, load);
            ratios.push_back(load / floor);
            bytes = data.memoryUsage();
            loadedRows = data.recordCount();
        }
        std::sort(ratios.begin(), ratios.end());
        if (loadedRows != floorRows || loadedRows == 0)
            throw DatabaseError(DatabaseError::Kind::Execution, QStringLiteral("row counts differ"));

        QFile reportFile(QStringLiteral(R14_SOURCE_DIR "/src/reports/shipping_quarters/sql/RelatorioV8.sql"));
        double coldMs = -1, cachedMs = -1;
        if (reportFile.open(QIODevice::ReadOnly)) {
            const QString report = QString::fromUtf8(reportFile.readAll());
            ParamList params = ParamList::parse(report);
            bindReportParams(params);
            constexpr int coldRuns = 20;
            CpuTimer timer;
            for (int i = 0; i < coldRuns; ++i)
                driver.translation(report + QStringLiteral("\n-- %1").arg(i), params);
            coldMs = timer.elapsedMs() / coldRuns;
            constexpr int cachedRuns = 2000;
            timer.restart();
            for (int i = 0; i < cachedRuns; ++i)
                driver.translation(report, params);
            cachedMs = timer.elapsedMs() / cachedRuns;
        }

        std::printf("rows: %d\n", loadedRows);
        std::printf("columns: %d\n", int(translation->columns.size()));
        std::printf("floor_ms: %.1f\n", floorMs);
        std::printf("load_ms: %.1f\n", loadMs);
        std::printf("load_over_floor: %.2f\n", ratios[ratios.size() / 2]);
        std::printf("bytes_per_row: %.1f\n", double(bytes) / loadedRows);
        std::printf("translate_cold_ms: %.3f\n", coldMs);
        std::printf("translate_cached_ms: %.4f\n", cachedMs);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
