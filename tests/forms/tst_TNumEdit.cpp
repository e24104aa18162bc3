// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/MessageRecorder.h"
#include "forms/NumberText.h"
#include "forms/TNumEdit.h"

#include <QLineEdit>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using r14::forms::TNumEdit;

// A window with the numeric edit followed by a plain edit to leave it for.
class NumEditWindow : public QWidget
{
public:
    // Tests a numeric edit that uses a decimal comma. It covers how text reads as a number, which
    // typed keys the edit takes or beeps at, its grouped display when it lacks the focus, its
    // range check when the focus leaves, and its select-all on entry. NumEditWindow puts a plain
    // edit after it so that Tab and setFocus have somewhere to send the focus. MessageRecorder
    // counts beeps and records messages for each test; init builds it before the window and
    // cleanup removes it last. typeScript turns a short script of characters and key names into
    // key clicks sent to whatever widget has the focus at each step.
    NumEditWindow()
    {
        auto *layout = new QVBoxLayout(this);
        edit = new TNumEdit(this);
        next = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addWidget(next);
        resize(240, 80);
    }
    TNumEdit *edit;
    QLineEdit *next;
};

class tst_TNumEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void readsValueFromText_data();
    void readsValueFromText();
    void filtersTypedKeys_data();
    void filtersTypedKeys();
    void paintsGroupedWithoutFocus();
    void checksRangeOnExit_data();
    void checksRangeOnExit();
    void messageBoxIsNoExit();
    void clickSelectsAllOnEntry();

private:
    void typeScript(const QString &script);

    std::unique_ptr<r14::test::MessageRecorder> m_messages;
    // A new window per test, so focus, limits and handlers never carry over.
    std::unique_ptr<NumEditWindow> m_window;
};

void tst_TNumEdit::initTestCase()
{
    // The host's default locale must not change the library's separators.
    QLocale::setDefault(QLocale::c());
}

void tst_TNumEdit::init()
{
    m_messages = std::make_unique<r14::test::MessageRecorder>();
    m_window = std::make_unique<NumEditWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_TNumEdit::cleanup()
{
    m_window->hide();
    m_window.reset();
    m_messages.reset();
}

// Types a script into the focused edit: plain characters, and <Home>, <End>, <Left>,
// <Right>, <BS> for the keys of the same name.
void tst_TNumEdit::typeScript(const QString &script)
{
    // Matches either a key name in angle brackets or any single character; it is static, so it is
    // compiled once.
    static const QRegularExpression token(QStringLiteral("<(\\w+)>|(.)"));
    auto it = token.globalMatch(script);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString name = match.captured(1);
        // Read again for every token, since a key may move the focus to another widget.
        QWidget *target = QApplication::focusWidget();
        if (name.isEmpty())
            QTest::keyClicks(target, match.captured(2));
        else if (name == u"Home")
            QTest::keyClick(target, Qt::Key_Home);
        else if (name == u"End")
            QTest::keyClick(target, Qt::Key_End);
        else if (name == u"Left")
            QTest::keyClick(target, Qt::Key_Left);
        else if (name == u"Right")
            QTest::keyClick(target, Qt::Key_Right);
        else if (name == u"BS")
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QFAIL(qPrintable(QStringLiteral("unknown key ") + name));
    }
}

void tst_TNumEdit::readsValueFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // In "-1.234,5" the dots are skipped and the comma starts the decimals, giving -1234.5.
    QTest::newRow("group separators skipped, minus kept") << u"-1.234,5"_qs << -1234.5;
    QTest::newRow("empty text is zero") << QString() << 0.0;
    QTest::newRow("lone minus is zero") << u"-"_qs << 0.0;
    QTest::newRow("letters and blanks skipped") << u"1a 2"_qs << 12.0;
    // "1,2,3" reads 1, then the first comma, then 23 as decimals, giving 1.23.
    QTest::newRow("only the first comma counts") << u"1,2,3"_qs << 1.23;
    QTest::newRow("trailing comma") << u"12,"_qs << 12.0;
    // A minus counts only in front, so "5-3" reads as 53.
    QTest::newRow("minus inside is not a sign") << u"5-3"_qs << 53.0;
}

