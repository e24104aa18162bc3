// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "ModalCloser.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace r14::hostsim {

// The application object is the parent, so the closer is deleted along with it, and a QPointer
// holding the closer becomes null at that point.
ModalCloser::ModalCloser(int intervalMs, Output output)
    : QObject(QCoreApplication::instance())
    , m_timer(new QTimer(this))
    , m_output(std::move(output))
{
    connect(m_timer, &QTimer::timeout, this, &ModalCloser::closeFrontModal);
    m_timer->start(intervalMs);
}

void ModalCloser::closeFrontModal()
{
    // When no modal widget is in front, the tick does nothing.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // A message box is closed as if Ok had been pressed, and its text is reported.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_output(QStringLiteral("caixa de mensagem fechada: \"%1\"").arg(box->text()));
        box->done(QMessageBox::Ok);
        return;
    }
    m_output(QStringLiteral("janela modal fechada: %1 \"%2\"")
                 .arg(modal->objectName(), modal->windowTitle()));
    // A QDialog is rejected, as Cancel would do; any other modal widget is simply closed.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace r14::hostsim
