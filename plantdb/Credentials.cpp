// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/Credentials.h"

#include <QRandomGenerator>

namespace r14::plantdb {

namespace {

constexpr int rolePasswordLength = 29;
constexpr int userPasswordLength = 20;

} // namespace

QString randomSecret(int length)
{
    // std::size counts the trailing null, so size is 37 - 1 = 36 and bounded(size) picks indices 0
    // to 35, never the terminator.
    static constexpr char16_t alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int size = int(std::size(alphabet)) - 1;
    QString secret;
    secret.reserve(length);
    for (int i = 0; i < length; ++i)
        secret.append(QChar(alphabet[QRandomGenerator::system()->bounded(size)]));
    return secret;
}

// Only the user name is upper-cased. The password gets 20 characters and the role password 29.
Credentials newCredentials(const QString &userName)
{
    return {userName.toUpper(), randomSecret(userPasswordLength), randomSecret(rolePasswordLength)};
}

} // namespace r14::plantdb
