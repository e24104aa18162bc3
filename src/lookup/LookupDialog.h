// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/ClientDataSet.h"
#include "db/Query.h"
#include "forms/UiServices.h"
#include "lookup/LookupStatement.h"

#include <QDialog>
#include <QHash>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace r14::db {
class Connection;
}

namespace r14::lookup {

class DataSetModel;

// Lookup style: browse only, or with the search row.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// What the two lookup dialogs share: the tool bar (OK, Cancela, Localizar), the search
// row (column, operator, value, case mode), the grid over the in-memory result of the
// lookup statement, and the keyboard. The dialogs are created once and reused; the
// search text and the case mode carry over from one lookup to the next.
//
// Keys: a shortcut of the pop-up menu of the focused control, or of one of its parents
// up to the dialog, is taken before the control sees the key. So Enter in the search
// box searches and moves to the grid, Enter elsewhere accepts, Esc cancels, and F3
// searches while the search is available.
class LookupDialog : public QDialog
{
    Q_OBJECT

public:
    // `connection` is the session's main connection; it must outlive the dialog.
    LookupDialog(db::Connection *connection, QWidget *parent = nullptr);
    ~LookupDialog() override;

    // The mode flag: 1 while the search row is shown.
    int Tag = 0;
    // Declared for callers; the dialogs' own code does not use them.
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    // The statement as last run, and its result (open only while a lookup is shown).
    const db::Query &statement() const { return query; }
    const db::ClientDataSet &result() const { return cdsMain; }
    QTableView *grid() const { return m_grid; }

public Q_SLOTS:
    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void Word_SearchKeyDown(QKeyEvent *Key);
    virtual void B_LocalizaClick() = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Runs a handler through the one event wrapper.
    template<typename Handler>
    void handle(Handler &&handler);

    // (Re)runs the statement into cdsMain, or closes it; the grid follows.
    void openData();
    void closeData();
    // After every open, before the grid shows the rows.
    virtual void dataOpened() {}

    // Puts the WHERE line of the search controls behind the WHERE marker and binds
    // the search value.
    void applySearch();
    void setSearchAvailable(bool available);
    void selectFirstRow();
    // Dataset row of the grid's current row; -1 when there is none.
    int currentDataSetRow() const;
    // Sizes the columns to their content, measured on a sample of the rows.
    void sizeColumnsToContent();

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QWidget *ToolBar2;
    QFrame *Bevel_Panel;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QWidget *ToolButton2;
    QToolButton *B_Localiza;
    QFrame *Panel1;
    QWidget *Panel5;
    QWidget *Panel3;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;
    QAction *Pesquisar1;
    QAction *N1;
    QAction *OK1;
    QAction *Cancela1;
    QAction *Localizar1;

    db::Query query;
    db::ClientDataSet cdsMain;
    DataSetModel *m_model;
    QTableView *m_grid;
    // The left part of Panel1, below the search row; and the dialog's own layout.
    QVBoxLayout *m_searchColumn;
    QVBoxLayout *m_mainLayout;

private:
    void buildToolBar();
    void buildSearchRow();
    void buildMenus();
    bool takePopupShortcut(QWidget *focus, QKeyEvent *key);

    QHash<QWidget *, QMenu *> m_popupMenus;
};

template<typename Handler>
void LookupDialog::handle(Handler &&handler)
{
    forms::runHandler(this, std::forward<Handler>(handler));
}

} // namespace r14::lookup
