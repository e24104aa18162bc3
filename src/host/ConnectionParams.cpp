// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "host/ConnectionParams.h"

#include "db/Windows1252.h"

#include <cstring>

namespace r14::host {

namespace {

// A line without '=' is dropped. The name and value are kept untrimmed: "NAME = x" gives name
// "NAME " and value " x".
void addLine(QList<std::pair<QString, QString>> &lines, QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals >= 0)
        lines.append({line.left(equals).toString(), line.mid(equals + 1).toString()});
}

} // namespace

ConnectionParams ConnectionParams::parse(QStringView text)
{
    ConnectionParams params;
    qsizetype start = 0;
    // Each CR or LF ends a line, and a CR directly followed by LF counts as one end. "A=1\r\nB=2"
    // gives two lines, while "\n\n" gives empty lines that addLine drops.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        addLine(params.m_lines, text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The last line needs no line end.
    if (start < text.size())
        addLine(params.m_lines, text.mid(start));
    return params;
}

ConnectionParams ConnectionParams::fromHostText(const char *text)
{
    if (!text)
        return ConnectionParams();
    // strlen finds the end, so the bytes up to the terminator are decoded as Windows-1252.
    return parse(db::decodeWindows1252(QByteArrayView(text, qsizetype(std::strlen(text)))));
}

QString ConnectionParams::value(QStringView name) const
{
    // The search is linear in text order, so with duplicate names the first wins.
    for (const auto &[lineName, lineValue] : m_lines) {
        if (QStringView(lineName).compare(name, Qt::CaseInsensitive) == 0)
            return lineValue;
    }
    return QString();
}

} // namespace r14::host
