// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "host/ReportWindows.h"
#include "host/ShowReportForm.h"

#include <QList>
#include <QPointer>

class QApplication;
class QByteArray;
class QDialog;

namespace r14::host {

// The library's process-wide state and the work behind the five exports.
//
// Life of the library:
//   loaded     the traceability maps exist; when the host already has a QApplication,
//              so do the session module and the two lookup dialogs;
//   running    the first export call creates the application object if the host has
//              none, then the process-wide objects if they do not exist yet;
//   released   after LibExit: the process-wide objects are gone; every export but
//              LibExit raises HostError;
//   unloaded   report windows still alive are deleted, then the library's own
//              application object (if it made one), then the traceability maps.
class LibraryRuntime
{
public:
    static LibraryRuntime &instance();

    // The library's load and unload hooks call these; tests stand in for the loader.
    void loaded();
    void unloading();

    void DBSyncXE(const char *params);
    void SetEmpresa(double codigo);
    void runReport(ReportVariant variant, bool modal);
    void LibExit();

    bool isReleased() const { return m_released; }
    bool ownsApplication() const { return m_ownApplication != nullptr; }
    // The window created by the latest call of that report's export; null once deleted.
    QDialog *reportReference(ReportVariant variant) const;
    // Replaces the server clock of the report runs; an empty one restores the database's.
    void setServerClock(ServerClock clock) { m_serverClock = std::move(clock); }

private:
    LibraryRuntime() = default;

    void requireRunning() const;
    QApplication &ensureApplication();
    void ensureProcessObjects();
    void releaseProcessObjects();

    bool m_released = false;
    QApplication *m_ownApplication = nullptr;
    QPointer<QDialog> F_RMapeamentoExpedicaoQuatosV6;
    QPointer<QDialog> F_RMapeamentoExpedicaoQuartosV8;
    // Every report window created, so that modeless ones are freed at unload.
    QList<QPointer<QDialog>> m_reportWindows;
    ServerClock m_serverClock;
};

} // namespace r14::host
