// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/TCF_Preview7.h"

#include "ui_TCF_Preview7.h"

#include "forms/NumberText.h"
#include "forms/TNumEdit.h"
#include "forms/UiServices.h"
#include "report/viewer/PageThumbnails.h"
#include "report/viewer/ReportViewer.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>

#include <stdexcept>

namespace r14::forms {

using report::ReportViewer;

// Copies the widget pointers out of the generated form into the public members, sets up the page
// field and viewer, then wires the signals; the page field starts at 1 with no decimals.
TCF_Preview7::TCF_Preview7(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCF_Preview7>())
{
    m_ui->setupUi(this);
    ppViewer1 = m_ui->ppViewer1;
    Thumbnails = m_ui->Thumbnails;
    L_Status = m_ui->L_Status;
    B_Sair = m_ui->B_Sair;
    B_Imprime = m_ui->B_Imprime;
    SpeedButton3 = m_ui->SpeedButton3;
    SpeedButton4 = m_ui->SpeedButton4;
    SpeedButton5 = m_ui->SpeedButton5;
    SpeedButton6 = m_ui->SpeedButton6;
    NumEdit1 = m_ui->NumEdit1;
    AdrockComboBox1 = m_ui->AdrockComboBox1;
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setShowSeparator(true);
    QFont numFont = NumEdit1->font();
    numFont.setPointSize(10);
    numFont.setBold(true);
    NumEdit1->setFont(numFont);
    NumEdit1->setValue(1);
    // Lets eventFilter see the page field's key presses and short-cut overrides before the field
    // does.
    NumEdit1->installEventFilter(this);

    ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    Thumbnails->setViewer(ppViewer1);
    setupGlyphs();
    setupMenu();

    connect(NumEdit1, &TNumEdit::entered, this, &TCF_Preview7::NumEdit1Enter);
    connect(NumEdit1, &TNumEdit::exited, this, &TCF_Preview7::NumEdit1Exit);
    // activated fires only on a user choice, not on setCurrentIndex, so FormShow selecting item 0
    // does not change the zoom.
    connect(AdrockComboBox1, &QComboBox::activated, this, &TCF_Preview7::AdrockComboBox1Change);
    // Every page turn, whether from buttons, keys or the viewer itself, is copied back into the
    // page field.
    connect(ppViewer1, &ReportViewer::pageChanged, this, &TCF_Preview7::ppViewer1PageChange);
    connect(ppViewer1, &ReportViewer::statusChanged, this, &TCF_Preview7::ppViewer1StatusChange);
    connect(B_Imprime, &QToolButton::clicked, this, &TCF_Preview7::B_ImprimeClick);
    connect(B_Sair, &QToolButton::clicked, this, &TCF_Preview7::B_SairClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton6Click);
}

TCF_Preview7::~TCF_Preview7()
{
    // The page field must not see a focus-out after the window's members are gone.
    hide();
}

void TCF_Preview7::setupGlyphs()
{
    QStyle *s = style();
    B_Sair->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), s->standardIcon(QStyle::SP_DialogSaveButton)));
    SpeedButton3->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    SpeedButton4->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    SpeedButton5->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    SpeedButton6->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    // Only the exit and print buttons get 24-pixel icons; the navigation buttons keep the style's
    // size.
    for (QToolButton *button : {B_Sair, B_Imprime})
        button->setIconSize(QSize(24, 24));
}

void TCF_Preview7::setupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action goes into the pop-up menu and also onto the window, with a window-wide
    // short-cut, and its triggered signal calls the given slot.
    auto add = [this](const char *name, const QString &caption, const QKeySequence &key, void (TCF_Preview7::*slot)()) {
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action); // the short-cut works without the menu open
        return action;
    };
    Imprime1 = add("Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), &TCF_Preview7::Imprime1Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = add("Irparapgina1", QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G),
                       &TCF_Preview7::Irparapgina1Click);
    Zoom1 = add("Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TCF_Preview7::Zoom1Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    // Escape triggers Sair1, which clicks the exit button, so Escape closes this window through
    // that button.
    Sair1 = add("Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), &TCF_Preview7::Sair1Click);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
    // The viewer needs CustomContextMenu to emit customContextMenuRequested; its point is mapped
    // from the viewer's own coordinates before the menu pops up.
    ppViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ppViewer1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(ppViewer1->mapToGlobal(at)); });
}

