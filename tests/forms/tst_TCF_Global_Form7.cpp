// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/MessageRecorder.h"
#include "forms/TCF_Global_Form7.h"
#include "forms/UiServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using r14::forms::TCF_Global_Form7;

namespace {

// Counts the Enter presses that reach the grid itself.
class CountingGrid : public QTableView
{
public:
    using QTableView::QTableView;
    // The number of Return presses that reached this widget's own handler.
    int enters = 0;

protected:
    // The press is counted and then passed on, so the form's handling and the grid's own both
    // still happen.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return)
            ++enters;
        QTableView::keyPressEvent(event);
    }
};

// A grid and three edits, in this tab order.
class ThreeFieldForm : public TCF_Global_Form7
{
public:
    // Widgets are created in this order: the grid, then edit0 to edit2. The tests rely on that
    // order as the tab order that Enter follows.
    ThreeFieldForm()
    {
        auto *layout = new QVBoxLayout(clientArea());
        // The model is 2 rows by 3 columns, so Enter in column 2 has to wrap.
        model.setRowCount(2);
        model.setColumnCount(3);
        grid = new CountingGrid(clientArea());
        grid->setModel(&model);
        layout->addWidget(grid);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new QLineEdit(clientArea());
            edits[i]->setObjectName(QStringLiteral("edit%1").arg(i));
            layout->addWidget(edits[i]);
        }
        resize(300, 260);
    }
    QLineEdit *edits[3];
    QStandardItemModel model;
    CountingGrid *grid;
};

} // namespace

class tst_TCF_Global_Form7 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void enterMovesToNextField();
    void enterInGridSelectsNextColumn_data();
    void enterInGridSelectsNextColumn();
    void escapeLeavesWindowOpen();
    void exitCheckKeepsFocus_data();
    void exitCheckKeepsFocus();
    void messageBoxIsNotAnExit();

private:
    std::unique_ptr<r14::test::MessageRecorder> m_messages;
    std::unique_ptr<ThreeFieldForm> m_form;
};

// The recorder is created before the form, so every message the form shows during the test is
// captured. Focus tests need the window active before any key is sent.
void tst_TCF_Global_Form7::init()
{
    m_messages = std::make_unique<r14::test::MessageRecorder>();
    m_form = std::make_unique<ThreeFieldForm>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// The form is destroyed before the recorder, so the message service stays installed for as long as
// the form exists.
void tst_TCF_Global_Form7::cleanup()
{
    m_form->hide();
    m_form.reset();
    m_messages.reset();
}

void tst_TCF_Global_Form7::enterMovesToNextField()
{
    // An untitled form shows this default caption.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("<Inserir um Título>"));
    m_form->edits[0]->setFocus();
    QTest::keyClick(m_form->edits[0], Qt::Key_Return);
    QVERIFY(m_form->edits[1]->hasFocus());
    // Enter only moves the focus. It must not put anything into the edit.
    QCOMPARE(m_form->edits[0]->text(), QString());

    // From the last control in tab order back to the first.
    m_form->edits[2]->setFocus();
    QTest::keyClick(m_form->edits[2], Qt::Key_Return);
    QVERIFY(m_form->grid->hasFocus());
}

void tst_TCF_Global_Form7::enterInGridSelectsNextColumn_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("first column to the second") << 0 << 1;
    QTest::newRow("last column wraps to the first") << 2 << 0;
}

// Enter in the grid keeps row 1 and moves to the next column, and the focus stays in the grid.
void tst_TCF_Global_Form7::enterInGridSelectsNextColumn()
{
    QFETCH(int, from);
    QFETCH(int, to);
    CountingGrid *grid = m_form->grid;
    grid->setFocus();
    grid->setCurrentIndex(m_form->model.index(1, from));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentIndex(), m_form->model.index(1, to));
    QVERIFY(grid->hasFocus());
    // The key is also delivered to the grid exactly once, so the column move does not swallow it.
    QCOMPARE(grid->enters, 1); // the grid still gets the key
}

// Escape neither closes the form nor moves the focus.
void tst_TCF_Global_Form7::escapeLeavesWindowOpen()
{
    m_form->edits[1]->setFocus();
    QTest::keyClick(m_form->edits[1], Qt::Key_Escape);
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->edits[1]->hasFocus());
}

// Each row gives the text typed, whether Enter may leave the field, and the last message expected.
// A null message means none.
void tst_TCF_Global_Form7::exitCheckKeepsFocus_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<QString>("message");

    QTest::newRow("valid code moves on") << QStringLiteral("10") << true << QString();
    QTest::newRow("own message then silent abort") << QStringLiteral("99")
                                                   << false << QStringLiteral("Código inválido!");
    QTest::newRow("other error in the error box") << QStringLiteral("x") << false
                                                  << QStringLiteral("ORA-01722: invalid number");
}

// The exit check runs once per Enter. A silent abort after the check's own warning, or any
// exception, keeps the focus in the field. An exception's text reaches the recorder as the last
// message.
void tst_TCF_Global_Form7::exitCheckKeepsFocus()
{
    QFETCH(QString, typed);
    QFETCH(bool, leaves);
    QFETCH(QString, message);

    QLineEdit *field = m_form->edits[0];
    int checks = 0;
    m_form->setExitCheck(field, [&] {
        ++checks;
        if (field->text() == u"99") {
            r14::forms::showMessage(r14::forms::MessageIcon::Warning,
                                    QStringLiteral("Código inválido!"));
            r14::forms::abortSilently();
        }
        if (field->text() == u"x")
            throw std::runtime_error("ORA-01722: invalid number");
    });
    field->setFocus();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(checks, 1);
    QCOMPARE(field->hasFocus(), !leaves);
    QCOMPARE(m_form->edits[1]->hasFocus(), leaves);
    QCOMPARE(m_messages->lastText(), message);
    // commitActiveField must agree with the key press: true once the focus has moved on, false
    // while the failing field is still active.
    QCOMPARE(m_form->commitActiveField(), leaves);
}

// The focus leaving for another window and coming back is not an exit from the field, so the check
// must not run. A real move with Tab then runs it once.
void tst_TCF_Global_Form7::messageBoxIsNotAnExit()
{
    QLineEdit *field = m_form->edits[0];
    int checks = 0;
    m_form->setExitCheck(field, [&] { ++checks; });
    field->setFocus();

    QWidget box; // stands for a message box taking the focus
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.hide();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(checks, 0);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(checks, 1);
}

QTEST_MAIN(tst_TCF_Global_Form7)
#include "tst_TCF_Global_Form7.moc"
