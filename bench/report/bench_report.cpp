// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The report engine against its painting floor, in one run. For each size: the floor
// (painting finished display lists into a PDF), layout alone, the whole report to
// PDF, the first page of a preview, paging through, and the memory of the pages.
// Usage: bench_report [rows,rows,...] [layout]   (default 20000,200000; "layout" lays
// out only, for profiling)
#include "SyntheticReport.h"

#include "report/data/MemoryDataSource.h"
#include "report/data/Pipeline.h"
#include "report/definition/DefinitionLoader.h"
#include "report/definition/Report.h"
#include "report/layout/Generator.h"
#include "report/paint/PagePainter.h"
#include "report/paint/PdfExporter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

using namespace r14;
using namespace r14::report;

namespace {

void print(const char *name, double value, const char *unit = "")
{
    std::printf("%s: %.3f%s\n", name, value, unit);
    std::fflush(stdout);
}

double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// A preview page at 100 % on a 96 dpi screen.
void paintPreviewPage(const Document &doc, int index)
{
    const double scale = 96.0 / kUmPerInch;
    QImage image(int(doc.pageSetup.paperWidth * scale) + 1, int(doc.pageSetup.paperHeight * scale) + 1,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter(doc).paint(painter, index, scale);
}

void runSize(int count, const QString &folder)
{
    const std::string prefix = "rows_" + std::to_string(count) + "_";
    auto name = [&](const char *what) { return prefix + what; };
    MemoryDataSource rows;
    bench::fillSyntheticRows(rows, count);
    Pipeline pipeline(&rows);
    const auto report = loadReport(bench::syntheticDefinition(), QStringLiteral("synthetic"));
    report->bindPipeline(QStringLiteral("data"), &pipeline);
    const QString pdfPath = folder + QStringLiteral("/report.pdf");

    // The preview: time from data in memory to the first finished page painted.
    QElapsedTimer timer;
    timer.start();
    {
        Generator generator(*report);
        generator.start();
        while (generator.document()->pageCount() < 2 && generator.step(50)) {
        }
        paintPreviewPage(*generator.document(), 0);
    }
    const double firstPageMs = double(timer.nsecsElapsed()) / 1e6;

    // The whole report to PDF, twice (the machine is shared: the faster run counts).
    // Within a run the layout is timed alone, and painting its finished display
    // lists into the PDF is the floor.
    double layoutS = 1e9;
    double floorS = 1e9;
    double pdfS = 1e9;
    int pages = 0;
    double pagesMb = 0;
    double slowestPageMs = 0;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer whole;
        whole.start();
        Generator generator(*report);
        generator.run();
        const double layout = double(whole.nsecsElapsed()) / 1e9;
        const auto doc = generator.document();
        timer.restart();
        exportPdf(*doc, pdfPath);
        const double floor = double(timer.nsecsElapsed()) / 1e9;
        const double total = double(whole.nsecsElapsed()) / 1e9;
        layoutS = qMin(layoutS, layout);
        floorS = qMin(floorS, floor);
        pdfS = qMin(pdfS, total);
        pages = doc->pageCount();
        pagesMb = double(doc->memoryUsage()) / (1024.0 * 1024.0);
        // Paging through the preview: the slowest of a spread of pages.
        for (int i = 0; run == 0 && i < doc->pageCount(); i += qMax(1, doc->pageCount() / 25)) {
            timer.restart();
            paintPreviewPage(*doc, i);
            slowestPageMs = qMax(slowestPageMs, double(timer.nsecsElapsed()) / 1e6);
        }
    }

    print(name("pages").c_str(), pages);
    print(name("floor_s").c_str(), floorS);
    print(name("layout_s").c_str(), layoutS);
    print(name("pdf_s").c_str(), pdfS);
    print(name("layout_over_floor").c_str(), layoutS / floorS);
    print(name("pdf_over_floor").c_str(), pdfS / floorS);
    print(name("rows_per_s").c_str(), count / pdfS);
    print(name("first_page_ms").c_str(), firstPageMs);
    print(name("slowest_preview_page_ms").c_str(), slowestPageMs);
    print(name("pages_mb").c_str(), pagesMb);
    print(name("peak_rss_mb").c_str(), peakRssMb());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<int> sizes{20000, 200000};
    if (argc > 1) {
        sizes.clear();
        for (const QByteArray &part : QByteArray(argv[1]).split(','))
            sizes.append(part.toInt());
    }
    if (argc > 2 && QByteArray(argv[2]) == "layout") {
        for (int count : sizes) {
            MemoryDataSource rows;
            bench::fillSyntheticRows(rows, count);
            Pipeline pipeline(&rows);
            const auto report = loadReport(bench::syntheticDefinition());
            report->bindPipeline(QStringLiteral("data"), &pipeline);
            QElapsedTimer timer;
            timer.start();
            Generator generator(*report);
            generator.run();
            print("layout_only_s", double(timer.nsecsElapsed()) / 1e9);
        }
        return 0;
    }
    QTemporaryDir folder;
    for (int count : sizes)
        runSize(count, folder.path());
    return 0;
}
