// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/TextMeasure.h"

#include <QImage>

#include <array>
#include <cmath>

namespace r14::report {

// Only `scale` differs between layout and painting, because the painter passes its zoom here.
// Turning off hinting and preferring outlines keeps the metrics from following a device's pixel
// grid.
QFont reportFont(const FontSpec &face, double scale)
{
    QFont font(face.family);
    font.setPointSizeF(face.pointSize * scale);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    // Without kerning a text is exactly as wide as its characters, which lets the
    // layout add up cached advances instead of shaping every new text.
    font.setKerning(false);
    return font;
}

QPaintDevice *layoutDevice()
{
    // A function-local static, built once on first use. The 1x1 image only serves as a paint
    // device whose resolution the font metrics use.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(47244); // 1200 dpi
        image.setDotsPerMeterY(47244);
        return image;
    }();
    return &device;
}

// One per style: its font, its metrics on the layout device, and advances cached by code point
// below 0x250.
struct TextMeasure::Entry
{
    explicit Entry(const FontSpec &face)
        : font(reportFont(face))
        , metrics(font, layoutDevice())
    {
    }
    QFont font;
    QFontMetricsF metrics;
    std::array<double, 0x250> advances{}; // Latin characters; 0 until measured
};

TextMeasure::TextMeasure() = default;
TextMeasure::~TextMeasure() = default;

// An entry is made on the first use of a style and then kept. The face is read only at that point,
// so later calls with the same style number get the first face.
TextMeasure::Entry &TextMeasure::entry(quint16 style, const FontSpec &face)
{
    if (style >= m_entries.size())
        m_entries.resize(size_t(style) + 1);
    auto &slot = m_entries[style];
    if (!slot)
        slot = std::make_unique<Entry>(face);
    return *slot;
}

Um TextMeasure::width(quint16 style, const FontSpec &face, const QString &text)
{
    Entry &e = entry(style, face);
    double sum = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Code points outside the table, control characters and combining marks (U+0300 to U+036F)
        // do not add up one by one, so the whole text is measured at once instead.
        if (u >= e.advances.size() || u < 0x20 || (u >= 0x300 && u < 0x370))
            return Um(std::ceil(e.metrics.horizontalAdvance(text) * kUmPerLayoutPixel));
        double &advance = e.advances[u];
        if (advance == 0)
            advance = e.metrics.horizontalAdvance(c);
        sum += advance;
    }
    // Rounded up to whole micrometres: 100 layout pixels are 2116.67 µm and give 2117.
    return Um(std::ceil(sum * kUmPerLayoutPixel));
}

bool TextMeasure::knows(quint16 style, quint32 ref) const
{
    return m_widths.contains((quint64(style) << 32) | ref);
}

Um TextMeasure::cachedWidth(quint16 style, quint32 ref) const
{
    return m_widths.value((quint64(style) << 32) | ref);
}

// The text is measured only on a miss. A hit returns the width stored under the style and
// reference without looking at `text`.
Um TextMeasure::width(quint16 style, const FontSpec &face, quint32 ref, const QString &text)
{
    const quint64 key = (quint64(style) << 32) | ref;
    const auto found = m_widths.constFind(key);
    if (found != m_widths.cend())
        return found.value();
    const Um w = width(style, face, text);
    m_widths.insert(key, w);
    return w;
}

Um TextMeasure::ascent(quint16 style, const FontSpec &face)
{
    // Ascent rounds to the nearest micrometre, while line height and spacing round up.
    return Um(std::lround(entry(style, face).metrics.ascent() * kUmPerLayoutPixel));
}

Um TextMeasure::lineHeight(quint16 style, const FontSpec &face)
{
    return Um(std::ceil(entry(style, face).metrics.height() * kUmPerLayoutPixel));
}

Um TextMeasure::lineSpacing(quint16 style, const FontSpec &face)
{
    return Um(std::ceil(entry(style, face).metrics.lineSpacing() * kUmPerLayoutPixel));
}

// Each paragraph is split at newlines, has a trailing carriage return dropped, and is wrapped
// greedily. A width of 0 or less, or a paragraph that fits, keeps the paragraph whole. An empty
// paragraph gives one empty line.
QStringList TextMeasure::wrap(quint16 style, const FontSpec &face, const QString &text, Um width,
                              WrapMode mode)
{
    auto fits = [&](const QString &candidate) { return this->width(style, face, candidate) <= width; };
    QStringList lines;
    const QStringList paragraphs = text.split(u'\n');
    for (QString paragraph : paragraphs) {
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
        if (width <= 0 || fits(paragraph)) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        // Character mode breaks before the character that overflows. Each line gets at least one
        // character, even if that character alone is wider.
        if (mode == WrapMode::Characters) {
            for (QChar c : std::as_const(paragraph)) {
                if (!line.isEmpty() && !fits(line + c)) {
                    lines.append(line);
                    line.clear();
                }
                line += c;
            }
            lines.append(line);
            continue;
        }
        // Splitting at single spaces turns runs of spaces into empty words, which are kept. Only a
        // line holding a single word can end up too wide here.
        const QStringList words = paragraph.split(u' ');
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && !fits(candidate)) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
            // A word wider than the line is broken at characters.
            while (!fits(line) && line.size() > 1) {
                // Takes the longest prefix that fits, at least one character. If only "abc" of
                // "abcdef" fits, n falls from 5 to 3, "abc" becomes a line and "def" goes on.
                qsizetype n = line.size() - 1;
                while (n > 1 && !fits(line.left(n)))
                    --n;
                lines.append(line.left(n));
                line = line.mid(n);
            }
        }
        lines.append(line);
    }
    return lines;
}

} // namespace r14::report
