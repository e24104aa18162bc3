// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/Document.h"

namespace r14::report {

Page &Document::appendPage()
{
    // The returned reference is valid only until the next append, because growing m_pages may move
    // every page in memory.
    m_pages.emplace_back();
    return m_pages.back();
}

QString pageVariableText(SystemVariableType type, int pageNumber, int pageCount)
{
    // While the layout still runs the count is not known yet.
    const QString count = pageCount < 0 ? QStringLiteral("?") : QString::number(pageCount);
    // PrintDateTime and any other type fall through to an empty string. For example, page 3 while
    // the count is still unknown gives "Página 3 de ?".
    switch (type) {
    case SystemVariableType::PageNumber:
        return QString::number(pageNumber);
    case SystemVariableType::PageCount:
        return count;
    case SystemVariableType::PageNofM:
        return QStringLiteral("Página %1 de %2").arg(pageNumber).arg(count);
    case SystemVariableType::PrintDateTime:
        break;
    }
    return QString();
}

QString Document::itemText(const DisplayItem &item, int pageIndex) const
{
    // pageIndex is zero-based but shown one-based. The count is withheld (-1) until the document
    // is complete, so a page painted early shows "?" rather than a count that is still growing.
    if (item.kind == ItemKind::PageVar)
        return pageVariableText(SystemVariableType(item.ref), pageIndex + 1, m_complete ? pageCount() : -1);
    if (item.kind == ItemKind::Text)
        return text(item.ref);
    return QString();
}

quint16 Document::textStyleIndex(const FontSpec &font)
{
    // Styles are shared by equality through a linear scan, so repeated fonts cost a single entry.
    // The index is the font's position in m_textStyles.
    for (size_t i = 0; i < m_textStyles.size(); ++i) {
        if (m_textStyles[i] == font)
            return quint16(i);
    }
    m_textStyles.push_back(font);
    return quint16(m_textStyles.size() - 1);
}

quint16 Document::shapeStyleIndex(const ShapeStyle &style)
{
    for (size_t i = 0; i < m_shapeStyles.size(); ++i) {
        if (m_shapeStyles[i] == style)
            return quint16(i);
    }
    m_shapeStyles.push_back(style);
    return quint16(m_shapeStyles.size() - 1);
}

quint32 Document::imageIndex(const QImage &image)
{
    // Images are keyed by QImage::cacheKey, so copies of the same image reuse one index. Once
    // releaseIndexes clears the keys, the same image would be stored again.
    const auto found = m_imageKeys.constFind(image.cacheKey());
    if (found != m_imageKeys.cend())
        return found.value();
    m_images.push_back(image);
    const auto index = quint32(m_images.size() - 1);
    m_imageKeys.insert(image.cacheKey(), index);
    return index;
}

qint64 Document::memoryUsage() const
{
    // Capacity rather than size is counted, because that is what the vectors actually hold.
    // finishPage shrinks each page's items so the two end up close.
    qint64 bytes = qint64(m_pages.capacity() * sizeof(Page));
    for (const Page &page : m_pages)
        bytes += qint64(page.items.capacity() * sizeof(DisplayItem));
    bytes += m_strings.memoryUsage();
    for (const QImage &image : m_images)
        bytes += image.sizeInBytes();
    return bytes;
}

void Document::releaseIndexes()
{
    // After this, imageIndex can no longer find earlier images, so it must only run once layout
    // has finished adding items.
    m_strings.releaseIndex();
    m_imageKeys.clear();
}

} // namespace r14::report
