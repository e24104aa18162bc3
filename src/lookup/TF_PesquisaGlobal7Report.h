// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "lookup/LookupDialog.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;

namespace r14::lookup {

// How a caller configures the multi-selection lookup; reset to these defaults after
// every use, so each lookup starts from them.
struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1; // not read by the dialog
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3; // "Contendo"
    QString nomeCampoAtivo;       // empty: none, or ATIVO when the statement names it
    pgStyle Style = pgWordSearch; // not read by the dialog
    bool utilizaMultiplasSelecao = false;
};

// The lookup of the report parameter windows. Like the single-selection lookup it
// searches by rerunning the statement; in addition it filters on an active flag
// column (the last field; 1 is active) with inactive rows in red, sorts in memory by
// a title click, and in multi-selection mode lets the user tick rows (the first field,
// SEL) and returns the ticked codes.
class TF_PesquisaGlobal7Report : public LookupDialog
{
    Q_OBJECT

public:
    // Grid columns: the tick column, nine data columns, the hidden active flag.
    enum Column { grdColunSelecionado = 0, firstDataColumn = 1, grdAtivo = 10, columnCount = 11 };

    explicit TF_PesquisaGlobal7Report(db::Connection *connection, QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    // 0-based position of the returned column among the caller's columns (the tick
    // field not counted).
    int ResultField = 0;

    // Shows the lookup modally for parametrosPesquisa. No list when cancelled, or when
    // an error (shown in the error box) stops the lookup; otherwise the chosen codes
    // as texts: the current row's in single-selection mode, the ticked rows' in
    // multi-selection mode (the only row's when there is exactly one).
    std::optional<QStringList> Open();

    void LimparParametros();

public Q_SLOTS:
    void B_LocalizaClick() override;
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void FormShow();

protected:
    void done(int r) override;
    void showEvent(QShowEvent *event) override;
    void dataOpened() override;

private:
    enum class Tick { All, None, Invert };

    void buildFlagRow();
    void buildTickButtons();
    void MontarConsulta();
    void flagCheckChanged();
    void tickRows(Tick tick);
    void layOutColumns();
    QStringList chosenCodes();
    bool flagRowShown() const;

    QWidget *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QWidget *pnlMultiplasSelecao;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;

    bool vAtualizandoCheck = false;
    bool m_showing = false;
    // Columns of the current lookup that carry data, and whether they fill the width.
    QList<bool> m_columnShown;
    bool m_fillWidth = false;
};

} // namespace r14::lookup
