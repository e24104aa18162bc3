// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::plantdb {

// The secrets of one plant database. Generated fresh for every database from the
// system's random source, never derived from a seed and never compiled in.
struct Credentials
{
    QString userName;
    QString password;
    QString rolePassword; // 29 upper-case letters and digits, like the plant's
};

// Upper-case letters and digits, uniformly drawn.
QString randomSecret(int length);
Credentials newCredentials(const QString &userName);

} // namespace r14::plantdb
