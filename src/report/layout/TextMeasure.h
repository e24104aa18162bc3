// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/Units.h"
#include "report/definition/TextObjects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <memory>
#include <vector>

namespace r14::report {

// The font of a text style, sized in micrometres: one pixel of it is one micrometre,
// so a painter scaled from micrometres to the device draws it at its point size.
QFont layoutFont(const FontSpec &spec);

// Text widths for the layout, in micrometres. Unhinted outline metrics, the same on
// every device, so the preview breaks lines and pages exactly as the paper does.
// Widths of texts already seen are kept by their text reference.
class TextMeasure
{
public:
    TextMeasure();
    ~TextMeasure();

    Um width(quint16 style, const FontSpec &spec, const QString &text);
    // Cached by the text's reference in the document's store.
    Um width(quint16 style, const FontSpec &spec, quint32 ref, const QString &text);
    bool knows(quint16 style, quint32 ref) const;
    Um cachedWidth(quint16 style, quint32 ref) const;

    Um ascent(quint16 style, const FontSpec &spec);
    Um lineHeight(quint16 style, const FontSpec &spec);  // ascent + descent
    Um lineSpacing(quint16 style, const FontSpec &spec); // from one baseline to the next

    // Splits a text into lines no wider than `width`: at spaces, or anywhere.
    QStringList wrap(quint16 style, const FontSpec &spec, const QString &text, Um width,
                     WrapMode mode);

    void clearCache() { m_widths.clear(); m_widths.squeeze(); }

private:
    struct Entry;
    Entry &entry(quint16 style, const FontSpec &spec);

    std::vector<std::unique_ptr<Entry>> m_entries;
    QHash<quint64, Um> m_widths;
};

} // namespace r14::report
