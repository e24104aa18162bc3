// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/viewer/ReportViewer.h"

#include "report/ReportError.h"
#include "report/definition/Report.h"
#include "report/layout/Document.h"
#include "report/layout/Generator.h"
#include "report/paint/PagePainter.h"
#include "report/paint/ReportPrinter.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>

namespace r14::report {

namespace {

// One slice of generation before the event loop runs again.
constexpr int kSliceMs = 40;

// A modal error box; exec blocks until it is closed.
void showError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Erro"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

ReportViewer::ReportViewer(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_timer(new QTimer(this))
{
    // An interval of 0 fires whenever the event loop is idle, so generation moves forward between
    // input and painting.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &ReportViewer::generateSlice);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report *report)
{
    // Switching report stops generation, drops the shown document and marks the cached page
    // picture stale by setting m_cachePage to -1.
    stopGenerating();
    m_report = report;
    m_document.reset();
    m_page = 1;
    m_cachePage = -1;
    viewport()->update();
}

int ReportViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

int ReportViewer::clientHeight() const
{
    return viewport()->height();
}

void ReportViewer::generate()
{
    if (!m_report)
        return;
    stopGenerating();
    m_generator = std::make_unique<Generator>(*m_report);
    // start can throw before any page exists. In that case the generator is dropped and the error
    // is shown.
    try {
        m_generator->start();
    } catch (const ReportError &error) {
        m_generator.reset();
        setStatus(QString());
        showError(this, error.message());
        return;
    }
    // The document is shared with the generator, so pages show up as they are laid out. The first
    // slice runs at once. The timer starts only if that slice neither finished nor failed, since
    // both of those reset m_generator.
    m_document = m_generator->document();
    m_page = 1;
    m_cachePage = -1;
    setStatus(QStringLiteral("Gerando a página 1..."));
    generateSlice();
    if (m_generator)
        m_timer->start();
}

void ReportViewer::stopGenerating()
{
    m_timer->stop();
    m_generator.reset();
}

void ReportViewer::generateSlice()
{
    if (!m_generator)
        return;
    QElapsedTimer clock;
    clock.start();
    const int pagesBefore = pageCount();
    bool more = true;
    try {
        // Steps of 100 repeat until 40 ms have passed or step reports that nothing is left.
        while (more && clock.elapsed() < kSliceMs)
            more = m_generator->step(100);
    } catch (const std::exception &error) {
        // Any std::exception stops generation. A ReportError shows its own message; other
        // exceptions show their what() text.
        stopGenerating();
        setStatus(QString());
        const auto *reportError = dynamic_cast<const ReportError *>(&error);
        showError(this, reportError ? reportError->message() : QString::fromLocal8Bit(error.what()));
        return;
    }
    if (!more) {
        m_timer->stop();
        m_generator.reset();
        setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount()));
    } else {
        setStatus(QStringLiteral("Gerando a página %1...").arg(pageCount()));
    }
    // Scroll bars, views and listeners are updated only when pages were added or generation ended.
    // Emitting pageChanged when the first pages appear lets listeners select page 1.
    if (pageCount() != pagesBefore || !more) {
        updateScrollBars();
        // The first page is shown once it is finished; the page count updates as it grows.
        if (m_page == 1 || !more)
            viewport()->update();
        Q_EMIT pagesChanged();
        if (pagesBefore == 0)
            Q_EMIT pageChanged();
    }
}

void ReportViewer::print()
{
    // Ignored while generating. printReport builds its own document from the report rather than
    // printing the one shown.
    if (!m_report || isBusy())
        return;
    try {
        QPrinter printer(QPrinter::HighResolution);
        printReport(*m_report, printer, this);
    } catch (const ReportError &error) {
        showError(this, error.message());
    }
}

void ReportViewer::lastPage()
{
    gotoPage(pageCount());
}

void ReportViewer::gotoPage(int page)
{
    const int count = pageCount();
    if (count == 0)
        return;
    // For example, with 5 pages and generation running, gotoPage(9) clamps to 5 and then moves to
    // 4. With a single page, page 1 is shown while it grows.
    page = qBound(1, page, count);
    // A page still being laid out is not shown yet.
    if (!m_document->isComplete() && page == count && count > 1)
        page = count - 1;
    if (page == m_page)
        return;
    m_page = page;
    updateScrollBars();
    viewport()->update();
    // While generating, generateSlice owns the status text.
    if (!isBusy())
        setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(count));
    Q_EMIT pageChanged();
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    updateScrollBars();
    viewport()->update();
}

void ReportViewer::setZoomPercentage(int percentage)
{
    m_zoomPercentage = qBound(1, percentage, 1000);
    m_zoomSetting = ZoomSetting::Percentage;
    updateScrollBars();
    viewport()->update();
}

double ReportViewer::scale() const
{
    // Returns pixels per micrometre. The paper comes from the document, else from the report, else
    // from a default setup.
    const PageSetup page = m_document ? m_document->pageSetup : (m_report ? m_report->pageSetup() : PageSetup());
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double actual = dpi / kUmPerInch;
    const double room = 2.0 * deadSpace();
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        // Fit modes leave deadSpace on both sides and never go below 0.0001, so a tiny viewport
        // cannot give a zero or negative scale.
        return qMax(0.0001, (viewport()->width() - room) / page.paperWidth);
    case ZoomSetting::WholePage:
        return qMax(0.0001, qMin((viewport()->width() - room) / page.paperWidth,
                                 (viewport()->height() - room) / page.paperHeight));
    case ZoomSetting::Percentage:
        break;
    }
    // Percentage scales the screen's true size: at 96 dpi and 100 %, an inch of paper takes 96
    // pixels.
    return actual * m_zoomPercentage / 100.0;
}

