// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/BandRenderer.h"

#include "report/data/Pipeline.h"
#include "report/definition/Containers.h"
#include "report/definition/GraphicObjects.h"
#include "report/definition/Report.h"
#include "report/definition/TextObjects.h"
#include "report/layout/GraphicItems.h"
#include "report/layout/TextMeasure.h"

namespace r14::report {

namespace {

// A rectangle in micrometres relative to the band's top-left corner.
struct Box
{
    Um x = 0;
    Um y = 0;
    Um w = 0;
    Um h = 0;
    Um bottom() const { return y + h; }
};

Box designBox(const ReportObject &o)
{
    return Box{o.leftUm(), o.topUm(), o.widthUm(), o.heightUm()};
}

// Only shapes and lines can follow their parent's growth. Such objects are left out of the height
// a band or region computes and are sized afterwards.
bool stretchesWithParent(const ReportObject &o)
{
    if (o.kind() == ObjectKind::Shape)
        return static_cast<const Shape &>(o).stretchWithParent();
    if (o.kind() == ObjectKind::Line)
        return static_cast<const Line &>(o).stretchWithParent();
    return false;
}

bool isText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Label:
    case ObjectKind::DBText:
    case ObjectKind::DBCalc:
    case ObjectKind::Memo:
    case ObjectKind::DBMemo:
    case ObjectKind::SystemVariable:
        return true;
    default:
        return false;
    }
}

