// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace r14::hostsim {

class PluginLoader;

// A headless run: calls of the plug-in's exports in the order given, as the ERP makes
// them. Steps:
//   dbsync[=FILE]             DBSyncXE with the bytes of FILE (default: the --params file)
//   empresa=NUMBER            SetEmpresa ("2", "2.5", "nan", "inf", "-inf")
//   v6[=modal|modeless]       Ex_F_RMapeamentoExpedicaoQuatosV6 (modal by default)
//   v8[=modal|modeless]       Ex_F_RMapeamentoExpedicaoQuartosV8
//   libexit                   LibExit
//   unload                    unloads the library
//   wait=MS                   serves events for MS milliseconds
//   windows                   lists the visible top-level windows
// An error raised by an export is printed and the run goes on, as the ERP would.
class CallScript
{
public:
    using Output = std::function<void(const QString &line)>;

    CallScript(PluginLoader &plugin, QString defaultParamsFile, Output output);

    // Checks every step before anything runs; false with `error` on the first bad one.
    static bool validate(const QStringList &steps, QString *error);
    // Runs the steps; returns the number of calls that failed.
    int run(const QStringList &steps);

private:
    bool runStep(const QString &step);
    bool call(const QString &name, const std::function<void()> &function);

    PluginLoader &m_plugin;
    QString m_defaultParamsFile;
    Output m_output;
};

} // namespace r14::hostsim
