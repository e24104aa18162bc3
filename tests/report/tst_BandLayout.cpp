// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// One band at a time: stretching memos and rectangles, regions, shifting, sub-reports,
// clipping, blank when zero, system variables, images.
#include "ReportFixture.h"

#include "report/definition/Containers.h"
#include "report/definition/GraphicObjects.h"

#include <QBuffer>
#include <QTest>

using namespace r14::report;
using namespace r14::report::test;
using namespace Qt::StringLiterals;

namespace {

// A report on a 100 x 100 mm page without margins with `detail` as its detail band
// over one text field T and one number N.
QByteArray detailReport(const QString &detail, const QString &more = QString())
{
    // %1 becomes the detail band's JSON and %2 is pasted straight after it inside "bands". Any
    // extra band text must therefore start with a comma, as the summary strings passed in below
    // do; the default empty string adds nothing.
    return QStringLiteral(R"({"name": "band", "pipeline": "data",
      "page": {"width": 100, "height": 100, "margins": [0, 0, 0, 0]},
      "bands": {"detail": %1 %2}})")
        .arg(detail, more)
        .toUtf8();
}

void addRow(Fixture &f, const QString &t, double n = 0)
{
    // Fields are declared only before the first row, so rows are always {T, N} in that order and
    // later calls just append.
    if (f.rows.fieldCount() == 0) {
        f.rows.addField(u"T"_s, FieldKind::Text);
        f.rows.addField(u"N"_s, FieldKind::Number);
    }
    f.rows.appendRow({t, n});
}

// Looks at page 0 only, which is enough for these single-page layouts.
QList<DisplayItem> rects(const Document &doc)
{
    return items(doc, 0, ItemKind::Rect);
}

} // namespace

class tst_BandLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoStretchesRowAndCells_data();
    void memoStretchesRowAndCells();
    void textClippedToItsBox_data();
    void textClippedToItsBox();
    void autoSizeGrowsFromRightEdge();
    void blankWhenZeroAndFormats();
    void printDateTime();
    void hiddenRegionHidesChildrenAndPullsUpWhatFollows();
    void movedRegionMovesChildrenAndBandShrinks();
    void regionGrowsWithItsMemo();
    void subReportPrintsInline();
    void subReportKeptTogether_data();
    void subReportKeptTogether();
    void images_data();
    void images();
    void textDump();
};

void tst_BandLayout::memoStretchesRowAndCells_data()
{
    QTest::addColumn<QString>("wrap");
    QTest::addColumn<QString>("text");
    // Number of lines the memo is expected to break into, all printed as separate text items
    // before the next row's text.
    QTest::addColumn<int>("lines");
    QTest::newRow("one line: no growth") << u"chars"_s << u"ABC"_s << 1;
    QTest::newRow("at any character") << u"chars"_s << u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s << 3;
    QTest::newRow("at words") << u"words"_s << u"alfa beta gama delta épsilon zeta eta teta"_s << 3;
}

void tst_BandLayout::memoStretchesRowAndCells()
{
    QFETCH(QString, wrap);
    QFETCH(QString, text);
    QFETCH(int, lines);
    // cellB and the memo share the same box, so cellB is the memo's frame; both cells stretch with
    // the dynamic band.
    Fixture f(detailReport(QStringLiteral(R"({"height": 4, "dynamic": true, "objects": [
        {"kind": "shape", "name": "cellA", "geometry": [0, 0, 20, 4], "stretchWithParent": true},
        {"kind": "shape", "name": "cellB", "geometry": [20, 0, 20, 4], "stretchWithParent": true},
        {"kind": "dbmemo", "name": "memo", "field": "T", "geometry": [20, 0, 20, 4], "font": "Arial 8",
         "stretch": true, "wrap": "%1"}]})")
                              .arg(wrap)));
    addRow(f, text);
    // A second one-line row, whose text shows where the stretched first row ended.
    addRow(f, u"next"_s);
    const auto doc = f.run();
    const QList<TextAt> all = texts(*doc);
    // The memo's lines plus the single text of the "next" row.
    QCOMPARE(all.size(), lines + 1);
    QStringList memoLines;
    for (int i = 0; i < lines; ++i)
        memoLines.append(all[i].text);
    // Word wrapping drops the space at each break, so the lines are re-joined with spaces;
    // character wrapping splits inside words and is joined directly.
    if (wrap == u"words")
        QCOMPARE(memoLines.join(u' '), text);
    else
        QCOMPARE(memoLines.join(QString()), text);
    for (const TextAt &line : all)
        QVERIFY2(!line.clipped, qPrintable(line.text));

    // Both cells of the row have the row's height; the next row starts below it.
    const QList<DisplayItem> cells = rects(*doc);
    // The band starts at page top (zero margins), so the next row's y is the first row's height;
    // it cannot be under the 4 mm design height.
    const Um rowHeight = qMax(umFromMm(4), all[lines].y - 0);
    QCOMPARE(cells[0].h, rowHeight);
    QCOMPARE(cells[1].h, rowHeight);
    QCOMPARE(cells[2].y, rowHeight);
    // The second row holds only "next", which fits one line, so its cells keep the design height.
    QCOMPARE(cells[2].h, umFromMm(4));
    // For example, three lines must push the row past 8 mm.
    if (lines > 1)
        QVERIFY(rowHeight > umFromMm(4) * (lines - 1));
}

