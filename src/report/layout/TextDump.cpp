// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/layout/TextDump.h"

#include "report/layout/Document.h"

namespace r14::report {

namespace {

QString mm(Um um)
{
    // Millimetres with a fixed three decimals.
    return QString::number(mmFromUm(um), 'f', 3);
}

} // namespace

QString dumpPage(const Document &document, int index)
{
    QString out = QStringLiteral("page %1\n").arg(index + 1);
    for (const DisplayItem &item : document.page(index).items) {
        switch (item.kind) {
        case ItemKind::Rect:
            out += QStringLiteral("R %1 %2 %3 %4\n").arg(mm(item.x), mm(item.y), mm(item.w), mm(item.h));
            break;
        case ItemKind::Line:
            // A line item keeps its start and its extent; the dump writes both end points. For
            // example, x 10 mm with w 5 mm gives x1 10 and x2 15.
            out += QStringLiteral("L %1 %2 %3 %4\n")
                       .arg(mm(item.x), mm(item.y), mm(item.x + item.w), mm(item.y + item.h));
            break;
        case ItemKind::Image:
            out += QStringLiteral("I %1 %2 %3 %4\n").arg(mm(item.x), mm(item.y), mm(item.w), mm(item.h));
            break;
        case ItemKind::Text:
        case ItemKind::PageVar:
            // Text and page variables print the same way. x is shifted by dx to where the glyphs
            // start, and itemText fills in page variables for this page. Only plain text can carry
            // the clip mark.
            out += QStringLiteral("T %1 %2 %3 %4 |%5|%6\n")
                       .arg(mm(item.x + item.dx), mm(item.y), mm(item.w), mm(item.h),
                            document.itemText(item, index),
                            (item.flags & ItemFlag::Clip) && item.kind == ItemKind::Text
                                ? QStringLiteral(" clip")
                                : QString());
            break;
        }
    }
    return out;
}

QString dumpDocument(const Document &document)
{
    QString out;
    for (int i = 0; i < document.pageCount(); ++i)
        out += dumpPage(document, i);
    return out;
}

} // namespace r14::report