void tst_TNumEdit::readsValueFromText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The library function and the edit's value must agree for every text.
    QCOMPARE(r14::forms::numberFromText(text), value);
    m_window->edit->setText(text);
    QCOMPARE(m_window->edit->value(), value);
}

void tst_TNumEdit::filtersTypedKeys_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("initial");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    // Decimal places
    QTest::newRow("decimals full at the end: the key beeps") << 2 << 0.0 << u"12,345"_qs << u"12,34"_qs << 1;
    QTest::newRow("full stop types the decimal comma") << 2 << 0.0 << u"1.5"_qs << u"1,5"_qs << 0;
    QTest::newRow("comma beeps without decimals") << 0 << 0.0 << u"3,4"_qs << u"34"_qs << 1;
    // From 15,00 with the caret after the 1, the comma moves the caret behind the existing comma
    // and the 7 lands in the first decimal place, giving 15,70.
    QTest::newRow("second comma jumps behind the first") << 2 << 15.0 << u"<Home><Right>,7"_qs << u"15,70"_qs << 0;
    // A comma typed after the 1 of 12345 turns 2345 into decimals, cut to two places: 1,23.
    QTest::newRow("comma cuts surplus digits") << 2 << 0.0 << u"12345<Home><Right>,"_qs << u"1,23"_qs << 0;
    // Backspace still works when the decimals are full: 1,25 becomes 1,2.
    QTest::newRow("backspace works on full decimals") << 2 << 1.25 << u"<End><BS>"_qs << u"1,2"_qs << 0;
    // Rejected characters
    QTest::newRow("letters and blanks beep") << 2 << 0.0 << u"1a 2"_qs << u"12"_qs << 2;
    // Home puts the caret before the minus of -5,00, where the 7 is refused with a beep.
    QTest::newRow("nothing in front of the minus") << 2 << -5.0 << u"<Home>7"_qs << u"-5,00"_qs << 1;
    // Minus sign
    QTest::newRow("minus toggles a positive value") << 2 << 15.0 << u"<Home><Right>-"_qs << u"-15,00"_qs << 0;
    QTest::newRow("minus again toggles it back") << 2 << 15.0 << u"<Home><Right>--"_qs << u"15,00"_qs << 0;
    // Entry selects all of 15,00, so the minus replaces it and the 3 follows, giving -3.
    QTest::newRow("minus replaces a whole selection") << 2 << 15.0 << u"-3"_qs << u"-3"_qs << 0;
    // Zero takes no sign, so 0,00 stays as it is.
    QTest::newRow("minus leaves zero alone") << 2 << 0.0 << u"<End>-"_qs << u"0,00"_qs << 0;
}

void tst_TNumEdit::filtersTypedKeys()
{
    QFETCH(int, decimals);
    QFETCH(double, initial);
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    TNumEdit *edit = m_window->edit;
    edit->setDecimals(decimals);
    edit->setValue(initial);
    // Leaving to the next edit and coming back with a Tab reason triggers the select-all of entry,
    // so the first typed key replaces the text.
    m_window->next->setFocus(Qt::TabFocusReason);
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), edit->text()); // entering selects all

    typeScript(script);
    QCOMPARE(edit->text(), text);
    // Only rejected keys beep, so the count matches the refused characters.
    QCOMPARE(m_messages->beeps, beeps);
}

