// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/GraphicItems.h"

#include "report/definition/Containers.h"
#include "report/definition/GraphicObjects.h"

namespace r14::report {

namespace {

// Nothing is added for an empty box, or for a style that has neither an outline nor a fill, since
// it would draw nothing.
void addBox(const QRect &b, const ShapeStyle &style, Document &document, std::vector<DisplayItem> &out)
{
    if (b.width() <= 0 || b.height() <= 0 || (!style.pen.isValid() && !style.brush.isValid()))
        return;
    out.push_back(DisplayItem{b.x(), b.y(), b.width(), b.height(), 0, 0, document.shapeStyleIndex(style),
                              ItemKind::Rect, 0});
}

} // namespace

void GraphicItems::shape(const Shape &shape, const QRect &box, Document &document, std::vector<DisplayItem> &out)
{
    // The pen width is zeroed when there is no outline, so otherwise equal fill-only styles share
    // one shape style.
    addBox(box,
           ShapeStyle{shape.outline(), shape.outline().isValid() ? umFromPoints(shape.penWidthPt()) : 0, shape.fill()},
           document, out);
}

void GraphicItems::region(const Region &region, const QRect &box, Document &document, std::vector<DisplayItem> &out)
{
    // Regions always use a fixed 0.75 pt outline when they have an outline colour.
    addBox(box, ShapeStyle{region.outline(), region.outline().isValid() ? umFromPoints(0.75) : 0, region.fill()},
           document, out);
}

void GraphicItems::line(const Line &line, const QRect &b, Document &document, std::vector<DisplayItem> &out)
{
    // The weight is at least 1 µm, so a zero weight still yields a visible line.
    const ShapeStyle style{line.color(), qMax(1, umFromPoints(line.weightPt())), QColor()};
    DisplayItem item{b.x(), b.y(), b.width(), 0, 0, 0, document.shapeStyleIndex(style), ItemKind::Line, 0};
    // Top and Bottom give a horizontal line across the box's width. Left and Right give a vertical
    // line down its height. A line of zero length is dropped.
    switch (line.edge()) {
    case LineEdge::Top: break;
    case LineEdge::Bottom: item.y = b.y() + b.height(); break;
    case LineEdge::Left: item.w = 0; item.h = b.height(); break;
    case LineEdge::Right: item.x = b.x() + b.width(); item.w = 0; item.h = b.height(); break;
    }
    if (item.w > 0 || item.h > 0)
        out.push_back(item);
}

void GraphicItems::image(const Image &image, const QRect &b, Document &document, std::vector<DisplayItem> &out)
{
    const QImage &picture = image.picture();
    if (picture.isNull() || b.width() <= 0 || b.height() <= 0)
        return;
    QRect target = b;
    if (!image.stretch()) {
        // The picture's own size, from its resolution (96 dpi when it has none).
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 3780;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 3780;
        target.setSize(QSize(Um(picture.width() / dpmX * 1e6), Um(picture.height() / dpmY * 1e6)));
    } else if (image.keepAspectRatio()) {
        // Keeping the aspect ratio uses the smaller scale of the two axes. For example, a 400×100
        // picture in a 20000×10000 box scales by min(50, 100) = 50, giving 20000×5000.
        const double scale = qMin(double(b.width()) / picture.width(), double(b.height()) / picture.height());
        target.setSize(QSize(Um(picture.width() * scale), Um(picture.height() * scale)));
    }
    if (image.centered())
        target.moveTopLeft(QPoint(b.x() + (b.width() - target.width()) / 2, b.y() + (b.height() - target.height()) / 2));
    // What does not fit the box is not drawn.
    target.setWidth(qMin(target.width(), b.x() + b.width() - target.x()));
    target.setHeight(qMin(target.height(), b.y() + b.height() - target.y()));
    out.push_back(DisplayItem{target.x(), target.y(), target.width(), target.height(), 0,
                              document.imageIndex(picture), 0, ItemKind::Image, 0});
}

} // namespace r14::report
