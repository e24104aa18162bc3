// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/NumberFormat.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace r14::report {

namespace {

constexpr QChar kDecimal = u',';
constexpr QChar kGroup = u'.';

using Section = NumberFormat::Section;

// Splits on ';' outside quotes only and always returns at least one section, so "0;;" yields three
// sections, the last two empty.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    sections.append(current);
    return sections;
}

// Text before the first digit symbol is the prefix; everything after the digit run, later 0 or #
// included, is the suffix; quoted text joins the current side without its quotes. "#,0.000" gives
// grouping, minInt 1, minDec and maxDec 3.
Section parseSection(const QString &text)
{
    Section s;
    bool inNumber = false;
    bool afterNumber = false;
    bool inFraction = false;
    QChar quote;
    for (QChar c : text) {
        QString &literal = afterNumber ? s.suffix : s.prefix;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            if (inNumber)
                afterNumber = true;
            quote = c;
            continue;
        }
        // Only the first '.' is a digit symbol; a second one ends the number and becomes suffix
        // text.
        const bool numeric = c == u'0' || c == u'#' || c == u',' || (c == u'.' && !inFraction);
        if (numeric && !afterNumber) {
            inNumber = true;
            if (c == u'.')
                inFraction = true;
            else if (c == u',')
                s.grouping = !inFraction || s.grouping;
            else if (inFraction) {
                // Each fraction digit raises maxDec and a 0 lifts minDec to it, so "0.#0" keeps
                // both decimals.
                ++s.maxDec;
                if (c == u'0')
                    s.minDec = s.maxDec;
            } else if (c == u'0') {
                ++s.minInt;
            }
            continue;
        }
        if (inNumber)
            afterNumber = true;
        (afterNumber ? s.suffix : s.prefix) += c;
    }
    return s;
}

QString formatAbsolute(double value, const Section &s)
{
    QString digits = QString::number(std::fabs(value), 'f', s.maxDec);
    QString intPart = digits;
    QString fracPart;
    const qsizetype dot = digits.indexOf(u'.');
    if (dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    while (fracPart.size() > s.minDec && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    // With no 0 in the integer part, a zero integer vanishes: "#.##" prints 0.5 as ",5".
    if (intPart == u"0" && s.minInt == 0)
        intPart.clear();
    while (intPart.size() < s.minInt)
        intPart.prepend(u'0');
    if (s.grouping) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, kGroup);
    }
    QString out = s.prefix + intPart;
    if (!fracPart.isEmpty())
        out += kDecimal + fracPart;
    return out + s.suffix;
}

} // namespace

NumberFormat::NumberFormat(const QString &pattern)
    : m_pattern(pattern)
{
    const QStringList sections = splitSections(pattern);
    for (const QString &section : sections)
        m_sections.push_back(parseSection(section));
    // splitSections never returns an empty list, so front() always has an element; its decimals
    // set the rounding used to pick a section.
    m_scale = std::pow(10.0, m_sections.front().maxDec);
    // An empty section falls back to the positive one (with a sign for negatives).
    if (sections.size() >= 2 && sections[1].isEmpty()) {
        m_sections[1] = m_sections[0];
        m_sections[1].prefix.prepend(u'-');
    }
    if (sections.size() >= 3 && sections[2].isEmpty())
        m_sections[2] = m_sections[0];
}

QString NumberFormat::format(double value) const
{
    if (m_sections.empty())
        return QString::number(value);
    // Sign and zero are judged after rounding: with "0.0;-0.0;zero", -0.04 rounds to -0 and takes
    // the zero section.
    const double rounded = std::round(value * m_scale) / m_scale;
    if (rounded == 0 && m_sections.size() >= 3)
        return formatAbsolute(0, m_sections[2]);
    if (rounded < 0) {
        // Without a negative section a minus goes before the positive form, e.g. "#,0.000" prints
        // -1234.5 as "-1.234,500".
        if (m_sections.size() >= 2)
            return formatAbsolute(value, m_sections[1]);
        return u'-' + formatAbsolute(value, m_sections[0]);
    }
    // A value that rounds to zero with no zero section prints from the positive section as zero,
    // with no minus.
    return formatAbsolute(rounded == 0 ? 0.0 : value, m_sections[0]);
}

// Reads the pattern in runs of one letter, case ignored; quoted text is copied without quotes, and
// an unclosed quote copies the rest.
QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    QString out;
    bool afterHour = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && pattern[i + run].toLower() == c.toLower())
            ++run;
        const QChar k = c.toLower();
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
        if (k == u'd') {
            out += run >= 2 ? two(value.date().day()) : QString::number(value.date().day());
        } else if (k == u'm') {
            // afterHour survives separators such as ':' and is cleared by the m that uses it, so
            // "hh:mm" gives minutes but "mm/yy" the month.
            const int v = afterHour ? value.time().minute() : value.date().month();
            out += run >= 2 ? two(v) : QString::number(v);
            afterHour = false;
        } else if (k == u'n') {
            out += run >= 2 ? two(value.time().minute()) : QString::number(value.time().minute());
        } else if (k == u'y') {
            const int year = value.date().year();
            // Three or more y print the full year; fewer print its last two digits, zero-padded.
            out += run >= 3 ? QString::number(year) : two(year % 100);
        } else if (k == u'h') {
            out += run >= 2 ? two(value.time().hour()) : QString::number(value.time().hour());
            afterHour = true;
        } else if (k == u's') {
            out += run >= 2 ? two(value.time().second()) : QString::number(value.time().second());
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

} // namespace r14::report
