// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/paint/ReportPrinter.h"

#include "report/ReportError.h"
#include "report/definition/Report.h"
#include "report/layout/Document.h"
#include "report/layout/Generator.h"
#include "report/paint/PagePainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace r14::report {

void printDocument(const Document &document, QPrinter &printer)
{
    const PageSetup &setup = document.pageSetup;
    // Full page puts the painter's origin at the paper's corner rather than at the printable area.
    // Portrait is set because the paper size already gives width and height in the document's
    // order.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(mmFromUm(setup.paperWidth), mmFromUm(setup.paperHeight)),
                                  QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (printer.docName().isEmpty())
        printer.setDocName(document.title);

    int first = 1;
    int last = document.pageCount();
    // A range is used only when it is chosen and starts above 0; an end of 0 means the last page.
    // With 10 pages, 3 to 0 prints pages 3 to 10, while 12 to 15 gives first 12 after last 10 and
    // throws.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        throw ReportError(QStringLiteral("O intervalo de páginas não contém páginas do relatório"));
    // A printer that cannot make copies itself gets every page that many times.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());

    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão em %1")
                              .arg(printer.printerName()));
    PagePainter pages(document);
    const double scale = double(printer.resolution()) / kUmPerInch;
    bool firstPage = true;
    // Copies form the outer loop, so each copy comes out as a whole set, page after page.
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            // newPage goes between every two printed pages, including the step from one copy to
            // the next.
            if (!firstPage && !printer.newPage()) {
                painter.end();
                throw ReportError(QStringLiteral("A impressão foi interrompida na página %1").arg(page));
            }
            firstPage = false;
            pages.paint(painter, page - 1, scale);
        }
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Não foi possível concluir a impressão"));
}

// The whole document is generated with run before the dialog, so the dialog's page range can be
// limited to the real page count. Errors from printDocument pass on to the caller.
bool printReport(Report &report, QPrinter &printer, QWidget *dialogParent)
{
    Generator generator(report);
    generator.run();
    const auto document = generator.document();
    if (report.showPrintDialog()) {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setMinMax(1, document->pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    printDocument(*document, printer);
    return true;
}

} // namespace r14::report
