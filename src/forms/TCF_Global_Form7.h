// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QFrame;
class QHBoxLayout;

namespace r14::forms {

// The base window of the report windows: a white tool bar strip at the top, a client
// area below it for the window's own controls, a fixed size, and the Enter key moving
// on to the next field as Tab does. In a grid, Enter selects the next column instead
// (wrapping to the first) and still reaches the grid.
//
// A descendant built from a .ui file sets up its form on clientArea() and adds its
// tool bar buttons with addToolBarWidget().
class TCF_Global_Form7 : public QDialog
{
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget *parent = nullptr);
    ~TCF_Global_Form7() override;

    QWidget *clientArea() const { return m_clientArea; }
    QWidget *toolBar() const { return ToolBar1; }
    // Appends a button or divider to the tool bar, after those already there.
    void addToolBarWidget(QWidget *widget);

    // Runs `check` when the focus leaves `field` for another control (not when a
    // message box, another window or a pop-up menu takes it). When the check throws,
    // the error is shown (nothing for SilentAbort) and the focus goes back to the field.
    void setExitCheck(QWidget *field, std::function<void()> check);

    // Moves the focus out of the field being edited, so that its exit check runs now.
    // False when the field kept the focus (its check failed).
    bool commitActiveField();

public Q_SLOTS:
    // Enter as the window sees it before the focused control does. Returns true when
    // the key is swallowed.
    bool FormKeyPress(QObject *Sender, QKeyEvent *Key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Bevel_Panel;
    QFrame *Panel_Separator_1;
    QFrame *Template_Separator1;

private:
    const std::function<void()> *exitCheckOf(const QWidget *field) const;
    void runExitCheck(QWidget *field, const std::function<void()> &check);

    QWidget *m_clientArea;
    QHBoxLayout *m_toolBarLayout;
    // Fields held by QPointer: a destroyed field is never matched again.
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> m_exitChecks;
    QWidget *m_delivering = nullptr;
    bool m_sizeFixed = false;
};

} // namespace r14::forms
