// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/LookupDialog.h"

#include "forms/ToolBarStrip.h"
#include "lookup/DataSetModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace r14::lookup {

namespace {

// Rows measured when columns are sized to their content.
constexpr int sizingSampleRows = 200;

// The returned action belongs to the menu.
QAction *menuEntry(QMenu *menu, const QString &name, const QString &caption,
                   const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Shown in the menu only: the dialog dispatches these keys itself.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

bool matches(const QKeySequence &shortcut, const QKeyEvent *event)
{
    // Only single-key shortcuts can match; longer sequences never do.
    if (shortcut.count() != 1)
        return false;
    int key = event->key();
    // Keypad Enter counts as Return and the keypad modifier is dropped, so keypad Enter with no
    // other modifier matches a Return shortcut such as OK1's.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return shortcut[0] == QKeyCombination(mods, Qt::Key(key));
}

} // namespace

// The toolbar, the search row and the grid are added to the vertical layout in that order, top to
// bottom. buildMenus runs last because it maps the grid and the search field, which must exist by
// then.
LookupDialog::LookupDialog(db::Connection *connection, QWidget *parent)
    : QDialog(parent)
    , query(connection)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    cdsMain.setProvider(&query);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    buildToolBar();
    buildSearchRow();

    m_model = new DataSetModel(&cdsMain, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setWordWrap(false);
    // Column sizing measures at most this many rows, so sizing to content stays quick on large
    // datasets.
    m_grid->horizontalHeader()->setResizeContentsPrecision(sizingSampleRows);
    m_grid->horizontalHeader()->setHighlightSections(false);
    QHeaderView *indicator = m_grid->verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    // The vertical header is only wide enough for the indicator mark, and rows are the font's
    // height plus four pixels.
    indicator->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    indicator->setFixedWidth(14);
    // The selected row: white on dark blue, also when the grid has no focus.
    QPalette gridPalette = m_grid->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        gridPalette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        gridPalette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    m_grid->setPalette(gridPalette);
    m_mainLayout->addWidget(m_grid, 1);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The indicator follows the grid's current row and is cleared when there is none.
                m_model->setIndicatorRow(current.isValid() ? current.row() : -1);
            });

    buildMenus();
}

LookupDialog::~LookupDialog()
{
    // The filter is installed in showEvent. Removing a filter that is not installed has no effect,
    // so this is harmless when hideEvent has already removed it.
    qApp->removeEventFilter(this);
}

