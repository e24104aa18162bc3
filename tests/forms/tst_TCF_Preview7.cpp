// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The preview window offscreen: generating once per showing, zoom list, the page
// field's keys, progress while generating, printing from the preview.
#include "forms/TCF_Preview7.h"
#include "forms/TNumEdit.h"
#include "report/CupsQueue.h"
#include "report/data/MemoryDataSource.h"
#include "report/data/Pipeline.h"
#include "report/definition/DefinitionLoader.h"
#include "report/definition/Report.h"
#include "report/layout/Document.h"
#include "report/viewer/PageThumbnails.h"
#include "report/viewer/ReportViewer.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace r14;
using namespace r14::forms;
using namespace r14::report;
using namespace Qt::StringLiterals;

namespace {

// `rowsPerPage` rows a page (a new page at every value of P).
const QByteArray kDefinition = R"({
  "name": "Visualização de teste", "pipeline": "data",
  "groups": [{"name": "gPage", "break": "P", "newPage": true}],
  "bands": {
    "detail": {"height": 20, "objects": [{"kind": "dbtext", "name": "tText", "field": "TEXT", "geometry": [0, 0, 100, 10]},
      {"kind": "dbtext", "name": "t1", "field": "P", "geometry": [100, 0, 10, 10]}, {"kind": "dbtext", "name": "t2", "field": "P", "geometry": [110, 0, 10, 10]},
      {"kind": "dbtext", "name": "t3", "field": "P", "geometry": [120, 0, 10, 10]}, {"kind": "dbtext", "name": "t4", "field": "P", "geometry": [130, 0, 10, 10]},
      {"kind": "dbtext", "name": "t5", "field": "P", "geometry": [140, 0, 10, 10]}, {"kind": "dbtext", "name": "t6", "field": "P", "geometry": [150, 0, 10, 10]},
      {"kind": "dbtext", "name": "t7", "field": "P", "geometry": [160, 0, 10, 10]}, {"kind": "dbtext", "name": "t8", "field": "P", "geometry": [170, 0, 10, 10]}]},
    "pageFooter": {"height": 5, "objects": [{"kind": "sysvar", "name": "pg", "variable": "pageNofM", "geometry": [100, 0, 97, 5], "align": "right"}]}
  }
})";

// Drives the print preview window offscreen through a report of numbered pages. It checks that the
// window lays the report out once per showing, maps its zoom list onto the viewer and moves
// through pages from the keys of the page field. It also checks that the window stays usable and
// reports progress while a large report is still being laid out, prints through a private CUPS
// queue, and runs modal and maximised from Execute. PagedReport supplies the data, one value of P
// per page, and counts each layout run through a before-print hook. Each test gets a fresh window
// from init, and most go through showWith, which waits until the document is complete before
// anything is inspected. The hook captures this, so a PagedReport stays where it is built, on the
// stack of the test that uses it.
struct PagedReport
{
    // Loaded before the rows are filled; the constructor binds it to the pipeline under the name
    // data, the pipeline the definition names.
    std::unique_ptr<Report> report = loadReport(kDefinition);
    MemoryDataSource rows;
    Pipeline pipeline{&rows};
    // Incremented by the before-print hook, so it counts every layout run of the report, both on
    // showing and on printing.
    int generations = 0;

    // Writes P = i for page i, rowsPerPage rows each; the group breaks on P with a new page, so
    // PagedReport(3000, 12) asks for 3000 pages of 12 detail rows.
    explicit PagedReport(int pages, int rowsPerPage = 1)
    {
        // Field order matches the order of each appended row: P first, then TEXT.
        rows.addField(u"P"_s, FieldKind::Number);
        rows.addField(u"TEXT"_s, FieldKind::Text);
        for (int i = 1; i <= pages; ++i) {
            for (int r = 0; r < rowsPerPage; ++r)
                rows.appendRow({i, u"Página de dados %1"_s.arg(i)});
        }
        report->bindPipeline(u"data"_s, &pipeline);
        report->setBeforePrint([this] { ++generations; });
    }
};

} // namespace

