// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/definition/ReportObject.h"

#include <QColor>
#include <QImage>

namespace r14::report {

// A rectangle. A clear fill paints nothing inside; no outline paints no border.
class Shape : public ReportObject
{
public:
    explicit Shape(const QString &name)
        : ReportObject(ObjectKind::Shape, name)
    {
    }
    QColor fill() const { return m_fill; } // invalid colour: clear
    void setFill(const QColor &fill) { m_fill = fill; }
    QColor outline() const { return m_outline; } // invalid colour: none
    void setOutline(const QColor &outline) { m_outline = outline; }
    double penWidthPt() const { return m_penWidth; }
    void setPenWidthPt(double pt) { m_penWidth = pt; }
    // Grows with the band or region that holds it, keeping its distance to the bottom.
    bool stretchWithParent() const { return m_stretchWithParent; }
    void setStretchWithParent(bool on) { m_stretchWithParent = on; }

private:
    QColor m_fill = Qt::white;
    QColor m_outline = Qt::black;
    double m_penWidth = 0.75;
    bool m_stretchWithParent = false;
};

enum class LineEdge { Top, Bottom, Left, Right };

// A line drawn along one edge of its box.
class Line : public ReportObject
{
public:
    explicit Line(const QString &name)
        : ReportObject(ObjectKind::Line, name)
    {
    }
    LineEdge edge() const { return m_edge; }
    void setEdge(LineEdge edge) { m_edge = edge; }
    double weightPt() const { return m_weight; }
    void setWeightPt(double pt) { m_weight = pt; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool stretchWithParent() const { return m_stretchWithParent; }
    void setStretchWithParent(bool on) { m_stretchWithParent = on; }

private:
    LineEdge m_edge = LineEdge::Top;
    double m_weight = 0.75;
    QColor m_color = Qt::black;
    bool m_stretchWithParent = false;
};

// A picture. A null picture (nothing loaded, or data that did not decode) prints nothing.
class Image : public ReportObject
{
public:
    explicit Image(const QString &name)
        : ReportObject(ObjectKind::Image, name)
    {
    }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }
    // Loads encoded image data; data that does not decode empties the picture.
    bool loadPicture(const QByteArray &data);
    void clearPicture() { m_picture = QImage(); }

    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    bool keepAspectRatio() const { return m_keepAspect; }
    void setKeepAspectRatio(bool on) { m_keepAspect = on; }
    bool centered() const { return m_center; }
    void setCentered(bool on) { m_center = on; }

    // Free for report code: the R14 logo marks that it was requested.
    bool marker() const { return m_marker; }
    void setMarker(bool on) { m_marker = on; }

private:
    QImage m_picture;
    bool m_stretch = true;
    bool m_keepAspect = true;
    bool m_center = true;
    bool m_marker = false;
};

} // namespace r14::report
