// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/TNumEdit.h"

#include "forms/NumberText.h"
#include "forms/UiServices.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace r14::forms {

namespace {

// These are the control characters that typedCharacter produces. Ctrl+A..Z map to 1..26, so Ctrl+C
// is 3, Ctrl+V is 22 and Ctrl+X is 24. Backspace is 8 and Return/Enter is 13.
constexpr QChar backspaceKey(8);
constexpr QChar copyKey(3);
constexpr QChar pasteKey(22);
constexpr QChar cutKey(24);
constexpr QChar enterKey(13);

// QLineEdit keeps this much room left and right of its text.
constexpr int lineEditMargin = 2;

// These keys always pass the character filter. They then go to QLineEdit's own key handling
// instead of being inserted.
bool isEditingKey(QChar key)
{
    return key == backspaceKey || key == copyKey || key == pasteKey || key == cutKey;
}

// The character a key press types, as the key filter sees it; null for keys that
// type nothing (arrows, Delete, Home, function keys), which the edit handles itself.
QChar typedCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers()
        & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    // Only Ctrl alone gives a control character; Shift is masked out. For example, Ctrl+V gives
    // Key_V - Key_A + 1 = 22, the paste key. Other Ctrl combinations give null and reach QLineEdit
    // untouched.
    if (mods == Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        return QChar();
    }
    // Alt and Meta combinations type nothing here and are left to QLineEdit.
    if (mods != Qt::NoModifier)
        return QChar();
    if (key == Qt::Key_Backspace)
        return backspaceKey;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return enterKey;
    const QString text = event->text();
    // Only a printable first character counts. An empty or non-printable text gives null.
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.at(0);
    return QChar();
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The library's separators, whatever the host's default locale is.
    setLocale(libraryLocale());
    // Numbers start out right-aligned. The base setter is called directly, so nothing is selected
    // during construction.
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    // An unchanged alignment returns early, so an existing selection is not reset.
    if (alignment == QLineEdit::alignment())
        return;
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before FDecimals changes, and the text is then rewritten with the new
    // count. The count is clamped to 0..255, so -1 becomes 0.
    const double current = value();
    FDecimals = quint8(qBound(0, decimals, 255));
    rewriteText(current);
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    update();
}

double TNumEdit::value() const
{
    // The value is parsed from the text on every call, so it follows each keystroke; nothing
    // caches it.
    return numberFromText(text(), locale());
}

void TNumEdit::setValue(double value)
{
    rewriteText(value);
}

void TNumEdit::rewriteText(double value)
{
    // The text is always fixed-point with FDecimals digits and no group separators. Grouping
    // appears only when painted without the focus.
    setText(fixedNumberText(value, FDecimals, locale()));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::formattedText() const
{
    return FShowSeparator ? groupedNumberText(value(), FDecimals, locale())
                          : fixedNumberText(value(), FDecimals, locale());
}

// Keys that type nothing go straight to QLineEdit. Every typed character is accepted here, so a
// refused one only beeps and never reaches the base class.
void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QChar key = typedCharacter(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    handleCharacter(key, event);
}

void TNumEdit::handleCharacter(QChar key, QKeyEvent *event)
{
    const QChar point = locale().decimalPoint().at(0);
    // Both ',' and '.' type the locale's decimal point.
    if (key == u',' || key == u'.')
        key = point;

    const bool allowed = (key >= u'0' && key <= u'9') || key == point || key == u'-'
        || isEditingKey(key);
    if (!allowed)
        return reject();
    // Nothing may be typed in front of the minus sign.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != u'-')
        return reject();
    if (key == point && FDecimals == 0)
        return reject();

    // '-' toggles the sign wherever the caret is. When the whole text is selected it is inserted
    // instead, starting a new number.
    if (key == u'-') {
        if (wholeTextSelected())
            insertKey(key);
        else
            toggleSign();
        return;
    }

    // A point typed where one already exists only moves the caret past it. Otherwise digits right
    // of the caret beyond FDecimals are cut: "12345" with the caret at 2 and 2 decimals becomes
    // "1234", and the point then gives "12.34".
    if (key == point && !wholeTextSelected()) {
        const qsizetype at = text().indexOf(point);
        if (at >= 0) {
            setCursorPosition(int(at + 1));
            return;
        }
        const int caret = cursorPosition();
        if (text().size() - caret > FDecimals) {
            setText(text().left(caret + FDecimals));
            setCursorPosition(caret);
        }
    }

    // The decimals are full: typing inside them pushes the last one out, typing at
    // the end is refused.
    const qsizetype at = text().indexOf(point);
    const int caret = cursorPosition();
    // Example with 2 decimals: "1.25" with the caret at 2 gives 4-1-1 = 2 >= 2, so the last digit
    // is chopped to "1.2" and typing 7 gives "1.72". With the caret at 4 a digit is refused, but
    // Backspace passes.
    if (at >= 0 && caret > at && !hasSelectedText() && text().size() - at - 1 >= FDecimals) {
        if (caret != text().size()) {
            QString shorter = text();
            shorter.chop(1);
            setText(shorter);
            setCursorPosition(caret);
        } else if (key != backspaceKey) {
            return reject();
        }
    }

    // Editing keys get QLineEdit's normal cut, copy, paste and backspace, without the width check.
    if (isEditingKey(key))
        QLineEdit::keyPressEvent(event);
    else
        insertKey(key);
}

void TNumEdit::toggleSign()
{
    const double current = value();
    const int caret = cursorPosition();
    // Zero keeps no sign. The caret shifts with the added or removed '-' so it stays on the same
    // digit.
    if (current > 0) {
        setText(u'-' + text());
        setCursorPosition(caret + 1);
    } else if (current < 0) {
        setText(text().mid(1));
        setCursorPosition(qMax(0, caret - 1));
    }
}

bool TNumEdit::wholeTextSelected() const
{
    // An empty text counts as wholly selected, so '-' on an empty edit is inserted rather than
    // toggled.
    return selectedText().size() == text().size();
}

bool TNumEdit::fitsWidth(const QString &candidate) const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // This is the same content rectangle paintEvent uses, less the 2-pixel room QLineEdit keeps on
    // each side.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    return fontMetrics().horizontalAdvance(candidate) <= contents.width() - 2 * lineEditMargin;
}