void tst_BandLayout::textClippedToItsBox_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");
    // How many text items print; 0 when the box has no width or the field is empty.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("fits") << 30.0 << u"1.234,500"_s << 1 << false;
    QTest::newRow("wider than its box") << 5.0 << u"1.234,500"_s << 1 << true;
    QTest::newRow("zero width prints nothing") << 0.0 << u"1.234,500"_s << 0 << false;
    QTest::newRow("empty text prints nothing") << 30.0 << QString() << 0 << false;
}

void tst_BandLayout::textClippedToItsBox()
{
    QFETCH(double, width);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, clipped);
    Fixture f(detailReport(QStringLiteral(R"({"height": 4, "objects": [
        {"kind": "dbtext", "name": "cell", "field": "T", "geometry": [10, 0, %1, 4], "font": "Arial 8", "align": "center"}]})")
                              .arg(width)));
    addRow(f, text);
    const auto doc = f.run();
    const QList<TextAt> all = texts(*doc);
    QCOMPARE(all.size(), count);
    if (count) {
        QCOMPARE(all[0].clipped, clipped);
        // The item keeps its box width even when the text overflows it; clipping is reported by
        // the flag, not by a changed width.
        QCOMPARE(all[0].w, umFromMm(width));
        // Centring puts the start after the left edge at 10 mm and before the box's midpoint.
        if (!clipped) // centred inside the box
            QVERIFY(all[0].x > umFromMm(10) && all[0].x < umFromMm(10 + width / 2));
    }
}

void tst_BandLayout::autoSizeGrowsFromRightEdge()
{
    // A 1 mm box at 50 mm whose right edge is 51 mm; with right alignment and autoSize the box
    // widens leftwards.
    Fixture f(detailReport(QStringLiteral(R"({"height": 4, "objects": [
        {"kind": "dbtext", "name": "sif", "field": "T", "geometry": [50, 0, 1, 4], "align": "right", "autoSize": true}]})")));
    addRow(f, u"SIF 1234"_s);
    const auto doc = f.run();
    const TextAt t = texts(*doc).value(0);
    QVERIFY(!t.clipped);
    QVERIFY(t.w > umFromMm(5));
    // Grown width plus start still equals the design right edge of 51 mm.
    QCOMPARE(t.x + t.w, umFromMm(51));
}

void tst_BandLayout::blankWhenZeroAndFormats()
{
    Fixture f(detailReport(QStringLiteral(R"({"height": 4, "objects": [
        {"kind": "dbtext", "name": "plain", "field": "N", "geometry": [0, 0, 20, 4]},
        {"kind": "dbtext", "name": "blank", "field": "N", "blankWhenZero": true, "geometry": [20, 0, 20, 4]},
        {"kind": "dbtext", "name": "kg", "field": "N", "format": "#,0.000;-#,0.000", "geometry": [40, 0, 30, 4]}]})"),
                           QStringLiteral(R"(, "summary": {"height": 4, "objects": [
        {"kind": "dbcalc", "name": "sum", "field": "N", "blankWhenZero": true, "geometry": [0, 0, 20, 4]},
        {"kind": "dbcalc", "name": "count", "field": "N", "calc": "count", "geometry": [20, 0, 20, 4]}]})")));
    // Values 1234.5, 0 and -1234.5 sum to exactly 0, exercising blankWhenZero on the summary calc
    // while the count stays 3.
    addRow(f, u"a"_s, 1234.5);
    addRow(f, u"b"_s, 0);
    addRow(f, u"c"_s, -1234.5);
    const auto doc = f.run();
    // Row 2 prints 0 plainly, nothing where blank when zero, 0,000 formatted; the sum
    // of the three rows is 0 and prints nothing, the count prints 3.
    QCOMPARE(flow(*doc), u"1234,5 1234,5 1.234,500 0 0,000 -1234,5 -1234,5 -1.234,500 3"_s);
}

