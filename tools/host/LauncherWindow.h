// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace r14::hostsim {

class PluginLoader;

// The ERP's side of the plug-in in a small window: connect, company, report V6 or V8,
// modal or modeless, LibExit. An error raised by an export is shown in a message box
// and the window goes on.
class LauncherWindow : public QWidget
{
    Q_OBJECT

public:
    LauncherWindow(PluginLoader &plugin, const QString &paramsFile);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void browseParams();
    void connectDatabase();
    void setCompany();
    void openReport();
    void finish();
    void call(const QString &name, const std::function<void()> &function);
    void log(const QString &line);

    PluginLoader &m_plugin;
    QLineEdit *m_paramsFile;
    QLineEdit *m_company;
    QComboBox *m_variant;
    QCheckBox *m_modal;
    QPlainTextEdit *m_log;
    bool m_finished = false;
};

} // namespace r14::hostsim
