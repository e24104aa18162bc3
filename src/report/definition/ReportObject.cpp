// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/ReportObject.h"

#include "report/definition/Band.h"

namespace r14::report {

ReportObject::ReportObject(ObjectKind kind, const QString &name)
    : m_kind(kind)
    , m_name(name)
{
}

ReportObject::~ReportObject() = default;

Um ReportObject::bandWidthUm() const
{
    return m_band ? m_band->widthUm() : 0;
}

// Negative lefts become 0. Once the object sits in a band, a left past the band width is cut to
// it, for example 200000 µm in a band 190000 µm wide becomes 190000. Before that the limit is 0,
// so only the lower bound applies.
void ReportObject::setLeftUm(Um left)
{
    const Um limit = bandWidthUm();
    if (left < 0)
        left = 0;
    else if (limit > 0 && left > limit)
        left = limit;
    m_left = left;
}

void ReportObject::setTopUm(Um top)
{
    m_top = top;
}

void ReportObject::setGeometryUm(Um left, Um top, Um width, Um height)
{
    // The left is clamped against the band the object holds at that moment. Top, width and height
    // have no band limit.
    setLeftUm(left);
    setTopUm(top);
    setWidthUm(width);
    setHeightUm(height);
}

} // namespace r14::report
