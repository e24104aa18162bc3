// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "host/ShowReportForm.h"

#include "db/DateTime.h"
#include "forms/UiServices.h"
#include "session/SharedRoutines.h"

#include <QDialog>
#include <QPointer>

namespace r14::host {

bool clocksTooFarApart(const QDateTime &server, const QDateTime &local)
{
    // Whole milliseconds rather than fractions of a day, so that exactly three hours
    // is never pushed over the limit by rounding.
    constexpr qint64 limit = 3 * 60 * 60 * 1000;
    const qint64 difference = db::toNaiveMsecs(server) - db::toNaiveMsecs(local);
    return difference > limit || difference < -limit;
}

void ShowReportForm(QDialog *Form, bool Modal)
{
    ShowReportForm(Form, Modal, session::GetServerDateTime);
}

void ShowReportForm(QDialog *Form, bool Modal, const ServerClock &serverClock)
{
    QPointer<QDialog> form(Form);
    QDateTime server;
    try {
        server = serverClock();
    } catch (...) {
        delete form.data();
        throw;
    }
    const QDateTime local = forms::clock().now();

    if (!Modal) {
        form->show();
        return;
    }
    // The window may have been deleted meanwhile, so only the guard is trusted.
    struct Release
    {
        QPointer<QDialog> &form;
        ~Release() { delete form.data(); }
    } release{form};

    if (clocksTooFarApart(server, local))
        forms::showMessage(forms::MessageIcon::Warning,
                           QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        form->exec();
}

} // namespace r14::host
