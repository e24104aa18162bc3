// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "LauncherWindow.h"

#include "PluginLoader.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

namespace r14::hostsim {

using namespace Qt::StringLiterals;

namespace {

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The window owns its widgets through parenting to this; m_plugin is only referenced, so the
// PluginLoader must outlive the window.
LauncherWindow::LauncherWindow(PluginLoader &plugin, const QString &paramsFile)
    : m_plugin(plugin)
    , m_paramsFile(new QLineEdit(paramsFile, this))
    , m_company(new QLineEdit(QStringLiteral("1"), this))
    , m_variant(new QComboBox(this))
    , m_modal(new QCheckBox(QStringLiteral("Modal"), this))
    , m_log(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("r14host"));
    setWindowTitle(QStringLiteral("Simulador do ERP - relatório R14"));

    // Every button is built through button(), so none is auto-default and Enter typed in a line
    // edit does not press one; finish() later finds all of them by type to disable them.
    auto *browse = button(QStringLiteral("..."), this);
    auto *connectButton = button(QStringLiteral("Conectar"), this);
    auto *companyButton = button(QStringLiteral("Trocar empresa"), this);
    auto *reportButton = button(QStringLiteral("Abrir relatório"), this);
    auto *exitButton = button(QStringLiteral("Finalizar biblioteca"), this);
    m_variant->addItem(QStringLiteral("V6"));
    m_variant->addItem(QStringLiteral("V8"));
    // Index 1 is V8, so V8 is preselected; openReport() treats index 0 as V6 and any other index
    // as V8.
    m_variant->setCurrentIndex(1);
    m_modal->setChecked(true);
    m_log->setReadOnly(true);

    auto *paramsRow = new QHBoxLayout;
    paramsRow->addWidget(m_paramsFile);
    paramsRow->addWidget(browse);
    paramsRow->addWidget(connectButton);
    auto *companyRow = new QHBoxLayout;
    companyRow->addWidget(m_company);
    companyRow->addWidget(companyButton);
    auto *reportRow = new QHBoxLayout;
    reportRow->addWidget(m_variant);
    reportRow->addWidget(m_modal);
    reportRow->addWidget(reportButton);
    reportRow->addStretch();
    reportRow->addWidget(exitButton);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Parâmetros de conexão:"), paramsRow);
    form->addRow(QStringLiteral("Empresa:"), companyRow);
    form->addRow(QStringLiteral("Relatório:"), reportRow);
    form->addRow(m_log);
    resize(620, 360);

    connect(browse, &QPushButton::clicked, this, &LauncherWindow::browseParams);
    connect(connectButton, &QPushButton::clicked, this, &LauncherWindow::connectDatabase);
    connect(companyButton, &QPushButton::clicked, this, &LauncherWindow::setCompany);
    connect(reportButton, &QPushButton::clicked, this, &LauncherWindow::openReport);
    connect(exitButton, &QPushButton::clicked, this, &LauncherWindow::finish);
}

void LauncherWindow::browseParams()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Parâmetros de conexão"),
                                                      m_paramsFile->text());
    // An empty path means the dialog was cancelled, so the field keeps its old text.
    if (!path.isEmpty())
        m_paramsFile->setText(path);
}

void LauncherWindow::connectDatabase()
{
    QFile file(m_paramsFile->text());
    // An unreadable file is reported here and the export is never called, so DBSyncXE only ever
    // receives the bytes of a file that opened.
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, QStringLiteral("Erro"),
                              QStringLiteral("Não foi possível ler o arquivo de parâmetros '%1'.")
                                  .arg(m_paramsFile->text()));
        return;
    }
    const QByteArray params = file.readAll();
    // The lambda captures params by reference, which holds because call() runs it before this
    // function returns.
    call(QStringLiteral("DBSyncXE"), [&] { m_plugin.dbSyncXE(params); });
}

void LauncherWindow::setCompany()
{
    bool ok = false;
    // The user's locale is tried first and the C locale second, so a comma decimal is accepted
    // where the locale uses one and "2.5" still parses through the C locale if the locale rejects
    // it.
    double company = QLocale().toDouble(m_company->text(), &ok);
    if (!ok)
        company = QLocale::c().toDouble(m_company->text(), &ok);
    if (!ok) {
        QMessageBox::critical(this, QStringLiteral("Erro"),
                              QStringLiteral("Informe o código da empresa como número."));
        return;
    }
    call(QStringLiteral("SetEmpresa"), [&] { m_plugin.setEmpresa(company); });
}

void LauncherWindow::openReport()
{
    const bool modal = m_modal->isChecked();
    // The export name given to call() is only the label for the log and the message box; the
    // function actually called is chosen by the lambda.
    if (m_variant->currentIndex() == 0)
        call(QStringLiteral("Ex_F_RMapeamentoExpedicaoQuatosV6"), [&] { m_plugin.reportV6(modal); });
    else
        call(QStringLiteral("Ex_F_RMapeamentoExpedicaoQuartosV8"), [&] { m_plugin.reportV8(modal); });
}

void LauncherWindow::finish()
{
    // finish() runs both from the button and from closeEvent(), so the guard keeps LibExit and the
    // unload from running twice.
    if (m_finished)
        return;
    // LibExit runs before the unload, and because call() catches its errors, the library is
    // unloaded even when LibExit throws.
    call(QStringLiteral("LibExit"), [&] { m_plugin.libExit(); });
    m_plugin.unload();
    log(QStringLiteral("biblioteca descarregada"));
    m_finished = true;
    // Every button, including the browse button, is disabled because after the unload each export
    // would only raise the not-loaded error.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(false);
}

void LauncherWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window finishes the library first, so LibExit still runs when the user never
    // pressed the button; the close itself is never refused.
    finish();
    event->accept();
}

void LauncherWindow::call(const QString &name, const std::function<void()> &function)
{
    // Both the log line and the message box are produced here, so each handler only builds its
    // lambda; an error leaves the window usable for the next call.
    try {
        function();
        log(name + u": ok"_s);
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        log(name + u": erro: "_s + message);
        QMessageBox::critical(this, QStringLiteral("Erro"), message);
    } catch (...) {
        log(name + u": erro: exceção desconhecida"_s);
        QMessageBox::critical(this, QStringLiteral("Erro"), QStringLiteral("Exceção desconhecida."));
    }
}

void LauncherWindow::log(const QString &line)
{
    // Each entry is prefixed with the wall-clock time, e.g. "14:03:27 SetEmpresa: ok".
    m_log->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss ")) + line);
}

} // namespace r14::hostsim
