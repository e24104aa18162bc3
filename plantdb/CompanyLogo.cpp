// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/CompanyLogo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace r14::plantdb {

// Draws a 240 by 90 seal-and-bars image and returns it as BMP bytes. The colour index is taken
// modulo 4 in std::size's unsigned type, so index 5 reuses colour 1 and even a negative index
// lands in range (-1 converts to the largest size_t, giving 3).
QByteArray companyLogoBmp(int companyIndex)
{
    static const QColor palette[] = {QColor(0x8B, 0x1A, 0x1A), QColor(0x1F, 0x4E, 0x79),
                                     QColor(0x2E, 0x6B, 0x30), QColor(0x7A, 0x4A, 0x12)};
    const QColor main = palette[companyIndex % std::size(palette)];

    QImage image(240, 90, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(main);
        painter.drawEllipse(QRectF(10, 10, 70, 70));

        // A stylised head with horns inside the seal.
        QPainterPath head;
        head.moveTo(28, 32);
        head.quadTo(18, 18, 30, 20);
        head.lineTo(38, 30);
        head.lineTo(52, 30);
        head.lineTo(60, 20);
        head.quadTo(72, 18, 62, 32);
        head.lineTo(56, 52);
        head.quadTo(45, 68, 34, 52);
        head.closeSubpath();
        painter.setBrush(Qt::white);
        painter.drawPath(head);

        painter.setBrush(main);
        // Three bars stacked at tops 22, 40 and 58, each starting at x 95, with widths 135, 110
        // and 85.
        for (int i = 0; i < 3; ++i)
            painter.drawRect(QRectF(95, 22 + i * 18, 135 - i * 25, 10));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace r14::plantdb
