// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/Units.h"
#include "report/definition/PageSetup.h"
#include "report/definition/TextObjects.h"

#include "report/layout/StringPool.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <vector>

namespace r14::report {

enum class ItemKind : quint8 {
    Rect,    // box; style: ShapeStyle
    Line,    // from (x, y) to (x + w, y + h); style: ShapeStyle (pen only)
    Text,    // one line of text in the box (x, y, w, h) starting dx from its left; style: text style
    PageVar, // page number or page count, written when painting; ref: SystemVariableType
    Image,   // ref: image index, drawn into the box
};

namespace ItemFlag {
constexpr quint8 Clip = 1;        // text wider or taller than its box: clip to the box
constexpr quint8 AlignCenter = 2; // page variables: alignment in the box
constexpr quint8 AlignRight = 4;
} // namespace ItemFlag

// One primitive of a page, in micrometres from the paper's top-left corner.
struct DisplayItem
{
    Um x = 0;
    Um y = 0;
    Um w = 0;
    Um h = 0;
    qint32 dx = 0;
    quint32 ref = 0; // text offset in the string store, image index, variable type
    quint16 style = 0;
    ItemKind kind = ItemKind::Rect;
    quint8 flags = 0;
};

struct ShapeStyle
{
    QColor pen;   // invalid: no outline
    Um penWidth = 0;
    QColor brush; // invalid: no fill
    bool operator==(const ShapeStyle &) const = default;
};

struct Page
{
    std::vector<DisplayItem> items;
};

// The laid-out report: pages of display items sharing one store of texts, text
// styles, shape styles and images. Pages are appended while the layout runs; a
// reader may paint any page already there. Nothing here paints or measures.
class Document
{
public:
    Document() = default;
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    PageSetup pageSetup;
    QString title;

    int pageCount() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages[size_t(index)]; }
    Page &page(int index) { return m_pages[size_t(index)]; }
    Page &appendPage();
    // True once the layout has placed its last page; until then pageCount() grows.
    bool isComplete() const { return m_complete; }
    void setComplete(bool complete) { m_complete = complete; }

    quint32 internText(QByteArrayView utf8) { return m_strings.intern(utf8); }
    quint32 internText(const QString &text) { return m_strings.intern(text.toUtf8()); }
    QByteArrayView textUtf8(quint32 ref) const { return m_strings.at(ref); }
    QString text(quint32 ref) const { return QString::fromUtf8(m_strings.at(ref)); }
    // The text an item shows; page variables need the page they are on.
    QString itemText(const DisplayItem &item, int pageIndex) const;

    quint16 textStyleIndex(const FontSpec &font);
    const FontSpec &textStyle(quint16 index) const { return m_textStyles[index]; }
    int textStyleCount() const { return int(m_textStyles.size()); }
    quint16 shapeStyleIndex(const ShapeStyle &style);
    const ShapeStyle &shapeStyle(quint16 index) const { return m_shapeStyles[index]; }
    quint32 imageIndex(const QImage &image);
    const QImage &image(quint32 index) const { return m_images[index]; }

    // Bytes held by the pages and their shared stores.
    qint64 memoryUsage() const;
    // Drops the lookup tables used for sharing while laying out.
    void releaseIndexes();

private:
    std::vector<Page> m_pages;
    bool m_complete = false;
    StringPool m_strings;
    std::vector<FontSpec> m_textStyles;
    std::vector<ShapeStyle> m_shapeStyles;
    std::vector<QImage> m_images;
    QHash<qint64, quint32> m_imageKeys;
};

// "Página N de M" and its parts; a negative count (not known yet) shows as "?".
QString pageVariableText(SystemVariableType type, int pageNumber, int pageCount);

} // namespace r14::report