// Each slot runs between init and cleanup, on a window of its own.
class tst_TCF_Preview7 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); } // the host's default must not matter
    void init();
    void cleanup();
    void generatesOncePerShowing();
    void zoomItems_data();
    void zoomItems();
    void pageFieldKeys_data();
    void pageFieldKeys();
    void typedPageAndEnter();
    void firstPageShownWhileGenerating();
    void menuShortcuts();
    void printsFromThePreview();
    void executeIsModalAndMaximised();

private:
    void showWith(PagedReport &report);
    // Recreated by init and destroyed by cleanup, so no window state carries from one test to the
    // next.
    std::unique_ptr<TCF_Preview7> m_window;
};

void tst_TCF_Preview7::init()
{
    m_window = std::make_unique<TCF_Preview7>();
    // A fixed 900 by 600 size keeps zoom results off the host screen size and makes a page at 150%
    // taller and wider than the viewer in pageFieldKeys.
    m_window->resize(900, 600);
}

void tst_TCF_Preview7::cleanup()
{
    m_window.reset();
}

// Binds the report, shows the window and waits for it to become active, then polls until the
// viewer has a document and it is complete, so callers see every page, the final status text and
// the thumbnails.
void tst_TCF_Preview7::showWith(PagedReport &report)
{
    m_window->setReport(*report.report);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_VERIFY(m_window->ppViewer1->document() && m_window->ppViewer1->document()->isComplete());
}

void tst_TCF_Preview7::generatesOncePerShowing()
{
    PagedReport report(3);
    showWith(report);
    // Executed is set by the showing itself, and the count of 1 proves a single layout run for it.
    QVERIFY(m_window->Executed);
    QCOMPARE(report.generations, 1);
    // After showing, the zoom box sits on its first entry, page width, and the status reads page 1
    // of 3, with one thumbnail per page.
    QCOMPARE(m_window->AdrockComboBox1->currentText(), u"Largura da Página"_s);
    QCOMPARE(m_window->ppViewer1->zoomSetting(), ReportViewer::ZoomSetting::PageWidth);
    QCOMPARE(m_window->L_Status->text(), u"Página 1 de 3"_s);
    QCOMPARE(m_window->Thumbnails->model()->rowCount(), 3);

    // Leaving and entering the page field again does not generate again.
    m_window->AdrockComboBox1->setFocus();
    // Focus changes arrive through the event loop, hence the polling.
    QTRY_VERIFY(m_window->AdrockComboBox1->hasFocus());
    m_window->NumEdit1->setFocus();
    QTRY_VERIFY(m_window->NumEdit1->hasFocus());
    QCOMPARE(report.generations, 1);

    // A new showing generates once more.
    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The new layout starts from the show event, so it is polled for; the second compare, after
    // the document is complete, proves no third run follows.
    QTRY_COMPARE(report.generations, 2);
    QTRY_VERIFY(m_window->ppViewer1->document()->isComplete());
    QCOMPARE(report.generations, 2);
}

void tst_TCF_Preview7::zoomItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("setting"); // ReportViewer::ZoomSetting
    QTest::addColumn<int>("percentage");
    // Settings are kept as plain ints in the data table and compared as ints in zoomItems.
    const int width = int(ReportViewer::ZoomSetting::PageWidth);
    const int whole = int(ReportViewer::ZoomSetting::WholePage);
    const int percent = int(ReportViewer::ZoomSetting::Percentage);
    QTest::newRow("Largura da Página") << 0 << width << 100;
    QTest::newRow("Página Inteira") << 1 << whole << 100;
    // Item 2 maps to a percentage setting of 100; for the two non-percentage rows the percentage
    // column is never checked.
    QTest::newRow("Tamanho Normal is 100%") << 2 << percent << 100;
    QTest::newRow("10%") << 3 << percent << 10;
    QTest::newRow("25%") << 4 << percent << 25;
    QTest::newRow("50%") << 5 << percent << 50;
    QTest::newRow("75%") << 6 << percent << 75;
    QTest::newRow("100%") << 7 << percent << 100;
    QTest::newRow("150%") << 8 << percent << 150;
}

