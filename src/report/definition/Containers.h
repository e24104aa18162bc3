// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/definition/ReportObject.h"

#include <QColor>

#include <memory>
#include <vector>

namespace r14::report {

class Report;

// A container: hiding it hides every child; moving it moves them. Children keep band
// coordinates. A stretching region grows to hold its children.
class Region : public ReportObject
{
public:
    explicit Region(const QString &name)
        : ReportObject(ObjectKind::Region, name)
    {
    }
    ~Region() override;

    void setTopUm(Um top) override;

    const std::vector<std::unique_ptr<ReportObject>> &children() const { return m_children; }
    ReportObject *addChild(std::unique_ptr<ReportObject> child);

    QColor fill() const { return m_fill; }
    void setFill(const QColor &fill) { m_fill = fill; }
    QColor outline() const { return m_outline; }
    void setOutline(const QColor &outline) { m_outline = outline; }
    bool stretches() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

private:
    std::vector<std::unique_ptr<ReportObject>> m_children;
    QColor m_fill;
    QColor m_outline;
    bool m_stretch = false;
};

// A child report printed inline where this object sits: its title, one detail band
// per row of its own data, its summary. It grows to the size of what it prints.
class SubReport : public ReportObject
{
public:
    explicit SubReport(const QString &name);
    ~SubReport() override;

    Report &childReport() { return *m_child; }
    const Report &childReport() const { return *m_child; }
    void setChildReport(std::unique_ptr<Report> child);

    // Moved to the next page as a whole when it does not fit (unless longer than a page).
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }

private:
    std::unique_ptr<Report> m_child;
    bool m_keepTogether = false;
};

} // namespace r14::report
