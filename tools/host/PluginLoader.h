// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "host/Exports.h"

#include <QByteArray>
#include <QString>

namespace r14::hostsim {

// The report plug-in loaded by path with the platform's own loader, as the ERP loads
// it: nothing is linked, the five functions are looked up by name.
class PluginLoader
{
public:
    PluginLoader() = default;
    ~PluginLoader();
    PluginLoader(const PluginLoader &) = delete;
    PluginLoader &operator=(const PluginLoader &) = delete;

    // False with errorString() when the file does not load or lacks one of the exports.
    bool load(const QString &path);
    // Unloads the library; the exports are gone afterwards.
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }
    QString errorString() const { return m_error; }

    // The exports as they are; exceptions raised by the plug-in pass through.
    void dbSyncXE(const QByteArray &params) const;
    void setEmpresa(double codigo) const;
    void reportV6(bool modal) const;
    void reportV8(bool modal) const;
    void libExit() const;

private:
    void *resolve(const char *name);
    void requireLoaded() const;

    void *m_handle = nullptr;
    QString m_error;
    R14DBSyncXE m_dbSyncXE = nullptr;
    R14SetEmpresa m_setEmpresa = nullptr;
    R14ReportExport m_reportV6 = nullptr;
    R14ReportExport m_reportV8 = nullptr;
    R14LibExit m_libExit = nullptr;
};

} // namespace r14::hostsim