void tst_TCF_Preview7::zoomItems()
{
    QFETCH(int, item);
    QFETCH(int, setting);
    QFETCH(int, percentage);
    PagedReport report(2);
    showWith(report);
    QCOMPARE(m_window->AdrockComboBox1->count(), 9);
    // Start from another zoom so that every row changes something.
    m_window->ppViewer1->setZoomPercentage(item == 3 ? 25 : 10);
    m_window->AdrockComboBox1->setFocus();
    QTRY_VERIFY(m_window->AdrockComboBox1->hasFocus());
    m_window->AdrockComboBox1->setCurrentIndex(item);
    // The change handler is called directly after the index is set, so the new zoom is in place
    // before the checks.
    m_window->AdrockComboBox1Change();
    QCOMPARE(int(m_window->ppViewer1->zoomSetting()), setting);
    if (setting == int(ReportViewer::ZoomSetting::Percentage)) {
        QCOMPARE(m_window->ppViewer1->zoomPercentage(), percentage);
        // The expected scale is logicalDpiX / kUmPerInch × percentage / 100; at 96 dpi and 150%
        // that is 96 × 1.5 / kUmPerInch.
        QCOMPARE(m_window->ppViewer1->scale(),
                 m_window->ppViewer1->logicalDpiX() / double(kUmPerInch) * percentage / 100.0);
    }
    // The focus goes back to the page field without generating again.
    QTRY_VERIFY(m_window->NumEdit1->hasFocus());
    // The showing was the one run; changing the zoom lays nothing out again.
    QCOMPARE(report.generations, 1);
}

void tst_TCF_Preview7::pageFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<QString>("startAt"); // top, middle, bottom
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("at"); // top, bottom, middle, "+10 lines", "-1 line", ...
    const int none = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    // Positions refer to the vertical scroll bar of the page shown: top is 0, bottom its maximum,
    // middle half of that.
    QTest::newRow("PageDown inside a page scrolls 10 lines") << int(Qt::Key_PageDown) << none << 2 << "top" << 2 << "+10 lines";
    QTest::newRow("PageDown at the bottom: top of next page") << int(Qt::Key_PageDown) << none << 2 << "bottom" << 3 << "top";
    // Page 4 is the last of the four pages that pageFieldKeys builds.
    QTest::newRow("PageDown at the bottom of the last page stays") << int(Qt::Key_PageDown) << none << 4 << "bottom" << 4 << "bottom";
    QTest::newRow("PageUp inside a page scrolls 10 lines") << int(Qt::Key_PageUp) << none << 2 << "bottom" << 2 << "-10 lines";
    QTest::newRow("PageUp at the top: bottom of previous page") << int(Qt::Key_PageUp) << none << 2 << "top" << 1 << "bottom";
    QTest::newRow("Ctrl+End: last page") << int(Qt::Key_End) << ctrl << 2 << "top" << 4 << "top";
    QTest::newRow("Ctrl+Shift+End: bottom of this page") << int(Qt::Key_End) << ctrlShift << 2 << "top" << 2 << "bottom";
    QTest::newRow("End: bottom of this page") << int(Qt::Key_End) << none << 2 << "top" << 2 << "bottom";
    // Ctrl+Home keeps the vertical offset, so the middle of page 3 becomes the middle of page 1.
    QTest::newRow("Ctrl+Home: first page") << int(Qt::Key_Home) << ctrl << 3 << "middle" << 1 << "middle";
    QTest::newRow("Home: top of this page") << int(Qt::Key_Home) << none << 3 << "middle" << 3 << "top";
    QTest::newRow("Down: one line") << int(Qt::Key_Down) << none << 2 << "middle" << 2 << "+1 line";
    QTest::newRow("Up: one line") << int(Qt::Key_Up) << none << 2 << "middle" << 2 << "-1 line";
    QTest::newRow("Right: one line across") << int(Qt::Key_Right) << none << 2 << "middle" << 2 << "right";
}