// Up to 15 significant digits, with a comma as the decimal mark, for example 1234.5 gives
// "1234,5".
QString numberText(double value)
{
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace

// One object of a band's tree. Parent and shift are indexes into Plan::nodes, and -1 means none.
struct BandRenderer::Node
{
    const ReportObject *object = nullptr;
    int parent = -1; // region holding it
    int shift = -1;  // object whose growth moves it
    FieldRef field;
    bool stretchWithParent = false;
    FontSpec font;
    quint16 style = 0;
    bool styled = false;
};

// The result of placing one node for the current row. It is reset at the start of each layout
// pass, so every row is laid out from scratch.
struct BandRenderer::Placed
{
    Box box;
    bool visible = false;
    int state = 0; // 0 not placed, 1 top known (regions), 2 done
    bool hasText = false;
    bool pageVar = false;
    quint32 ref = 0;
    Um textWidth = 0;
    QStringList lines;
    BandLayout sub;
};

// nodes and placed run in parallel by index. nodes is filled depth-first, so each region comes
// before its children, and every child index is larger than its region's.
struct BandRenderer::Plan
{
    const Band *band = nullptr;
    std::vector<Node> nodes;
    std::vector<Placed> placed;
};

BandRenderer::BandRenderer(Document &document, TextMeasure &measure, const Bindings &bindings)
    : m_document(document)
    , m_measure(measure)
    , m_bindings(bindings)
{
}

BandRenderer::~BandRenderer() = default;

// A plan is built once per band and cached by the band's address; later calls reuse the same node
// order and state.
BandRenderer::Plan &BandRenderer::plan(const Band &band)
{
    auto &slot = m_plans[&band];
    if (slot)
        return *slot;
    slot = std::make_shared<Plan>();
    Plan &p = *slot;
    p.band = &band;
    QHash<const ReportObject *, int> indexOf;
    // The lambda passes itself in as an argument so it can recurse into nested regions.
    auto add = [&](auto &self, const ReportObject *object, int parent) -> void {
        Node node;
        node.object = object;
        node.parent = parent;
        node.field = m_bindings.fields.value(object);
        node.stretchWithParent = stretchesWithParent(*object);
        indexOf.insert(object, int(p.nodes.size()));
        p.nodes.push_back(node);
        const int self_index = int(p.nodes.size()) - 1;
        if (object->kind() == ObjectKind::Region) {
            for (const auto &child : static_cast<const Region *>(object)->children())
                self(self, child.get(), self_index);
        }
    };
    for (const auto &object : band.objects())
        add(add, object.get(), -1);
    // Shift targets are looked up by name across the whole report, but only one in this band maps
    // to a node. A missing name or an object of another band gives -1, so no shift.
    for (Node &node : p.nodes) {
        const QString &target = node.object->shiftRelativeTo();
        if (!target.isEmpty()) {
            const ReportObject *found = band.report()->findObject(target);
            node.shift = indexOf.value(found, -1);
        }
    }
    p.placed.resize(p.nodes.size());
    return p;
}

quint16 BandRenderer::styleOf(Node &node)
{
    const auto &text = static_cast<const TextObject &>(*node.object);
    // The document is asked for a style index only the first time, and again whenever the object's
    // font no longer equals the cached FontSpec.
    if (!node.styled || !(node.font == text.font())) {
        node.font = text.font();
        node.style = m_document.textStyleIndex(node.font);
        node.styled = true;
    }
    return node.style;
}

void BandRenderer::render(const Band &band, int row, BandLayout &out)
{
    out.clear();
    Plan &p = plan(band);
    out.height = layout(p, row, &out);
}

// A hidden band takes no space and a fixed band keeps its design height. Only a dynamic band runs
// the full layout, with no output, to get its height for this row.
Um BandRenderer::measureHeight(const Band &band, int row)
{
    if (!band.isVisible())
        return 0;
    if (!band.dynamicHeight())
        return band.heightUm();
    return layout(plan(band), row, nullptr);
}

Um BandRenderer::layout(Plan &p, int row, BandLayout *out)
{
    const Band &band = *p.band;
    const size_t n = p.nodes.size();
    // The visible flag and the box are not cleared here because resolve() sets them for every node
    // it reaches.
    for (size_t i = 0; i < n; ++i) {
        Placed &placed = p.placed[i];
        placed.state = 0;
        placed.hasText = false;
        placed.pageVar = false;
        placed.lines.clear();
        placed.sub.clear();
    }
    // resolve() skips nodes that are already placed. A node reached earlier as a parent or shift
    // target keeps its first result, so the order of this loop does not matter.
    for (size_t i = 0; i < n; ++i)
        resolve(p, int(i), row);

    Um height = band.heightUm();
    if (band.dynamicHeight()) {
        Um maxFinal = 0;
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            if (p.nodes[i].stretchWithParent || !p.placed[i].visible)
                continue;
            maxFinal = qMax(maxFinal, p.placed[i].box.bottom());
            any = true;
        }
        // A dynamic band is as tall as its lowest visible object plus the bottom padding. For
        // example, bottoms of 5000 and 12000 with 1000 padding give 13000. With no visible object
        // the band collapses to 0.
        height = any ? maxFinal + band.bottomPaddingUm() : 0;
    }

    // Rectangles and lines that follow their band or region keep their distance to its bottom.
    for (size_t i = 0; i < n; ++i) {
        const Node &node = p.nodes[i];
        Placed &placed = p.placed[i];
        if (!node.stretchWithParent || !placed.visible)
            continue;
        // Growth is the band's final height minus its design height, or the same for the enclosing
        // region. For example, a band designed at 10000 that ends at 14000 turns an 8000-tall line
        // into 12000. Shrinking is clamped at zero height.
        Um growth = height - band.heightUm();
        if (node.parent >= 0) {
            const ReportObject &region = *p.nodes[size_t(node.parent)].object;
            growth = p.placed[size_t(node.parent)].box.h - region.heightUm();
        }
        placed.box.h = qMax(0, node.object->heightUm() + growth);
    }

    if (out) {
        for (size_t i = 0; i < n; ++i)
            emit(p, int(i), *out);
    }
    return height;
}