void tst_BandLayout::printDateTime()
{
    Fixture f(detailReport(QStringLiteral(R"({"height": 4, "objects": [
        {"kind": "sysvar", "name": "emissao", "variable": "printDateTime", "dateFormat": "dd/mm/yyyy hh:mm", "geometry": [0, 0, 40, 4]},
        {"kind": "sysvar", "name": "other", "variable": "printDateTime", "dateFormat": "yy-m-d h:nn:ss", "geometry": [40, 0, 40, 4]}]})")));
    addRow(f, u"a"_s);
    const auto doc = f.run();
    // In the first pattern mm is the month after dd and the minutes after hh (05/03, 14:07). In
    // the second, m gives month 3 and nn the minutes 07, with ss giving 09.
    QCOMPARE(flow(*doc), u"05/03/2024 14:07 24-3-5 14:07:09"_s);
}

void tst_BandLayout::hiddenRegionHidesChildrenAndPullsUpWhatFollows()
{
    Fixture f(detailReport(QStringLiteral(R"({"height": 30, "dynamic": true, "objects": [
        {"kind": "label", "name": "top", "text": "top", "geometry": [0, 0, 20, 5]},
        {"kind": "region", "name": "reg", "geometry": [0, 5, 100, 10], "objects": [
           {"kind": "label", "name": "inside", "text": "inside", "geometry": [0, 6, 20, 5]}]},
        {"kind": "label", "name": "below", "text": "below", "geometry": [0, 15, 20, 5], "shiftRelativeTo": "reg"}]})")));
    addRow(f, u"a"_s);
    const auto shown = f.run();
    QCOMPARE(flow(*shown), u"top inside below"_s);
    // "below" is the third text, sitting at its design top of 15 mm while the region shows.
    QCOMPARE(texts(*shown)[2].y, umFromMm(15));

    // The change persists in the report, so the next run on the same fixture sees the region
    // hidden.
    f.report->object<Region>(u"reg"_s).setVisible(false);
    const auto hidden = f.run();
    QCOMPARE(flow(*hidden), u"top below"_s);
    // With the 10 mm region gone, "below" is pulled up from 15 to 5 mm, directly under "top".
    QCOMPARE(texts(*hidden)[1].y, umFromMm(5));
}

void tst_BandLayout::movedRegionMovesChildrenAndBandShrinks()
{
    // Two regions in a dynamic band; hiding the first and moving the second to the top
    // leaves a band as high as the second region plus the design's bottom padding.
    Fixture f(detailReport(QStringLiteral(R"({"height": 17, "dynamic": true, "objects": [
        {"kind": "region", "name": "r1", "geometry": [0, 0, 100, 7], "objects": [
           {"kind": "label", "name": "order", "text": "Pedido", "geometry": [2, 1, 20, 4]}]},
        {"kind": "region", "name": "r2", "geometry": [0, 7, 100, 9], "objects": [
           {"kind": "shape", "name": "title", "geometry": [0, 7, 30, 9]},
           {"kind": "label", "name": "caption", "text": "Lote", "geometry": [1, 9, 20, 4]}]}]})")));
    addRow(f, u"a"_s);
    addRow(f, u"b"_s);
    // Both rows share the definition, so each row prints only r2's contents.
    f.report->object<Region>(u"r1"_s).setVisible(false);
    f.report->object<Region>(u"r2"_s).setTop(0);
    // Moving the region from 7 to 0 mm also moves its child shape, which sat at the region's top,
    // to 0.
    QCOMPARE(f.report->object<Shape>(u"title"_s).topUm(), 0);
    const auto doc = f.run();
    QCOMPARE(flow(*doc), u"Lote Lote"_s);
    const QList<TextAt> all = texts(*doc);
    // The caption sits 2 mm below r2's top (9 − 7), so with r2 at 0 it prints at 2 mm. The band
    // shrinks to r2's 9 mm plus the 1 mm left below it in the 17 mm design (17 − 16) = 10 mm.
    QCOMPARE(all[0].y, umFromMm(2));
    // The second row starts at 10 mm, so its caption lands at 12 mm.
    QCOMPARE(all[1].y, umFromMm(10 + 2));
}

