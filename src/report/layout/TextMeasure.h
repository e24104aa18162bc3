// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/Units.h"
#include "report/definition/TextObjects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

#include <memory>
#include <vector>

namespace r14::report {

// The font of a text style at its point size, unhinted.
QFont reportFont(const FontSpec &face, double scale = 1.0);
// Text is measured on a 1200 dpi device: its pixels are this many micrometres.
QPaintDevice *layoutDevice();
constexpr double kUmPerLayoutPixel = 25400.0 / 1200.0;

// Text widths for the layout, in micrometres, from unhinted metrics at 1200 dpi: the
// same whatever the output, so the preview breaks lines and pages as the paper does.
// Widths of texts already seen are kept by their text reference.
class TextMeasure
{
public:
    TextMeasure();
    ~TextMeasure();

    Um width(quint16 style, const FontSpec &face, const QString &text);
    // Cached by the text's reference in the document's store.
    Um width(quint16 style, const FontSpec &face, quint32 ref, const QString &text);
    bool knows(quint16 style, quint32 ref) const;
    Um cachedWidth(quint16 style, quint32 ref) const;

    Um ascent(quint16 style, const FontSpec &face);
    Um lineHeight(quint16 style, const FontSpec &face);  // ascent + descent
    Um lineSpacing(quint16 style, const FontSpec &face); // from one baseline to the next

    // Splits a text into lines no wider than `width`: at spaces, or anywhere.
    QStringList wrap(quint16 style, const FontSpec &face, const QString &text, Um width,
                     WrapMode mode);

    void clearCache() { m_widths.clear(); m_widths.squeeze(); }

private:
    struct Entry;
    Entry &entry(quint16 style, const FontSpec &face);

    std::vector<std::unique_ptr<Entry>> m_entries;
    QHash<quint64, Um> m_widths;
};

} // namespace r14::report
