// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "forms/TCF_Global_Form7.h"

#include <functional>

class QToolButton;

namespace r14::forms {

// The base of the report parameter windows: the buttons "Visualiza", "Imprime" and
// "Sair", and the click guard. A click on "Visualiza" or "Imprime" first moves the
// focus out of the field being edited (its exit check runs and may stop the click),
// is refused while an earlier click is still being handled, and then calls the
// window's handler with the clicked button as sender.
//
// A descendant overrides B_VisualizaClick / B_ImprimeClick, or binds one handler to
// both buttons by setting EventoImprimeFilho in its constructor.
class TCF_Print_Form7 : public TCF_Global_Form7
{
    Q_OBJECT

public:
    using ClickHandler = std::function<void(QObject *Sender)>;

    explicit TCF_Print_Form7(QWidget *parent = nullptr);

    // True while a "Visualiza" or "Imprime" click is being handled.
    bool isClickRunning() const { return BotaoClicado; }

public Q_SLOTS:
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    void B_SairClick();

protected:
    QToolButton *B_Imprime;
    QToolButton *B_Visualiza;
    QToolButton *B_Sair;
    QWidget *Template_Separator2;

    // What the guarded steps call; by default the virtual handlers above.
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;

private:
    void FormCreate();
    void GuardedVisualizaClick(QObject *Sender);
    void GuardedImprimeClick(QObject *Sender);
    void guardedClick(const ClickHandler &handler, QObject *sender);

    bool BotaoClicado = false;
};

} // namespace r14::forms
