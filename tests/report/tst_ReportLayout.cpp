// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Pagination and groups: breaks, totals, new page, keep-together, reprinted headers.
#include "ReportFixture.h"

#include "report/ReportError.h"

#include <QTest>

using namespace r14::report;
using namespace r14::report::test;
using namespace Qt::StringLiterals;

namespace {

// Pages 100 x 60 mm without margins: a 5 mm page header, a 5 mm footer with
// "Página N de M", so the body is 50 mm; every other band is 5 mm high.
QByteArray definition(const QString &outerOptions = QString(), const QString &extraBands = QString())
{
    // Fills %1 into the outer group gA's object just after its break field, so an option passed
    // there must end with a comma. Fills %2 after pageFooter inside bands, so an extra band must
    // start with one. gA breaks on A and gB on B, and each group footer counts V. gB's footer also
    // prints sB, which names no calc; in groupsBreakAndTotalsRestart it prints 1.234,500 for the
    // values 1000 and 234.5.
    return QStringLiteral(R"({
  "name": "layout", "pipeline": "data",
  "page": {"width": 100, "height": 60, "margins": [0, 0, 0, 0]},
  "groups": [
    {"name": "gA", "break": "A", %1
     "header": {"name": "hA", "height": 5, "objects": [
        {"kind": "dbtext", "name": "tA", "field": "A", "geometry": [0, 0, 30, 5]}]},
     "footer": {"name": "fA", "height": 5, "objects": [
        {"kind": "label", "name": "lfA", "text": "TA", "geometry": [0, 0, 10, 5]},
        {"kind": "dbcalc", "name": "cA", "field": "V", "calc": "count", "resetGroup": "gA", "geometry": [10, 0, 20, 5]}]}},
    {"name": "gB", "break": "B",
     "header": {"name": "hB", "height": 5, "objects": [
        {"kind": "dbtext", "name": "tB", "field": "B", "geometry": [0, 0, 30, 5]}]},
     "footer": {"name": "fB", "height": 5, "objects": [
        {"kind": "label", "name": "lfB", "text": "TB", "geometry": [0, 0, 10, 5]},
        {"kind": "dbcalc", "name": "cB", "field": "V", "calc": "count", "resetGroup": "gB", "geometry": [10, 0, 20, 5]},
        {"kind": "dbcalc", "name": "sB", "field": "V", "resetGroup": "gB", "format": "#,0.000;-#,0.000", "geometry": [30, 0, 30, 5]}]}}
  ],
  "bands": {
    "pageHeader": {"height": 5, "objects": [{"kind": "label", "name": "ph", "text": "H", "geometry": [0, 0, 10, 5]}]},
    "detail": {"name": "det", "height": 5, "objects": [{"kind": "dbtext", "name": "tC", "field": "C", "geometry": [0, 0, 30, 5]}]},
    "pageFooter": {"height": 5, "objects": [
       {"kind": "sysvar", "name": "pg", "variable": "pageNofM", "geometry": [50, 0, 50, 5], "align": "right"}]}
    %2
  }
})")
        .arg(outerOptions, extraBands)
        .toUtf8();
}

void addRows(Fixture &f, const QList<QStringList> &rows)
{
    f.rows.addField(QStringLiteral("A"), FieldKind::Text);
    f.rows.addField(QStringLiteral("B"), FieldKind::Text);
    f.rows.addField(QStringLiteral("C"), FieldKind::Text);
    f.rows.addField(QStringLiteral("V"), FieldKind::Number);
    for (const QStringList &row : rows)
        f.rows.appendRow({row[0], row[1], row[2], row[3].toDouble()});
}

// `count` rows of group `a` with the inner value "b" and C = a + index.
QList<QStringList> group(const QString &a, int count)
{
    QList<QStringList> rows;
    // For example, group("a", 3) gives C = a1, a2, a3 with V = 1 each. So a group of n rows counts
    // n and sums to n, printed as "n,000".
    for (int i = 1; i <= count; ++i)
        rows.append({a, QStringLiteral("b"), a + QString::number(i), QStringLiteral("1")});
    return rows;
}

