// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/Generator.h"

#include "report/ReportError.h"
#include "report/data/Pipeline.h"
#include "report/definition/Containers.h"
#include "report/definition/Report.h"
#include "report/definition/TextObjects.h"
#include "report/layout/BandRenderer.h"
#include "report/layout/TextMeasure.h"

namespace r14::report {

namespace {

// Depth-first pre-order traversal. Each object is visited before its children, and only Region
// objects are descended into.
template<typename Visit>
void forEachObject(const ReportObject *object, Visit &&visit)
{
    visit(object);
    if (object->kind() == ObjectKind::Region) {
        for (const auto &child : static_cast<const Region *>(object)->children())
            forEachObject(child.get(), visit);
    }
}

// The fixed bands come first, then a header and footer for each group in order. Bands the report
// does not have come back as null and are erased.
std::vector<const Band *> bandsOf(const Report &report)
{
    std::vector<const Band *> bands{report.title(), report.pageHeader(), report.detail(),
                                    report.pageFooter(), report.summary()};
    for (const auto &group : report.groups()) {
        bands.push_back(&group->header());
        bands.push_back(&group->footer());
    }
    std::erase(bands, nullptr);
    return bands;
}

} // namespace

Generator::Generator(Report &report)
    : m_report(report)
    , m_document(std::make_shared<Document>())
    , m_measure(std::make_unique<TextMeasure>())
{
}

Generator::~Generator() = default;

// Opens the report's data if it names a pipeline and records each data-bound object's column. For
// DBCalc objects it also builds a calc binding list. Any missing pipeline, empty or unknown field,
// unknown shift target or unknown reset group throws ReportError. A report with no pipeline name
// has no source, so any data-bound object in it fails.
void Generator::bindReport(const Report &report)
{
    Pipeline *pipeline = nullptr;
    DataSource *source = nullptr;
    if (!report.pipelineName().isEmpty()) {
        pipeline = report.pipeline(report.pipelineName());
        if (!pipeline)
            throw ReportError(QStringLiteral("Relatório %1: os dados %2 não foram informados")
                                  .arg(report.name(), report.pipelineName()));
        source = &pipeline->ensureOpen();
    }
    m_bindings.pipelines.insert(&report, pipeline);

    auto fieldOf = [&](const QString &owner, const QString &field) {
        if (field.isEmpty())
            throw ReportError(QStringLiteral("Objeto %1: nenhum campo informado").arg(owner));
        const int index = source ? source->fieldIndex(field) : -1;
        if (index < 0)
            throw ReportError(QStringLiteral("Objeto %1: o campo %2 não existe nos dados %3")
                                  .arg(owner, field, report.pipelineName()));
        return FieldRef{pipeline, source, index};
    };

    std::vector<CalcBinding> calcs;
    for (const Band *band : bandsOf(report)) {
        for (const auto &top : band->objects()) {
            forEachObject(top.get(), [&](const ReportObject *object) {
                if (!object->shiftRelativeTo().isEmpty()
                    && !report.findObject(object->shiftRelativeTo()))
                    throw ReportError(QStringLiteral("Objeto %1: o objeto %2 não existe no relatório")
                                          .arg(object->name(), object->shiftRelativeTo()));
                switch (object->kind()) {
                case ObjectKind::DBText:
                case ObjectKind::DBMemo: {
                    const auto *text = static_cast<const DBText *>(object);
                    m_bindings.fields.insert(object, fieldOf(object->name(), text->fieldName()));
                    break;
                }
                case ObjectKind::DBCalc: {
                    // The cast drops const because calcs are reset and accumulate while the layout
                    // runs.
                    auto *calc = const_cast<DBCalc *>(static_cast<const DBCalc *>(object));
                    CalcBinding binding{calc, fieldOf(object->name(), calc->fieldName()), -1};
                    if (!calc->resetGroup().isEmpty()) {
                        const auto &groups = report.groups();
                        // The loop does not stop at the first match, so with duplicate group names
                        // the last matching group wins.
                        for (size_t g = 0; g < groups.size(); ++g) {
                            if (groups[g]->name() == calc->resetGroup())
                                binding.resetGroup = int(g);
                        }
                        if (binding.resetGroup < 0)
                            throw ReportError(QStringLiteral("Objeto %1: o grupo %2 não existe no relatório")
                                                  .arg(object->name(), calc->resetGroup()));
                    }
                    m_bindings.fields.insert(object, binding.field);
                    calcs.push_back(binding);
                    break;
                }
                default:
                    break;
                }
            });
        }
    }
    // insert replaces any list already stored for this report, so binding the same report again
    // does not duplicate its calcs.
    m_bindings.calcs.insert(&report, calcs);
}

void Generator::bindChild(const Report &child)
{
    bindReport(child);
}

// The lookup tables are rebuilt on every generation, but printTime is only filled when unset. A
// time given through setPrintTime, or from an earlier run, is kept. Sub-reports are bound only
// when they are about to print, through prepareChild.
void Generator::bind()
{
    m_bindings.fields.clear();
    m_bindings.calcs.clear();
    m_bindings.pipelines.clear();
    if (!m_bindings.printTime.isValid())
        m_bindings.printTime = QDateTime::currentDateTime();
    bindReport(m_report);
    m_bindings.prepareChild = [this](const Report &child) { bindChild(child); };

    m_pipeline = m_bindings.pipelines.value(&m_report);
    m_source = m_pipeline ? m_pipeline->source() : nullptr;
    m_rowCount = m_source ? m_source->rowCount() : 0;
    m_calcs = m_bindings.calcs.value(&m_report);
    m_breakFields.clear();
    for (const auto &group : m_report.groups()) {
        // Every group needs a break column in the main data, so groups in a report without data
        // always throw here.
        const int index = m_source ? m_source->fieldIndex(group->breakField()) : -1;
        if (index < 0)
            throw ReportError(QStringLiteral("Grupo %1: o campo %2 não existe nos dados %3")
                                  .arg(group->name(), group->breakField(), m_report.pipelineName()));
        m_breakFields.push_back(index);
    }
}

// Order matters here. The renderer holds a reference to m_bindings, so it is built after bind. The
// first page exists before the title prints. The title sees row 0, or -1 when there is no data.
void Generator::start()
{
    m_document = std::make_shared<Document>();
    m_document->pageSetup = m_report.pageSetup();
    m_document->title = m_report.name();
    m_report.beforePrint();
    bind();
    m_renderer = std::make_unique<BandRenderer>(*m_document, *m_measure, m_bindings);
    for (const CalcBinding &c : m_calcs)
        c.calc->reset();
    m_row = 0;
    m_lastRow = m_rowCount > 0 ? 0 : -1;
    m_open = 0;
    m_pageIndex = -1;
    if (m_pipeline)
        m_pipeline->setCurrentRow(m_lastRow);
    startPage();
    printBand(m_report.title(), m_lastRow);
    m_phase = Phase::Rows;
}

// Each call does at least one row. For example, with 450 rows, step(200) lays out rows 0–199, then
// 200–399, then 400–449 plus the end of the report, and returns false. With no rows, the first
// call goes straight to finish.
bool Generator::step(int rows)
{
    if (m_phase == Phase::Idle)
        start();
    if (m_phase == Phase::Done)
        return false;
    const int stop = qMin(m_rowCount, m_row + qMax(1, rows));
    while (m_row < stop) {
        processRow(m_row);
        ++m_row;
    }
    if (m_row >= m_rowCount) {
        finish();
        return false;
    }
    return true;
}

void Generator::run()
{
    while (step(1000)) {
    }
}

// Compares this row with the previous one, group by group from the outermost. It returns the first
// group whose break value changed, or the group count when none changed. With groups [country,
// city], a row that changes only the city gives 1. It needs row > 0 and a data source.
int Generator::breakLevel(int row) const
{
    for (size_t g = 0; g < m_breakFields.size(); ++g) {
        if (!m_source->sameValue(row - 1, row, m_breakFields[g]))
            return int(g);
    }
    return int(m_breakFields.size());
}

void Generator::processRow(int row)
{
    const auto &groups = m_report.groups();
    const int n = int(groups.size());
    // Row 0 opens every group, as if all break values had changed.
    const int level = row == 0 ? 0 : breakLevel(row);
    if (row > 0) {
        // Ending groups close innermost first, using the previous row so their footers show the
        // values of the group that ended. m_open follows the number of groups still open, which
        // startPage uses to reprint headers.
        for (int g = n - 1; g >= level; --g) {
            printBand(&groups[size_t(g)]->footer(), row - 1);
            m_open = g;
        }
    }
    m_lastRow = row;
    if (m_pipeline)
        m_pipeline->setCurrentRow(row);

    if (level < n) {
        bool fresh = false;
        // A page break is only forced when the body already holds something, so a group never
        // starts on a page left blank.
        if (row > 0 && m_bodyHasContent) {
            for (int g = level; g < n; ++g) {
                if (groups[size_t(g)]->newPage()) {
                    newPage();
                    fresh = true;
                    break;
                }
            }
        }
        // Only the first keep-together group from the break level down is checked. Passing body +
        // 1 as the limit lets groupHeight stop once the group clearly cannot fit a fresh page. The
        // group then moves only if it misses the space left here but would fit on a new page.
        if (!fresh && m_bodyHasContent) {
            for (int g = level; g < n; ++g) {
                if (!groups[size_t(g)]->keepTogether())
                    continue;
                const Um body = freshBodyHeight(g);
                const Um height = groupHeight(g, row, body + 1);
                if (height > available() && height <= body) {
                    newPage();
                    fresh = true;
                }
                break;
            }
        }
        if (!fresh && m_bodyHasContent) {
            // Headers are not left alone at the bottom of a page: they go with the first row.
            Um needed = m_renderer->measureHeight(*m_report.detail(), row);
            for (int g = level; g < n; ++g)
                needed += m_renderer->measureHeight(groups[size_t(g)]->header(), row);
            if (needed > available() && needed <= freshBodyHeight(level))
                newPage();
        }
        // A calc that restarts with a group is reset before that group's header prints, so the
        // header and everything after it start from zero.
        for (int g = level; g < n; ++g) {
            for (const CalcBinding &c : m_calcs) {
                if (c.resetGroup == g)
                    c.calc->reset();
            }
            printBand(&groups[size_t(g)]->header(), row);
            m_open = g + 1;
        }
    }

    // Values accumulate before the detail prints, so the detail band sees a total that already
    // includes its own row. Count calcs add 1 per row, whatever their field holds.
    for (const CalcBinding &c : m_calcs) {
        if (c.calc->calcType() == CalcType::Count)
            c.calc->accumulate(1);
        else
            c.calc->accumulate(m_source->number(row, c.field.index));
    }
    printBand(m_report.detail(), row);
}

// After the last row, every group still open is closed with the last row's values. Then come the
// summary and the last page footer. The measuring caches and sharing tables are dropped only after
// nothing more is laid out.
void Generator::finish()
{
    const auto &groups = m_report.groups();
    if (m_rowCount > 0) {
        for (int g = int(groups.size()) - 1; g >= 0; --g) {
            printBand(&groups[size_t(g)]->footer(), m_rowCount - 1);
            m_open = g;
        }
    }
    printBand(m_report.summary(), m_lastRow);
    finishPage();
    m_measure->clearCache();
    m_document->releaseIndexes();
    m_document->setComplete(true);
    m_phase = Phase::Done;
}

// Measures, without printing, what the group starting at this row would take. That is its headers,
// each detail, the footers and headers of inner groups that break inside it, and finally its own
// footers. It stops adding rows once the height passes limit, so the result is then only known to
// exceed limit.
Um Generator::groupHeight(int group, int row, Um limit)
{
    const auto &groups = m_report.groups();
    const int n = int(groups.size());
    Um height = 0;
    for (int g = group; g < n; ++g)
        height += m_renderer->measureHeight(groups[size_t(g)]->header(), row);
    height += m_renderer->measureHeight(*m_report.detail(), row);
    for (int r = row + 1; r < m_rowCount && height <= limit; ++r) {
        const int level = breakLevel(r);
        if (level <= group) {
            for (int g = n - 1; g >= group; --g)
                height += m_renderer->measureHeight(groups[size_t(g)]->footer(), r - 1);
            return height;
        }
        for (int g = n - 1; g >= level; --g)
            height += m_renderer->measureHeight(groups[size_t(g)]->footer(), r - 1);
        for (int g = level; g < n; ++g)
            height += m_renderer->measureHeight(groups[size_t(g)]->header(), r);
        height += m_renderer->measureHeight(*m_report.detail(), r);
    }
    if (height <= limit) {
        for (int g = n - 1; g >= group; --g)
            height += m_renderer->measureHeight(groups[size_t(g)]->footer(), m_rowCount - 1);
    }
    return height;
}

// The body height a new page offers once the headers of the first openGroups groups have been
// printed again on it. Those headers are measured with the last row, as startPage renders them.
Um Generator::freshBodyHeight(int openGroups)
{
    Um height = m_bodyBottom - m_bodyTop;
    const auto &groups = m_report.groups();
    for (int g = 0; g < openGroups && g < int(groups.size()); ++g)
        height -= m_renderer->measureHeight(groups[size_t(g)]->header(), m_lastRow);
    return height;
}

// Visibility is checked again after beforePrint, since the band's handler may hide it.
void Generator::printBand(const Band *band, int row)
{
    if (!band || !band->isVisible())
        return;
    band->beforePrint();
    if (!band->isVisible())
        return;
    m_renderer->render(*band, row, m_scratch);
    place(m_scratch);
    m_bodyHasContent = true;
}

// Splits a band across pages when needed. Each pass places as much as fits at the latest allowed
// break, then continues on a new page from that break. For example, a 30000 µm band with 12000 µm
// available and breaks at 5000 and 11000 is cut at 11000. The rest, 19000 µm, goes on the next
// page.
void Generator::place(const BandLayout &layout)
{
    Um offset = 0;
    for (;;) {
        const Um remaining = layout.height - offset;
        if (remaining <= available()) {
            placeSegment(layout, offset, layout.height);
            return;
        }
        // Where this page may end inside the band: the last break that fits and does
        // not cut a stretch that could stay whole on a page.
        const Um limit = offset + available();
        const Um body = m_bodyBottom - m_bodyTop;
        Um cut = -1;
        for (Um at : layout.breaks) {
            if (at <= offset || at > limit)
                continue;
            bool splitsKeep = false;
            for (const auto &keep : layout.keeps) {
                // A keep only blocks a break when it would fit a whole page body and starts inside
                // the part still to place. A taller keep has to be split anyway.
                if (keep.first < at && at < keep.second && keep.second - keep.first <= body
                    && keep.first >= offset)
                    splitsKeep = true;
            }
            // On a page with no body content yet, moving on cannot give more room, so keeps are
            // ignored and any fitting break is taken.
            if (!splitsKeep || !m_bodyHasContent)
                cut = qMax(cut, at);
        }
        if (cut < 0) {
            // With no usable break, the whole remainder moves to a new page first. The next pass
            // then has a full body to work with.
            if (m_bodyHasContent) {
                newPage();
                continue;
            }
            // Taller than an empty page and nowhere to break: what does not fit is cut off.
            placeSegment(layout, offset, limit);
            return;
        }
        placeSegment(layout, offset, cut);
        offset = cut;
        newPage();
    }
}

// Copies the part of the band between from and to onto the current page. Band coordinates are
// mapped so that from lands on the cursor, and x is shifted by the left margin. Rectangles and
// lines are clipped to the range. Texts and images are kept or dropped whole by their top edge. A
// zero-height line lying exactly on from is still kept.
void Generator::placeSegment(const BandLayout &layout, Um from, Um to)
{
    Page &page = m_document->page(m_pageIndex);
    const Um shiftX = m_document->pageSetup.marginLeft;
    const Um shiftY = m_cursor - from;
    const bool whole = from == 0 && to == layout.height;
    for (DisplayItem item : layout.items) {
        if (!whole) {
            const bool boxed = item.kind == ItemKind::Rect || item.kind == ItemKind::Line;
            if (boxed) {
                const Um top = item.y;
                const Um bottom = item.y + item.h;
                if (top >= to || (bottom <= from && !(item.h == 0 && top == from)))
                    continue;
                item.y = qMax(top, from);
                item.h = qMin(bottom, to) - item.y;
            } else if (item.y < from || item.y >= to) {
                continue;
            }
        }
        item.x += shiftX;
        item.y += shiftY;
        page.items.push_back(item);
    }
    // The cursor moves by the segment's height even when no item falls inside it.
    m_cursor += to - from;
}

void Generator::startPage()
{
    const PageSetup &setup = m_document->pageSetup;
    m_document->appendPage();
    ++m_pageIndex;
    m_cursor = setup.marginTop;
    const Band *footer = m_report.pageFooter();
    // The footer's design height is reserved here, because finishPage places the footer at a fixed
    // distance from the bottom margin.
    m_bodyBottom = setup.paperHeight - setup.marginBottom
        - (footer && footer->isVisible() ? footer->heightUm() : 0);
    m_bodyTop = m_cursor;
    m_bodyHasContent = false;

    // The page header is part of the page, not of the body: it may not push a page.
    const Um bottom = m_bodyBottom;
    m_bodyBottom = setup.paperHeight;
    // The header is placed whole and ahead of any body content, and the previous body bottom is
    // restored afterwards.
    if (const Band *header = m_report.pageHeader(); header && header->isVisible()) {
        header->beforePrint();
        if (header->isVisible()) {
            m_renderer->render(*header, m_lastRow, m_pageScratch);
            placeSegment(m_pageScratch, 0, m_pageScratch.height);
        }
    }
    m_bodyTop = m_cursor;
    m_bodyBottom = bottom;
    // Groups that go on from the previous page show their headers again.
    const auto &groups = m_report.groups();
    // Only groups still open at the page break are repeated, outermost first. Each is clipped to
    // the space left, so repeated headers cannot overflow the page.
    for (int g = 0; g < m_open && g < int(groups.size()); ++g) {
        const Band &header = groups[size_t(g)]->header();
        if (!header.isVisible())
            continue;
        header.beforePrint();
        if (!header.isVisible())
            continue;
        m_renderer->render(header, m_lastRow, m_pageScratch);
        placeSegment(m_pageScratch, 0, qMin(m_pageScratch.height, available()));
    }
    // Reprinted headers do not count as body content. This keeps page-breaking rules from treating
    // a page that holds only them as already used.
    m_bodyHasContent = false;
}

void Generator::finishPage()
{
    const PageSetup &setup = m_document->pageSetup;
    if (const Band *footer = m_report.pageFooter(); footer && footer->isVisible()) {
        footer->beforePrint();
        if (footer->isVisible()) {
            m_renderer->render(*footer, m_lastRow, m_pageScratch);
            // The footer goes at the bottom margin minus its design height, whatever the cursor's
            // position, matching the space startPage reserved.
            m_cursor = setup.paperHeight - setup.marginBottom - footer->heightUm();
            placeSegment(m_pageScratch, 0, m_pageScratch.height);
        }
    }
    Page &page = m_document->page(m_pageIndex);
    // The page is final once its footer is placed, so spare capacity is released.
    page.items.shrink_to_fit();
}

// The footer goes on the old page before the new one starts, because both use m_pageIndex and
// m_cursor.
void Generator::newPage()
{
    finishPage();
    startPage();
}

} // namespace r14::report