void tst_TCF_Preview7::pageFieldKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, startPage);
    QFETCH(QString, startAt);
    QFETCH(int, page);
    QFETCH(QString, at);
    PagedReport report(4);
    showWith(report);
    ReportViewer *viewer = m_window->ppViewer1;
    viewer->setZoomPercentage(150); // taller and wider than the window
    QScrollBar *v = viewer->verticalScrollBar();
    QScrollBar *h = viewer->horizontalScrollBar();
    // More than 20 single steps leaves room for ten lines down from the top or up from the bottom
    // without reaching a page edge.
    QVERIFY(v->maximum() > 20 * v->singleStep());
    QVERIFY(h->maximum() > 0);
    viewer->gotoPage(startPage);
    // Read after gotoPage so they belong to the page now shown; middle uses integer division, so a
    // maximum of 1001 gives 500.
    const int bottom = v->maximum();
    const int middle = bottom / 2;
    v->setValue(startAt == u"top" ? 0 : startAt == u"bottom" ? bottom : middle);
    // Starting at 0 lets the Right row expect exactly one single step.
    h->setValue(0);
    const int line = v->singleStep();
    // Start offset for the relative rows such as "+10 lines".
    const int before = v->value();

    // Keys go to the page field, not to the viewer; afterwards the viewer's page and the field's
    // value must agree.
    QTest::keyClick(m_window->NumEdit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(viewer->absolutePageNo(), page);
    QCOMPARE(m_window->NumEdit1->value(), double(page));
    if (at == u"top")
        QCOMPARE(v->value(), 0);
    else if (at == u"bottom")
        QCOMPARE(v->value(), bottom);
    else if (at == u"middle")
        QCOMPARE(v->value(), middle);
    else if (at == u"+10 lines")
        QCOMPARE(v->value(), before + 10 * line);
    else if (at == u"-10 lines")
        QCOMPARE(v->value(), before - 10 * line);
    else if (at == u"+1 line")
        QCOMPARE(v->value(), before + line);
    else if (at == u"-1 line")
        QCOMPARE(v->value(), before - line);
    else if (at == u"right")
        QCOMPARE(h->value(), h->singleStep());
}

void tst_TCF_Preview7::typedPageAndEnter()
{
    PagedReport report(5);
    showWith(report);
    TNumEdit *field = m_window->NumEdit1;
    // The page field holds the focus right after showing, so typing needs no click first.
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, u"3"_s);
    // Return commits the typed page; the keypad Enter below does the same.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_window->ppViewer1->absolutePageNo(), 3);
    QCOMPARE(field->value(), 3.0);
    QCOMPARE(m_window->L_Status->text(), u"Página 3 de 5"_s);
    // A page beyond the last shows the last.
    field->selectAll();
    QTest::keyClicks(field, u"99"_s);
    QTest::keyClick(field, Qt::Key_Enter);
    // Page 99 of 5 is clamped to the last page, in both the viewer and the field.
    QCOMPARE(m_window->ppViewer1->absolutePageNo(), 5);
    QCOMPARE(field->value(), 5.0);
}

