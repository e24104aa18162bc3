// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDateTime>
#include <QString>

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
};

MessageService &messageService();
// Installs a service (not owned); nullptr restores the real message boxes.
void setMessageService(MessageService *service);

inline void showMessage(MessageIcon icon, const QString &text, QWidget *parent = nullptr)
{
    messageService().show(parent, icon, text);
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
