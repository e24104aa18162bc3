// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/TF_PesquisaGlobal7.h"

#include "lookup/DataSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace r14::lookup {

TF_PesquisaGlobal7::TF_PesquisaGlobal7(db::Connection *connection, QWidget *parent)
    : LookupDialog(connection, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    resize(506, 360);
    Panel1->setFixedHeight(54);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // A header click gives a view column, which DBGrid1TitleClick maps back to a dataset field.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { handle([this, column] { DBGrid1TitleClick(column); }); });
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { handle([this] { DBGrid1DblClick(); }); });
    Word_Search->setFocus();
}

QVariant TF_PesquisaGlobal7::Open(const QString &SQL, int ResultField_, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    // The dialog is reused, so the previous lookup's result is closed before the statement is
    // replaced.
    closeData();
    query.sql() = LookupStatement::singleSelectionLines(SQL, OrderField);
    try {
        // If the statement fails, the result is closed and the error leaves Open before any dialog
        // is shown.
        openData();
    } catch (...) {
        closeData();
        throw;
    }

    if (Style == pgWordSearch) {
        setSearchAvailable(true);
        ComboBox1->clear();
        int rowIdEntry = -1;
        // Every field is listed, ROWID included, so an entry's index equals its field position
        // while the default is chosen.
        for (int i = 0; i < cdsMain.fieldCount(); ++i) {
            const QString name = cdsMain.fieldDef(i).name;
            ComboBox1->addItem(name);
            if (name.compare(u"ROWID", Qt::CaseInsensitive) == 0)
                rowIdEntry = i;
        }
        // Selected before ROWID is removed, so DefaultField counts ROWID. Example: fields ID,
        // ROWID, NOME with DefaultField 3 selects NOME.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (rowIdEntry >= 0)
            ComboBox1->removeItem(rowIdEntry);
        // A DefaultOperator of 0 becomes index -1, which leaves no operator selected.
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        Tag = 1;
    } else {
        setSearchAvailable(false);
        Tag = 0;
    }

    QVariant result;
    // exec blocks until OK or Cancel. The row is read before closeData releases the result, and
    // ResultField_ is converted to a 0-based index.
    if (exec() == QDialog::Accepted) {
        const int row = currentDataSetRow();
        if (row >= 0 && cdsMain.isActive())
            result = cdsMain.value(row, ResultField_ - 1);
    }
    closeData();
    return result;
}

void TF_PesquisaGlobal7::B_LocalizaClick()
{
    forms::BusyCursor busy;
    // The search's WHERE line replaces any earlier one. Any ORDER BY line from a title click
    // stays.
    applySearch();
    openData();
    if (cdsMain.isEmpty())
        return;
    selectFirstRow();
    // One row accepts at once. No rows leave the dialog open over an empty grid.
    if (cdsMain.recordCount() == 1)
        B_OKClick();
}

void TF_PesquisaGlobal7::DBGrid1DblClick()
{
    B_OKClick();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int Column)
{
    const int field = m_model->fieldOfColumn(Column);
    // -1 means the column shows no dataset field.
    if (field < 0)
        return;
    forms::BusyCursor busy;
    const QString name = cdsMain.fieldDef(field).name;
    // The new ORDER BY replaces the old one and keeps the WHERE line, so sorting keeps the
    // narrowed rows.
    LookupStatement::setOrderByLine(query.sql(),
                                    QStringLiteral("ORDER BY ") + LookupStatement::quotedName(name));
    openData();
    selectFirstRow();
}

void TF_PesquisaGlobal7::FormShow()
{
    // Tag, set by Open, chooses the focus. In the search box the carried-over text is selected, so
    // typing replaces it.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        m_grid->setFocus();
    }
}

void TF_PesquisaGlobal7::showEvent(QShowEvent *event)
{
    LookupDialog::showEvent(event);
    handle([this] { FormShow(); });
}

void TF_PesquisaGlobal7::dataOpened()
{
    cdsMainAfterOpen();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen()
{
    // A caller may carry a row identifier without showing it.
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // Columns without a field stay shown. Only a field named ROWID, in any case, is hidden.
        const int field = m_model->fieldOfColumn(column);
        const bool rowId = field >= 0
            && cdsMain.fieldDef(field).name.compare(u"ROWID", Qt::CaseInsensitive) == 0;
        m_grid->setColumnHidden(column, rowId);
    }
    sizeColumnsToContent();
    // This runs after every open, so each rerun from a search or a sort lands on the first row.
    selectFirstRow();
}

} // namespace r14::lookup
