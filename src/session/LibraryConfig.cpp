// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "session/LibraryConfig.h"

#include "db/DatabaseError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace r14::session {

namespace {

// Accepts only the ASCII ranges A to Z, a to z and 0 to 9, so an accented letter such as é fails;
// for example "Abc123" passes and "Abc-123" stops at the hyphen.
bool isLettersAndDigits(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                        || (u >= u'0' && u <= u'9');
        if (!ok)
            return false;
    }
    // An empty text has no bad character but still yields false.
    return !text.isEmpty();
}

// QSettings reads an unquoted value with commas as a list; the setting is one text.
QString settingText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    // For example role_password=ab,cd comes back as the list ab and cd and is joined again to
    // ab,cd.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

QString libraryFolder()
{
    // Only the address of this static matters: it lies inside the loaded library image, so asking
    // which module holds it names the library file rather than the host program.
    static const char anchor = 0;
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH];
    // The unchanged-refcount flag means the module handle needs no later release.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                               | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&anchor), &module)
        && GetModuleFileNameW(module, path, MAX_PATH) > 0)
        return QFileInfo(QString::fromWCharArray(path)).absolutePath();
#else
    Dl_info info{};
    if (dladdr(&anchor, &info) != 0 && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
    // When neither lookup works, the current directory is returned as the library folder.
    return QDir::currentPath();
}

QString LibraryConfig::filePath()
{
    const QString fromEnvironment = qEnvironmentVariable("R14_REPORT_CONFIG");
    // An empty environment variable counts as unset.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(libraryFolder()).filePath(QStringLiteral("r14report.ini"));
}

LibraryConfig LibraryConfig::load()
{
    LibraryConfig config;
    config.m_path = filePath();
    // A missing file leaves both settings empty; rolePassword() then throws and odbcDriver()
    // returns empty text.
    if (QFileInfo::exists(config.m_path)) {
        QSettings settings(config.m_path, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("database"));
        config.m_rolePassword = settingText(settings, QStringLiteral("role_password"));
        config.m_odbcDriver = settingText(settings, QStringLiteral("odbc_driver"));
    }
    return config;
}

QString LibraryConfig::rolePassword() const
{
    using db::DatabaseError;
    // The empty case is tested first so it gets its own message, since isLettersAndDigits would
    // reject it too.
    if (m_rolePassword.isEmpty())
        throw DatabaseError(
            DatabaseError::Kind::Connection,
            QStringLiteral("A senha do papel de banco de dados KELVO_USER não está configurada: "
                           "informe a chave role_password do grupo [database] no arquivo %1.")
                .arg(QDir::toNativeSeparators(m_path)));
    if (!isLettersAndDigits(m_rolePassword))
        throw DatabaseError(
            DatabaseError::Kind::Connection,
            QStringLiteral("A senha do papel de banco de dados KELVO_USER configurada no arquivo "
                           "%1 é inválida: use somente letras e dígitos.")
                .arg(QDir::toNativeSeparators(m_path)));
    return m_rolePassword;
}

} // namespace r14::session
