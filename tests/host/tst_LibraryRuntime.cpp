// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The library's lifecycle in this process, the test standing in for the loader: the
// runtime is one per process, so the slots run as one story, load to unload.
#include "db/DateTime.h"
#include "forms/UiServices.h"
#include "host/HostError.h"
#include "host/LibraryRuntime.h"
#include "lookup/LookupGlobals.h"
#include "session/TGlobal_Library.h"
#include "trace/FieldMaps.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace r14;
using namespace Qt::StringLiterals;
using host::LibraryRuntime;
using host::ReportVariant;

// The slots run in declaration order as one sequence: load, modeless runs, a modal run, LibExit,
// unload. Each check depends on the slot before it, so they cannot be reordered or run alone.
class tst_LibraryRuntime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadWithHostApplicationCreatesTheProcessObjects();
    void modelessRunsKeepEveryWindowAndReferenceTheLatest();
    void modalRunReleasesItsWindow();
    void libExitReleasesTheSessionAndRefusesLaterCalls();
    void unloadFreesWindowsAndMaps();

private:
    // Guarded pointers to the two modeless V8 windows. They become null once the windows are
    // deleted, which the last two slots check.
    QList<QPointer<QDialog>> m_modeless;
};

void tst_LibraryRuntime::initTestCase()
{
    // Server and workstation agree; the database is not needed for the window's life.
    LibraryRuntime::instance().setServerClock([] { return db::naive(QDateTime::currentDateTime()); });
}

// loaded() creates Global_Library parented to the host's application, so the runtime does not own
// that application. It also creates MapaEscalaAbate and both lookup forms, with the search form
// hidden and no connection open.
void tst_LibraryRuntime::loadWithHostApplicationCreatesTheProcessObjects()
{
    QVERIFY(!session::Global_Library);
    LibraryRuntime::instance().loaded();
    QVERIFY(session::Global_Library);
    QCOMPARE(session::Global_Library->parent(), QCoreApplication::instance());
    QVERIFY(trace::MapaEscalaAbate);
    QVERIFY(!LibraryRuntime::instance().ownsApplication());
    QVERIFY(!session::Global_Library->DBXConnection.isOpen());
    QVERIFY(lookup::F_PesquisaGlobal7);
    QVERIFY(lookup::F_PesquisaGlobal7Report);
    QVERIFY(!lookup::F_PesquisaGlobal7->isVisible());
}

void tst_LibraryRuntime::modelessRunsKeepEveryWindowAndReferenceTheLatest()
{
    LibraryRuntime &runtime = LibraryRuntime::instance();
    // The second argument is false for a modeless run. Two such V8 runs must give two distinct
    // visible windows, with the reference following the latest; the V6 reference stays null.
    runtime.runReport(ReportVariant::V8, false);
    QPointer<QDialog> first = runtime.reportReference(ReportVariant::V8);
    runtime.runReport(ReportVariant::V8, false);
    QPointer<QDialog> second = runtime.reportReference(ReportVariant::V8);

    QVERIFY(first && second);
    QVERIFY(first != second);
    QVERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(second->objectName(), u"F_RMapeamentoExpedicaoQuartosV8"_s);
    QCOMPARE(second->windowTitle(), u"R14 - Mapeamento Expedição Quartos"_s);
    QVERIFY(!runtime.reportReference(ReportVariant::V6));

    // processEvents lets the events queued by close run before the pointer is checked.
    first->close();
    QCoreApplication::processEvents();
    QVERIFY2(first, "a closed modeless window lives until unload");
    m_modeless = {first, second};
}

void tst_LibraryRuntime::modalRunReleasesItsWindow()
{
    LibraryRuntime &runtime = LibraryRuntime::instance();
    QString shown;
    // This timer fires inside the modal run's event loop after 50 ms, records the active modal
    // window's name and closes it.
    QTimer::singleShot(50, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    // Returns only after the timer has closed the modal window.
    runtime.runReport(ReportVariant::V6, true);
    QCOMPARE(shown, u"F_RMapeamentoExpedicaoQuatosV6"_s);
    // The reference does not dangle: the released window reads as null.
    QVERIFY(!runtime.reportReference(ReportVariant::V6));
}

// Connects to each object's destroyed signal to record the order in which LibExit frees them. It
// then checks that later calls throw HostError and that a second LibExit changes nothing.
void tst_LibraryRuntime::libExitReleasesTheSessionAndRefusesLaterCalls()
{
    LibraryRuntime &runtime = LibraryRuntime::instance();
    QStringList released;
    const auto record = [&](QObject *object, const QString &name) {
        // name is captured by value. released is captured by reference, which holds because the
        // signals fire during LibExit, while this slot is still running.
        connect(object, &QObject::destroyed, this, [&released, name] { released << name; });
    };
    record(lookup::F_PesquisaGlobal7, u"F_PesquisaGlobal7"_s);
    record(lookup::F_PesquisaGlobal7Report, u"F_PesquisaGlobal7Report"_s);
    record(session::Global_Library, u"Global_Library"_s);
    runtime.LibExit();
    // The order is fixed: both lookup forms are destroyed before the session object.
    QCOMPARE(released, (QStringList{u"F_PesquisaGlobal7"_s, u"F_PesquisaGlobal7Report"_s,
                                    u"Global_Library"_s}));
    QVERIFY(!session::Global_Library);
    QVERIFY(!lookup::F_PesquisaGlobal7 && !lookup::F_PesquisaGlobal7Report);
    QVERIFY(runtime.isReleased());

    QVERIFY_THROWS_EXCEPTION(host::HostError, runtime.DBSyncXE("SERVER NAME=x"));
    QVERIFY_THROWS_EXCEPTION(host::HostError, runtime.SetEmpresa(1));
    QVERIFY_THROWS_EXCEPTION(host::HostError, runtime.runReport(ReportVariant::V8, false));
    runtime.LibExit(); // a second LibExit does nothing
    QVERIFY(!session::Global_Library);

    // Modeless windows outlive LibExit until the library goes.
    QVERIFY(m_modeless.at(0) && m_modeless.at(1));
}

// Unloading deletes the modeless windows kept since the second slot, clears MapaEscalaAbate and
// leaves no TDeDadosParaJSON alive.
void tst_LibraryRuntime::unloadFreesWindowsAndMaps()
{
    LibraryRuntime::instance().unloading();
    QVERIFY(!m_modeless.at(0) && !m_modeless.at(1));
    QVERIFY(!trace::MapaEscalaAbate);
    QCOMPARE(trace::TDeDadosParaJSON::liveCount(), 0);
}

QTEST_MAIN(tst_LibraryRuntime)
#include "tst_LibraryRuntime.moc"