QSize ReportViewer::pageSizePixels() const
{
    const PageSetup page = m_document ? m_document->pageSetup : (m_report ? m_report->pageSetup() : PageSetup());
    const double s = scale();
    return QSize(qRound(page.paperWidth * s), qRound(page.paperHeight * s));
}

void ReportViewer::updateScrollBars()
{
    const QSize page = pageSizePixels();
    const QSize area = viewport()->size();
    const int fullWidth = page.width() + 2 * deadSpace();
    const int fullHeight = page.height() + 2 * deadSpace();
    // Scrolling covers the page plus deadSpace on each side. The range is 0 when everything fits.
    horizontalScrollBar()->setRange(0, qMax(0, fullWidth - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, qMax(0, fullHeight - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportViewer::setStatus(const QString &text)
{
    // statusChanged fires only on a real change.
    if (text == m_status)
        return;
    m_status = text;
    Q_EMIT statusChanged();
}

void ReportViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (!m_document || m_document->pageCount() == 0)
        return;
    const QSize size = pageSizePixels();
    // The page is centred when the viewport is wider than the page plus margins, and otherwise
    // inset by deadSpace. The scroll offsets then move it.
    const int x = qMax(deadSpace(), (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int y = deadSpace() - verticalScrollBar()->value();
    const double s = scale();
    const int index = m_page - 1;
    // The page picture is redrawn only when the page, scale, size or completeness changes.
    // Completion matters because the page count printed on pages becomes known then.
    if (m_cachePage != index || m_cacheScale != s || m_cacheComplete != m_document->isComplete()
        || m_cache.size() != size) {
        m_cache = QPixmap(size);
        m_cache.fill(Qt::white);
        QPainter pagePainter(&m_cache);
        PagePainter(*m_document).paint(pagePainter, index, s);
        m_cachePage = index;
        m_cacheScale = s;
        m_cacheComplete = m_document->isComplete();
    }
    // A shadow offset by 4 pixels is drawn first. The page then covers it everywhere except along
    // its right and bottom edges.
    painter.fillRect(QRect(QPoint(x + 4, y + 4), size), palette().color(QPalette::Shadow));
    painter.drawPixmap(x, y, m_cache);
}

} // namespace r14::report
