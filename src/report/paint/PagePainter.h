// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QFont>

#include <vector>

class QPainter;

namespace r14::report {

class Document;

// The one piece of code that paints pages, for the preview, the printer and PDF
// alike. It only reads the display list; scaling goes through the painter's transform.
class PagePainter
{
public:
    explicit PagePainter(const Document &document);

    // Paints page `index` with the paper's top-left corner at the painter's origin;
    // `pixelsPerUm` maps micrometres to the painter's device. Coordinates are mapped
    // here rather than through the painter's transform so that fonts keep sizes the
    // font engine caches.
    void paint(QPainter &painter, int index, double pixelsPerUm);

private:
    void prepareFonts(QPainter &painter, double pixelsPerUm);

    const Document &m_document;
    std::vector<QFont> m_fonts;
    std::vector<double> m_ascents; // micrometres
    double m_fontScale = 0;
};

} // namespace r14::report
