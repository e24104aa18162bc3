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

const QFont &PagePainter::font(quint16 style)
{
    while (m_fonts.size() <= style) {
        const auto index = quint16(m_fonts.size());
        m_fonts.push_back(layoutFont(m_document.textStyle(index)));
        m_ascents.push_back(QFontMetricsF(m_fonts.back()).ascent());
    }
    return m_fonts[style];
}

void PagePainter::paint(QPainter &painter, int index, double pixelsPerUm)
{
    if (index < 0 || index >= m_document.pageCount())
        return;
    painter.save();
    painter.scale(pixelsPerUm, pixelsPerUm);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const Page &page = m_document.page(index);
    int currentFont = -1;
    QColor currentColor;
    for (const DisplayItem &item : page.items) {
        switch (item.kind) {
        case ItemKind::Rect: {
            const ShapeStyle &style = m_document.shapeStyle(item.style);
            if (style.pen.isValid())
                painter.setPen(QPen(style.pen, style.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            else
                painter.setPen(Qt::NoPen);
            painter.setBrush(style.brush.isValid() ? QBrush(style.brush) : QBrush(Qt::NoBrush));
            painter.drawRect(QRect(item.x, item.y, item.w, item.h));
            currentColor = QColor();
            break;
        }
        case ItemKind::Line: {
            const ShapeStyle &style = m_document.shapeStyle(item.style);
            painter.setPen(QPen(style.pen, style.penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPoint(item.x, item.y), QPoint(item.x + item.w, item.y + item.h));
            currentColor = QColor();
            break;
        }
        case ItemKind::Image:
            painter.drawImage(QRect(item.x, item.y, item.w, item.h), m_document.image(item.ref));
            break;
        case ItemKind::Text:
        case ItemKind::PageVar: {
            if (currentFont != item.style) {
                painter.setFont(font(item.style));
                currentFont = item.style;
            }
            const QColor color = m_document.textStyle(item.style).color;
            if (color != currentColor) {
                painter.setPen(color);
                currentColor = color;
            }
            const QString text = m_document.itemText(item, index);
            const bool clip = item.flags & ItemFlag::Clip;
            if (clip) {
                painter.save();
                painter.setClipRect(QRect(item.x, item.y, item.w, item.h), Qt::IntersectClip);
            }
            if (item.kind == ItemKind::PageVar) {
                int align = Qt::AlignTop | Qt::AlignLeft;
                if (item.flags & ItemFlag::AlignCenter)
                    align = Qt::AlignTop | Qt::AlignHCenter;
                else if (item.flags & ItemFlag::AlignRight)
                    align = Qt::AlignTop | Qt::AlignRight;
                painter.drawText(QRectF(item.x, item.y, item.w, item.h), align | Qt::TextDontClip, text);
            } else {
                painter.drawText(QPointF(item.x + item.dx, item.y + m_ascents[item.style]), text);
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
