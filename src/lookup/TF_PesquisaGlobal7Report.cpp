// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/TF_PesquisaGlobal7Report.h"

#include "lookup/DataSetModel.h"
#include "lookup/TickDelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace r14::lookup {

namespace {

// A small flat button that shows a Unicode glyph as its text and the hint as its tooltip; `parent`
// owns it.
QToolButton *tickButton(QWidget *parent, const QString &name, const QString &glyph,
                        const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(28, 27);
    QFont larger = button->font();
    larger.setPointSize(11);
    button->setFont(larger);
    return button;
}

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(db::Connection *connection, QWidget *parent)
    : LookupDialog(connection, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    resize(526, 380);
    Panel1->setFixedHeight(57);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    // Header clicks sort through the view and its model; the statement is not rewritten here. The
    // indicator starts on no column (-1).
    m_grid->setSortingEnabled(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->horizontalHeader()->setMinimumSectionSize(20);
    // Only the tick column draws through TickDelegate.
    m_grid->setItemDelegateForColumn(grdColunSelecionado, new TickDelegate(m_grid));
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { handle([this] { cxGrid1DBTableView1DblClick(); }); });
    buildFlagRow();
    buildTickButtons();
    // Each lookup starts from default parameters.
    LimparParametros();
}

void TF_PesquisaGlobal7Report::buildFlagRow()
{
    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    // Checked before the connections below, so this does not start a search.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto *row = new QHBoxLayout(pnlAtivo);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(chkAtivos);
    row->addWidget(chkInativos);
    row->addStretch();
    // Goes into the left column of Panel1, under the search row. Open shows it only when a flag
    // field is known.
    m_searchColumn->addWidget(pnlAtivo);
    // A change from code runs the handler as a click does.
    connect(chkAtivos, &QCheckBox::toggled, this, [this] { handle([this] { chkAtivosClick(); }); });
    connect(chkInativos, &QCheckBox::toggled, this,
            [this] { handle([this] { chkInativosClick(); }); });
}

void TF_PesquisaGlobal7Report::buildTickButtons()
{
    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(29);
    b_SelecionarTodos = tickButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                   QStringLiteral("\u2611"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = tickButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                  QStringLiteral("\u2610"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = tickButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                   QStringLiteral("\u21C6"), QStringLiteral("Inverter Seleção"));
    auto *row = new QHBoxLayout(pnlMultiplasSelecao);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    row->addWidget(b_SelecionarTodos);
    row->addWidget(b_DesmarcarTodos);
    row->addWidget(b_InverterSelecao);
    row->addStretch();
    // Added to the dialog's own layout. Open shows this panel only for multiple selection.
    m_mainLayout->addWidget(pnlMultiplasSelecao);
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            [this] { handle([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            [this] { handle([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { handle([this] { b_InverterSelecaoClick(); }); });
}

void TF_PesquisaGlobal7Report::LimparParametros()
{
    // Resets every field of the parameters, the SQL included, to its default.
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal7Report::MontarConsulta()
{
    closeData();
    // The caller's SQL with nothing between the markers, so every row is read.
    query.sql() = LookupStatement::multiSelectionLines(parametrosPesquisa.Sql);
    openData();
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open()
{
    // Stays empty on Cancel, on a silent abort and on a shown error. It holds the chosen codes
    // only after OK.
    std::optional<QStringList> chosen;
    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // A case-blind substring test on the SQL text. A match makes ATIVO the flag field when the
        // caller named none.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(u"ATIVO"))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        // The flag row's visibility, tested by flagRowShown, decides below whether the grdAtivo
        // column gets a field.
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());

        MontarConsulta();
        setSearchAvailable(true);

        ComboBox1->clear();
        ComboBox1->addItems(cdsMain.fieldNames());
        // Maps each grid column below grdAtivo to a dataset field. With multiple selection, column
        // c shows field c. Without it, column c shows field c - 1, so column 0 has none. Example:
        // column 2 shows field 2 or field 1.
        QList<int> fields(columnCount, -1);
        for (int column = 0; column < grdAtivo; ++column)
            fields[column] = multi ? column : column - 1;
        fields[grdAtivo] = flagRowShown() ? cdsMain.fieldIndex(p.nomeCampoAtivo) : -1;
        m_model->setColumnFields(fields);
        m_model->setCheckColumn(multi ? int(grdColunSelecionado) : -1);
        m_model->setActiveField(fields[grdAtivo]);

        // Qt::MatchFixedString compares case-insensitively, so "Ativo" also finds ATIVO.
        const int flagEntry = ComboBox1->findText(p.nomeCampoAtivo, Qt::MatchFixedString);
        if (!p.nomeCampoAtivo.isEmpty() && flagEntry >= 0)
            ComboBox1->removeItem(flagEntry);
        // Counted after the flag field is removed and before SEL is. Example: single selection
        // with COD, NOME, ATIVO gives shown = 2, so columns 1 and 2 (fields 0 and 1) are shown.
        const int shown = ComboBox1->count();
        m_columnShown = QList<bool>(columnCount, false);
        for (int column = 0; column < grdAtivo; ++column)
            m_columnShown[column] = multi ? column < shown : column >= 1 && column <= shown;
        // Three or fewer entries stretch the columns over the grid's width. More entries are sized
        // to their content.
        m_fillWidth = shown <= 3;
        if (multi) {
            const int tickEntry = ComboBox1->findText(QStringLiteral("SEL"), Qt::MatchFixedString);
            if (tickEntry >= 0)
                ComboBox1->removeItem(tickEntry);
        }
        layOutColumns();
        // toInt gives 0 for text that is not a number, which becomes -1, no selection.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;

        if (exec() == QDialog::Accepted) {
            // The codes are read before closeData. On reject, done() has already cleared the
            // parameters.
            chosen = chosenCodes();
            LimparParametros();
        }
        closeData();
    } catch (const forms::SilentAbort &) {
        LimparParametros();
        // A silent abort clears the parameters and the result without a message.
        closeData();
    } catch (const std::exception &error) {
        // Shown, not swallowed: the user must know why the lookup did not open.
        forms::showError(error, this);
        LimparParametros();
        closeData();
    }
    return chosen;
}

QStringList TF_PesquisaGlobal7Report::chosenCodes()
{
    QStringList codes;
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        const int row = currentDataSetRow();
        // Single selection returns exactly one code: field ResultField of the current row, or an
        // empty string when no row is current.
        codes << (row >= 0 ? cdsMain.displayText(row, ResultField) : QString());
        return codes;
    }
    // With multiple selection the code is read one field further along.
    const int returned = ResultField + 1;
    // A single row is returned whether it is ticked or not.
    if (cdsMain.recordCount() == 1) {
        codes << cdsMain.displayText(0, returned);
        return codes;
    }
    const int tick = cdsMain.fieldByName(QStringLiteral("SEL")).index();
    for (int row = 0; row < cdsMain.recordCount(); ++row) {
        // A row counts when its SEL field holds 1. Codes come in dataset order, not in the grid's
        // sort order.
        if (cdsMain.intValue(row, tick) == 1)
            codes << cdsMain.displayText(row, returned);
    }
    return codes;
}

bool TF_PesquisaGlobal7Report::flagRowShown() const
{
    // isHidden, not isVisible: Open asks before the dialog is shown, when isVisible would be false
    // for every child.
    return !pnlAtivo->isHidden();
}

void TF_PesquisaGlobal7Report::B_LocalizaClick()
{
    // With the flag row shown, a search with neither box ticked is refused with a message.
    if (flagRowShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        forms::showMessage(forms::MessageIcon::Information,
                           QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                           this);
        forms::abortSilently();
    }
    // The statement is rebuilt from the caller's text; running the unfiltered one
    // first would only read every row for nothing.
    closeData();
    query.sql() = LookupStatement::multiSelectionLines(parametrosPesquisa.Sql);

    forms::BusyCursor busy;
    applySearch();
    // The filter is appended after the ORDER BY marker, with the flag name unquoted. Example:
    // WHERE marker, the WHERE line, ORDER BY marker, "AND ATIVO = 1". Both boxes ticked append an
    // empty line, so no filter is applied.
    if (flagRowShown()) {
        const QString flag = parametrosPesquisa.nomeCampoAtivo;
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            query.sql() << QStringLiteral("AND %1 = 1").arg(flag);
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            query.sql() << QStringLiteral("AND %1 = 0").arg(flag);
        else
            query.sql() << QString();
    }
    openData();

    // A rerun caused by a flag change stops here: the first row is not selected and nothing is
    // accepted.
    if (cdsMain.isEmpty() || vAtualizandoCheck)
        return;
    selectFirstRow();
    // Only a search the user starts accepts a single row; the one run while the
    // dialog opens leaves it open on that row.
    if (cdsMain.recordCount() == 1 && !m_showing)
        B_OKClick();
}

void TF_PesquisaGlobal7Report::flagCheckChanged()
{
    // Raised only for the rerun and cleared on both exits, whether it returns or throws.
    vAtualizandoCheck = true;
    try {
        B_LocalizaClick();
    } catch (...) {
        vAtualizandoCheck = false;
        throw;
    }
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::chkAtivosClick()
{
    flagCheckChanged();
}

void TF_PesquisaGlobal7Report::chkInativosClick()
{
    flagCheckChanged();
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick()
{
    if (!cdsMain.isActive() || cdsMain.isEmpty())
        return;
    // In multiple selection the current row is ticked first, so it is among the returned codes.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        m_model->setChecked(currentDataSetRow(), true);
    B_OKClick();
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick()
{
    tickRows(Tick::All);
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick()
{
    tickRows(Tick::None);
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick()
{
    tickRows(Tick::Invert);
}

void TF_PesquisaGlobal7Report::tickRows(Tick tick)
{
    if (!cdsMain.isActive() || cdsMain.isEmpty())
        return;
    const QModelIndex current = m_grid->currentIndex();
    // In the grid's current order; the ticks stay in the in-memory result.
    m_model->setAllChecked([tick](bool checked) {
        // Takes each row's tick and returns the new one: All gives true, None gives false, Invert
        // gives !checked.
        return tick == Tick::All || (tick == Tick::Invert && !checked);
    });
    if (current.isValid())
        m_grid->setCurrentIndex(current);
}

void TF_PesquisaGlobal7Report::FormShow()
{
    vAtualizandoCheck = false;
    // Ativos is ticked before Inativos is cleared, so a rerun started by a toggle never sees both
    // boxes clear. A box that really changes already reruns the search through toggled.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        m_grid->setFocus();
    }
    // The search runs in every case, even when neither box changed.
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent *event)
{
    LookupDialog::showEvent(event);
    // True only while FormShow runs, so the search run at opening never accepts a single row.
    m_showing = true;
    handle([this] { FormShow(); });
    m_showing = false;
}

void TF_PesquisaGlobal7Report::done(int r)
{
    // Cancel, Esc and closing all arrive as a non-accepted result and clear the parameters. An
    // accept keeps them, because chosenCodes reads utilizaMultiplasSelecao after exec.
    if (r != QDialog::Accepted)
        LimparParametros();
    LookupDialog::done(r);
}

void TF_PesquisaGlobal7Report::dataOpened()
{
    // Each rerun rebuilds the columns, so their hiding and widths are applied again.
    layOutColumns();
    selectFirstRow();
}

void TF_PesquisaGlobal7Report::layOutColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    for (int column = 0; column < columnCount; ++column)
        m_grid->setColumnHidden(column, !m_columnShown.value(column, false));
    // The tick column stays at a fixed 41 pixels while the other columns stretch.
    if (m_fillWidth) {
        header->setSectionResizeMode(QHeaderView::Stretch);
        if (m_columnShown.value(grdColunSelecionado)) {
            header->setSectionResizeMode(grdColunSelecionado, QHeaderView::Fixed);
            header->resizeSection(grdColunSelecionado, 41);
        }
    } else {
        header->setSectionResizeMode(QHeaderView::Interactive);
        sizeColumnsToContent();
        header->resizeSection(grdColunSelecionado, 41);
        // A content-sized first data column is kept at least 50 wide. Example: a measured 32
        // becomes 50.
        if (header->sectionSize(firstDataColumn) < 50)
            header->resizeSection(firstDataColumn, 50);
    }
}

} // namespace r14::lookup
