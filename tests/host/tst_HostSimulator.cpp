// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The plug-in driven by the host simulator in its own process, as the ERP drives it:
// whatever a host sends, the process ends normally and says what happened.
#include "session/SessionFixture.h"

#include <QProcess>
#include <QTest>

using namespace r14;
using namespace Qt::StringLiterals;

namespace {

// Holds the outcome of one simulator process. exitCode stays -1 and lines stays empty when the
// process timed out or crashed; errors then explains why.
struct HostRun
{
    // -1 marks a run that did not end normally; a normal run overwrites it with the real exit
    // code.
    int exitCode = -1;
    // Standard output split into lines, one line per step the host performed.
    QStringList lines;
    QString errors;
};

} // namespace

// Each slot starts a fresh r14-host process. The slots share only the fixture database and the
// good parameter file, not any library state.
class tst_HostSimulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void hostWithoutApplicationOrDisplay();
    void modalRunsAndWarningsAreAnswered();
    void twoModelessRunsShowTwoWindows();
    void badParameterFiles_data();
    void badParameterFiles();
    void wrongPasswordThenRightOne();
    void callsOutOfOrder();

private:
    HostRun runHost(const QStringList &arguments,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

    test::SessionFixture m_fixture;
    QString m_goodParams;
};

// Writes a parameter file with default company 1, which runHost hands to every run through
// --params.
void tst_HostSimulator::initTestCase()
{
    QVERIFY2(m_fixture.create(), qPrintable(m_fixture.error()));
    m_goodParams = m_fixture.writeFile(u"connection.txt"_s, m_fixture.connectionText(u"1"_s));
}

// Starts the host binary with --params and the good file, followed by the slot's steps, and waits
// for it to finish. A timeout or crash yields exitCode -1 with stderr in errors. Otherwise it
// collects the exit code, the stdout lines and stderr.
HostRun tst_HostSimulator::runHost(const QStringList &arguments,
                                   const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // With --params given first, a bare "dbsync" step uses the good file, while "dbsync=<path>"
    // names another file for that step only.
    process.start(QStringLiteral(R14_HOST_FILE),
                  QStringList{u"--params"_s, m_goodParams} + arguments);
    HostRun run;
    // The wait is 120000 ms, two minutes. exitStatus is checked as well because a crashed process
    // also has an exit code, which would otherwise pass as a normal end.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        run.errors = u"r14-host did not end normally: "_s
                     + QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    run.exitCode = process.exitCode();
    // SkipEmptyParts drops the empty piece after the final newline, so the expected lists need no
    // trailing blank entry.
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void tst_HostSimulator::hostWithoutApplicationOrDisplay()
{
    // No application object in the host and no display: the library must make its own
    // application on a platform that works instead of aborting the host.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // With --no-app the host builds no application object. Every step must report ok, and the
    // windows step must list exactly one window: the modeless V8, by object name and title.
    const HostRun run = runHost({u"--no-app"_s, u"dbsync"_s, u"empresa=2"_s, u"v8=modeless"_s,
                                 u"windows"_s, u"libexit"_s, u"unload"_s},
                                environment);
    // Exit code 0 here means no step failed; the runs with an error line expect 1.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines,
             (QStringList{u"DBSyncXE: ok"_s, u"SetEmpresa: ok"_s,
                          u"Ex_F_RMapeamentoExpedicaoQuartosV8: ok"_s, u"janelas: 1"_s,
                          u"  F_RMapeamentoExpedicaoQuartosV8 \"R14 - Mapeamento Expedição Quartos\""_s,
                          u"LibExit: ok"_s, u"unload: ok"_s}));
}

// --auto-close 50 has the host close each modal window. A bare "v8" runs modally, like "v6=modal",
// so each export's ok line follows the line reporting its closed window.
void tst_HostSimulator::modalRunsAndWarningsAreAnswered()
{
    const HostRun run = runHost({u"--auto-close"_s, u"50"_s, u"dbsync"_s, u"v8"_s,
                                 u"v6=modal"_s, u"libexit"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines,
             (QStringList{u"DBSyncXE: ok"_s,
                          u"janela modal fechada: F_RMapeamentoExpedicaoQuartosV8 \"R14 - Mapeamento Expedição Quartos\""_s,
                          u"Ex_F_RMapeamentoExpedicaoQuartosV8: ok"_s,
                          u"janela modal fechada: F_RMapeamentoExpedicaoQuatosV6 \"R14 - Mapeamento Expedição Quartos\""_s,
                          u"Ex_F_RMapeamentoExpedicaoQuatosV6: ok"_s, u"LibExit: ok"_s}));
}

// Two V8 runs and one V6 run, all modeless, give three windows. The windows step runs once before
// LibExit and once after it.
void tst_HostSimulator::twoModelessRunsShowTwoWindows()
{
    const HostRun run = runHost({u"dbsync"_s, u"v8=modeless"_s, u"v8=modeless"_s,
                                 u"v6=modeless"_s, u"windows"_s, u"libexit"_s, u"windows"_s});
    QCOMPARE(run.exitCode, 0);
    // Modeless windows outlive LibExit until the library is unloaded.
    QCOMPARE(run.lines.count(u"janelas: 3"_s), 2);
}

// A null QByteArray means no file is written, and the run gets a path that does not exist. Every
// other row writes its bytes to bad.txt.
void tst_HostSimulator::badParameterFiles_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: the file does not exist
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file")
        << QByteArray() << u"DBSyncXE: erro: não foi possível ler o arquivo de parâmetros"_s;
    QTest::newRow("empty file")
        << QByteArray("") << u"DBSyncXE: erro: Nenhum banco de dados informado para a conexão"_s;
    QTest::newRow("megabytes without a line end")
        << QByteArray(4 * 1024 * 1024, 'P')
        << u"DBSyncXE: erro: Nenhum banco de dados informado para a conexão"_s;
    // The explicit length of 29 keeps the bytes after the zero byte, which a plain C string would
    // cut off. This row still expects the no-database message despite the SERVER NAME line that
    // follows.
    QTest::newRow("bytes that are no text, a zero byte in the middle")
        << QByteArray("\xff\xfe\x81\r\n\0SERVER NAME=sqlite:/x\r\n", 29)
        << u"DBSyncXE: erro: Nenhum banco de dados informado para a conexão"_s;
    // Only the "DBSyncXE: erro: " prefix is required here; any error text after it passes.
    QTest::newRow("database file that does not exist")
        << QByteArray("SERVER NAME=sqlite:/nao/existe/planta.db\r\n") << u"DBSyncXE: erro: "_s;
}