void tst_TCF_Preview7::firstPageShownWhileGenerating()
{
    // 3000 pages of 12 rows make the layout span many turns of the event loop.
    PagedReport report(3000, 12);
    // showWith is not used here because it waits for completion, and this test must look before
    // that.
    m_window->setReport(*report.report);
    m_window->show();
    ReportViewer *viewer = m_window->ppViewer1;
    // Each turn of the event loop lays out one slice of the report.
    while (viewer->pageCount() < 2)
        QCoreApplication::processEvents();
    // Two pages exist but the rest is still being laid out.
    QVERIFY(!viewer->document()->isComplete());
    QCOMPARE(viewer->absolutePageNo(), 1);
    // The status shows generating progress; on failure the actual text is printed.
    QVERIFY2(m_window->L_Status->text().startsWith(u"Gerando a página"_s), qPrintable(m_window->L_Status->text()));
    // The window stays usable: the next page can be shown while the rest is laid out.
    QTRY_VERIFY(viewer->pageCount() >= 3);
    // SpeedButton5 moves one page on, from 1 to 2, while layout continues.
    m_window->SpeedButton5->click();
    QCOMPARE(viewer->absolutePageNo(), 2);
    // A long timeout, since all 3000 pages must be laid out.
    QTRY_VERIFY_WITH_TIMEOUT(viewer->document()->isComplete(), 60000);
    QCOMPARE(viewer->pageCount(), 3000);
    // Completing the layout keeps the page shown, now counted out of 3000.
    QCOMPARE(m_window->L_Status->text(), u"Página 2 de 3000"_s);
    // SpeedButton6 goes to the last page; the field then shows 3000 grouped with a dot.
    m_window->SpeedButton6->click();
    QCOMPARE(viewer->absolutePageNo(), 3000);
    QCOMPARE(m_window->NumEdit1->formattedText(), u"3.000"_s);
}

void tst_TCF_Preview7::menuShortcuts()
{
    PagedReport report(2);
    showWith(report);
    // The popup menu carries six actions, among them the shortcuts used below.
    QCOMPARE(m_window->PopupMenu1->actions().size(), 6);
    // Ctrl+Z in the page field moves the focus to the zoom box, Ctrl+G moves it back, and Escape
    // hides the window.
    QTest::keyClick(m_window->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(m_window->AdrockComboBox1->hasFocus());
    QTest::keyClick(m_window->AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY(m_window->NumEdit1->hasFocus());
    QTest::keyClick(m_window->NumEdit1, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isVisible());
}

void tst_TCF_Preview7::printsFromThePreview()
{
    report::test::CupsQueue queue;
    // An empty result means the queue is running; any other text says why not and becomes the skip
    // reason.
    const QString problem = queue.start();
    if (!problem.isEmpty())
        QSKIP(qPrintable(u"no private CUPS queue: "_s + problem));
    PagedReport report(3);
    showWith(report);
    QTest::keyClick(m_window->NumEdit1, Qt::Key_P, Qt::ControlModifier); // Imprime1 -> B_Imprime
    // Returns the path of the first job received, or an empty string if none arrives.
    const QString job = queue.waitForJob(1);
    QVERIFY2(!job.isEmpty(), "the queue received no job");
    // Printing generates the report again.
    QCOMPARE(report.generations, 2);
    QProcess info;
    info.start(u"pdfinfo"_s, {job});
    info.waitForFinished(30000);
    // The \b keeps a count such as 30 from matching a printed job of 3 pages.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(u"Pages:\\s+3\\b"_s)));
}

void tst_TCF_Preview7::executeIsModalAndMaximised()
{
    PagedReport report(2);
    bool sawModal = false;
    // Execute blocks in its own event loop, so the checks are queued on a zero timer that fires
    // inside that loop; clicking B_Sair ends it.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(m_window->ppViewer1->document() && m_window->ppViewer1->document()->isComplete());
        // Captured by reference, since the lambda runs before Execute returns, while these locals
        // still exist.
        sawModal = m_window->isModal() && (m_window->windowState() & Qt::WindowMaximized);
        m_window->B_Sair->click();
    });
    m_window->Execute(*report.report);
    QVERIFY(sawModal);
    // Execute lays the report out once, like a single showing.
    QCOMPARE(report.generations, 1);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(tst_TCF_Preview7)
#include "tst_TCF_Preview7.moc"
