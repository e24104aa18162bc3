// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/Report.h"

namespace r14::report {

Report::Report() = default;
Report::~Report() = default;

// Setting a null parent only detaches this report; names already indexed up the old chain stay
// there.
void Report::setParent(Report *parent)
{
    m_parent = parent;
    // A child that is attached after it already holds bands, groups or objects copies each of them
    // upward. The parent's register calls forward the same entry to its own parent, so it reaches
    // the root however deep the child sits.
    if (!parent)
        return;
    // Names already known here join the root's index.
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it)
        parent->registerObject(it.value());
    for (auto it = m_bands.cbegin(); it != m_bands.cend(); ++it)
        parent->registerBand(it.value());
    for (auto it = m_groupIndex.cbegin(); it != m_groupIndex.cend(); ++it)
        parent->registerGroup(it.value());
}

// The band is put in its fixed slot before it is indexed. That way a group band type throws
// ReportError while the new band is still owned by the local unique_ptr, which frees it, and its
// name never enters any index.
Band &Report::createBand(BandType type, const QString &name)
{
    auto band = std::make_unique<Band>(type, name, this);
    Band *raw = band.get();
    switch (type) {
    case BandType::Title: m_title = std::move(band); break;
    case BandType::PageHeader: m_pageHeader = std::move(band); break;
    case BandType::Detail: m_detail = std::move(band); break;
    case BandType::PageFooter: m_pageFooter = std::move(band); break;
    case BandType::Summary: m_summary = std::move(band); break;
    case BandType::GroupHeader:
    case BandType::GroupFooter:
        throw ReportError(QStringLiteral("Banda %1: bandas de grupo pertencem a um grupo").arg(name));
    }
    // QHash::insert replaces an existing entry, so a later band with the same name wins the
    // lookup.
    registerBand(raw);
    return *raw;
}

Group &Report::addGroup(const QString &name)
{
    // Groups are kept in the order they are added; groups() returns that order.
    m_groups.push_back(std::make_unique<Group>(name, this));
    Group *group = m_groups.back().get();
    registerGroup(group);
    // The group's header and footer bands are indexed with the group, so band() and findBand()
    // find them by name like the fixed bands.
    registerBand(&group->header());
    registerBand(&group->footer());
    return *group;
}

// Pipelines are stored only on the root, so a child report and its root share one set of bindings.
void Report::bindPipeline(const QString &name, Pipeline *pipeline)
{
    root().m_pipelines.insert(name, pipeline);
}

Pipeline *Report::pipeline(const QString &name) const
{
    return root().m_pipelines.value(name);
}

ReportObject *Report::findObject(const QString &name) const
{
    // QHash::value returns a null pointer for an unknown name, so this never throws; object<T>(),
    // band() and group() are the throwing forms.
    return root().m_objects.value(name);
}

Band *Report::findBand(const QString &name) const
{
    return root().m_bands.value(name);
}

Group *Report::findGroup(const QString &name) const
{
    return root().m_groupIndex.value(name);
}

Band &Report::band(const QString &name) const
{
    if (Band *found = findBand(name))
        return *found;
    throw ReportError(QStringLiteral("Banda \"%1\" não existe no relatório").arg(name));
}

Group &Report::group(const QString &name) const
{
    if (Group *found = findGroup(name))
        return *found;
    throw ReportError(QStringLiteral("Grupo \"%1\" não existe no relatório").arg(name));
}

QString Report::missingObjectMessage(const QString &name)
{
    return QStringLiteral("Objeto \"%1\" não existe no relatório ou não é do tipo esperado").arg(name);
}

// Each entry is stored here and then once in every ancestor, so any level can list what sits below
// it, while lookups always go through the root.
void Report::registerObject(ReportObject *object)
{
    m_objects.insert(object->name(), object);
    if (m_parent)
        m_parent->registerObject(object);
}

void Report::registerBand(Band *band)
{
    m_bands.insert(band->name(), band);
    if (m_parent)
        m_parent->registerBand(band);
}

void Report::registerGroup(Group *group)
{
    m_groupIndex.insert(group->name(), group);
    if (m_parent)
        m_parent->registerGroup(group);
}

} // namespace r14::report
