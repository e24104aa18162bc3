// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QLineEdit>

#include <functional>

namespace r14::forms {

// A single-line edit for numbers with a fixed count of decimals. With the focus it
// shows the plain number and lets only a well-formed number be typed (rejected keys
// beep); without the focus it paints the value formatted, with group separators when
// ShowSeparator is on. Separators are those of the library's locale (pt-BR).
//
// Leaving the control checks MinValue <= Value <= MaxValue unless both limits are 0;
// a value out of range calls OnOutOfRange (or beeps), selects the text and keeps the
// focus, and exited() is not emitted.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)

public:
    using OutOfRangeHandler = std::function<void(TNumEdit *sender)>;

    explicit TNumEdit(QWidget *parent = nullptr);

    Qt::Alignment alignment() const { return QLineEdit::alignment(); }
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return FDecimals; }
    void setDecimals(int decimals);
    double maxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }
    double minValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    bool showSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    double value() const;
    void setValue(double value);

    // Called instead of the beep when the value is out of range on exit.
    void setOnOutOfRange(OutOfRangeHandler handler) { FOnOutOfRange = std::move(handler); }

    // The text painted without the focus.
    QString formattedText() const;

Q_SIGNALS:
    // The control was entered or left (after a passed range check) by the user.
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handleCharacter(QChar key, QKeyEvent *event);
    void toggleSign();
    bool wholeTextSelected() const;
    bool fitsWidth(const QString &text) const;
    void insertKey(QChar key);
    void reject();
    void rewriteText(double value);

    quint8 FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    OutOfRangeHandler FOnOutOfRange;
    bool m_selectOnPress = false;
};

} // namespace r14::forms
