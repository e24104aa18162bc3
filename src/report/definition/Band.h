// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/definition/ReportObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace r14::report {

class Report;

enum class BandType { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

// A horizontal strip of the page, as wide as the printable area. A band with a
// dynamic height grows (or shrinks) to what its visible objects need.
class Band
{
public:
    Band(BandType type, const QString &name, Report *report);
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandType type() const { return m_type; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    Report *report() const { return m_report; }

    double height() const { return inchesFromUm(m_height); }
    void setHeight(double inches) { m_height = qMax(0, umFromInches(inches)); }
    Um heightUm() const { return m_height; }
    void setHeightUm(Um height) { m_height = qMax(0, height); }
    Um widthUm() const;

    // The room a dynamic band keeps below its lowest object, fixed when the definition
    // is loaded so that objects moved up at run time let the band shrink.
    Um bottomPaddingUm() const;
    void setBottomPaddingUm(Um padding) { m_padding = padding; }

    bool dynamicHeight() const { return m_dynamic; }
    void setDynamicHeight(bool on) { m_dynamic = on; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Runs every time the band is about to print, before its content is laid out.
    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }
    void beforePrint() const
    {
        if (m_beforePrint)
            m_beforePrint();
    }

    const std::vector<std::unique_ptr<ReportObject>> &objects() const { return m_objects; }
    // Takes the object; it joins the report's names.
    ReportObject *addObject(std::unique_ptr<ReportObject> object);
    void adopt(ReportObject *object);

private:
    BandType m_type;
    QString m_name;
    Report *m_report;
    Um m_height = 0;
    bool m_dynamic = false;
    Um m_padding = -1; // -1: from the objects as they are
    bool m_visible = true;
    std::function<void()> m_beforePrint;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

// A data group: breaks when its field changes and whenever an outer group breaks.
class Group
{
public:
    Group(const QString &name, Report *report);
    ~Group();

    const QString &name() const { return m_name; }
    const QString &breakField() const { return m_breakField; }
    void setBreakField(const QString &field) { m_breakField = field; }
    bool newPage() const { return m_newPage; }
    void setNewPage(bool on) { m_newPage = on; }
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }

    Band &header() { return *m_header; }
    Band &footer() { return *m_footer; }
    const Band &header() const { return *m_header; }
    const Band &footer() const { return *m_footer; }

private:
    QString m_name;
    QString m_breakField;
    bool m_newPage = false;
    bool m_keepTogether = false;
    std::unique_ptr<Band> m_header;
    std::unique_ptr<Band> m_footer;
};

} // namespace r14::report