void tst_HostSimulator::badParameterFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);

    const QString bad = contents.isNull()
                            ? m_fixture.folder() + u"/nao-existe.txt"_s
                            : m_fixture.writeFile(u"bad.txt"_s, contents);
    // The bad file comes first, then the good one. The failed DBSyncXE must not stop the host, and
    // the later DBSyncXE and LibExit must still succeed.
    const HostRun run = runHost({u"dbsync="_s + bad, u"dbsync"_s, u"libexit"_s});
    // Exit code 1 records that a step failed, even though the steps after it succeeded.
    QCOMPARE(run.exitCode, 1);
    // Exactly one line per step: three steps, three lines.
    QCOMPARE(run.lines.size(), 3);
    QVERIFY2(run.lines.at(0).startsWith(error), qPrintable(run.lines.at(0)));
    QCOMPARE(run.lines.mid(1), (QStringList{u"DBSyncXE: ok"_s, u"LibExit: ok"_s}));
}

// A refused password followed by the good file: the report then runs normally. No secret may
// appear in any output, neither the wrong password, the fixture's password nor its role password.
void tst_HostSimulator::wrongPasswordThenRightOne()
{
    const QString wrong = u"SenhaErrada42"_s;
    const QString bad = m_fixture.writeFile(u"wrong.txt"_s, m_fixture.connectionText(u"1"_s, wrong));
    const HostRun run = runHost({u"dbsync="_s + bad, u"dbsync"_s, u"v8=modeless"_s, u"libexit"_s});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines.size(), 4);
    QVERIFY2(run.lines.at(0).startsWith(u"DBSyncXE: erro: ORA-01017"_s), qPrintable(run.lines.at(0)));
    QCOMPARE(run.lines.mid(1), (QStringList{u"DBSyncXE: ok"_s,
                                            u"Ex_F_RMapeamentoExpedicaoQuartosV8: ok"_s,
                                            u"LibExit: ok"_s}));
    // Standard output and standard error are joined, so a secret printed on either stream fails
    // the checks.
    const QString everything = run.lines.join(u'\n') + run.errors;
    QVERIFY(!everything.contains(wrong));
    QVERIFY(!everything.contains(m_fixture.database().credentials.password));
    QVERIFY(!everything.contains(m_fixture.database().credentials.rolePassword));
}

// Before DBSyncXE, SetEmpresa and the V8 report fail with the no-database message. After it, nan
// and -inf are refused as company codes. After LibExit, DBSyncXE and the V6 report fail with the
// finished-library message, while a second LibExit and the unload still report ok.
void tst_HostSimulator::callsOutOfOrder()
{
    const HostRun run = runHost({u"empresa=1"_s, u"v8=modeless"_s, u"dbsync"_s, u"empresa=nan"_s,
                                 u"empresa=-inf"_s, u"libexit"_s, u"dbsync"_s, u"v6"_s,
                                 u"libexit"_s, u"unload"_s});
    QCOMPARE(run.exitCode, 1);
    // The shared message for calls made after LibExit; each export's line prefixes it with the
    // export name.
    const QString closed = u"A biblioteca de relatórios já foi finalizada (LibExit); carregue-a novamente."_s;
    QCOMPARE(run.lines,
             (QStringList{u"SetEmpresa: erro: Nenhum banco de dados informado para a conexão"_s,
                          u"Ex_F_RMapeamentoExpedicaoQuartosV8: erro: Nenhum banco de dados informado para a conexão"_s,
                          u"DBSyncXE: ok"_s, u"SetEmpresa: erro: Código de empresa inválido: nan."_s,
                          u"SetEmpresa: erro: Código de empresa inválido: -inf."_s, u"LibExit: ok"_s,
                          u"DBSyncXE: erro: "_s + closed,
                          u"Ex_F_RMapeamentoExpedicaoQuatosV6: erro: "_s + closed,
                          u"LibExit: ok"_s, u"unload: ok"_s}));
}

QTEST_GUILESS_MAIN(tst_HostSimulator)
#include "tst_HostSimulator.moc"
