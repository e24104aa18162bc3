// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace r14::test {

// Shows a modal dialog through `open` (which calls its exec), runs `script` once the
// dialog is active, and closes the dialog if the script left it open, so that a failed
// check never leaves a test waiting on a modal loop.
template<typename Open>
auto runModal(QDialog *dialog, std::function<void()> script, Open &&open)
{
    QTimer::singleShot(0, dialog, [dialog, script = std::move(script)] {
        if (QTest::qWaitForWindowActive(dialog))
            script();
        else
            qWarning("lookup dialog never became active");
        if (dialog->isVisible())
            dialog->reject();
    });
    return open();
}

// A key pressed on whatever has the focus, as a user would.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

// Types text into a widget key by key; characters outside ASCII (accents) arrive as
// the text of a key event, as an input method delivers them.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace r14::test
