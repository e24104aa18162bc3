// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Secret.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace r14::db {

namespace {

// Makes random 16-byte salts, derives 32-byte PBKDF2-HMAC-SHA256 digests from a secret and a salt,
// and checks a secret against a stored digest. The iteration count is part of every stored digest,
// so changing it makes all existing digests fail to match.
constexpr int iterations = 10000;

} // namespace

QByteArray newSalt()
{
    QByteArray salt(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words from the system generator.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(salt.data()),
                                         reinterpret_cast<quint32 *>(salt.data() + salt.size()));
    return salt;
}

QByteArray hashSecret(const QString &secret, const QByteArray &salt)
{
    // One block of PBKDF2 (RFC 8018) is the whole 32-byte digest.
    const QByteArray key = secret.toUtf8();
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(salt);
    // Big-endian block index 1, the first and only PBKDF2 block here.
    mac.addData(QByteArray("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        // reset() clears the message data but keeps the key, so each round is HMAC(secret,
        // previous U).
        mac.reset();
        mac.addData(u);
        u = mac.result();
        // T is the XOR of every U computed so far.
        for (int j = 0; j < t.size(); ++j)
            t[j] = char(t[j] ^ u[j]);
    }
    return t;
}

bool secretMatches(const QString &secret, const QByteArray &salt, const QByteArray &digest)
{
    const QByteArray actual = hashSecret(secret, salt);
    // A length mismatch returns at once; equal lengths go through every byte, OR-ing the
    // differences with no early exit.
    if (actual.size() != digest.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(actual[i] ^ digest[i]);
    return diff == 0;
}

} // namespace r14::db
