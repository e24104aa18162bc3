// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/ReportError.h"
#include "report/definition/Band.h"
#include "report/definition/PageSetup.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace r14::report {

class Pipeline;

// A banded report definition: page set-up, bands, groups (outermost first) and
// the name of the data it reads. A sub-report's child is a Report too; names are
// shared with the root, so every object, band and group of the whole definition is
// found from the root by name.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &pipelineName() const { return m_pipeline; }
    void setPipelineName(const QString &name) { m_pipeline = name; }

    Report &root() { return m_parent ? m_parent->root() : *this; }
    const Report &root() const { return m_parent ? m_parent->root() : *this; }
    void setParent(Report *parent);
    bool isChild() const { return m_parent != nullptr; }

    PageSetup &pageSetup() { return m_page; }
    const PageSetup &pageSetup() const { return m_page; }

    // Bands; null when the report has none of that kind.
    Band *title() const { return m_title.get(); }
    Band *pageHeader() const { return m_pageHeader.get(); }
    Band *detail() const { return m_detail.get(); }
    Band *pageFooter() const { return m_pageFooter.get(); }
    Band *summary() const { return m_summary.get(); }
    Band &createBand(BandType type, const QString &name);

    const std::vector<std::unique_ptr<Group>> &groups() const { return m_groups; }
    Group &addGroup(const QString &name);

    // Runs once at the start of every generation.
    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }
    void beforePrint() const
    {
        if (m_beforePrint)
            m_beforePrint();
    }

    // Whether printing shows the print dialog first.
    bool showPrintDialog() const { return m_printDialog; }
    void setShowPrintDialog(bool on) { m_printDialog = on; }

    // Data: the pipelines that the definition's names refer to (not owned).
    void bindPipeline(const QString &name, Pipeline *pipeline);
    Pipeline *pipeline(const QString &name) const;

    // Lookup by name across the whole definition.
    ReportObject *findObject(const QString &name) const;
    Band *findBand(const QString &name) const;
    Group *findGroup(const QString &name) const;
    template<typename T>
    T &object(const QString &name) const
    {
        auto *found = dynamic_cast<T *>(findObject(name));
        if (!found)
            throw ReportError(missingObjectMessage(name));
        return *found;
    }
    Band &band(const QString &name) const;
    Group &group(const QString &name) const;

    void registerObject(ReportObject *object);
    void registerBand(Band *band);
    void registerGroup(Group *group);

private:
    static QString missingObjectMessage(const QString &name);

    QString m_name;
    QString m_pipeline;
    Report *m_parent = nullptr;
    PageSetup m_page;
    std::unique_ptr<Band> m_title;
    std::unique_ptr<Band> m_pageHeader;
    std::unique_ptr<Band> m_detail;
    std::unique_ptr<Band> m_pageFooter;
    std::unique_ptr<Band> m_summary;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::function<void()> m_beforePrint;
    bool m_printDialog = false;
    QHash<QString, Pipeline *> m_pipelines;
    QHash<QString, ReportObject *> m_objects;
    QHash<QString, Band *> m_bands;
    QHash<QString, Group *> m_groupIndex;
};

} // namespace r14::report