void BandRenderer::resolve(Plan &p, int index, int row)
{
    // State 1 marks a node in progress. A cycle of parents or shift targets that reaches it again
    // returns at once, and the caller then skips the shift because the target is not yet done.
    Placed &placed = p.placed[size_t(index)];
    if (placed.state != 0)
        return;
    const Node &node = p.nodes[size_t(index)];
    const ReportObject &object = *node.object;
    placed.state = 1;
    Box box = designBox(object);
    bool visible = object.isVisible();
    if (node.parent >= 0) {
        resolve(p, node.parent, row);
        const Placed &parent = p.placed[size_t(node.parent)];
        visible = visible && parent.visible;
        // A child moves by as much as its region moved from its design top.
        box.y += parent.box.y - p.nodes[size_t(node.parent)].object->topUm();
    }
    if (node.shift >= 0 && node.shift != index) {
        resolve(p, node.shift, row);
        const Placed &target = p.placed[size_t(node.shift)];
        const ReportObject &targetObject = *p.nodes[size_t(node.shift)].object;
        if (target.state == 2) {
            // The object moves by the distance the target's bottom moved. For example, a target
            // designed at top 2000 and height 3000 that prints at height 7000 moves it down 4000.
            // A hidden target counts as ending at its top, so it moves its followers up by its own
            // height.
            const Um finalBottom = target.visible ? target.box.bottom() : target.box.y;
            box.y += finalBottom - (targetObject.topUm() + targetObject.heightUm());
        }
    }
    // The box and visible flag are stored before any region children are resolved. Those children
    // read them through their parent while the region is still in state 1.
    placed.box = box;
    placed.visible = visible;
    if (!visible) {
        placed.box.h = 0;
        placed.state = 2;
        // The children of a hidden region are resolved now, so each one inherits the hidden flag
        // and gets zero height.
        if (object.kind() == ObjectKind::Region) {
            for (size_t i = size_t(index) + 1; i < p.nodes.size(); ++i) {
                if (p.nodes[i].parent == index)
                    resolve(p, int(i), row);
            }
        }
        return;
    }

    if (isText(object.kind())) {
        resolveText(p, index, row);
    } else if (object.kind() == ObjectKind::SubReport) {
        const auto &sub = static_cast<const SubReport &>(object);
        layoutChild(sub.childReport(), placed.sub);
        // A sub-report's box is as tall as the whole child report laid out for this row.
        placed.box.h = placed.sub.height;
    } else if (object.kind() == ObjectKind::Region) {
        const auto &region = static_cast<const Region &>(object);
        Um maxDesign = 0;
        Um maxFinal = 0;
        for (size_t i = size_t(index) + 1; i < p.nodes.size(); ++i) {
            if (p.nodes[i].parent != index)
                continue;
            resolve(p, int(i), row);
            if (p.nodes[i].stretchWithParent)
                continue;
            const ReportObject &child = *p.nodes[i].object;
            // maxDesign is the lowest design bottom of the children, measured from the region's
            // top, and maxFinal is the lowest printed bottom.
            maxDesign = qMax(maxDesign, child.topUm() + child.heightUm() - region.topUm());
            if (p.placed[i].visible)
                maxFinal = qMax(maxFinal, p.placed[i].box.bottom() - placed.box.y);
        }
        if (region.stretches())
            placed.box.h = qMax(region.heightUm(), maxFinal + qMax(0, region.heightUm() - maxDesign));
    }
    placed.state = 2;
}