void TCF_Preview7::setReport(report::Report &Report)
{
    ppViewer1->setReport(&Report);
}

void TCF_Preview7::Execute(report::Report &Report)
{
    // The report is bound before exec, so the viewer already has it when showEvent moves the focus
    // to the page field and generation starts.
    setReport(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TCF_Preview7::showEvent(QShowEvent *event)
{
    // FormShow runs before the base showEvent and clears Executed, so each new showing generates
    // the report again.
    runHandler(this, [this] { FormShow(); });
    QDialog::showEvent(event);
    // The page field is first in the tab order: entering it generates the report.
    NumEdit1->setFocus(Qt::TabFocusReason);
}

void TCF_Preview7::FormShow()
{
    Executed = false;
    // The viewer already starts at the page width; the list only shows it.
    AdrockComboBox1->setCurrentIndex(0);
}

void TCF_Preview7::NumEdit1Enter()
{
    // A later entry into the page field in the same showing does nothing because Executed stays
    // true; if generate throws, Executed stays false and the next entry tries again.
    runHandler(this, [this] {
        if (Executed)
            return;
        ppViewer1->generate();
        Executed = true;
    });
}

void TCF_Preview7::NumEdit1Exit()
{
    // Leaving the page field jumps to the page typed there; an error from goToTypedPage is handled
    // by runHandler.
    runHandler(this, [this] { goToTypedPage(); });
}

void TCF_Preview7::goToTypedPage()
{
    // The value as the library writes numbers, read back as a whole number.
    const QString text = fixedNumberText(NumEdit1->value(), 0);
    bool ok = false;
    // With no decimals the value is rounded first: 12 gives "12" and reads back as 12, and 2.6
    // gives "3".
    const int page = libraryLocale().toInt(text, &ok);
    // A text toInt rejects, such as a number too large for int, becomes an exception with the
    // message shown to the user.
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString());
    ppViewer1->gotoPage(page);
}

void TCF_Preview7::NumEdit1KeyDown(QKeyEvent *Key)
{
    // Called for every key the page field receives; an error from a page jump is handled by
    // runHandler rather than leaving the filter.
    runHandler(this, [this, Key] { scrollKeys(Key); });
}

void TCF_Preview7::scrollKeys(QKeyEvent *key)
{
    QScrollBar *v = ppViewer1->verticalScrollBar();
    QScrollBar *h = ppViewer1->horizontalScrollBar();
    // Only Ctrl, Shift and Alt are compared, so other modifiers, such as the keypad flag, do not
    // stop Ctrl+Home or Ctrl+End from counting as Ctrl alone.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool ctrlAlone = mods == Qt::ControlModifier;
    const int line = v->singleStep();
    // bottom is read before any page change; after priorPage the new page's maximum is read again
    // from the scroll bar.
    const int bottom = v->maximum();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        goToTypedPage();
        break;
    case Qt::Key_PageUp:
        // PageUp scrolls up ten lines, and the scroll bar clamps at 0: with a line step of 20,
        // value 150 becomes 0. Already at the top, it moves to the previous page and shows its
        // bottom, unless this is page 1.
        if (v->value() != 0) {
            v->setValue(v->value() - 10 * line);
        } else if (ppViewer1->absolutePageNo() > 1) {
            ppViewer1->priorPage();
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // Mirror of PageUp: ten lines down, and at the bottom the next page shown from its top,
        // unless this is the last page.
        if (v->value() != bottom) {
            v->setValue(v->value() + 10 * line);
        } else if (ppViewer1->absolutePageNo() < ppViewer1->pageCount()) {
            ppViewer1->nextPage();
            v->setValue(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl+End goes to the last page, End alone to the bottom of the current one; Home below
        // works the same way toward the start.
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            v->setValue(bottom);
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            v->setValue(0);
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - line);
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + line);
        break;
    default:
        break;
    }
}

bool TCF_Preview7::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == NumEdit1) {
        if (event->type() == QEvent::KeyPress)
            NumEdit1KeyDown(static_cast<QKeyEvent *>(event)); // the field still gets the key
        if (event->type() == QEvent::ShortcutOverride) {
            // The menu's short-cuts win over the field's own (Ctrl+Z is its undo).
            const auto *key = static_cast<QKeyEvent *>(event);
            const QKeySequence pressed(key->keyCombination());
            // Ignoring a ShortcutOverride leaves the key to the short-cut system, which fires the
            // menu action instead of the field taking the key.
            for (QAction *action : {Imprime1, Irparapgina1, Zoom1, Sair1}) {
                // The whole key combination is compared, so Ctrl+Z matches Zoom1 but plain Z does
                // not.
                if (action->shortcut() == pressed) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCF_Preview7::AdrockComboBox1Change()
{
    // The selected text is looked up in a fixed table; a text not in it leaves the zoom as it was,
    // and "Tamanho Normal" and "100%" both give 100 percent.
    runHandler(this, [this] {
        const QString text = AdrockComboBox1->currentText();
        struct Zoom
        {
            QString item;
            ReportViewer::ZoomSetting setting;
            int percentage;
        };
        const Zoom zooms[] = {
            {QStringLiteral("Largura da Página"), ReportViewer::ZoomSetting::PageWidth, 0},
            {QStringLiteral("Página Inteira"), ReportViewer::ZoomSetting::WholePage, 0},
            {QStringLiteral("Tamanho Normal"), ReportViewer::ZoomSetting::Percentage, 100},
            {QStringLiteral("10%"), ReportViewer::ZoomSetting::Percentage, 10},
            {QStringLiteral("25%"), ReportViewer::ZoomSetting::Percentage, 25},
            {QStringLiteral("50%"), ReportViewer::ZoomSetting::Percentage, 50},
            {QStringLiteral("75%"), ReportViewer::ZoomSetting::Percentage, 75},
            {QStringLiteral("100%"), ReportViewer::ZoomSetting::Percentage, 100},
            {QStringLiteral("150%"), ReportViewer::ZoomSetting::Percentage, 150},
        };
        for (const Zoom &zoom : zooms) {
            if (zoom.item != text)
                continue;
            if (zoom.setting == ReportViewer::ZoomSetting::Percentage)
                ppViewer1->setZoomPercentage(zoom.percentage);
            else
                ppViewer1->setZoomSetting(zoom.setting);
            break;
        }
        // The focus goes back to the page field after every choice, whether or not it matched.
        NumEdit1->setFocus(Qt::OtherFocusReason);
    });
}

void TCF_Preview7::ppViewer1PageChange()
{
    // Shows the viewer's current page in the field, whichever control turned it.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TCF_Preview7::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->statusText());
}

void TCF_Preview7::B_ImprimeClick()
{
    // A printing error is shown through runHandler instead of leaving the slot.
    runHandler(this, [this] { ppViewer1->print(); });
}

void TCF_Preview7::B_SairClick()
{
    // Closing the modal dialog ends exec, so Execute returns to its caller.
    close();
}

void TCF_Preview7::SpeedButton3Click()
{
    ppViewer1->firstPage();
}

void TCF_Preview7::SpeedButton4Click()
{
    ppViewer1->priorPage();
}

void TCF_Preview7::SpeedButton5Click()
{
    ppViewer1->nextPage();
}

void TCF_Preview7::SpeedButton6Click()
{
    ppViewer1->lastPage();
}

void TCF_Preview7::Imprime1Click()
{
    // The menu item clicks the tool bar button, so both take the same path through B_ImprimeClick.
    B_Imprime->click();
}

void TCF_Preview7::Irparapgina1Click()
{
    // The user types a page in the focused field; leaving it or pressing Enter then jumps there.
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Zoom1Click()
{
    // Only focuses the zoom list; the zoom changes when an item is chosen there.
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Sair1Click()
{
    B_Sair->click();
}

} // namespace r14::forms
