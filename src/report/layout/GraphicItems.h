// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/layout/Document.h"

#include <QRect>

#include <vector>

namespace r14::report {

class Image;
class Line;
class Region;
class Shape;

// The display items of the objects that are not text, from their final box in band
// coordinates. Boxes of zero width or height, clear shapes and pictures that did not
// decode produce nothing.
class GraphicItems
{
public:
    static void shape(const Shape &shape, const QRect &box, Document &document, std::vector<DisplayItem> &out);
    static void region(const Region &region, const QRect &box, Document &document, std::vector<DisplayItem> &out);
    static void line(const Line &line, const QRect &box, Document &document, std::vector<DisplayItem> &out);
    static void image(const Image &image, const QRect &box, Document &document, std::vector<DisplayItem> &out);
};

} // namespace r14::report