void BandRenderer::resolveText(Plan &p, int index, int row)
{
    Node &node = p.nodes[size_t(index)];
    Placed &placed = p.placed[size_t(index)];
    const auto &text = static_cast<const TextObject &>(*node.object);
    const quint16 style = styleOf(node);

    QString value;
    QByteArrayView utf8;
    switch (text.kind()) {
    case ObjectKind::Label:
    case ObjectKind::Memo:
        value = static_cast<const Label &>(text).text();
        break;
    case ObjectKind::DBText:
    case ObjectKind::DBMemo: {
        const FieldRef &f = node.field;
        // With no bound source, a row outside the data or a null value, the text stays empty and
        // nothing prints.
        if (!f.source || row < 0 || row >= f.source->rowCount() || f.source->isNull(row, f.index))
            break;
        if (f.source->fieldKind(f.index) == FieldKind::Number) {
            const double v = f.source->number(row, f.index);
            if (text.blankWhenZero() && v == 0)
                break;
            // An empty display format falls back to the source's own display text.
            value = text.displayFormat().isEmpty() ? f.source->displayText(row, f.index)
                                                   : text.displayFormat().format(v);
        } else {
            // A text value is taken as the source's UTF-8 bytes when it has them, so it can be
            // interned without building a QString. A null view falls back to the display text.
            utf8 = f.source->utf8(row, f.index);
            if (utf8.isNull())
                value = f.source->displayText(row, f.index);
        }
        break;
    }
    case ObjectKind::DBCalc: {
        const auto &calc = static_cast<const DBCalc &>(text);
        const double v = calc.value();
        if (text.blankWhenZero() && v == 0)
            break;
        value = !text.displayFormat().isEmpty() ? text.displayFormat().format(v)
            : calc.calcType() == CalcType::Count ? QString::number(qint64(v))
                                                 : numberText(v);
        break;
    }
    case ObjectKind::SystemVariable: {
        const auto &var = static_cast<const SystemVariable &>(text);
        if (var.variable() != SystemVariableType::PrintDateTime) {
            // Page number and count are unknown until pagination. The variable's enum value is
            // kept in ref and emitted as a page-variable item.
            placed.pageVar = true;
            placed.ref = quint32(var.variable());
            return;
        }
        // Every date-time object uses the one print time in the bindings.
        value = formatDateTime(var.dateFormat(), m_bindings.printTime);
        break;
    }
    default:
        break;
    }

    if (text.isMultiLine()) {
        if (!utf8.isNull())
            value = QString::fromUtf8(utf8);
        if (value.isEmpty())
            return;
        // A stretching memo becomes lines × line spacing tall when that is more than its box, for
        // example 4 lines at 4200 give 16800. It never becomes shorter.
        placed.lines = m_measure.wrap(style, text.font(), value, placed.box.w, text.wrapMode());
        if (text.stretches()) {
            const Um needed = Um(placed.lines.size()) * m_measure.lineSpacing(style, text.font());
            placed.box.h = qMax(placed.box.h, needed);
        }
        placed.hasText = true;
        return;
    }

    if (!utf8.isNull()) {
        if (utf8.isEmpty())
            return;
        placed.ref = m_document.internText(utf8);
        // The measurer's cached width for this style and interned text is used when it has one, so
        // the UTF-8 is decoded only when measuring is needed.
        placed.textWidth = m_measure.knows(style, placed.ref)
            ? m_measure.cachedWidth(style, placed.ref)
            : m_measure.width(style, text.font(), placed.ref, QString::fromUtf8(utf8));
    } else {
        if (value.isEmpty())
            return;
        placed.ref = m_document.internText(value);
        placed.textWidth = m_measure.width(style, text.font(), placed.ref, value);
    }
    placed.hasText = true;
    // An auto-sized box takes the text's width and keeps its aligned edge. For example,
    // right-aligned at x 1000 with width 5000 and text 3000 wide gives x 3000 and width 3000;
    // centred gives x 2000.
    if (text.autoSize()) {
        if (text.alignment() == Alignment::Right)
            placed.box.x = placed.box.x + placed.box.w - placed.textWidth;
        else if (text.alignment() == Alignment::Center)
            placed.box.x = placed.box.x + (placed.box.w - placed.textWidth) / 2;
        placed.box.w = placed.textWidth;
    }
}

