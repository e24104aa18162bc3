// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/definition/NumberFormat.h"
#include "report/definition/ReportObject.h"

#include <QColor>

namespace r14::report {

class Group;

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const FontSpec &) const = default;
};

enum class Alignment { Left, Center, Right };
enum class WrapMode { Words, Characters };

// Everything that prints text. A text that does not fit its box is clipped to it.
class TextObject : public ReportObject
{
public:
    using ReportObject::ReportObject;

    const FontSpec &font() const { return m_font; }
    FontSpec &font() { return m_font; }
    void setFont(const FontSpec &font) { m_font = font; }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }

    // One line that widens to its text; a right-aligned one grows to the left.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }

    // Several lines, wrapped to the width; stretching makes the box (and a dynamic
    // band) grow to hold every line.
    bool isMultiLine() const { return m_multiLine; }
    void setMultiLine(bool on) { m_multiLine = on; }
    bool stretches() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    WrapMode wrapMode() const { return m_wrap; }
    void setWrapMode(WrapMode mode) { m_wrap = mode; }

    const NumberFormat &displayFormat() const { return m_format; }
    void setDisplayFormat(const QString &pattern) { m_format = NumberFormat(pattern); }
    bool blankWhenZero() const { return m_blankWhenZero; }
    void setBlankWhenZero(bool on) { m_blankWhenZero = on; }

private:
    FontSpec m_font;
    Alignment m_alignment = Alignment::Left;
    bool m_autoSize = false;
    bool m_multiLine = false;
    bool m_stretch = false;
    WrapMode m_wrap = WrapMode::Words;
    NumberFormat m_format;
    bool m_blankWhenZero = false;
};

// Fixed text; a memo is a label of several lines.
class Label : public TextObject
{
public:
    explicit Label(const QString &name, ObjectKind kind = ObjectKind::Label)
        : TextObject(kind, name)
    {
    }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // A memo's text as lines.
    QStringList lines() const { return m_text.split(u'\n'); }
    void setLines(const QStringList &lines) { m_text = lines.join(u'\n'); }

private:
    QString m_text;
};

// The value of a field of the report's data, in the current row; a data memo is
// one of several lines.
class DBText : public TextObject
{
public:
    explicit DBText(const QString &name, ObjectKind kind = ObjectKind::DBText)
        : TextObject(kind, name)
    {
    }
    const QString &fieldName() const { return m_field; }
    void setFieldName(const QString &field) { m_field = field; }

private:
    QString m_field;
};

enum class CalcType { Sum, Count };

// A running total over the detail rows: restarts when its group starts, or never.
class DBCalc : public TextObject
{
public:
    explicit DBCalc(const QString &name)
        : TextObject(ObjectKind::DBCalc, name)
    {
    }
    const QString &fieldName() const { return m_field; }
    void setFieldName(const QString &field) { m_field = field; }
    CalcType calcType() const { return m_type; }
    void setCalcType(CalcType type) { m_type = type; }
    // Name of the group at whose start the total restarts; empty: never.
    const QString &resetGroup() const { return m_resetGroup; }
    void setResetGroup(const QString &group) { m_resetGroup = group; }

    // The total so far in the current generation.
    double value() const { return m_value; }
    void reset() { m_value = 0; }
    void accumulate(double v) { m_value += v; }

private:
    QString m_field;
    CalcType m_type = CalcType::Sum;
    QString m_resetGroup;
    double m_value = 0;
};

enum class SystemVariableType { PrintDateTime, PageNumber, PageCount, PageNofM };

class SystemVariable : public TextObject
{
public:
    explicit SystemVariable(const QString &name)
        : TextObject(ObjectKind::SystemVariable, name)
    {
    }
    SystemVariableType variable() const { return m_variable; }
    void setVariable(SystemVariableType variable) { m_variable = variable; }
    // Date-time pattern: dd, mm, yyyy, hh, nn (or mm after hh), ss.
    const QString &dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &format) { m_dateFormat = format; }

private:
    SystemVariableType m_variable = SystemVariableType::PrintDateTime;
    QString m_dateFormat = QStringLiteral("dd/mm/yyyy hh:mm");
};

} // namespace r14::report
