// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

namespace r14::db {

// Passwords are kept in the plant database only as PBKDF2-HMAC-SHA256 digests.
QByteArray newSalt();
QByteArray hashSecret(const QString &secret, const QByteArray &salt);
// Compares in constant time.
bool secretMatches(const QString &secret, const QByteArray &salt, const QByteArray &digest);

} // namespace r14::db
