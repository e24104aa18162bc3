// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/Containers.h"

#include "report/definition/Band.h"
#include "report/definition/Report.h"

namespace r14::report {

// Region moves its children along with itself and hands new children to its band for registration.
// SubReport owns its child report and starts with an empty one.
Region::~Region() = default;

void Region::setTopUm(Um top)
{
    // The shift is measured before the base setter changes the top. Moving the top from 10000 to
    // 12000 moves a child at 11000 to 13000, and a child region passes the shift on to its own
    // children.
    const Um delta = top - topUm();
    ReportObject::setTopUm(top);
    for (auto &child : m_children)
        child->setTopUm(child->topUm() + delta);
}

ReportObject *Region::addChild(std::unique_ptr<ReportObject> child)
{
    ReportObject *raw = child.get();
    raw->m_region = this;
    m_children.push_back(std::move(child));
    // A child added before the region has a band is registered later, when the band adopts the
    // region and recurses into its children.
    if (band())
        band()->adopt(raw);
    return raw;
}

SubReport::SubReport(const QString &name)
    : ReportObject(ObjectKind::SubReport, name)
    , m_child(std::make_unique<Report>())
{
}

SubReport::~SubReport() = default;

void SubReport::setChildReport(std::unique_ptr<Report> child)
{
    m_child = std::move(child);
}

} // namespace r14::report
