// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/data/MemoryDataSource.h"
#include "report/data/Pipeline.h"
#include "report/definition/DefinitionLoader.h"
#include "report/definition/Report.h"
#include "report/layout/Document.h"
#include "report/layout/Generator.h"
#include "report/layout/TextDump.h"

#include <QStringList>

#include <memory>

namespace r14::report::test {

// A report definition from JSON text plus the in-memory rows it reads as "data".
struct Fixture
{
    // Owned definition, parsed from the constructor's JSON. The second argument to loadReport is
    // the label the loader uses in its error messages, as "t.json" shows in tst_ReportDefinition.
    std::unique_ptr<Report> report;
    MemoryDataSource rows;
    // Declared after rows, so rows is already constructed when the pipeline takes its address;
    // members are initialised in declaration order, and swapping these two would hand the pipeline
    // an unbuilt source.
    Pipeline pipeline{&rows};

    explicit Fixture(const QByteArray &json)
        : report(loadReport(json, QStringLiteral("test")))
    {
        // Every definition in these tests names "data" as its pipeline. The pipeline only holds a
        // pointer to rows, so fields and rows may still be added after construction, up to the
        // first run().
        report->bindPipeline(QStringLiteral("data"), &pipeline);
    }

    // Builds a fresh Generator on each call. A test can therefore change objects through report
    // and run again, and each Document reflects the definition as it stands at that moment.
    std::shared_ptr<Document> run()
    {
        Generator generator(*report);
        // Fixed print time of 5 March 2024, 14:07:09, so date and time system variables print the
        // same text on every run, for example "05/03/2024 14:07" in printDateTime.
        generator.setPrintTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        generator.run();
        return generator.document();
    }
};

// Position and size of one printed text, with page index and coordinates in Um as the Document
// stores them.
struct TextAt
{
    QString text;
    int page = -1; // 0-based
    // Includes the item's dx offset, so x is where the glyphs begin (for example after centring),
    // not the left edge of the item.
    Um x = 0;      // where the text starts
    Um y = 0;
    Um w = 0;
    Um h = 0;
    // Set only for plain Text items whose Clip flag is on; page variables always report false
    // here.
    bool clipped = false;
};

// Walks pages in order and each page's items in stored order, so the list order is the print order
// the tests index into, such as all[0] or last().
inline QList<TextAt> texts(const Document &doc)
{
    QList<TextAt> out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const DisplayItem &item : doc.page(p).items) {
            // Only Text and PageVar items count as text; shapes, lines and images are skipped. Use
            // items() to reach those.
            if (item.kind == ItemKind::Text || item.kind == ItemKind::PageVar)
                out.append(TextAt{doc.itemText(item, p), p, item.x + item.dx, item.y, item.w, item.h,
                                  bool(item.flags & ItemFlag::Clip) && item.kind == ItemKind::Text});
        }
    }
    return out;
}

// Recomputes texts() for the whole document on each call, then keeps one page's strings in print
// order.
inline QStringList pageTexts(const Document &doc, int page)
{
    QStringList out;
    for (const TextAt &t : texts(doc)) {
        if (t.page == page)
            out.append(t.text);
    }
    return out;
}

// Every text in page order, pages separated by "|".
inline QString flow(const Document &doc)
{
    QStringList pages;
    // Texts on a page are joined with single spaces and pages with " | ". For example, "a" and "b"
    // on page 0 and "c" on page 1 give "a b | c"; an empty page adds an empty segment.
    for (int p = 0; p < doc.pageCount(); ++p)
        pages.append(pageTexts(doc, p).join(u' '));
    return pages.join(QStringLiteral(" | "));
}

// Returns copies of one page's items of one kind, in stored order.
inline QList<DisplayItem> items(const Document &doc, int page, ItemKind kind)
{
    QList<DisplayItem> out;
    for (const DisplayItem &item : doc.page(page).items) {
        if (item.kind == kind)
            out.append(item);
    }
    return out;
}

} // namespace r14::report::test