void TNumEdit::insertKey(QChar key)
{
    QString candidate = text();
    // The candidate is the text the key would produce: it replaces the selection, or is inserted
    // at the caret.
    if (hasSelectedText())
        candidate.replace(selectionStart(), selectedText().size(), key);
    else
        candidate.insert(cursorPosition(), key);
    // The edit does not scroll: it takes no more than fits in its width.
    if (!fitsWidth(candidate))
        return reject();
    insert(QString(key));
}

void TNumEdit::reject()
{
    // A refused key only beeps through the message service, which tests can replace. The text is
    // left unchanged.
    beep();
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // Window activation, pop-ups and returnFocus are not entries, so there is no reformat, no
    // entered() and no select-all.
    if (isTransientFocusChange(event->reason())) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // The plain text is written before the base handler runs. selectAll comes after entered(), so
    // whatever a handler writes ends up selected.
    rewriteText(value());
    QLineEdit::focusInEvent(event);
    Q_EMIT entered();
    selectAll();
    // A mouse click would move the caret and drop the selection just made. The flag makes the next
    // press select all again.
    m_selectOnPress = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The base handler runs first. Transient changes skip the range check and exited().
    if (isTransientFocusChange(event->reason()))
        return;
    const double current = value();
    // Both limits 0 means no check. A range with one zero limit, such as 0..100, is still checked.
    const bool checked = FMinValue != 0 || FMaxValue != 0;
    if (checked && !(FMinValue <= current && current <= FMaxValue)) {
        if (FOnOutOfRange)
            runHandler(this, [this] { FOnOutOfRange(this); });
        else
            beep();
        // returnFocus marks the refocus as transient, so this edit's focusInEvent neither
        // reformats nor emits entered().
        returnFocus(this);
        selectAll();
        return;
    }
    update();
    Q_EMIT exited();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    const bool select = m_selectOnPress;
    // The flag is cleared before the base call, so only the first press after a mouse focus-in
    // selects all.
    m_selectOnPress = false;
    QLineEdit::mousePressEvent(event);
    if (select)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // With the focus, the base class draws the editable text. Otherwise the style draws the frame
    // and the formatted text is painted over it, inset as fitsWidth measures.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                         .marginsRemoved(textMargins());
    contents.adjust(lineEditMargin, 0, -lineEditMargin, 0);
    painter.setFont(font());
    // A disabled edit paints its text in the Disabled colour group.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    painter.drawText(contents, int(horizontal | Qt::AlignVCenter), formattedText());
}

} // namespace r14::forms
