// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/UiServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace r14::forms {

namespace {

// This is the real message box: a modal QMessageBox with one OK button. Its caption follows the
// icon, or is the application's display name when there is no icon.
class BoxMessageService final : public MessageService
{
public:
    void show(QWidget *parent, MessageIcon icon, const QString &text) override
    {
        QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
        QString caption = QApplication::applicationDisplayName();
        switch (icon) {
        case MessageIcon::None:
            break;
        case MessageIcon::Information:
            boxIcon = QMessageBox::Information;
            caption = QStringLiteral("Informação");
            break;
        case MessageIcon::Warning:
            boxIcon = QMessageBox::Warning;
            caption = QStringLiteral("Atenção");
            break;
        case MessageIcon::Error:
            boxIcon = QMessageBox::Critical;
            caption = QStringLiteral("Erro");
            break;
        }
        QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, parent);
        // exec() runs a nested event loop until the box is closed.
        box.exec();
    }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// These are the defaults. The current pointers never become null, because both setters fall back
// to them.
BoxMessageService boxService;
MessageService *currentService = &boxService;
SystemClock systemClock;
Clock *currentClock = &systemClock;

// This flag is set only while returnFocus runs, and isTransientFocusChange reads it.
bool returningFocus = false;

} // namespace

void MessageService::beep()
{
    QApplication::beep();
}

void returnFocus(QWidget *field)
{
    // The previous value is restored rather than cleared. A nested returnFocus, started by a focus
    // handler, therefore does not end the outer one early.
    const bool outer = returningFocus;
    returningFocus = true;
    field->setFocus(Qt::OtherFocusReason);
    returningFocus = outer;
}

bool isReturningFocus()
{
    return returningFocus;
}

bool isTransientFocusChange(Qt::FocusReason reason)
{
    return returningFocus || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::PopupFocusReason;
}

void abortSilently()
{
    // runHandler catches this exception and shows nothing.
    throw SilentAbort();
}

MessageService &messageService()
{
    return *currentService;
}

void setMessageService(MessageService *service)
{
    currentService = service ? service : &boxService;
}

void showError(const std::exception &error, QWidget *parent)
{
    messageService().show(parent, MessageIcon::Error, QString::fromUtf8(error.what()));
}

BusyCursor::BusyCursor()
{
    // Qt stacks override cursors. Each BusyCursor pushes one and its destructor pops one, so
    // nested objects restore in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

Clock &clock()
{
    return *currentClock;
}

void setClock(Clock *clock)
{
    currentClock = clock ? clock : &systemClock;
}

} // namespace r14::forms
