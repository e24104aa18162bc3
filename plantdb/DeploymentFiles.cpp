// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/DeploymentFiles.h"

#include "plantdb/PlantDbError.h"

#include "db/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace r14::plantdb {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Both files go in the database file's absolute folder; a relative database path is resolved
// against the current working directory.
DeploymentFiles DeploymentFiles::besideDatabase(const QString &databasePath)
{
    const QDir folder = QFileInfo(databasePath).absoluteDir();
    return {folder.filePath(QStringLiteral("connection.txt")),
            folder.filePath(QStringLiteral("r14report.ini"))};
}

// The first arg call fills %1 to %3 with the absolute database path, user name and password, and
// the second fills %4 with the company number. The first call's output is rescanned, so a "%4"
// inside those strings would also be replaced.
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
    // The encoder reports characters it cannot represent through `ok`, and that case throws
    // instead of writing a file with altered characters.
    bool ok = false;
    QByteArray bytes = db::encodeWindows1252(text, &ok);
    if (!ok)
        throw PlantDbError(QStringLiteral("O caminho %1 tem caracteres que o ERP (código de página 1252) "
                                          "não representa; escolha outro local para o banco.")
                               .arg(databasePath));
    return bytes;
}

QByteArray libraryConfig(const Credentials &credentials)
{
    // The role password comes from randomSecret's ASCII alphabet, so toLatin1 keeps it byte for
    // byte.
    return QByteArrayLiteral("[database]\n") + "role_password=" + credentials.rolePassword.toLatin1() + '\n';
}

// With `replace`, any existing file is unlinked first; ENOENT is ignored, so replacing a missing
// file is fine. Without it, an existing path makes open fail with EEXIST.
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
    // open's mode is masked by the umask, which could strip owner bits; fchmod is not masked and
    // sets exactly 0600.
    int error = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    qsizetype written = 0;
    // Partial writes continue from the new offset, EINTR retries, and any other error ends the
    // loop with `error` set.
    while (error == 0 && written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            written += n;
    }
    // fsync runs before success is reported, so the content has reached the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // A close failure is recorded only when nothing failed earlier, so the first error is the one
    // reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // On any failure the file this call created is removed, leaving no partially written secret
    // file behind.
    if (error != 0) {
        ::unlink(native.constData());
        throw PlantDbError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, systemError(error)));
    }
}

// The connection text is written first; if the library config then fails, the connection file
// stays on disk.
void writeDeploymentFiles(const QString &databasePath, const Credentials &credentials,
                          int defaultCompany, bool replace)
{
    const DeploymentFiles files = DeploymentFiles::besideDatabase(databasePath);
    writePrivateFile(files.connectionText, connectionParameters(databasePath, credentials, defaultCompany),
                     replace);
    writePrivateFile(files.libraryConfig, libraryConfig(credentials), replace);
}

} // namespace r14::plantdb
