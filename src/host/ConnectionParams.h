// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace r14::host {

// The host's connection parameters: lines of "NAME=value". The name is what stands
// before the first "=", the value everything after it, spaces included. Lines end with
// CR LF, LF or CR; lines without "=" are ignored.
class ConnectionParams
{
public:
    static ConnectionParams parse(QStringView text);
    // The host's zero-terminated Windows-1252 text; null reads as empty.
    static ConnectionParams fromHostText(const char *text);

    // The value of the first line with this name, compared without case; empty when
    // there is none.
    QString value(QStringView name) const;

private:
    QList<std::pair<QString, QString>> m_lines;
};

} // namespace r14::host
