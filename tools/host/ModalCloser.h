// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace r14::hostsim {

// For unattended runs: every few milliseconds, reports and closes the modal window or
// message box in front, so that a modal report run or a warning does not wait for a
// user who is not there.
class ModalCloser : public QObject
{
    Q_OBJECT

public:
    using Output = std::function<void(const QString &line)>;

    // Child of the application object, so it goes when the application goes.
    ModalCloser(int intervalMs, Output output);

private:
    void closeFrontModal();

    QTimer *m_timer;
    Output m_output;
};

} // namespace r14::hostsim
