// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/Units.h"

#include <QRect>
#include <QString>

namespace r14::report {

class Band;
class Region;

enum class ObjectKind {
    Label,
    DBText,
    DBCalc,
    Memo,
    DBMemo,
    SystemVariable,
    Shape,
    Line,
    Image,
    Region,
    SubReport,
};

// A printable object of a band. Geometry is kept in whole micrometres relative to
// the band's top-left corner (children of a region too); report code reads and
// writes it in inches. Lefts are kept inside the band, widths never negative.
class ReportObject
{
public:
    ReportObject(ObjectKind kind, const QString &name);
    virtual ~ReportObject();
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    ObjectKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    Band *band() const { return m_band; }
    Region *region() const { return m_region; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    double left() const { return inchesFromUm(m_left); }
    double top() const { return inchesFromUm(m_top); }
    double width() const { return inchesFromUm(m_width); }
    double height() const { return inchesFromUm(m_height); }
    void setLeft(double inches) { setLeftUm(umFromInches(inches)); }
    void setTop(double inches) { setTopUm(umFromInches(inches)); }
    void setWidth(double inches) { setWidthUm(umFromInches(inches)); }
    void setHeight(double inches) { setHeightUm(umFromInches(inches)); }

    Um leftUm() const { return m_left; }
    Um topUm() const { return m_top; }
    Um widthUm() const { return m_width; }
    Um heightUm() const { return m_height; }
    QRect rectUm() const { return QRect(m_left, m_top, m_width, m_height); }
    void setLeftUm(Um left);
    virtual void setTopUm(Um top);
    void setWidthUm(Um width) { m_width = qMax(0, width); }
    void setHeightUm(Um height) { m_height = qMax(0, height); }
    void setGeometryUm(Um left, Um top, Um width, Um height);

    // This object moves down (or up) by as much as `name`'s bottom moved while printing.
    const QString &shiftRelativeTo() const { return m_shiftRelativeTo; }
    void setShiftRelativeTo(const QString &name) { m_shiftRelativeTo = name; }

    // The band width, the limit of lefts; 0 before the object joins a band.
    Um bandWidthUm() const;

private:
    friend class Band;
    friend class Region;

    ObjectKind m_kind;
    QString m_name;
    Band *m_band = nullptr;
    Region *m_region = nullptr;
    Um m_left = 0;
    Um m_top = 0;
    Um m_width = 0;
    Um m_height = 0;
    bool m_visible = true;
    QString m_shiftRelativeTo;
};

} // namespace r14::report