void tst_BandLayout::regionGrowsWithItsMemo()
{
    // An observation box: a region that stretches, a frame that follows it and a memo
    // that wraps at words; the band below the region is pushed down.
    Fixture f(detailReport(QStringLiteral(R"({"height": 20, "dynamic": true, "objects": [
        {"kind": "region", "name": "obs", "geometry": [0, 0, 100, 15], "stretch": true, "objects": [
           {"kind": "shape", "name": "frame", "geometry": [0, 2, 100, 13], "stretchWithParent": true},
           {"kind": "memo", "name": "text", "geometry": [2, 4, 60, 5], "font": "Arial 8", "stretch": true}]},
        {"kind": "label", "name": "after", "text": "fim", "geometry": [0, 16, 20, 4], "shiftRelativeTo": "obs"}]})")));
    addRow(f, u"a"_s);
    auto &memo = f.report->object<Label>(u"text"_s);
    memo.setText(u"curta"_s);
    const auto small = f.run();
    // A one-line memo needs no growth: the frame keeps its design 13 mm and "fim" its 16 mm top.
    QCOMPARE(rects(*small).value(0).h, umFromMm(13));
    QCOMPARE(texts(*small).last().y, umFromMm(16));

    QStringList words;
    for (int i = 0; i < 60; ++i)
        words.append(u"observação"_s);
    memo.setText(words.join(u' '));
    const auto large = f.run();
    const QList<TextAt> all = texts(*large);
    // Every text but the final "fim" is a memo line.
    const int lines = int(all.size()) - 1;
    QVERIFY(lines >= 8);
    // The memo was designed at 4 mm with a height of 5 mm, so its design bottom is 9 mm; growth is
    // how far the last line's bottom passes it.
    const Um growth = all[lines - 1].y + all[lines - 1].h - umFromMm(4 + 5);
    QVERIFY(growth > 0);
    // The frame stretches with its region by the same amount the memo grew.
    QCOMPARE(rects(*large).value(0).h, umFromMm(13) + growth);
    QCOMPARE(all.last().text, u"fim"_s);
    // shiftRelativeTo moves "fim" down by the region's growth.
    QCOMPARE(all.last().y, umFromMm(16) + growth);
}

