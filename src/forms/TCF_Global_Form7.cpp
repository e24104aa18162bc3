// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/TCF_Global_Form7.h"

#include "forms/ToolBarStrip.h"
#include "forms/UiServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace r14::forms {

TCF_Global_Form7::TCF_Global_Form7(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QFont windowFont = font();
    windowFont.setPointSize(8);
    setFont(windowFont);

    // The strip's button layout is kept in m_toolBarLayout so that addToolBarWidget can insert
    // into it later.
    const ToolBarStrip strip = buildToolBarStrip(this, QStringLiteral("ToolBar1"));
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.top;
    ToolBar1 = strip.toolBar;
    Bevel_Panel = strip.bevel;
    m_toolBarLayout = strip.buttons;

    Panel_Separator_1 = whitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    Template_Separator1 = whitePanel(ToolBar1, QStringLiteral("Template_Separator1"));
    Template_Separator1->setFixedWidth(4);
    addToolBarWidget(Panel_Separator_1);
    addToolBarWidget(Template_Separator1);

    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(m_clientArea, 1);

    // The window sees every key before the focused control (keyboard preview).
    qApp->installEventFilter(this);
}

// Removes the application-wide filter installed by the constructor, so no further events reach
// this window through it.
TCF_Global_Form7::~TCF_Global_Form7()
{
    qApp->removeEventFilter(this);
}

void TCF_Global_Form7::addToolBarWidget(QWidget *widget)
{
    // Inserts before the layout's last item, which therefore stays at the end while each new
    // widget follows the ones added before it.
    m_toolBarLayout->insertWidget(m_toolBarLayout->count() - 1, widget);
}

// A field already registered has its check replaced, so each field holds at most one check; an
// unknown field gets a new entry.
void TCF_Global_Form7::setExitCheck(QWidget *field, std::function<void()> check)
{
    for (auto &entry : m_exitChecks) {
        if (entry.first == field) {
            entry.second = std::move(check);
            return;
        }
    }
    m_exitChecks.emplace_back(field, std::move(check));
}

// The returned pointer points into m_exitChecks and stays valid only while the vector is
// unchanged, which is why eventFilter copies the function before running anything.
const std::function<void()> *TCF_Global_Form7::exitCheckOf(const QWidget *field) const
{
    for (const auto &entry : m_exitChecks) {
        if (entry.first == field)
            return &entry.second;
    }
    return nullptr;
}

// Clearing the focus sends the field its focus-out, which eventFilter turns into the exit check; a
// failed check gives the focus back, so a focused widget afterwards means failure. With nothing
// focused there is nothing to check and the result is true.
bool TCF_Global_Form7::commitActiveField()
{
    QWidget *field = focusWidget();
    if (!field)
        return true;
    field->clearFocus();
    return focusWidget() == nullptr;
}

bool TCF_Global_Form7::FormKeyPress(QObject *Sender, QKeyEvent *Key)
{
    // Any key other than Return or Enter is passed on untouched.
    if (Key->key() != Qt::Key_Return && Key->key() != Qt::Key_Enter)
        return false;
    auto *grid = qobject_cast<QAbstractItemView *>(Sender);
    if (!grid) {
        // Outside a grid, Enter moves on like Tab and is swallowed, so the control itself never
        // sees it.
        focusNextChild();
        return true;
    }
    const QAbstractItemModel *model = grid->model();
    const QModelIndex current = grid->currentIndex();
    if (model && current.isValid()) {
        // Next column in the same row, wrapping to column 0 after the last: with 3 columns, column
        // 2 goes to 0.
        const int column = current.column() + 1 < model->columnCount(current.parent())
            ? current.column() + 1
            : 0;
        grid->setCurrentIndex(model->index(current.row(), column, current.parent()));
    }
    // False even in a grid, so the grid still receives the Enter key after the column change.
    return false;
}

bool TCF_Global_Form7::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Only the delivery to the focused control, not its propagation to parents.
        auto *widget = qobject_cast<QWidget *>(watched);
        // The filter is installed on the whole application, so it sees keys for every window; only
        // the key addressed to the focused widget of this window is handled.
        if (!widget || widget != QApplication::focusWidget() || widget->window() != this)
            return false;
        bool swallowed = false;
        // If FormKeyPress throws, runHandler deals with it and swallowed stays false, so the key
        // goes on to the control.
        runHandler(this, [&] { swallowed = FormKeyPress(widget, static_cast<QKeyEvent *>(event)); });
        return swallowed;
    }
    case QEvent::FocusOut: {
        auto *field = qobject_cast<QWidget *>(watched);
        const std::function<void()> *check = field ? exitCheckOf(field) : nullptr;
        // No registered check, the nested focus-out this filter sends itself, or a transient
        // change such as a pop-up taking the focus, all leave the event to normal delivery.
        if (!check || field == m_delivering
            || isTransientFocusChange(static_cast<QFocusEvent *>(event)->reason()))
            return false;
        // The check is copied so that it stays valid even if the focus-out delivery or the check
        // itself changes m_exitChecks.
        const std::function<void()> checkCopy = *check;
        // The field finishes its own focus-out first, so that giving the focus back
        // finds it in a consistent state.
        m_delivering = field;
        // With m_delivering set, this nested delivery passes straight through the filter instead
        // of re-entering this branch.
        QCoreApplication::sendEvent(field, event);
        m_delivering = nullptr;
        runExitCheck(field, checkCopy);
        // True because the event was already delivered above; letting it continue would deliver it
        // a second time.
        return true;
    }
    default:
        return false;
    }
}

void TCF_Global_Form7::runExitCheck(QWidget *field, const std::function<void()> &check)
{
    bool passed = false;
    // The guard becomes null if the check destroys the field, so the focus is returned only to a
    // widget that still exists.
    const QPointer<QWidget> guard(field);
    runHandler(this, [&] {
        check();
        // passed is set only when check returns normally; a throw skips this line and leads to
        // returnFocus.
        passed = true;
    });
    if (!passed && guard)
        returnFocus(field);
}

void TCF_Global_Form7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A single fixed border: the size of the first showing stays.
    if (!m_sizeFixed) {
        // setFixedSize pins both minimum and maximum to the current size, so the window cannot be
        // resized afterwards.
        setFixedSize(size());
        m_sizeFixed = true;
    }
}

} // namespace r14::forms

namespace r14::forms {

void TCF_Global_Form7::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close a report window; only its own buttons do.
    if (event->key() == Qt::Key_Escape) {
        // Ignoring the key without calling the base class keeps QDialog from rejecting the dialog
        // on Escape, and lets the key go on to the parent.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace r14::forms
