// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::report {

class Document;

// The pages as text, one primitive a line, positions in millimetres from the paper's
// corner (3 decimals):
//   page 1
//   R x y w h              rectangle
//   L x1 y1 x2 y2          line
//   T x y w h |text|       text, x where the text starts, box top y, box width and height
//   I x y w h              image
// "clip" ends a text line that is clipped to its box. Page variables are written out.
QString dumpDocument(const Document &document);
QString dumpPage(const Document &document, int index);

} // namespace r14::report