void tst_BandLayout::subReportPrintsInline()
{
    Fixture f(detailReport(QStringLiteral(R"({"height": 4, "objects": [
        {"kind": "dbtext", "name": "row", "field": "T", "geometry": [0, 0, 20, 4]}]})"),
                           QStringLiteral(R"(, "summary": {"height": 20, "dynamic": true, "objects": [
        {"kind": "label", "name": "total", "text": "Total", "geometry": [0, 0, 20, 4]},
        {"kind": "subreport", "name": "legend", "geometry": [0, 4, 100, 5], "keepTogether": true,
         "report": {"pipeline": "legend", "bands": {
            "title": {"height": 5, "objects": [{"kind": "label", "name": "lt", "text": "Legenda", "geometry": [0, 0, 30, 5]}]},
            "detail": {"height": 5, "objects": [
               {"kind": "dbtext", "name": "ld", "field": "D", "geometry": [0, 0, 30, 5]},
               {"kind": "dbtext", "name": "lq", "field": "Q", "blankWhenZero": true, "geometry": [30, 0, 20, 5]}]},
            "summary": {"height": 5, "objects": [{"kind": "dbcalc", "name": "ls", "field": "Q", "geometry": [30, 0, 20, 5]}]}}}},
        {"kind": "label", "name": "after", "text": "Observação", "geometry": [0, 10, 30, 4], "shiftRelativeTo": "legend"}]})")));
    addRow(f, u"r1"_s);
    MemoryDataSource legend;
    legend.addField(u"D"_s, FieldKind::Text);
    legend.addField(u"Q"_s, FieldKind::Number);
    legend.appendRow({u"União Europeia"_s, 3});
    legend.appendRow({u"China"_s, 0});
    // Closed before the run so the report has to open it itself.
    legend.close();
    Pipeline legendPipeline(&legend);
    // The sub-report's own pipeline name, "legend", is bound on the main report.
    f.report->bindPipeline(u"legend"_s, &legendPipeline);

    const auto doc = f.run();
    QVERIFY(legend.isOpen()); // opened by the report, being closed when it was reached
    // China's Q is 0 and blank when zero, so it prints nothing; the "3" after it is the sub-report
    // summary's sum, 3 + 0.
    QCOMPARE(flow(*doc), u"r1 Total Legenda União Europeia 3 China 3 Observação"_s);
    // The sub-report grew from 5 to 20 mm: what sits below it moved down 15 mm.
    const QList<TextAt> all = texts(*doc);
    // The summary band starts at 4 mm, after one 4 mm detail row. "Observação" was designed at 10
    // mm in it, and the legend grew from 5 to 20 mm (title, two rows and summary at 5 mm each), so
    // 4 + 10 + 15 = 29.
    QCOMPARE(all.last().y, umFromMm(4 + 10 + 15));

    // Hidden, the legend prints nothing and the observation moves up into its place.
    f.report->object<SubReport>(u"legend"_s).setVisible(false);
    const auto hidden = f.run();
    QCOMPARE(flow(*hidden), u"r1 Total Observação"_s);
    // Hidden, the legend's 5 mm are removed, so the label moves from 10 to 5 mm in the band: 4 + 5
    // = 9.
    QCOMPARE(texts(*hidden).last().y, umFromMm(4 + 5));
}

void tst_BandLayout::subReportKeptTogether_data()
{
    QTest::addColumn<int>("detailRows");
    QTest::addColumn<int>("legendRows");
    QTest::addColumn<int>("titlePage");
    QTest::addColumn<int>("lastRowPage");
    // 100 mm page, 5 mm rows; the legend is 10 mm plus 5 mm a row.
    QTest::newRow("fits after the rows") << 10 << 5 << 0 << 0;
    // 16 rows leave 20 mm, too little for 35 mm, so the whole legend starts on page 1.
    QTest::newRow("does not fit: moves whole") << 16 << 5 << 1 << 1;
    // A 160 mm legend cannot fit any page. Its title goes at 80 mm on page 0 with L1 to L3; L4 to
    // L23 fill page 1 and L30 ends on page 2.
    QTest::newRow("longer than a page: splits at rows") << 16 << 30 << 0 << 2;
}

void tst_BandLayout::subReportKeptTogether()
{
    QFETCH(int, detailRows);
    QFETCH(int, legendRows);
    QFETCH(int, titlePage);
    QFETCH(int, lastRowPage);
    Fixture f(detailReport(QStringLiteral(R"({"height": 5, "objects": [
        {"kind": "dbtext", "name": "row", "field": "T", "geometry": [0, 0, 20, 5]}]})"),
                           QStringLiteral(R"(, "summary": {"height": 5, "dynamic": true, "objects": [
        {"kind": "subreport", "name": "legend", "geometry": [0, 0, 100, 5], "keepTogether": true,
         "report": {"pipeline": "legend", "bands": {
            "title": {"height": 5, "objects": [{"kind": "label", "name": "lt", "text": "Legenda", "geometry": [0, 0, 30, 5]}]},
            "detail": {"height": 5, "objects": [{"kind": "dbtext", "name": "ld", "field": "D", "geometry": [0, 0, 30, 5]}]},
            "summary": {"height": 5, "objects": [{"kind": "label", "name": "le", "text": "Fim", "geometry": [0, 0, 30, 5]}]}}}}]})")));
    for (int i = 1; i <= detailRows; ++i)
        addRow(f, u"r%1"_s.arg(i));
    MemoryDataSource legend;
    legend.addField(u"D"_s, FieldKind::Text);
    for (int i = 1; i <= legendRows; ++i)
        legend.appendRow({u"L%1"_s.arg(i)});
    Pipeline legendPipeline(&legend);
    f.report->bindPipeline(u"legend"_s, &legendPipeline);
    const auto doc = f.run();
    const QList<TextAt> all = texts(*doc);
    // Page of the first text equal to the argument, or -1 if none printed.
    auto pageOf = [&](const QString &text) {
        for (const TextAt &t : all) {
            if (t.text == text)
                return t.page;
        }
        return -1;
    };
    QCOMPARE(pageOf(u"Legenda"_s), titlePage);
    QCOMPARE(pageOf(u"L%1"_s.arg(legendRows)), lastRowPage);
    // Rows are never cut: every text sits whole on its page.
    for (const TextAt &t : all)
        QVERIFY(t.y + t.h <= umFromMm(100));
}

