// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/Band.h"

#include "report/definition/Containers.h"
#include "report/definition/Report.h"

namespace r14::report {

// Builds bands and groups and ties objects to them. Adding an object sets its band and registers
// it, along with every child of a region at any depth, with the band's report by name. A group
// creates its header and footer bands itself, named after the group, as soon as it is constructed.
Band::Band(BandType type, const QString &name, Report *report)
    : m_type(type)
    , m_name(name)
    , m_report(report)
{
}

Band::~Band() = default;

Um Band::widthUm() const
{
    // The width comes from the root report's page setup, so bands of a child report take the outer
    // page's printable width. A band without a report has width 0.
    return m_report ? m_report->root().pageSetup().printableWidthUm() : 0;
}

Um Band::bottomPaddingUm() const
{
    // A padding fixed at load time wins over the objects' current positions.
    if (m_padding >= 0)
        return m_padding;
    Um bottom = 0;
    for (const auto &object : m_objects)
        bottom = qMax(bottom, object->topUm() + object->heightUm());
    // A band 20000 µm high whose lowest object ends at 15000 keeps 5000. An object reaching below
    // the band gives 0, never a negative value.
    return qMax(0, m_height - bottom);
}

ReportObject *Band::addObject(std::unique_ptr<ReportObject> object)
{
    ReportObject *raw = object.get();
    m_objects.push_back(std::move(object));
    adopt(raw);
    return raw;
}

void Band::adopt(ReportObject *object)
{
    object->m_band = this;
    if (m_report)
        m_report->registerObject(object);
    if (object->kind() == ObjectKind::Region) {
        // The recursion reaches nested regions, so every descendant is registered with the report.
        for (auto &child : static_cast<Region *>(object)->children())
            adopt(child.get());
    }
}

Group::Group(const QString &name, Report *report)
    : m_name(name)
    , m_header(std::make_unique<Band>(BandType::GroupHeader, name + QStringLiteral("Header"), report))
    , m_footer(std::make_unique<Band>(BandType::GroupFooter, name + QStringLiteral("Footer"), report))
{
}

Group::~Group() = default;

} // namespace r14::report
