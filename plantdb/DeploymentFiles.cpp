// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/DeploymentFiles.h"

#include "plantdb/PlantDbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace r14::plantdb {

namespace {

// Code points of the bytes 0x80..0x9F in code page 1252 (0 where the byte is unused).
constexpr char16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

DeploymentFiles DeploymentFiles::besideDatabase(const QString &databasePath)
{
    const QDir folder = QFileInfo(databasePath).absoluteDir();
    return {folder.filePath(QStringLiteral("connection.txt")),
            folder.filePath(QStringLiteral("r14report.ini"))};
}

QByteArray toWindows1252(const QString &text, bool *ok)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    *ok = true;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(char(code));
            continue;
        }
        const auto *found = std::find(std::begin(windows1252High), std::end(windows1252High), code);
        if (found == std::end(windows1252High) || code == 0) {
            *ok = false;
            bytes.append('?');
            continue;
        }
        bytes.append(char(0x80 + (found - std::begin(windows1252High))));
    }
    return bytes;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const char16_t high = code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : 0;
        text.append(QChar(code >= 0x80 && code < 0xA0 ? (high ? high : u'\uFFFD') : char16_t(code)));
    }
    return text;
}

QByteArray connectionParameters(const QString &databasePath, const Credentials &credentials,
                                int defaultCompany)
{
    const QString text = QStringLiteral("SERVER NAME=sqlite:%1\r\n"
                                        "USER NAME=%2\r\n"
                                        "PASSWORD=%3\r\n"
                                        "DEFAULT COMPANY=%4\r\n")
                             .arg(QFileInfo(databasePath).absoluteFilePath(), credentials.userName,
                                  credentials.password)
                             .arg(defaultCompany);
    bool ok = false;
    QByteArray bytes = toWindows1252(text, &ok);
    if (!ok)
        throw PlantDbError(QStringLiteral("O caminho %1 tem caracteres que o ERP (código de página 1252) "
                                          "não representa; escolha outro local para o banco.")
                               .arg(databasePath));
    return bytes;
}

QByteArray libraryConfig(const Credentials &credentials)
{
    return QByteArrayLiteral("[database]\n") + "role_password=" + credentials.rolePassword.toLatin1() + '\n';
}

void writePrivateFile(const QString &path, const QByteArray &content, bool replace)
{
    const QByteArray native = QFile::encodeName(path);
    if (replace && ::unlink(native.constData()) != 0 && errno != ENOENT)
        throw PlantDbError(QStringLiteral("Não foi possível substituir %1: %2").arg(path, systemError(errno)));

    // O_EXCL also refuses a symbolic link planted at the path.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST)
            throw PlantDbError(QStringLiteral("O arquivo %1 já existe; use --force para substituí-lo.").arg(path));
        throw PlantDbError(QStringLiteral("Não foi possível criar %1: %2").arg(path, systemError(errno)));
    }
    int error = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    qsizetype written = 0;
    while (error == 0 && written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            written += n;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(native.constData());
        throw PlantDbError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, systemError(error)));
    }
}

void writeDeploymentFiles(const QString &databasePath, const Credentials &credentials,
                          int defaultCompany, bool replace)
{
    const DeploymentFiles files = DeploymentFiles::besideDatabase(databasePath);
    writePrivateFile(files.connectionText, connectionParameters(databasePath, credentials, defaultCompany),
                     replace);
    writePrivateFile(files.libraryConfig, libraryConfig(credentials), replace);
}

} // namespace r14::plantdb
