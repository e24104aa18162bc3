// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "CallScript.h"

#include "PluginLoader.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QWidget>

#include <cmath>
#include <limits>

namespace r14::hostsim {

using namespace Qt::StringLiterals;

namespace {

// One script step, written as "name" or "name=argument".
struct Step
{
    QString name;
    QString argument;
};

// Splits at the first '=' only, so "dbsync=a=b.ini" gives the argument "a=b.ini". Without '=', the
// argument is a null string.
Step splitStep(const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return {text, QString()};
    return {text.left(equals), text.mid(equals + 1)};
}

bool parseCompany(const QString &text, double *value)
{
    const QString lower = text.toLower();
    if (lower == u"nan"_s) {
        *value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (lower == u"inf"_s || lower == u"-inf"_s) {
        *value = lower.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::infinity();
        return true;
    }
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

bool isReport(const QString &name)
{
    return name == u"v6"_s || name == u"v8"_s;
}

} // namespace

CallScript::CallScript(PluginLoader &plugin, QString defaultParamsFile, Output output)
    : m_plugin(plugin)
    , m_defaultParamsFile(std::move(defaultParamsFile))
    , m_output(std::move(output))
{
}

// Checks every step before any runs. The first unknown name or bad argument fills *error and
// returns false, because ok stays false for names not listed.
bool CallScript::validate(const QStringList &steps, QString *error)
{
    for (const QString &text : steps) {
        const Step step = splitStep(text);
        double company = 0;
        bool ok = false;
        if (step.name == u"dbsync"_s)
            ok = true;
        else if (step.name == u"empresa"_s)
            ok = parseCompany(step.argument, &company);
        else if (isReport(step.name))
            ok = step.argument.isEmpty() || step.argument == u"modal"_s || step.argument == u"modeless"_s;
        else if (step.name == u"wait"_s)
            step.argument.toInt(&ok);
        else if (step.name == u"libexit"_s || step.name == u"unload"_s || step.name == u"windows"_s)
            ok = step.argument.isEmpty();
        if (!ok) {
            *error = QStringLiteral("passo inválido: %1").arg(text);
            return false;
        }
    }
    return true;
}

// Runs every step even after a failure and returns how many failed. 0 means all succeeded.
int CallScript::run(const QStringList &steps)
{
    int failures = 0;
    for (const QString &step : steps) {
        if (!runStep(step))
            ++failures;
    }
    return failures;
}

// Prints "name: ok" or "name: erro: …" and reports success. Both standard and other exceptions are
// caught, so one failing plugin call does not end the script.
bool CallScript::call(const QString &name, const std::function<void()> &function)
{
    try {
        function();
        m_output(name + u": ok"_s);
        return true;
    } catch (const std::exception &error) {
        m_output(name + u": erro: "_s + QString::fromUtf8(error.what()));
    } catch (...) {
        m_output(name + u": erro: exceção desconhecida"_s);
    }
    return false;
}

bool CallScript::runStep(const QString &text)
{
    const Step step = splitStep(text);
    if (step.name == u"dbsync"_s) {
        // Without an argument, the file given at construction is used. If both are empty, the step
        // fails with the read error.
        const QString path = step.argument.isEmpty() ? m_defaultParamsFile : step.argument;
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            m_output(QStringLiteral("DBSyncXE: erro: não foi possível ler o arquivo de parâmetros '%1'")
                         .arg(path));
            return false;
        }
        // The file is read whole before the call, and the plugin receives only the bytes.
        const QByteArray params = file.readAll();
        return call(QStringLiteral("DBSyncXE"), [&] { m_plugin.dbSyncXE(params); });
    }
    if (step.name == u"empresa"_s) {
        double company = 0;
        // If the text does not parse, company stays 0 and that value is sent.
        parseCompany(step.argument, &company);
        return call(QStringLiteral("SetEmpresa"), [&] { m_plugin.setEmpresa(company); });
    }
    if (isReport(step.name)) {
        // Any argument other than "modeless", including none, opens the report modally.
        const bool modal = step.argument != u"modeless"_s;
        if (step.name == u"v6"_s)
            return call(QStringLiteral("Ex_F_RMapeamentoExpedicaoQuatosV6"),
                        [&] { m_plugin.reportV6(modal); });
        return call(QStringLiteral("Ex_F_RMapeamentoExpedicaoQuartosV8"),
                    [&] { m_plugin.reportV8(modal); });
    }
    if (step.name == u"libexit"_s)
        return call(QStringLiteral("LibExit"), [&] { m_plugin.libExit(); });
    if (step.name == u"unload"_s) {
        // Unload runs outside call(), so it always prints "unload: ok" and counts as success.
        m_plugin.unload();
        m_output(QStringLiteral("unload: ok"));
        return true;
    }
    if (step.name == u"wait"_s) {
        // Without an application object there is no event loop, so the wait returns at once.
        if (QCoreApplication::instance()) {
            // Keeps processing events for the given number of milliseconds, blocking at most 10 ms
            // per round, so plugin windows can show and react meanwhile.
            QDeadlineTimer deadline(step.argument.toInt());
            while (!deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    if (step.name == u"windows"_s) {
        QStringList shown;
        // Without a QApplication no widgets are listed, and the count printed is 0.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                // Leaves out hidden windows and the host's own window, which is recognised by its
                // object name.
                if (window->isVisible() && window->objectName() != u"r14host"_s)
                    shown << window->objectName() + u" \""_s + window->windowTitle() + u'"';
            }
        }
        // Sorting makes the listing independent of the order in which windows were created.
        shown.sort();
        m_output(QStringLiteral("janelas: %1").arg(shown.size()));
        for (const QString &line : std::as_const(shown))
            m_output(u"  "_s + line);
        return true;
    }
    // A step name that matches nothing counts as a failure.
    return false;
}

} // namespace r14::hostsim