void tst_BandLayout::images_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("count");
    // A 2:1 picture, encoded to PNG in memory as the decodable case.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    QTest::newRow("decodes: drawn inside its box") << png << 1;
    QTest::newRow("does not decode: prints nothing") << QByteArray("not an image") << 0;
    QTest::newRow("empty: prints nothing") << QByteArray() << 0;
}

void tst_BandLayout::images()
{
    QFETCH(QByteArray, data);
    QFETCH(int, count);
    Fixture f(detailReport(QStringLiteral(R"({"height": 20, "objects": [
        {"kind": "image", "name": "logo", "geometry": [10, 0, 40, 10]}]})")));
    addRow(f, u"a"_s);
    // loadPicture reports whether the bytes decoded; undecodable or empty data returns false and
    // the image then prints nothing.
    QCOMPARE(f.report->object<Image>(u"logo"_s).loadPicture(data), count == 1);
    const auto doc = f.run();
    const QList<DisplayItem> images = items(*doc, 0, ItemKind::Image);
    QCOMPARE(images.size(), count);
    if (count) {
        // 2:1 picture in a 4:1 box: full height, half the width, centred.
        QCOMPARE(images[0].h, umFromMm(10));
        QCOMPARE(images[0].w, umFromMm(20));
        // The box spans 10 to 50 mm; a 20 mm wide picture centred in 40 mm starts at 10 + (40 −
        // 20) / 2 = 20 mm.
        QCOMPARE(images[0].x, umFromMm(20));
    }
}

void tst_BandLayout::textDump()
{
    // A 100 x 50 mm page with 5 mm margins, so the first detail band starts at (5, 5) and the page
    // footer sits at 50 − 5 − 5 = 40 mm.
    Fixture f(QByteArray(R"({"name": "dump", "pipeline": "data",
      "page": {"width": 100, "height": 50, "margins": [5, 5, 5, 5]},
      "bands": {
        "detail": {"height": 5, "objects": [
          {"kind": "shape", "name": "box", "geometry": [0, 0, 20, 5]},
          {"kind": "line", "name": "rule", "edge": "bottom", "geometry": [0, 0, 90, 5]},
          {"kind": "dbtext", "name": "t", "field": "T", "geometry": [1, 0, 3, 5]}]},
        "pageFooter": {"height": 5, "objects": [{"kind": "sysvar", "name": "pg", "variable": "pageNofM", "geometry": [0, 0, 40, 5]}]}}})"));
    addRow(f, u"x"_s);
    addRow(f, u"wide text"_s);
    const QString dump = dumpDocument(*f.run());
    // Each line of the dump gives a kind, coordinates in mm to three decimals, and for texts
    // |text| plus "clip" when it overflows. The bottom-edge line runs at the band's bottom, 10
    // then 15 mm. "wide text" overflows its 3 mm box while "x" does not.
    QCOMPARE(dump, u"page 1\n"
                   "R 5.000 5.000 20.000 5.000\n"
                   "L 5.000 10.000 95.000 10.000\n"
                   "T 6.000 5.000 3.000 5.000 |x|\n"
                   "R 5.000 10.000 20.000 5.000\n"
                   "L 5.000 15.000 95.000 15.000\n"
                   "T 6.000 10.000 3.000 5.000 |wide text| clip\n"
                   "T 5.000 40.000 40.000 5.000 |Página 1 de 1|\n"_s);
}

QTEST_MAIN(tst_BandLayout)
#include "tst_BandLayout.moc"
