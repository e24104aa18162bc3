// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "PluginLoader.h"

#include <QFile>

#include <stdexcept>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace r14::hostsim {

PluginLoader::~PluginLoader()
{
    unload();
}

bool PluginLoader::load(const QString &path)
{
    // The previous library is released and any old error is cleared before loading, so load() can
    // be called again on the same object.
    unload();
#ifdef Q_OS_WIN
    // On Windows the UTF-16 path is passed straight to the wide-character loader.
    m_handle = LoadLibraryW(reinterpret_cast<LPCWSTR>(path.utf16()));
    if (!m_handle) {
        m_error = QStringLiteral("Não foi possível carregar %1 (erro %2)").arg(path).arg(GetLastError());
        return false;
    }
#else
    // RTLD_NOW resolves all of the library's undefined symbols at load time, so a missing
    // dependency fails here and not at the first call; RTLD_LOCAL keeps its symbols out of the
    // global scope.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = QStringLiteral("Não foi possível carregar %1: %2")
                      .arg(path, QString::fromLocal8Bit(dlerror()));
        return false;
    }
#endif
    // All five names are looked up even after one is missing; resolve() records only the first
    // missing name.
    m_dbSyncXE = reinterpret_cast<R14DBSyncXE>(resolve("DBSyncXE"));
    m_setEmpresa = reinterpret_cast<R14SetEmpresa>(resolve("SetEmpresa"));
    m_reportV6 = reinterpret_cast<R14ReportExport>(resolve("Ex_F_RMapeamentoExpedicaoQuatosV6"));
    m_reportV8 = reinterpret_cast<R14ReportExport>(resolve("Ex_F_RMapeamentoExpedicaoQuartosV8"));
    m_libExit = reinterpret_cast<R14LibExit>(resolve("LibExit"));
    // An error after a successful open can only come from resolve(); it is saved because unload()
    // clears m_error, which is then restored.
    if (!m_error.isEmpty()) {
        const QString missing = m_error;
        unload();
        m_error = missing;
        return false;
    }
    return true;
}

void *PluginLoader::resolve(const char *name)
{
#ifdef Q_OS_WIN
    void *symbol = reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
#else
    void *symbol = dlsym(m_handle, name);
#endif
    // Only the first missing export is reported, e.g. "A biblioteca não exporta SetEmpresa" when
    // SetEmpresa and LibExit are both absent.
    if (!symbol && m_error.isEmpty())
        m_error = QStringLiteral("A biblioteca não exporta %1").arg(QString::fromLatin1(name));
    return symbol;
}

void PluginLoader::unload()
{
    if (m_handle) {
#ifdef Q_OS_WIN
        FreeLibrary(static_cast<HMODULE>(m_handle));
#else
        dlclose(m_handle);
#endif
    }
    // Every pointer is reset even when nothing was loaded, so unload() is harmless to repeat, as
    // the destructor and main both do.
    m_handle = nullptr;
    m_error.clear();
    m_dbSyncXE = nullptr;
    m_setEmpresa = nullptr;
    m_reportV6 = nullptr;
    m_reportV8 = nullptr;
    m_libExit = nullptr;
}

void PluginLoader::requireLoaded() const
{
    // load() never keeps a handle that lacks any of the five exports, so a handle alone shows that
    // every pointer is set; the throw turns a call after unload into an error that the callers
    // catch.
    if (!m_handle)
        throw std::runtime_error("A biblioteca de relatórios não está carregada.");
}

void PluginLoader::dbSyncXE(const QByteArray &params) const
{
    requireLoaded();
    // QByteArray data ends with a terminating zero, so the export receives the file's bytes as a C
    // string; the first two arguments are always null.
    m_dbSyncXE(nullptr, nullptr, params.constData());
}

void PluginLoader::setEmpresa(double codigo) const
{
    requireLoaded();
    m_setEmpresa(codigo);
}

void PluginLoader::reportV6(bool modal) const
{
    requireLoaded();
    // The modal flag is passed as the integer 1 or 0.
    m_reportV6(nullptr, modal ? 1 : 0);
}

void PluginLoader::reportV8(bool modal) const
{
    requireLoaded();
    m_reportV8(nullptr, modal ? 1 : 0);
}

void PluginLoader::libExit() const
{
    requireLoaded();
    m_libExit();
}

} // namespace r14::hostsim
