// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// r14-host: stands in for the ERP. Loads the report plug-in by path and calls its
// exports, from a small window (--gui) or as a list of steps given on the command line.
#include "CallScript.h"
#include "LauncherWindow.h"
#include "ModalCloser.h"
#include "PluginLoader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>
#include <memory>

using namespace r14::hostsim;
using namespace Qt::StringLiterals;

namespace {

// Printed to stderr together with exit code 2 for any bad option or step.
const char usage[] =
    "uso: r14-host [--plugin ARQUIVO] [--params ARQUIVO] [--gui] [--no-app]\n"
    "              [--auto-close MS] [PASSO...]\n"
    "\n"
    "  --plugin ARQUIVO   a biblioteca de relatórios (padrão: libr14report.so ao lado do r14-host)\n"
    "  --params ARQUIVO   texto de parâmetros de conexão (Windows-1252, linhas NOME=valor)\n"
    "  --gui              janela de lançamento em vez de passos\n"
    "  --no-app           não cria QApplication: a biblioteca cria a sua\n"
    "  --auto-close MS    fecha e relata a janela modal ou caixa de mensagem a cada MS ms\n"
    "\n"
    "passos: dbsync[=ARQUIVO] empresa=NÚMERO v6[=modal|modeless] v8[=modal|modeless]\n"
    "        libexit unload wait=MS windows\n";

void print(const QString &line)
{
    // Each line is flushed at once, so output is visible immediately when stdout is a pipe or
    // file, in order with whatever the plug-in writes.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString ownFolder(const char *argv0)
{
    // On Linux /proc/self/exe resolves to the executable even when it was started through a
    // symlink or PATH; elsewhere argv[0] is used.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return self.canonicalPath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

struct Options
{
    QString plugin;
    QString params;
    bool gui = false;
    bool noApp = false;
    int autoCloseMs = 0;
    QStringList steps;
};

bool parseOptions(int argc, char **argv, Options *options)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // An option that takes a value only matches when a value follows, so a trailing "--plugin"
        // reaches the "--" branch below and fails the parse.
        const bool hasValue = i + 1 < argc;
        if (arg == u"--plugin"_s && hasValue)
            options->plugin = QString::fromLocal8Bit(argv[++i]);
        else if (arg == u"--params"_s && hasValue)
            options->params = QString::fromLocal8Bit(argv[++i]);
        else if (arg == u"--auto-close"_s && hasValue) {
            bool ok = false;
            options->autoCloseMs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || options->autoCloseMs <= 0)
                return false;
        } else if (arg == u"--gui"_s)
            options->gui = true;
        else if (arg == u"--no-app"_s)
            options->noApp = true;
        else if (arg.startsWith(u"--"_s))
            return false;
        else
            options->steps << arg;
    }
    // By default the plug-in is libr14report.so in the executable's own folder, not in the working
    // directory.
    if (options->plugin.isEmpty())
        options->plugin = QDir(ownFolder(argv[0])).filePath(QStringLiteral("libr14report.so"));
    // --gui together with --no-app is refused, because the window needs our own application object
    // and its event loop.
    return !(options->gui && options->noApp);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    QString error;
    if (!parseOptions(argc, argv, &options) || !CallScript::validate(options.steps, &error)) {
        // Only validate() sets error, so a bad option prints just the usage.
        if (!error.isEmpty())
            std::fprintf(stderr, "r14-host: %s\n", error.toUtf8().constData());
        std::fputs(usage, stderr);
        return 2;
    }

    // Declared before the plug-in, so that the plug-in is unloaded while the
    // application object still exists, as in the ERP.
    std::unique_ptr<QApplication> app;
    if (!options.noApp)
        app = std::make_unique<QApplication>(argc, argv);

    PluginLoader plugin;
    if (!plugin.load(options.plugin)) {
        std::fprintf(stderr, "r14-host: %s\n", plugin.errorString().toUtf8().constData());
        return 2;
    }

    if (options.gui) {
        LauncherWindow window(plugin, options.params);
        window.show();
        // app is never null here, because parseOptions() rejects --gui combined with --no-app.
        const int code = app->exec();
        // The unload happens while app is still alive, and after the window's own finish() has
        // already run LibExit.
        plugin.unload();
        return code;
    }

    // Without an application object of ours the closer waits for the library's.
    QPointer<ModalCloser> closer;
    auto ensureCloser = [&] {
        // The closer is created once at most, and only after some application object exists,
        // whether ours or one the library created.
        if (options.autoCloseMs > 0 && !closer && QCoreApplication::instance())
            closer = new ModalCloser(options.autoCloseMs, print);
    };
    CallScript script(plugin, options.params, [&](const QString &line) {
        print(line);
        // Checking after every printed line creates the closer as soon as a step has made the
        // library build its own application object.
        ensureCloser();
    });
    ensureCloser();
    int failures = 0;
    for (const QString &step : std::as_const(options.steps)) {
        ensureCloser();
        // Steps run one at a time so that ensureCloser() gets a chance between them; the failures
        // from every step are summed.
        failures += script.run({step});
    }
    plugin.unload();
    // Exit 0 when every call succeeded, 1 when any failed, and 2 (above) for a usage or load
    // error.
    return failures == 0 ? 0 : 1;
}
