// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDateTime>
#include <QString>
#include <Qt>

#include <exception>

class QWidget;

namespace r14::forms {

// Thrown by a handler that has already told the user what went wrong (or that has
// nothing to say); the handler wrapper swallows it.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};

[[noreturn]] void abortSilently();

enum class MessageIcon { None, Information, Warning, Error };

// Modal message boxes with one OK button. Tests install their own service to read
// the text and answer without a nested event loop.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual void show(QWidget *parent, MessageIcon icon, const QString &text) = 0;
    // The default beep of a rejected key or value.
    virtual void beep();
};

MessageService &messageService();
// Installs a service (not owned); nullptr restores the real message boxes.
void setMessageService(MessageService *service);

inline void showMessage(MessageIcon icon, const QString &text, QWidget *parent = nullptr)
{
    messageService().show(parent, icon, text);
}

inline void beep()
{
    messageService().beep();
}

// The default error box: the error's text with the error icon.
void showError(const std::exception &error, QWidget *parent = nullptr);

// Runs an event handler: a SilentAbort ends it quietly, any other error goes to the
// error box. No exception leaves it, so none crosses Qt's event loop.
template<typename Handler>
void runHandler(QWidget *context, Handler &&handler)
{
    try {
        handler();
    } catch (const SilentAbort &) {
    } catch (const std::exception &error) {
        showError(error, context);
    } catch (...) {
        showError(std::runtime_error("Erro desconhecido"), context);
    }
}

// Puts the focus back into a field whose exit check failed. While it runs, the focus
// changes it causes are not exits or entries of any field (see isReturningFocus()).
void returnFocus(QWidget *field);
bool isReturningFocus();

// Focus changes that do not mean the user left or entered a field: a message box or
// another window taking the focus, a pop-up menu opening, or returnFocus() at work.
bool isTransientFocusChange(Qt::FocusReason reason);

// The hourglass cursor for the life of the object, restored on every path.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// The workstation's clock, replaceable by tests.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

Clock &clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock *clock);

} // namespace r14::forms
