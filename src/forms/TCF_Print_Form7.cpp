// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/TCF_Print_Form7.h"

#include "forms/ToolBarStrip.h"
#include "forms/UiServices.h"

#include <QToolButton>

namespace r14::forms {

namespace {

// Keeps the flag set for exactly as long as the handler runs, on every path out.
class ClickFlag
{
public:
    explicit ClickFlag(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~ClickFlag() { m_flag = false; }
    // Copying is deleted, so no second object can clear the same flag early.
    ClickFlag(const ClickFlag &) = delete;
    ClickFlag &operator=(const ClickFlag &) = delete;

private:
    bool &m_flag;
};

} // namespace

// Adds Visualiza, Imprime, a spacer and Sair after the separators the base constructor placed,
// connects Sair, then lets FormCreate wire the other two buttons.
TCF_Print_Form7::TCF_Print_Form7(QWidget *parent)
    : TCF_Global_Form7(parent)
{
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(481, 199);

    B_Imprime = toolBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    B_Visualiza = toolBarButton(ToolBar1, QStringLiteral("B_Visualiza"),
                                QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"));
    B_Sair = toolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"));
    Template_Separator2 = new QWidget(ToolBar1);
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    Template_Separator2->setFixedWidth(8);
    addToolBarWidget(B_Visualiza);
    addToolBarWidget(B_Imprime);
    addToolBarWidget(Template_Separator2);
    addToolBarWidget(B_Sair);

    // Sair is not guarded by BotaoClicado, so it closes the window even while a Visualiza or
    // Imprime click is running.
    connect(B_Sair, &QToolButton::clicked, this, [this] { runHandler(this, [this] { B_SairClick(); }); });
    FormCreate();
}

void TCF_Print_Form7::FormCreate()
{
    // The click paths call these function members rather than the methods directly; by default
    // they lead to B_VisualizaClick and B_ImprimeClick, whose bodies here are empty.
    EventoVisualizaFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject *sender) { B_ImprimeClick(sender); };
    connect(B_Visualiza, &QToolButton::clicked, this, [this] {
        runHandler(this, [this] { GuardedVisualizaClick(B_Visualiza); });
    });
    connect(B_Imprime, &QToolButton::clicked, this, [this] {
        runHandler(this, [this] { GuardedImprimeClick(B_Imprime); });
    });
    BotaoClicado = false;
}

void TCF_Print_Form7::B_VisualizaClick(QObject *)
{
}

void TCF_Print_Form7::B_ImprimeClick(QObject *)
{
}

void TCF_Print_Form7::B_SairClick()
{
    close();
}

void TCF_Print_Form7::GuardedVisualizaClick(QObject *Sender)
{
    guardedClick(EventoVisualizaFilho, Sender);
}

void TCF_Print_Form7::GuardedImprimeClick(QObject *Sender)
{
    guardedClick(EventoImprimeFilho, Sender);
}

void TCF_Print_Form7::guardedClick(const ClickHandler &handler, QObject *sender)
{
    // The field being edited is checked before the report is built.
    if (!commitActiveField())
        abortSilently();
    // A click arriving while an earlier one runs (events processed during a long
    // query or printing) does nothing.
    if (BotaoClicado)
        abortSilently();
    // Set only after both checks pass, so an aborted click never leaves BotaoClicado set; it is
    // cleared when guardedClick returns or throws.
    ClickFlag running(BotaoClicado);
    // An empty handler leaves the click with nothing beyond the field check.
    if (handler)
        handler(sender);
}

} // namespace r14::forms
