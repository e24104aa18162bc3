// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/paint/PdfExporter.h"

#include "report/ReportError.h"
#include "report/layout/Document.h"
#include "report/paint/PagePainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace r14::report {

namespace {

// PDF coordinates are at 1200 dots per inch; the scale passed to the painter follows from this.
constexpr int kPdfResolution = 1200;

void writeTo(QPdfWriter &writer, const Document &document)
{
    const PageSetup &setup = document.pageSetup;
    writer.setResolution(kPdfResolution);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("R14"));
    // The paper size comes from the document, and the margins are zero, so the painter's origin is
    // the paper's top-left corner as PagePainter expects.
    writer.setPageSize(QPageSize(QSizeF(mmFromUm(setup.paperWidth), mmFromUm(setup.paperHeight)),
                                 QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a gravação do PDF"));
    PagePainter pages(document);
    // Device pixels per micrometre for PagePainter.
    const double scale = double(kPdfResolution) / kUmPerInch;
    for (int i = 0; i < document.pageCount(); ++i) {
        // The first page exists once the painter begins; each later page needs newPage. The
        // painter is ended before throwing.
        if (i > 0 && !writer.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("Não foi possível gravar a página %1 do PDF").arg(i + 1));
        }
        pages.paint(painter, i, scale);
    }
    painter.end();
}

} // namespace

void exportPdf(const Document &document, QIODevice *device)
{
    QPdfWriter writer(device);
    writeTo(writer, document);
}

void exportPdf(const Document &document, const QString &path)
{
    // QSaveFile writes elsewhere until commit. If exportPdf throws, commit is never reached and
    // nothing replaces the file at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                              .arg(path, file.errorString()));
    exportPdf(document, &file);
    if (!file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                              .arg(path, file.errorString()));
}

} // namespace r14::report