// Returns the first text equal to `text` in the order texts() yields them, or a default TextAt
// when none matches; a later duplicate is never reached.
TextAt find(const Document &doc, const QString &text)
{
    for (const TextAt &t : texts(doc)) {
        if (t.text == text)
            return t;
    }
    return TextAt{};
}

} // namespace

class tst_ReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupsBreakAndTotalsRestart();
    void emptyDataPrintsFrame();
    void newPageOnBreak();
    void keepTogether_data();
    void keepTogether();
    void continuedGroupReprintsHeaders();
    void footerNeverStartsPageWithoutHeader();
    void headersMoveWithTheirFirstRow();
    void pageNofM();
    void generatesPageByPage();
    void beforePrintEvents();
    void opensClosedDataLazily();
    void unknownFieldNamesObjectAndField_data();
    void unknownFieldNamesObjectAndField();
};

void tst_ReportLayout::groupsBreakAndTotalsRestart()
{
    // The summary band enters through %2, hence the leading comma. Its sAll has no resetGroup and
    // ends at 1000 + 234.5 - 2 + 0 = 1.232,500.
    Fixture f(definition(QString(), QStringLiteral(R"(, "summary": {"height": 5, "objects": [
        {"kind": "dbcalc", "name": "sAll", "field": "V", "format": "#,0.000;-#,0.000", "geometry": [0, 0, 30, 5]}]})")));
    // The inner value stays "x" across the outer break: the inner group must break anyway.
    addRows(f, {{u"a1"_s, u"x"_s, u"r1"_s, u"1000"_s},
                {u"a1"_s, u"x"_s, u"r2"_s, u"234.5"_s},
                {u"a1"_s, u"y"_s, u"r3"_s, u"-2"_s},
                {u"a2"_s, u"y"_s, u"r4"_s, u"0"_s}});
    // Nine 5 mm bands (hA, hB, r1, r2, fB, hB, r3, fB, fA) use 45 of the 50 mm body, so group a2,
    // which needs 15 mm, starts page 2. The " | " in the expected flow marks that change, and each
    // count restarts at its group's break.
    const auto doc = f.run();
    QCOMPARE(flow(*doc),
             QStringLiteral("H a1 x r1 r2 TB 2 1.234,500 y r3 TB 1 -2,000 TA 3 Página 1 de 2 | "
                            "H a2 y r4 TB 1 0,000 TA 1 1.232,500 Página 2 de 2"));
}

void tst_ReportLayout::emptyDataPrintsFrame()
{
    Fixture f(definition());
    addRows(f, {});
    const auto doc = f.run();
    // With no rows only the page header and the footer's page text print; no group band appears.
    QCOMPARE(doc->pageCount(), 1);
    QCOMPARE(flow(*doc), QStringLiteral("H Página 1 de 1"));
    QVERIFY(doc->isComplete());
}

void tst_ReportLayout::newPageOnBreak()
{
    Fixture f(definition(QStringLiteral(R"("newPage": true,)")));
    addRows(f, group(QStringLiteral("a"), 1) + group(QStringLiteral("c"), 1));
    const auto doc = f.run();
    QCOMPARE(doc->pageCount(), 2);
    // Pages from find are zero-based, so 1 is the second page. With one row per group, only the
    // break before c can have forced it.
    QCOMPARE(find(*doc, QStringLiteral("c")).page, 1);
    // The first group does not get an empty page in front of it.
    QCOMPARE(find(*doc, QStringLiteral("a")).page, 0);
}

void tst_ReportLayout::keepTogether_data()
{
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<int>("secondRows");
    QTest::addColumn<int>("secondPage");
    QTest::addColumn<int>("secondTopMm");
    // A group of n rows is 20 + 5n mm; the body holds 50 mm.
    QTest::newRow("fits exactly: stays") << 1 << 1 << 0 << 30;
    // 25 + 30 = 55 mm overflows, so group c moves to the second page, right under the 5 mm page
    // header.
    QTest::newRow("5 mm too tall: moves") << 1 << 2 << 1 << 5;
    // 60 mm would not fit even an empty body, so moving gains nothing and group c starts at 30 mm
    // on the first page.
    QTest::newRow("longer than a page: splits where it is") << 1 << 8 << 0 << 30;
}

