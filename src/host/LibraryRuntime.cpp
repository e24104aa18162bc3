// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "host/LibraryRuntime.h"

#include "db/DatabaseError.h"
#include "host/ConnectionParams.h"
#include "host/HostError.h"
#include "lookup/LookupGlobals.h"
#include "session/LibraryConfig.h"
#include "session/SessionLog.h"
#include "session/TGlobal_Library.h"
#include "trace/FieldMaps.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>

namespace r14::host {

using session::Global_Library;

namespace {

// Platforms to try for an application object of our own: the user's or the usual
// ones first, then offscreen, since a plug-in must never abort its host for want of
// a display.
QByteArray platformChoice()
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            platforms = "wayland;xcb";
        else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            platforms = "xcb";
    }
    if (!platforms.split(';').contains("offscreen"))
        platforms += platforms.isEmpty() ? "offscreen" : ";offscreen";
    return platforms;
}

// A host text with a broken line end can carry "PASSWORD=..." inside another value,
// which an error may then quote; the password never leaves the library.
db::DatabaseError withoutInlinePasswords(const db::DatabaseError &error)
{
    QString message = error.message();
    static const QRegularExpression inlinePassword(
        QStringLiteral("(PASSWORD=)[^\\r\\n]*"), QRegularExpression::CaseInsensitiveOption);
    message.replace(inlinePassword, QStringLiteral("\\1****"));
    return db::DatabaseError(error.kind(), message, error.code());
}

} // namespace

LibraryRuntime &LibraryRuntime::instance()
{
    static LibraryRuntime runtime;
    return runtime;
}

void LibraryRuntime::loaded()
{
    trace::buildFieldMaps();
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ensureProcessObjects();
}

void LibraryRuntime::unloading()
{
    // Widgets outliving their application object cannot be deleted safely; Qt has
    // already destroyed their native windows, so they are left as they are.
    if (QCoreApplication::instance()) {
        for (const QPointer<QDialog> &window : std::as_const(m_reportWindows))
            delete window.data();
        releaseProcessObjects();
    }
    m_reportWindows.clear();
    delete m_ownApplication;
    m_ownApplication = nullptr;
    trace::releaseFieldMaps();
}

void LibraryRuntime::requireRunning() const
{
    if (m_released)
        throw HostError(QStringLiteral(
            "A biblioteca de relatórios já foi finalizada (LibExit); carregue-a novamente."));
}

QApplication &LibraryRuntime::ensureApplication()
{
    QCoreApplication *existing = QCoreApplication::instance();
    if (auto *application = qobject_cast<QApplication *>(existing))
        return *application;
    if (existing)
        throw HostError(QStringLiteral("O programa hospedeiro criou um objeto de aplicação sem "
                                       "suporte a janelas; a biblioteca de relatórios precisa "
                                       "de QApplication."));
    // QApplication keeps references to these for its whole life.
    static QByteArray platforms;
    static char name[] = "r14report";
    static char platformOption[] = "-platform";
    static char *argv[] = {name, platformOption, nullptr, nullptr};
    static int argc = 3;
    platforms = platformChoice();
    argv[2] = platforms.data();
    m_ownApplication = new QApplication(argc, argv);
    qCDebug(session::lcSession) << "aplicação própria criada na plataforma"
                               << QGuiApplication::platformName();
    return *m_ownApplication;
}

void LibraryRuntime::ensureProcessObjects()
{
    if (!Global_Library)
        Global_Library = new session::TGlobal_Library(QCoreApplication::instance());
    db::Connection *connection = &Global_Library->DBXConnection;
    if (!lookup::F_PesquisaGlobal7)
        lookup::F_PesquisaGlobal7 = new lookup::TF_PesquisaGlobal7(connection);
    if (!lookup::F_PesquisaGlobal7Report)
        lookup::F_PesquisaGlobal7Report = new lookup::TF_PesquisaGlobal7Report(connection);
}

namespace {

template<typename T>
void release(QPointer<T> &reference)
{
    T *object = reference.data();
    reference = nullptr;
    if (auto *widget = qobject_cast<QWidget *>(object))
        widget->hide(); // no focus-out may reach a half-destroyed dialog
    delete object;
}

} // namespace

void LibraryRuntime::releaseProcessObjects()
{
    // The lookups use the session's connection, so they go first.
    release(lookup::F_PesquisaGlobal7);
    release(lookup::F_PesquisaGlobal7Report);
    release(Global_Library);
}

void LibraryRuntime::DBSyncXE(const char *params)
{
    requireRunning();
    ensureApplication();
    ensureProcessObjects();

    const ConnectionParams values = ConnectionParams::fromHostText(params);
    db::Connection &connection = Global_Library->DBXConnection;
    // Always a new session, also for unchanged parameters: the host relies on a
    // repeated call resetting the company to DEFAULT COMPANY.
    connection.close();
    const QString database = values.value(u"SERVER NAME");
    connection.setDatabase(database);
    connection.setUserName(values.value(u"USER NAME"));
    connection.setPassword(values.value(u"PASSWORD"));
    const QString company = values.value(u"DEFAULT COMPANY");
    if (company.isEmpty())
        connection.removeParam(QStringLiteral("DEFAULT COMPANY"));
    else
        connection.setParam(QStringLiteral("DEFAULT COMPANY"), company);
    const QString odbcDriver = session::LibraryConfig::load().odbcDriver();
    if (database.startsWith(u"sqlite:") || odbcDriver.isEmpty())
        connection.removeParam(QStringLiteral("ODBC DRIVER"));
    else
        connection.setParam(QStringLiteral("ODBC DRIVER"), odbcDriver);
    try {
        connection.open();
    } catch (const db::DatabaseError &error) {
        throw withoutInlinePasswords(error);
    }
}

void LibraryRuntime::SetEmpresa(double codigo)
{
    requireRunning();
    ensureApplication();
    ensureProcessObjects();
    Global_Library->SetEmpresa(codigo);
}

void LibraryRuntime::runReport(ReportVariant variant, bool modal)
{
    requireRunning();
    ensureApplication();
    ensureProcessObjects();
    QDialog *window = createReportWindow(variant);
    m_reportWindows.removeAll(nullptr);
    m_reportWindows.append(window);
    (variant == ReportVariant::V8 ? F_RMapeamentoExpedicaoQuartosV8
                                  : F_RMapeamentoExpedicaoQuatosV6) = window;
    if (m_serverClock)
        ShowReportForm(window, modal, m_serverClock);
    else
        ShowReportForm(window, modal);
}

void LibraryRuntime::LibExit()
{
    if (m_released)
        return;
    releaseProcessObjects();
    m_released = true;
}

QDialog *LibraryRuntime::reportReference(ReportVariant variant) const
{
    return variant == ReportVariant::V8 ? F_RMapeamentoExpedicaoQuartosV8.data()
                                        : F_RMapeamentoExpedicaoQuatosV6.data();
}

} // namespace r14::host
