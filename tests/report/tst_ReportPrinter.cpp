// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Printing through a real CUPS queue that keeps each job's PDF and options.
#include "CupsQueue.h"
#include "ReportFixture.h"

#include "report/paint/ReportPrinter.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

using namespace r14::report;
using namespace r14::report::test;
using namespace Qt::StringLiterals;

namespace {

// Group gPage breaks on P with newPage, so the rows with P = 1..4 make four pages of one detail
// line each. The dialog test reads that count as maxPage 4.
const QByteArray kDefinition = R"({
  "name": "Teste de impressão", "pipeline": "data",
  "groups": [{"name": "gPage", "break": "P", "newPage": true}],
  "bands": {
    "detail": {"height": 5, "objects": [{"kind": "dbtext", "name": "tText", "field": "TEXT", "geometry": [0, 0, 100, 5]}]}
  }
})";

QString pdfText(const QString &path)
{
    QProcess process;
    // "-" sends pdftotext's text to standard output. The call waits at most 30 s and returns
    // whatever was read, which is empty if the tool failed.
    process.start(u"pdftotext"_s, {path, u"-"_s});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    QProcess process;
    process.start(u"pdfinfo"_s, {path});
    process.waitForFinished(30000);
    const QRegularExpressionMatch m = QRegularExpression(u"Pages:\\s+(\\d+)"_s)
                                          .match(QString::fromUtf8(process.readAllStandardOutput()));
    // Returns -1 when pdfinfo printed no "Pages:" line, for example when it could not read the
    // file.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class tst_ReportPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printsPageRangeAndCopies();
    void printDialogWhenTheReportAsks();

private:
    CupsQueue m_queue;
};

void tst_ReportPrinter::initTestCase()
{
    const QString problem = m_queue.start();
    // A QSKIP in initTestCase skips every test of the class, and each of them needs the queue.
    if (!problem.isEmpty())
        QSKIP(qPrintable(u"no private CUPS queue: "_s + problem));
    if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
        QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
}

void tst_ReportPrinter::printsPageRangeAndCopies()
{
    Fixture f(kDefinition);
    f.rows.addField(u"P"_s, FieldKind::Number);
    f.rows.addField(u"TEXT"_s, FieldKind::Text);
    for (int page = 1; page <= 4; ++page)
        f.rows.appendRow({page, u"Conteúdo da página %1"_s.arg(page)});

    QVERIFY(QPrinterInfo::availablePrinterNames().contains(QString::fromLatin1(CupsQueue::kQueue)));
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromLatin1(CupsQueue::kQueue)), QPrinter::HighResolution);
    // NativeFormat means the job goes to the CUPS queue, not to a file Qt writes itself.
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setPrintRange(QPrinter::PageRange);
    // Qt's page numbers start at 1, so this selects pages 2 and 3 of the four.
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    QVERIFY(printReport(*f.report, printer));

    // An empty path means no job reached the queue.
    const QString job = m_queue.waitForJob(1);
    QVERIFY2(!job.isEmpty(), "the queue received no job");
    // The queue got Qt's PDF with the two pages asked for, text intact; the copies
    // travel as the job's option for the printer to make.
    QCOMPARE(pdfPages(job), 2);
    const QString text = pdfText(job);
    QVERIFY2(text.contains(u"Conteúdo da página 2"_s) && text.contains(u"Conteúdo da página 3"_s), qPrintable(text));
    QVERIFY(!text.contains(u"página 1"_s) && !text.contains(u"página 4"_s));
    QVERIFY2(m_queue.jobOptions(1).contains(u"copies=2"_s), qPrintable(m_queue.jobOptions(1)));
}

void tst_ReportPrinter::printDialogWhenTheReportAsks()
{
    Fixture f(kDefinition);
    f.rows.addField(u"P"_s, FieldKind::Number);
    f.rows.addField(u"TEXT"_s, FieldKind::Text);
    for (int page = 1; page <= 4; ++page)
        f.rows.appendRow({page, u"Página %1"_s.arg(page)});
    f.report->setShowPrintDialog(true);
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromLatin1(CupsQueue::kQueue)), QPrinter::HighResolution);
    int maxPage = -1;
    // The zero-delay timer fires inside the event loop of the modal dialog that printReport opens,
    // where that dialog is the active modal widget. Without a dialog, maxPage stays -1 and the
    // check below fails.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        maxPage = dialog->maxPage();
        dialog->reject();
    });
    // The dialog offers the report's pages; cancelling it prints nothing.
    QVERIFY(!printReport(*f.report, printer));
    QCOMPARE(maxPage, 4);
}

QTEST_MAIN(tst_ReportPrinter)
#include "tst_ReportPrinter.moc"
