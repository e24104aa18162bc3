// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/MessageRecorder.h"
#include "forms/TCF_Print_Form7.h"
#include "forms/UiServices.h"
#include "ui_ReportFormFields.h"

#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using r14::forms::TCF_Print_Form7;

namespace {

// A report window as the R14 windows are built: fields from a .ui file below the tool
// bar, an exit check on the code, and one handler bound to both buttons.
class SampleReportForm : public TCF_Print_Form7
{
public:
    // Exercises the shared report window base through a sample subclass built the way report
    // windows are. It uses a .ui form set up in the client area, an exit check on the code field,
    // and one child print handler bound to both tool bar buttons. Clicks on Visualiza and Imprime
    // pass through a guard that first runs the exit check of the field being edited. The guard
    // also refuses a second click while one is running and turns an exception from the handler
    // into an error message. MessageRecorder captures messages and beeps; init creates it before
    // the form and cleanup destroys it after, so every message the form raises is recorded.
    // B_VisualizaClick records each sender and can run a test hook while the click is still in
    // progress.
    SampleReportForm()
    {
        ui.setupUi(clientArea());
        EventoImprimeFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
        setExitCheck(ui.edtCodigo, [this] {
            if (ui.edtCodigo->text() == u"99") {
                r14::forms::showMessage(r14::forms::MessageIcon::Warning,
                                        QStringLiteral("Código não encontrado!"));
                r14::forms::abortSilently();
            }
        });
    }

    // Calls the base first, then records the sender and runs the hook; the hook therefore sees
    // isClickRunning true, and a throw from it still leaves the sender recorded.
    void B_VisualizaClick(QObject *Sender) override
    {
        TCF_Print_Form7::B_VisualizaClick(Sender);
        senders.append(Sender);
        if (whileRunning)
            whileRunning();
    }

    // Finds the button by object name, giving null if there is none, which toolBarButtons checks.
    QToolButton *button(const char *name) const
    {
        return findChild<QToolButton *>(QLatin1String(name));
    }

    Ui::ReportFormFields ui;
    QList<QObject *> senders;
    // Empty by default, so a click then only records its sender.
    std::function<void()> whileRunning;
};

} // namespace

class tst_TCF_Print_Form7 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void toolBarButtons();
    void bothButtonsReachTheBoundHandler();
    void clickChecksTheFieldBeingEdited_data();
    void clickChecksTheFieldBeingEdited();
    void secondClickRefusedWhileOneRuns();
    void errorInHandlerResetsTheGuard();
    void sairClosesTheWindow();

private:
    std::unique_ptr<r14::test::MessageRecorder> m_messages;
    std::unique_ptr<SampleReportForm> m_form;
};

void tst_TCF_Print_Form7::init()
{
    m_messages = std::make_unique<r14::test::MessageRecorder>();
    m_form = std::make_unique<SampleReportForm>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void tst_TCF_Print_Form7::cleanup()
{
    m_form->hide();
    m_form.reset();
    m_messages.reset();
}

void tst_TCF_Print_Form7::toolBarButtons()
{
    // Left to right, below the white strip, above the .ui fields.
    QToolButton *visualiza = m_form->button("B_Visualiza");
    QToolButton *imprime = m_form->button("B_Imprime");
    QToolButton *sair = m_form->button("B_Sair");
    QVERIFY(visualiza && imprime && sair);
    // Visualiza starts at x 5 and is 65 wide, so it ends at 70, where Imprime starts.
    QCOMPARE(visualiza->mapTo(m_form.get(), QPoint()).x(), 5);
    QCOMPARE(imprime->mapTo(m_form.get(), QPoint()).x(), 70);
    QCOMPARE(sair->mapTo(m_form.get(), QPoint()).x(), 143);
    QCOMPARE(visualiza->size(), QSize(65, 26));
    // A y of 37 or more puts the .ui fields below the tool bar.
    QVERIFY(m_form->ui.edtCodigo->mapTo(m_form.get(), QPoint()).y() >= 37);
    QCOMPARE(m_form->size(), QSize(481, 199));
}

void tst_TCF_Print_Form7::bothButtonsReachTheBoundHandler()
{
    QTest::mouseClick(m_form->button("B_Visualiza"), Qt::LeftButton);
    QTest::mouseClick(m_form->button("B_Imprime"), Qt::LeftButton);
    const QList<QObject *> expected{m_form->button("B_Visualiza"), m_form->button("B_Imprime")};
    // The list follows click order, and both clicks reach the one handler.
    QCOMPARE(m_form->senders, expected);
}

void tst_TCF_Print_Form7::clickChecksTheFieldBeingEdited_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("runs");
    QTest::newRow("valid code: the report runs") << QStringLiteral("10") << true;
    QTest::newRow("invalid code: message, no report") << QStringLiteral("99") << false;
}

