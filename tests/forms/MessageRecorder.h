// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "forms/UiServices.h"

#include <QList>
#include <QString>

#include <functional>

namespace r14::test {

// Stands in for the message boxes and the beep while a test runs: records what the
// user would have seen and heard, and can run a step in place of the box's answer.
class MessageRecorder final : public forms::MessageService
{
public:
    struct Message
    {
        forms::MessageIcon icon;
        QString text;
    };

    MessageRecorder() { forms::setMessageService(this); }
    ~MessageRecorder() override { forms::setMessageService(nullptr); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void show(QWidget *, forms::MessageIcon icon, const QString &text) override
    {
        messages.append({icon, text});
        if (onShow)
            onShow();
    }
    void beep() override { ++beeps; }

    void clear()
    {
        messages.clear();
        beeps = 0;
    }
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

    QList<Message> messages;
    int beeps = 0;
    std::function<void()> onShow;
};

} // namespace r14::test
