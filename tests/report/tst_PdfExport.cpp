// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The PDF as poppler's tools read it: pages, embedded fonts, extractable text.
#include "ReportFixture.h"

#include "report/ReportError.h"
#include "report/paint/PdfExporter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace r14::report;
using namespace r14::report::test;
using namespace Qt::StringLiterals;

namespace {

// The group breaks on DATA with newPage, so each distinct date starts a page; the page footer
// prints "Página N de M".
const QByteArray kDefinition = R"({
  "name": "Mapeamento Expedição Quartos", "pipeline": "data",
  "groups": [{"name": "gData", "break": "DATA", "newPage": true,
              "header": {"height": 6, "objects": [
                 {"kind": "label", "name": "lData", "text": "Data Expedição:", "font": "Arial 10 bold", "geometry": [0, 0, 30, 5]},
                 {"kind": "dbtext", "name": "tData", "field": "DATA", "font": "Arial 10 bold", "geometry": [31, 0, 40, 5]}]},
              "footer": {"height": 6, "objects": [
                 {"kind": "dbcalc", "name": "peso", "field": "PESO", "resetGroup": "gData", "format": "#,0.000;-#,0.000",
                  "font": "Arial 9 bold", "align": "right", "geometry": [80, 0, 30, 5]}]}}],
  "bands": {
    "detail": {"height": 4, "objects": [
       {"kind": "shape", "name": "cell", "geometry": [0, 0, 40, 4]},
       {"kind": "dbtext", "name": "tLote", "field": "LOTE", "font": "Arial 8", "align": "center", "geometry": [0, 0, 40, 4]}]},
    "pageFooter": {"height": 4, "objects": [
       {"kind": "line", "name": "rule", "geometry": [0, 0, 197.3, 4]},
       {"kind": "sysvar", "name": "page", "variable": "pageNofM", "font": "Arial 8", "align": "right", "geometry": [150, 0.5, 47, 3.2]}]}
  }
})";

// Returns an empty string when the process fails to start, does not finish within 30 s, or exits
// non-zero, so callers see empty output rather than an error.
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_PdfExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pagesFontsAndText();
    void unwritablePathFailsWithoutFile();

private:
    QTemporaryDir m_dir;
};

void tst_PdfExport::initTestCase()
{
    // QSKIP in initTestCase skips every test in the class when any of the three tools is missing.
    for (const QString &tool : {u"pdfinfo"_s, u"pdffonts"_s, u"pdftotext"_s}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
    }
    QVERIFY(m_dir.isValid());
}

void tst_PdfExport::pagesFontsAndText()
{
    Fixture f(kDefinition);
    f.rows.addField(u"DATA"_s, FieldKind::Text);
    f.rows.addField(u"LOTE"_s, FieldKind::Text);
    f.rows.addField(u"PESO"_s, FieldKind::Number);
    for (const QString &date : {u"01/02/2024"_s, u"02/02/2024"_s, u"03/02/2024"_s}) {
        f.rows.appendRow({date, u"Lote 17"_s, 1000.25});
        f.rows.appendRow({date, u"Lote 18"_s, 234.25});
    }
    const auto doc = f.run();
    // Three dates and a new page per group give 3 pages.
    QCOMPARE(doc->pageCount(), 3);
    const QString path = m_dir.filePath(u"r14.pdf"_s);
    exportPdf(*doc, path);

    const QString info = run(u"pdfinfo"_s, {path});
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+3\\b"_s)), qPrintable(info));
    // The definition sets no page size, so the PDF is expected to come out A4.
    QVERIFY2(info.contains(u"(A4)"_s), qPrintable(info));

    // Every font is embedded (Qt writes subsets) and the face is Liberation Sans for Arial.
    const QStringList fonts = run(u"pdffonts"_s, {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    bool liberation = false;
    for (const QString &line : fonts) {
        const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
        // Counted from the end because font names and types can contain spaces. The last columns
        // are emb, sub, uni and a two-token object ID, which puts emb fifth from the end.
        QVERIFY2(cols.size() >= 5 && cols[cols.size() - 5] == u"yes", qPrintable(line)); // "emb"
        liberation = liberation || line.contains(u"LiberationSans"_s);
    }
    QVERIFY(liberation);

    const QString text = run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    QVERIFY2(text.contains(QRegularExpression(u"Data Expedição:\\s+02/02/2024"_s)), qPrintable(text));
    // Each date's two rows sum to 1000.25 + 234.25 = 1234.5, printed by the group footer's format.
    QVERIFY(text.contains(u"1.234,500"_s));
    QVERIFY(text.contains(u"Página 3 de 3"_s));
    // Once per date page.
    QCOMPARE(text.count(u"Lote 17"_s), 3);
}

void tst_PdfExport::unwritablePathFailsWithoutFile()
{
    Fixture f(kDefinition);
    f.rows.addField(u"DATA"_s, FieldKind::Text);
    f.rows.addField(u"LOTE"_s, FieldKind::Text);
    f.rows.addField(u"PESO"_s, FieldKind::Number);
    // No rows, but the generator still yields a document to export.
    const auto doc = f.run();
    const QString path = m_dir.filePath(u"missing-folder/r14.pdf"_s);
    // The folder does not exist; exporting must throw ReportError, and 679 checks that no partial
    // file is left at that path.
    QVERIFY_THROWS_EXCEPTION(ReportError, exportPdf(*doc, path));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(tst_PdfExport)
#include "tst_PdfExport.moc"
