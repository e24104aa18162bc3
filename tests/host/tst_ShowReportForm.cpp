// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "forms/FixedClock.h"
#include "forms/UiServices.h"
#include "host/ShowReportForm.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace r14;
using namespace Qt::StringLiterals;

namespace {

// Records each message instead of showing it, prefixed with "warning: " for a warning icon and
// "other: " for any other icon. The parent widget is ignored.
class RecordedMessages final : public forms::MessageService
{
public:
    QStringList texts;
    void show(QWidget *, forms::MessageIcon icon, const QString &text) override
    {
        texts << (icon == forms::MessageIcon::Warning ? u"warning: "_s : u"other: "_s) + text;
    }
};

// Closes the first modal window that comes up and remembers its name.
void closeModalWhenShown(QString *shownName)
{
    // Checks every 10 ms. A tick that finds no modal window schedules another tick, so the closer
    // waits as long as the window takes to appear.
    QTimer::singleShot(10, [shownName] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *shownName = modal->objectName();
            modal->close();
        } else {
            closeModalWhenShown(shownName);
        }
    });
}

// The recorded form of the warning shown when the clocks differ too much.
const QString clockWarning = u"warning: Data/hora do servidor é muito diferente do computador local."_s;

} // namespace

// init installs the fixed clock and the message recorder before each test, and cleanup removes
// them afterwards.
class tst_ShowReportForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void modalRunFollowsTheClockRule_data();
    void modalRunFollowsTheClockRule();
    void modelessRunReadsTheServerClockButNeverWarns();
    void failingServerClockShowsNothing();

private:
    // Returns an unparented dialog named like the V8 form. ShowReportForm decides whether it is
    // deleted.
    QDialog *newWindow();
    test::FixedClock m_clock;
    RecordedMessages m_messages;
    // Oracle's DATE has whole seconds; the workstation's clock has milliseconds.
    const QDateTime m_server = db::naive(QDate(2025, 10, 2), QTime(10, 17, 33));
};

void tst_ShowReportForm::init()
{
    // Clearing the recorded texts keeps messages from an earlier test out of this test's checks.
    forms::setClock(&m_clock);
    forms::setMessageService(&m_messages);
    m_messages.texts.clear();
}

void tst_ShowReportForm::cleanup()
{
    // Setting both services back to null means nothing refers to this test object's members after
    // the test ends.
    forms::setClock(nullptr);
    forms::setMessageService(nullptr);
}

QDialog *tst_ShowReportForm::newWindow()
{
    auto *window = new QDialog;
    window->setObjectName(u"F_RMapeamentoExpedicaoQuartosV8"_s);
    return window;
}

// The limit is three hours either way, inclusive. A gap of exactly 3 h still shows the window; 3 h
// plus 1 ms on either side warns instead.
void tst_ShowReportForm::modalRunFollowsTheClockRule_data()
{
    QTest::addColumn<qint64>("serverAheadMs");
    QTest::addColumn<bool>("shown");

    // 3 × 3600 × 1000 = 10,800,000 ms.
    constexpr qint64 threeHours = 3 * 3600 * 1000;
    QTest::newRow("same time: shown") << qint64(0) << true;
    QTest::newRow("server exactly 3 h ahead: shown") << threeHours << true;
    QTest::newRow("server exactly 3 h behind: shown") << -threeHours << true;
    QTest::newRow("server 3 h 1 ms ahead: warning") << threeHours + 1 << false;
    QTest::newRow("server 3 h 1 ms behind: warning") << -threeHours - 1 << false;
    // The LL suffix makes the product a 64-bit value before it is stored in the qint64 column.
    QTest::newRow("server 5 h behind: warning") << -5 * 3600 * 1000LL << false;
}

void tst_ShowReportForm::modalRunFollowsTheClockRule()
{
    QFETCH(qint64, serverAheadMs);
    QFETCH(bool, shown);

    // The local clock is a naive wall-clock time like the server's.
    m_clock.time = QDateTime(m_server.addMSecs(-serverAheadMs).date(),
                             m_server.addMSecs(-serverAheadMs).time());
    int serverReads = 0;
    QPointer<QDialog> window = newWindow();
    QString shownName;
    // The closer is armed only when the window should appear; a warning row must show no window.
    if (shown)
        closeModalWhenShown(&shownName);

    // The third argument reads the server clock. The counter proves the clock is read exactly once
    // on every path.
    host::ShowReportForm(window, true, [&] {
        ++serverReads;
        return m_server;
    });

    QCOMPARE(serverReads, 1);
    // The window is deleted whether it was shown or refused with a warning.
    QVERIFY2(!window, "a modal run releases its window on every path");
    if (shown) {
        QCOMPARE(shownName, u"F_RMapeamentoExpedicaoQuartosV8"_s);
        QCOMPARE(m_messages.texts, QStringList());
    } else {
        QCOMPARE(m_messages.texts, QStringList{clockWarning});
    }
}

// Even with the server 5 h ahead, a modeless run reads the clock once, shows no warning and keeps
// its window visible.
void tst_ShowReportForm::modelessRunReadsTheServerClockButNeverWarns()
{
    // The local clock reads 05:17:33 against the server's 10:17:33.
    m_clock.time = QDateTime(m_server.date(), m_server.time().addSecs(-5 * 3600));
    int serverReads = 0;
    QPointer<QDialog> window = newWindow();

    host::ShowReportForm(window, false, [&] {
        ++serverReads;
        return m_server;
    });

    QCOMPARE(serverReads, 1);
    QCOMPARE(m_messages.texts, QStringList());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Closing only hides a modeless window; it lives on until the library unloads.
    window->close();
    QCoreApplication::processEvents();
    QVERIFY(window);
    // The window is deleted by hand because no library unload runs in this test.
    delete window.data();
}

// For both modal and modeless runs, a server clock that throws lets the DatabaseError leave
// ShowReportForm. The window is deleted and no message is shown.
void tst_ShowReportForm::failingServerClockShowsNothing()
{
    for (const bool modal : {true, false}) {
        QPointer<QDialog> window = newWindow();
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 host::ShowReportForm(window, modal, []() -> QDateTime {
                                     throw db::DatabaseError(db::DatabaseError::Kind::Connection,
                                                             u"Conexão fechada"_s);
                                 }));
        QVERIFY2(!window, modal ? "modal" : "modeless");
        QCOMPARE(m_messages.texts, QStringList());
    }
}

QTEST_MAIN(tst_ShowReportForm)
#include "tst_ShowReportForm.moc"