void BandRenderer::emit(Plan &p, int index, BandLayout &out)
{
    Node &node = p.nodes[size_t(index)];
    const Placed &placed = p.placed[size_t(index)];
    if (!placed.visible)
        return;
    const ReportObject &object = *node.object;
    const Box &b = placed.box;

    const QRect rect(b.x, b.y, b.w, b.h);
    switch (object.kind()) {
    case ObjectKind::Shape:
        GraphicItems::shape(static_cast<const Shape &>(object), rect, m_document, out.items);
        return;
    case ObjectKind::Region:
        GraphicItems::region(static_cast<const Region &>(object), rect, m_document, out.items);
        return;
    case ObjectKind::Line:
        GraphicItems::line(static_cast<const Line &>(object), rect, m_document, out.items);
        return;
    case ObjectKind::Image:
        GraphicItems::image(static_cast<const Image &>(object), rect, m_document, out.items);
        return;
    case ObjectKind::SubReport: {
        // The child report's items, page breaks and keep ranges are all moved from the child's
        // coordinates into this band's.
        for (DisplayItem item : placed.sub.items) {
            item.x += b.x;
            item.y += b.y;
            out.items.push_back(item);
        }
        for (Um at : placed.sub.breaks)
            out.breaks.push_back(b.y + at);
        for (auto keep : placed.sub.keeps)
            out.keeps.emplace_back(b.y + keep.first, b.y + keep.second);
        if (static_cast<const SubReport &>(object).keepTogether())
            out.keeps.emplace_back(b.y, b.bottom());
        return;
    }
    default:
        break;
    }

    // A text box with zero or negative width emits nothing.
    if (!isText(object.kind()) || b.w <= 0)
        return;
    const auto &text = static_cast<const TextObject &>(object);
    const quint16 style = styleOf(node);
    quint8 align = 0;
    if (text.alignment() == Alignment::Center)
        align = ItemFlag::AlignCenter;
    else if (text.alignment() == Alignment::Right)
        align = ItemFlag::AlignRight;

    if (placed.pageVar) {
        // A page-variable item is always clipped, because its text is not known yet.
        out.items.push_back(DisplayItem{b.x, b.y, b.w, b.h, 0, placed.ref, style, ItemKind::PageVar,
                                        quint8(align | ItemFlag::Clip)});
        return;
    }
    if (!placed.hasText)
        return;
    const Um lineHeight = m_measure.lineHeight(style, text.font());
    auto offsetFor = [&](Um width) {
        switch (text.alignment()) {
        case Alignment::Left: return 0;
        case Alignment::Center: return (b.w - width) / 2;
        case Alignment::Right: return b.w - width;
        }
        return 0;
    };
    if (!text.isMultiLine()) {
        // A single line is clipped when it is wider or taller than its box.
        const bool clip = placed.textWidth > b.w || lineHeight > b.h;
        out.items.push_back(DisplayItem{b.x, b.y, b.w, b.h, offsetFor(placed.textWidth), placed.ref,
                                        style, ItemKind::Text, clip ? ItemFlag::Clip : quint8(0)});
        return;
    }
    const Um spacing = m_measure.lineSpacing(style, text.font());
    Um y = b.y;
    for (const QString &line : placed.lines) {
        // Lines that start at or below the box bottom are dropped, and the last one that fits is
        // cut to the remaining height.
        if (y >= b.bottom())
            break;
        const quint32 ref = m_document.internText(line);
        const Um width = m_measure.width(style, text.font(), ref, line);
        const Um h = qMin(spacing, b.bottom() - y);
        const bool clip = width > b.w || lineHeight > h;
        out.items.push_back(DisplayItem{b.x, y, b.w, h, offsetFor(width), ref, style, ItemKind::Text,
                                        clip ? ItemFlag::Clip : quint8(0)});
        y += spacing;
    }
}

void BandRenderer::layoutChild(const Report &child, BandLayout &out)
{
    out.clear();
    // prepareChild may change the child's definition, so the cached plans of its title, detail and
    // summary bands are dropped and rebuilt on next use.
    if (m_bindings.prepareChild) {
        m_bindings.prepareChild(child);
        for (const Band *band : {child.title(), child.detail(), child.summary()})
            m_plans.remove(band);
    }
    Pipeline *pipeline = m_bindings.pipelines.value(&child);
    // With no pipeline or source there are no rows. Only the title and summary print, each with
    // row -1, which leaves data fields empty.
    const int rows = pipeline && pipeline->source() ? pipeline->source()->rowCount() : 0;
    const std::vector<CalcBinding> calcs = m_bindings.calcs.value(&child);
    // Totals restart for every printing of the sub-report, after its before-print handler has run.
    child.beforePrint();
    for (const CalcBinding &c : calcs)
        c.calc->reset();

    BandLayout part;
    auto append = [&](const Band *band, int row) {
        if (!band || !band->isVisible())
            return;
        if (pipeline)
            pipeline->setCurrentRow(row);
        // The band's before-print handler may hide it, so visibility is checked again after it
        // runs.
        band->beforePrint();
        if (!band->isVisible())
            return;
        render(*band, row, part);
        for (DisplayItem item : part.items) {
            item.y += out.height;
            out.items.push_back(item);
        }
        out.height += part.height;
        // A page may break after any band of the child. The break after the last band is removed
        // below, since it is the child's bottom.
        out.breaks.push_back(out.height);
    };
    append(child.title(), rows > 0 ? 0 : -1);
    for (int row = 0; row < rows; ++row) {
        // Totals are added before the detail row is drawn, so each row shows a total that includes
        // itself. A sum with no bound field adds nothing.
        for (const CalcBinding &c : calcs) {
            if (c.calc->calcType() == CalcType::Count)
                c.calc->accumulate(1);
            else if (c.field.source)
                c.calc->accumulate(c.field.source->number(row, c.field.index));
        }
        append(child.detail(), row);
    }
    // The summary sees the last row, or -1 when there is no data.
    append(child.summary(), rows - 1);
    if (!out.breaks.empty())
        out.breaks.pop_back();
}

} // namespace r14::report