void tst_ReportLayout::keepTogether()
{
    QFETCH(int, firstRows);
    QFETCH(int, secondRows);
    QFETCH(int, secondPage);
    QFETCH(int, secondTopMm);
    // keepTogether goes into gA only, so it acts on whole outer groups. The expected y is
    // converted with umFromMm before the compare.
    Fixture f(definition(QStringLiteral(R"("keepTogether": true,)")));
    addRows(f, group(QStringLiteral("a"), firstRows) + group(QStringLiteral("c"), secondRows));
    const auto doc = f.run();
    const TextAt header = find(*doc, QStringLiteral("c"));
    QCOMPARE(header.page, secondPage);
    QCOMPARE(header.y, umFromMm(secondTopMm));
}

void tst_ReportLayout::continuedGroupReprintsHeaders()
{
    Fixture f(definition());
    addRows(f, group(QStringLiteral("a"), 12));
    const auto doc = f.run();
    QCOMPARE(doc->pageCount(), 2);
    // Page 1: H a b a1..a8; page 2 starts again with both group headers.
    QCOMPARE(pageTexts(*doc, 1).mid(0, 4),
             QStringList({QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a9")}));
    // 15 mm = 5 mm page header + hA + hB, so a9 is the first row under the reprinted headers.
    QCOMPARE(find(*doc, QStringLiteral("a9")).y, umFromMm(15));
}

void tst_ReportLayout::footerNeverStartsPageWithoutHeader()
{
    Fixture f(definition());
    // Headers (10 mm) and 8 rows (40 mm) fill the body; the footers go to page 2.
    addRows(f, group(QStringLiteral("a"), 8));
    const auto doc = f.run();
    QCOMPARE(doc->pageCount(), 2);
    // The second page holds no detail row. It repeats both headers before the footers, whose count
    // and sum of 8 still cover the first page's rows.
    QCOMPARE(pageTexts(*doc, 1),
             QStringList({QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("TB"),
                          QStringLiteral("8"), QStringLiteral("8,000"), QStringLiteral("TA"), QStringLiteral("8"),
                          QStringLiteral("Página 2 de 2")}));
}

void tst_ReportLayout::headersMoveWithTheirFirstRow()
{
    Fixture f(definition());
    // After group "a" (20 + 5*4 = 40 mm) 10 mm are left: both headers would fit, their
    // first row would not, so the headers start page 2 with it.
    addRows(f, group(QStringLiteral("a"), 4) + group(QStringLiteral("c"), 1));
    const auto doc = f.run();
    // Both c's header and its row c1 are on page index 1, so no header of c is left at the foot of
    // page 0.
    QCOMPARE(find(*doc, QStringLiteral("c")).page, 1);
    QCOMPARE(find(*doc, QStringLiteral("c1")).page, 1);
}

void tst_ReportLayout::pageNofM()
{
    Fixture f(definition(QStringLiteral(R"("newPage": true,)")));
    addRows(f, group(QStringLiteral("a"), 1) + group(QStringLiteral("c"), 1) + group(QStringLiteral("d"), 1));
    const auto doc = f.run();
    QCOMPARE(doc->pageCount(), 3);
    const TextAt last = find(*doc, QStringLiteral("Página 3 de 3"));
    QCOMPARE(last.page, 2);
    // The first page's footer already reads 3 as the total although two pages follow it, so each
    // footer shows the final page count.
    QCOMPARE(find(*doc, QStringLiteral("Página 1 de 3")).page, 0);
}

void tst_ReportLayout::generatesPageByPage()
{
    Fixture f(definition());
    addRows(f, group(QStringLiteral("a"), 400));
    Generator generator(*f.report);
    generator.start();
    // The loop body is empty: the condition runs the steps until a second page exists or step
    // returns false.
    while (generator.document()->pageCount() < 2 && generator.step(5)) {
    }
    const auto doc = generator.document();
    QVERIFY(!doc->isComplete());
    QVERIFY(generator.rowsDone() < 400);
    QCOMPARE(pageTexts(*doc, 0).mid(0, 4),
             QStringList({QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a1")}));
    // run() continues the same generation, and doc, taken before, becomes complete without being
    // fetched again.
    generator.run();
    QVERIFY(doc->isComplete());
    QCOMPARE(doc->pageCount(), 51);
    // 8 rows on the first page and on each of the next 49; the footers start page 51.
    QCOMPARE(find(*doc, QStringLiteral("a400")).page, 49);
    // Page 50 repeats the headers and goes straight to gB's footer, as in
    // footerNeverStartsPageWithoutHeader.
    QCOMPARE(pageTexts(*doc, 50).mid(0, 4),
             QStringList({QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("TB")}));
}

void tst_ReportLayout::beforePrintEvents()
{
    Fixture f(definition());
    addRows(f, group(QStringLiteral("a"), 3));
    int reportEvents = 0;
    int detailEvents = 0;
    f.report->setBeforePrint([&] { ++reportEvents; });
    // The reference is taken once. The detail handler rewrites this gB footer label on every row,
    // so the footer shows the text set for the last row, a3.
    Label &footerLabel = f.report->object<Label>(QStringLiteral("lfB"));
    // A handler that reads the row being printed and changes what the band shows.
    f.report->band(QStringLiteral("det")).setBeforePrint([&] {
        ++detailEvents;
        auto &cell = f.report->object<DBText>(QStringLiteral("tC"));
        // Hiding tC for a2 drops only its text; the row still reaches the totals, which count 3
        // and sum 3,000.
        cell.setVisible(f.pipeline.text(QStringLiteral("C")) != u"a2");
        footerLabel.setText(QStringLiteral("após ") + f.pipeline.text(QStringLiteral("C")));
    });
    const auto doc = f.run();
    QCOMPARE(reportEvents, 1);
    QCOMPARE(detailEvents, 3);
    QCOMPARE(flow(*doc), QStringLiteral("H a b a1 a3 após a3 3 3,000 TA 3 Página 1 de 1"));
    f.run();
    QCOMPARE(reportEvents, 2);
}

void tst_ReportLayout::opensClosedDataLazily()
{
    Fixture f(definition());
    addRows(f, group(QStringLiteral("a"), 2));
    // Closed rows make the generation call the pipeline's opener, which opens them; the counter
    // shows it ran once.
    f.rows.close();
    int opened = 0;
    f.pipeline.setOpener([&] {
        ++opened;
        f.rows.open();
    });
    const auto doc = f.run();
    QCOMPARE(opened, 1);
    QCOMPARE(find(*doc, QStringLiteral("a2")).page, 0);
    f.run(); // already open: not opened again
    QCOMPARE(opened, 1);
}

void tst_ReportLayout::unknownFieldNamesObjectAndField_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // Each row gives a snippet of definition() and its replacement. The message names the object
    // or group that refers to the missing name, then the pipeline "data".
    QTest::newRow("data field") << u"\"field\": \"C\""_s << u"\"field\": \"COR\""_s
                                << u"Objeto tC: o campo COR não existe nos dados data"_s;
    QTest::newRow("total") << u"\"name\": \"cA\", \"field\": \"V\""_s << u"\"name\": \"cA\", \"field\": \"PESO\""_s
                           << u"Objeto cA: o campo PESO não existe nos dados data"_s;
    QTest::newRow("group break") << u"\"break\": \"B\""_s << u"\"break\": \"BANDA\""_s
                                 << u"Grupo gB: o campo BANDA não existe nos dados data"_s;
    QTest::newRow("reset group") << u"\"resetGroup\": \"gA\""_s << u"\"resetGroup\": \"gX\""_s
                                 << u"Objeto cA: o grupo gX não existe no relatório"_s;
}

void tst_ReportLayout::unknownFieldNamesObjectAndField()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QByteArray json = definition();
    QVERIFY(json.contains(from.toUtf8()));
    // replace changes every occurrence of `from`; each snippet above occurs once in definition(),
    // so only one object or group changes.
    json.replace(from.toUtf8(), to.toUtf8());
    Fixture f(json);
    addRows(f, group(QStringLiteral("a"), 1));
    try {
        f.run();
        QFAIL("the generation should have failed");
    } catch (const ReportError &error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_MAIN(tst_ReportLayout)
#include "tst_ReportLayout.moc"