void tst_TCF_Print_Form7::clickChecksTheFieldBeingEdited()
{
    QFETCH(QString, typed);
    QFETCH(bool, runs);
    QLineEdit *code = m_form->ui.edtCodigo;
    code->setFocus();
    QTest::keyClicks(code, typed);
    // The tool button takes no focus: only the guard moves it out of the edit.
    QTest::mouseClick(m_form->button("B_Visualiza"), Qt::LeftButton);

    // For 99 the exit check shows one warning and aborts silently, so no handler runs and the edit
    // keeps the focus; for 10 the guard moves the focus out and the handler runs once.
    QCOMPARE(m_form->senders.size(), runs ? 1 : 0);
    QCOMPARE(m_messages->messages.size(), runs ? 0 : 1);
    QCOMPARE(code->hasFocus(), !runs);
    QVERIFY(!m_form->isClickRunning());
}

void tst_TCF_Print_Form7::secondClickRefusedWhileOneRuns()
{
    // A click that arrives while the first is handled (events processed during a
    // long query) is ignored.
    m_form->whileRunning = [this] {
        QVERIFY(m_form->isClickRunning());
        QTest::mouseClick(m_form->button("B_Imprime"), Qt::LeftButton);
    };
    QTest::mouseClick(m_form->button("B_Visualiza"), Qt::LeftButton);
    // Only the outer click is recorded; the one made from the hook was refused.
    QCOMPARE(m_form->senders.size(), 1);
    // The guard is released once the outer click returns, so the next click below is accepted.
    QVERIFY(!m_form->isClickRunning());

    m_form->whileRunning = nullptr;
    QTest::mouseClick(m_form->button("B_Imprime"), Qt::LeftButton);
    QCOMPARE(m_form->senders.size(), 2);
}

void tst_TCF_Print_Form7::errorInHandlerResetsTheGuard()
{
    m_form->whileRunning = [] { throw std::runtime_error("ORA-00942: table or view does not exist"); };
    QTest::mouseClick(m_form->button("B_Visualiza"), Qt::LeftButton);
    // The exception becomes one message with the error icon and the exception's text as it stands.
    QCOMPARE(m_messages->messages.size(), 1);
    QCOMPARE(m_messages->messages.first().icon, r14::forms::MessageIcon::Error);
    QCOMPARE(m_messages->lastText(), QStringLiteral("ORA-00942: table or view does not exist"));
    QVERIFY(!m_form->isClickRunning());

    // A silent abort ends the click without adding a message.
    m_form->whileRunning = [] { r14::forms::abortSilently(); };
    QTest::mouseClick(m_form->button("B_Visualiza"), Qt::LeftButton);
    QCOMPARE(m_messages->messages.size(), 1);
    QVERIFY(!m_form->isClickRunning());

    m_form->whileRunning = nullptr;
    QTest::mouseClick(m_form->button("B_Visualiza"), Qt::LeftButton);
    // The sender is appended before the hook runs, so all three clicks count, including the two
    // that ended in a throw or an abort.
    QCOMPARE(m_form->senders.size(), 3);
}

void tst_TCF_Print_Form7::sairClosesTheWindow()
{
    QTest::mouseClick(m_form->button("B_Sair"), Qt::LeftButton);
    // B_Sair hides the form.
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(tst_TCF_Print_Form7)
#include "tst_TCF_Print_Form7.moc"
