// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Lookup grids over all stock entries of a generated plant (100,000 rows and more):
// opening, scrolling, searching and sorting, measured against the time the data layer
// alone needs to read the same rows. Prints one "name: value" line per figure.
//
//   bench_lookup [days]   (days of plant history to generate; default 30)

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "lookup/TF_PesquisaGlobal7.h"
#include "lookup/TF_PesquisaGlobal7Report.h"
#include "plantdb/Generator.h"
#include "plantdb/PlantDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

using namespace r14;

namespace {

// No WHERE clause, so every stock entry is read. The same text feeds the floor, the single lookup
// and, wrapped, the multi-selection lookup.
const QString stockEntries = QStringLiteral(
    "SELECT le.ID_LOTE_ENTRADA \"Lote\", le.NUMERO_CAIXA \"Caixa\", le.PESO \"Peso\",\n"
    "       le.DATA_ENTRADA \"Entrada\", le.CODIGO_SIF \"SIF\"\n"
    "FROM KELVO_PCP.LOTE_ENTRADA le");

// Flushing after each figure keeps the lines already printed if a later step ends the process
// through qFatal.
void print(const char *name, double value)
{
    std::printf("%s: %.3f\n", name, value);
    std::fflush(stdout);
}

double msSince(const QElapsedTimer &timer)
{
    // nsecsElapsed keeps sub-millisecond steps, which a whole-millisecond timer would round away.
    return double(timer.nsecsElapsed()) / 1e6;
}

// Time of one user step on the grid including the repaint it causes: the time the
// window is frozen for it.
template<typename Step>
double frozenMs(QTableView *grid, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    // repaint() paints at once instead of queueing an update, so the cost of drawing the new rows
    // falls inside the measured time.
    grid->viewport()->repaint();
    return msSince(timer);
}

struct Scrolling
{
    double worstMs = 0;
    double meanMs = 0;
};

// Presses PageDown 200 times. The mean is built by adding ms / pages each time, so no division is
// needed at the end. Jumping to the end and back counts toward the worst case but not toward the
// mean.
Scrolling scrollThrough(QTableView *grid)
{
    grid->setFocus();
    Scrolling result;
    constexpr int pages = 200;
    for (int i = 0; i < pages; ++i) {
        const double ms = frozenMs(grid, [grid] { QTest::keyClick(grid, Qt::Key_PageDown); });
        result.worstMs = std::max(result.worstMs, ms);
        result.meanMs += ms / pages;
    }
    const double toEnd = frozenMs(grid, [grid] { QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier); });
    const double toStart = frozenMs(grid, [grid] { QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier); });
    result.worstMs = std::max({result.worstMs, toEnd, toStart});
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // An offscreen platform lets the bench run without a display, while a platform set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    plantdb::GeneratorOptions options;
    // The first argument sets the days; text that is not a number gives 0.
    if (argc > 1)
        options.days = QString::fromLocal8Bit(argv[1]).toInt();
    QTemporaryDir folder;
    QElapsedTimer timer;
    timer.start();
    const plantdb::PlantDatabase plant = plantdb::buildPlantDatabase(
        folder.filePath(QStringLiteral("plant.db")), QStringLiteral("BENCH"), false,
        [&](plantdb::SqliteDb &db, const plantdb::Credentials &credentials) {
            plantdb::generatePlant(db, credentials, options);
        });
    print("plant_generation_s", msSince(timer) / 1000);

    db::Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + plant.path);
    connection.setUserName(plant.credentials.userName);
    connection.setPassword(plant.credentials.password);
    connection.open();

    // The floor: the data layer reading the lookup's statement into memory.
    db::Query query(&connection);
    // The floor reads exactly the lines the single-selection lookup builds, so the ratios below
    // compare the same SQL.
    query.sql() = lookup::LookupStatement::singleSelectionLines(stockEntries, QString());
    db::ClientDataSet data;
    data.setProvider(&query);
    timer.restart();
    data.open();
    const double dataMs = msSince(timer);
    print("stock_entry_rows", data.recordCount());
    print("data_open_ms", dataMs);
    // Closing frees the rows before the lookup windows load their own copy.
    data.close();

    lookup::TF_PesquisaGlobal7 single(&connection);
    double singleOpenMs = 0;
    Scrolling singleScroll;
    double searchMs = 0;
    timer.restart();
    // The zero timer fires only once an event loop runs, here inside Open below, so every step
    // happens with the window shown. reject() then ends the window and lets Open return.
    QTimer::singleShot(0, &single, [&] {
        single.grid()->viewport()->repaint();
        // Open time runs from the restart above to the end of the first forced repaint.
        singleOpenMs = msSince(timer);
        if (!QTest::qWaitForWindowActive(&single))
            qFatal("lookup window never became active");
        singleScroll = scrollThrough(single.grid());
        auto *word = single.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
        word->setFocus();
        // Types "7" into the search box; only the F3 press after it is timed.
        QTest::keyClicks(word, QStringLiteral("7"));
        searchMs = frozenMs(single.grid(), [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3); });
        single.reject();
    });
    single.Open(stockEntries, 1, 1, 3, lookup::pgWordSearch, QString());
    print("single_open_ms", singleOpenMs);
    print("single_open_over_data", singleOpenMs / dataMs);
    print("single_scroll_worst_ms", singleScroll.worstMs);
    print("single_scroll_mean_ms", singleScroll.meanMs);
    print("single_search_ms", searchMs);
    print("single_search_over_data", searchMs / dataMs);

    lookup::TF_PesquisaGlobal7Report multi(&connection);
    // Clearing the search word keeps the multi-selection grid unfiltered.
    multi.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->clear();
    // The leading SEL column shifts the others by one, so header section 3 is "Peso", the column
    // the sort click below hits.
    multi.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, T.* FROM (") + stockEntries
        + QStringLiteral(") T");
    multi.parametrosPesquisa.utilizaMultiplasSelecao = true;
    double multiOpenMs = 0;
    double sortMs = 0;
    double tickAllMs = 0;
    Scrolling multiScroll;
    timer.restart();
    QTimer::singleShot(0, &multi, [&] {
        multi.grid()->viewport()->repaint();
        multiOpenMs = msSince(timer);
        if (!QTest::qWaitForWindowActive(&multi))
            qFatal("lookup window never became active");
        multiScroll = scrollThrough(multi.grid());
        QHeaderView *header = multi.grid()->horizontalHeader();
        // Five pixels inside section 3, at half the header height, lands on the weight header
        // regardless of column widths.
        const QPoint weight(header->sectionViewportPosition(3) + 5, header->height() / 2);
        sortMs = frozenMs(multi.grid(), [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, weight); });
        auto *all = multi.findChild<QToolButton *>(QStringLiteral("b_SelecionarTodos"));
        // Times one click on the select-all button across every loaded row, including its repaint.
        tickAllMs = frozenMs(multi.grid(), [&] { QTest::mouseClick(all, Qt::LeftButton); });
        multi.reject();
    });
    multi.Open();
    print("multi_open_ms", multiOpenMs);
    print("multi_open_over_data", multiOpenMs / dataMs);
    print("multi_scroll_worst_ms", multiScroll.worstMs);
    print("multi_sort_ms", sortMs);
    print("multi_tick_all_ms", tickAllMs);
    return 0;
}
