// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/paint/PagePainter.h"

#include "report/layout/Document.h"
#include "report/layout/TextMeasure.h"

#include <QFontMetricsF>
#include <QPainter>

namespace r14::report {

PagePainter::PagePainter(const Document &document)
    : m_document(document)
{
}

// Called on every paint. Fonts and ascents are rebuilt only when the zoom changes or the
// document's number of text styles differs from the cached one.
void PagePainter::prepareFonts(QPainter &painter, double pixelsPerUm)
{
    // Point sizes resolve at the device's resolution; the zoom is what is left.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // For a PDF at 1200 dpi, pixelsPerUm is 1200 / kUmPerInch and the device's dpi is 1200, so
    // scale comes out as 1 and fonts keep their point size.
    const double scale = pixelsPerUm * kUmPerInch / dpi;
    if (scale == m_fontScale && int(m_fonts.size()) == m_document.textStyleCount())
        return;
    m_fontScale = scale;
    m_fonts.clear();
    m_ascents.clear();
    for (int i = 0; i < m_document.textStyleCount(); ++i) {
        const FontSpec &face = m_document.textStyle(quint16(i));
        m_fonts.push_back(reportFont(face, scale));
        // Ascents come from the unscaled layout font, so a baseline sits one layout ascent below
        // the box top at any zoom.
        m_ascents.push_back(QFontMetricsF(reportFont(face), layoutDevice()).ascent() * kUmPerLayoutPixel);
    }
}

void PagePainter::paint(QPainter &painter, int index, double pixelsPerUm)
{
    if (index < 0 || index >= m_document.pageCount())
        return;
    prepareFonts(painter, pixelsPerUm);
    const double s = pixelsPerUm;
    auto box = [s](const DisplayItem &item) { return QRectF(item.x * s, item.y * s, item.w * s, item.h * s); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const Page &page = m_document.page(index);
    // Pen, brush and font are set only when they change; -1 and an invalid colour mean nothing is
    // set yet. A text sets the pen to its colour and clears currentShape. A shape clears
    // currentColor. This way the next item of the other kind sets its pen again.
    int currentFont = -1;
    int currentShape = -1;
    QColor currentColor;
    for (const DisplayItem &item : page.items) {
        switch (item.kind) {
        case ItemKind::Rect:
        case ItemKind::Line: {
            if (currentShape != item.style) {
                const ShapeStyle &style = m_document.shapeStyle(item.style);
                // No valid pen colour means no outline. Lines get flat caps so they end exactly at
                // their end points; rectangles get square caps.
                if (style.pen.isValid())
                    painter.setPen(QPen(style.pen, style.penWidth * s, Qt::SolidLine,
                                        item.kind == ItemKind::Line ? Qt::FlatCap : Qt::SquareCap, Qt::MiterJoin));
                else
                    painter.setPen(Qt::NoPen);
                painter.setBrush(style.brush.isValid() ? QBrush(style.brush) : QBrush(Qt::NoBrush));
                currentShape = item.style;
                currentColor = QColor();
            }
            if (item.kind == ItemKind::Rect)
                painter.drawRect(box(item));
            else
                painter.drawLine(QPointF(item.x * s, item.y * s), QPointF((item.x + item.w) * s, (item.y + item.h) * s));
            break;
        }
        case ItemKind::Image:
            painter.drawImage(box(item), m_document.image(item.ref));
            break;
        case ItemKind::Text:
        case ItemKind::PageVar: {
            if (currentFont != item.style) {
                painter.setFont(m_fonts[item.style]);
                currentFont = item.style;
            }
            const QColor color = m_document.textStyle(item.style).color;
            if (color != currentColor) {
                painter.setPen(color);
                currentColor = color;
                currentShape = -1;
            }
            const QString text = m_document.itemText(item, index);
            const bool clip = item.flags & ItemFlag::Clip;
            // The clip is set inside save and restore so that it ends with this item.
            if (clip) {
                painter.save();
                painter.setClipRect(box(item), Qt::IntersectClip);
            }
            // A page variable is aligned in its box by its flags, left when no flag is set. Plain
            // text is drawn from its baseline: the box top plus the style's ascent, at x plus dx.
            if (item.kind == ItemKind::PageVar) {
                int align = Qt::AlignTop | Qt::AlignLeft;
                if (item.flags & ItemFlag::AlignCenter)
                    align = Qt::AlignTop | Qt::AlignHCenter;
                else if (item.flags & ItemFlag::AlignRight)
                    align = Qt::AlignTop | Qt::AlignRight;
                painter.drawText(box(item), align | Qt::TextDontClip, text);
            } else {
                painter.drawText(QPointF((item.x + item.dx) * s, (item.y + m_ascents[item.style]) * s), text);
            }
            if (clip)
                painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

} // namespace r14::report