void LookupDialog::buildToolBar()
{
    const forms::ToolBarStrip strip = forms::buildToolBarStrip(this, QStringLiteral("ToolBar2"));
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.top;
    ToolBar2 = strip.toolBar;
    Bevel_Panel = strip.bevel;

    B_OK = forms::toolBarButton(ToolBar2, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = forms::toolBarButton(ToolBar2, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    ToolButton2 = new QWidget(ToolBar2);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setFixedWidth(8);
    B_Localiza = forms::toolBarButton(ToolBar2, QStringLiteral("B_Localiza"),
                                      QStringLiteral("&Localizar"),
                                      QStringLiteral("Localiza um registro"));
    // Searching stays disabled until the search field has text; Word_SearchChange enables it.
    B_Localiza->setEnabled(false);
    strip.buttons->setContentsMargins(5, 0, 0, 0);
    // Each widget goes in just before the layout's last item, so the four keep this order ahead of
    // whatever the strip put last.
    for (QWidget *item : std::initializer_list<QWidget *>{B_OK, B_Cancela, ToolButton2, B_Localiza})
        strip.buttons->insertWidget(strip.buttons->count() - 1, item);
    m_mainLayout->addWidget(Panel_ToolBar);

    connect(B_OK, &QToolButton::clicked, this, [this] { handle([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { handle([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { handle([this] { B_LocalizaClick(); }); });
}

void LookupDialog::buildSearchRow()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel5 = new QWidget(Panel1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    ComboBox1 = new QComboBox(Panel5);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(Panel5);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(81);
    // Only the operator box is filled here; ComboBox1 starts empty.
    ComboBox2->addItems(LookupStatement::operators());
    Word_Search = new QLineEdit(Panel5);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(120);
    Word_Search->setMaximumWidth(196);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *row = new QHBoxLayout(Panel5);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(Word_Search, 1);

    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(87);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel3);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // With this default, applySearch uses upper-case matching until another option is chosen.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel3);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel3);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    auto *radios = new QVBoxLayout(Panel3);
    radios->setContentsMargins(2, 0, 0, 0);
    radios->setSpacing(0);
    for (QRadioButton *radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        QFont small = radio->font();
        small.setBold(true);
        small.setPointSize(7);
        radio->setFont(small);
        radios->addWidget(radio);
    }

    m_searchColumn = new QVBoxLayout;
    m_searchColumn->setSpacing(2);
    m_searchColumn->addWidget(Panel5);
    auto *panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(4, 2, 2, 2);
    panel->setSpacing(4);
    panel->addLayout(m_searchColumn, 1);
    panel->addWidget(Panel3);
    m_mainLayout->addWidget(Panel1);

    connect(Word_Search, &QLineEdit::textChanged, this,
            [this] { handle([this] { Word_SearchChange(); }); });
}

void LookupDialog::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuEntry(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                           QKeySequence(Qt::Key_F3));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = menuEntry(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                    QKeySequence(Qt::Key_Return));
    Cancela1 = menuEntry(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                         QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuEntry(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                           QKeySequence(Qt::Key_Return));

    // takePopupShortcut looks menus up in this map to decide which shortcuts a key can fire.
    m_popupMenus.insert(this, PopupMenu1);
    m_popupMenus.insert(m_grid, PopupMenu1);
    m_popupMenus.insert(Word_Search, PopupMenu2);

    connect(Pesquisar1, &QAction::triggered, this, [this] { handle([this] { Pesquisar1Click(); }); });
    connect(OK1, &QAction::triggered, this, [this] { handle([this] { OK1Click(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { handle([this] { Cancela1Click(); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { handle([this] { Localizar1Click(); }); });
    // With this policy the dialog itself asks for PopupMenu1 through the signal below.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
}

void LookupDialog::B_OKClick()
{
    done(QDialog::Accepted);
}

void LookupDialog::B_CancelaClick()
{
    done(QDialog::Rejected);
}

void LookupDialog::OK1Click()
{
    B_OKClick();
}

void LookupDialog::Cancela1Click()
{
    B_CancelaClick();
}

void LookupDialog::Pesquisar1Click()
{
    // Clicking from code runs the handler even while the button is disabled.
    B_LocalizaClick();
}

void LookupDialog::Localizar1Click()
{
    // The focus moves to the grid after a search, so the next Return finds PopupMenu1 and triggers
    // OK1.
    B_LocalizaClick();
    m_grid->setFocus();
}

void LookupDialog::Word_SearchChange()
{
    // Clearing the text disables the button again.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void LookupDialog::Word_SearchKeyDown(QKeyEvent *Key)
{
    // This runs only for keys that takePopupShortcut did not take; while Localizar1 is enabled it
    // takes Return from the search field first.
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter)
        B_LocalizaClick();
}

bool LookupDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the application, so it sees every key press in every window,
    // including each delivery on its way up to parent widgets.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    // Only the first delivery of the key: to the focused control, or to the dialog
    // itself when no control has the focus.
    if (!widget || widget->window() != this || (widget != focus && !(focus == nullptr && widget == this)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (takePopupShortcut(widget, key))
        return true;
    // The key is passed on after Word_SearchKeyDown, so the field still receives it.
    if (widget == Word_Search)
        handle([&] { Word_SearchKeyDown(key); });
    return false;
}

bool LookupDialog::takePopupShortcut(QWidget *focus, QKeyEvent *key)
{
    // The walk goes from the focused widget up through its parents and stops after the dialog. The
    // first widget that has a menu with a matching action wins. Example: Return in the search
    // field finds PopupMenu2 and fires Localizar1; Return in the grid finds PopupMenu1 and fires
    // OK1; Escape anywhere in the dialog reaches PopupMenu1 and fires Cancela1.
    for (QWidget *w = focus; w; w = w == this ? nullptr : w->parentWidget()) {
        QMenu *menu = m_popupMenus.value(w);
        if (!menu)
            continue;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            // Disabled actions are skipped, so F3 falls through once setSearchAvailable(false) has
            // disabled Pesquisar1.
            if (!action->isSeparator() && action->isEnabled() && matches(action->shortcut(), key)) {
                action->trigger();
                return true;
            }
        }
    }
    return false;
}

void LookupDialog::showEvent(QShowEvent *event)
{
    // The filter is installed only while the dialog is shown, so a hidden dialog takes no keys.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void LookupDialog::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void LookupDialog::openData()
{
    m_model->beginReload();
    try {
        cdsMain.close();
        cdsMain.open();
    } catch (...) {
        // The reset is closed before the error propagates, so the model is never left in the
        // middle of a reset; dataOpened runs only after a successful open.
        m_model->endReload();
        throw;
    }
    m_model->endReload();
    dataOpened();
}

void LookupDialog::closeData()
{
    m_model->beginReload();
    cdsMain.close();
    m_model->endReload();
}

void LookupDialog::applySearch()
{
    // Exact is chosen when neither case option is checked, which is when RadioIdentico is the one
    // selected.
    LookupStatement::CaseMode mode = LookupStatement::CaseMode::Exact;
    if (RadioMaiuscula->isChecked())
        mode = LookupStatement::CaseMode::Upper;
    else if (RadioMinuscula->isChecked())
        mode = LookupStatement::CaseMode::Lower;
    QString value;
    // whereLine builds the condition from the chosen field, case mode, operator and text, and
    // returns through value the text to bind to the search parameter.
    const QString line = LookupStatement::whereLine(ComboBox1->currentText(), mode,
                                                    ComboBox2->currentText(),
                                                    Word_Search->text(), &value);
    // Only the statement and its parameter change here; nothing reopens the data, so the new
    // condition takes effect at the next openData.
    LookupStatement::setWhereLine(query.sql(), line);
    query.paramByName(LookupStatement::searchParam()).setAsString(value);
}

void LookupDialog::setSearchAvailable(bool available)
{
    B_Localiza->setVisible(available);
    Panel1->setVisible(available);
    // Disabling the entry also stops F3, because takePopupShortcut skips disabled actions.
    Pesquisar1->setEnabled(available);
}

void LookupDialog::selectFirstRow()
{
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, qMax(0, m_grid->horizontalHeader()->logicalIndexAt(0))));
}

int LookupDialog::currentDataSetRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !cdsMain.isActive() || cdsMain.isEmpty())
        return cdsMain.isActive() && !cdsMain.isEmpty() ? 0 : -1;
    // The model row is translated through any in-memory sort.
    return m_model->dataSetRow(current.row());
}

void LookupDialog::sizeColumnsToContent()
{
    // Sizing measures at most the sample set by setResizeContentsPrecision in the constructor.
    m_grid->resizeColumnsToContents();
}

} // namespace r14::lookup
