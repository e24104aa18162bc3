// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace r14::db::sqlite {

// What an Oracle session keeps per connection and the emulated functions read.
struct SessionState
{
    QString user;                             // login name, upper case
    QByteArray nlsDateFormat = "DD-MON-RR";   // Oracle's default until the session sets one
    char decimal = '.';
    char group = ',';
    std::optional<qint64> fixedSysdate;       // naive msecs; pins SYSDATE (tests, demos)
    QSet<QString> enabledRoles;

    // The text width of a date converted with the session's format.
    int dateTextWidth() const;
    // SYSDATE: the pinned value or the local clock, to the second, as naive msecs.
    qint64 sysdate() const;
};

} // namespace r14::db::sqlite