void tst_TNumEdit::paintsGroupedWithoutFocus()
{
    TNumEdit *edit = m_window->edit;
    edit->setValue(1000.5);
    // text() holds the plain form, while formattedText() groups thousands, giving 1.000,50.
    QCOMPARE(edit->text(), u"1000,50"_qs);
    QCOMPARE(edit->formattedText(), u"1.000,50"_qs);
    edit->setShowSeparator(false);
    QCOMPARE(edit->formattedText(), u"1000,50"_qs);
    edit->setShowSeparator(true);

    // What is on screen: the grouped text without the focus, the plain one with it.
    m_window->next->setFocus();
    QImage unfocused = edit->grab().toImage();
    edit->setFocus();
    // Clearing the select-all of entry lets the focused image show the plain text without a
    // selection.
    edit->deselect();
    QImage focused = edit->grab().toImage();
    QVERIFY(unfocused != focused);
    edit->setShowSeparator(false);
    m_window->next->setFocus();
    // With grouping off, the unfocused edit paints 1000,50, which differs from the grouped image.
    QVERIFY(edit->grab().toImage() != unfocused);
    // Painting never changes the text itself.
    QCOMPARE(edit->text(), u"1000,50"_qs);
}

void tst_TNumEdit::checksRangeOnExit_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<int>("beeps");

    QTest::newRow("above the maximum beeps and stays") << 1.0 << 10.0 << u"11"_qs << false << false << 1;
    QTest::newRow("below the minimum beeps and stays") << 1.0 << 10.0 << u"0"_qs << false << false << 1;
    QTest::newRow("inside the range leaves") << 1.0 << 10.0 << u"10"_qs << false << true << 0;
    // Both limits at zero turn the check off, so -999 is let through.
    QTest::newRow("both limits zero: no check") << 0.0 << 0.0 << u"-999"_qs << false << true << 0;
    // The handler takes the place of the beep, and the focus still stays.
    QTest::newRow("handler replaces the beep") << 1.0 << 10.0 << u"11"_qs << true << false << 0;
}

void tst_TNumEdit::checksRangeOnExit()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, typed);
    QFETCH(bool, withHandler);
    QFETCH(bool, leaves);
    QFETCH(int, beeps);

    TNumEdit *edit = m_window->edit;
    edit->setDecimals(0);
    edit->setMinValue(minimum);
    edit->setMaxValue(maximum);
    int handled = 0;
    if (withHandler)
        edit->setOnOutOfRange([&](TNumEdit *sender) {
            QCOMPARE(sender, edit);
            ++handled;
        });
    int exits = 0;
    // Counts only real exits, which the out-of-range rows must not produce.
    connect(edit, &TNumEdit::exited, this, [&] { ++exits; });

    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, typed);
    // Tab is the attempt to leave the field.
    QTest::keyClick(edit, Qt::Key_Tab);

    QCOMPARE(edit->hasFocus(), !leaves);
    QCOMPARE(m_window->next->hasFocus(), leaves);
    QCOMPARE(exits, leaves ? 1 : 0);
    QCOMPARE(m_messages->beeps, beeps);
    QCOMPARE(handled, withHandler ? 1 : 0);
    // A field that keeps the focus selects its whole text again, so the next typing replaces the
    // refused value.
    if (!leaves)
        QCOMPARE(edit->selectedText(), edit->text());
}

void tst_TNumEdit::messageBoxIsNoExit()
{
    TNumEdit *edit = m_window->edit;
    edit->setDecimals(0);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setFocus(Qt::TabFocusReason);
    // 50 lies outside 1 to 10, so a real exit would beep.
    QTest::keyClicks(edit, u"50"_qs);

    // Another window (a message box) takes the focus: the field is not being left.
    QWidget box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // The focus left the edit for another window, yet no beep came, so switching windows is not
    // treated as leaving the field.
    QVERIFY(!edit->hasFocus());
    QCOMPARE(m_messages->beeps, 0);
    box.hide();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The focus returns to the edit with its text untouched, so the range check waits for a real
    // exit.
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), u"50"_qs);
}

void tst_TNumEdit::clickSelectsAllOnEntry()
{
    TNumEdit *edit = m_window->edit;
    edit->setValue(123.45);
    m_window->next->setFocus();
    // The click lands near the left edge, halfway down.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    // Entering by mouse selects all, just as entering by Tab does.
    QCOMPARE(edit->selectedText(), u"123,45"_qs);

    // A click in the focused field only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QVERIFY(!edit->hasSelectedText());
}

QTEST_MAIN(tst_TNumEdit)
#include "tst_TNumEdit.moc"
