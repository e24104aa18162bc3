// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDateTime>

#include <functional>

class QDialog;

namespace r14::host {

// Reads the database server's clock; replaceable so that tests can set it.
using ServerClock = std::function<QDateTime()>;

// Shows a report window. The server's clock and the workstation's (forms::clock()) are
// both read first, whatever `Modal` is. Modeless: the window is shown and stays alive
// after the user closes it. Modal: when the clocks differ by more than three hours a
// warning replaces the window; otherwise the window runs modally. Either way a modal
// window is deleted before returning. When the server's clock cannot be read the
// error propagates, no window is shown and `Form` is deleted.
void ShowReportForm(QDialog *Form, bool Modal);
void ShowReportForm(QDialog *Form, bool Modal, const ServerClock &serverClock);

// True when the server's clock is more than three hours ahead of or behind the local one.
bool clocksTooFarApart(const QDateTime &server, const QDateTime &local);

} // namespace r14::host
