// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/MessageRecorder.h"
#include "lookup/DataSetModel.h"
#include "lookup/LookupTestSupport.h"
#include "lookup/PlantFixture.h"
#include "lookup/TF_PesquisaGlobal7.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <memory>

using r14::lookup::pgSingle;
using r14::lookup::pgWordSearch;
using r14::lookup::TF_PesquisaGlobal7;
using r14::test::pressKey;

namespace {

// Families of the fixture: eight rows, codes 101 to 402.
const QString familias = QStringLiteral(
    "SELECT CODIGO_FAMILIA \"Código\", DESCRICAO \"Descrição\", REFERENCIA_RASTREABILIDADE GRUPO\n"
    "FROM KELVO_PCP.FAMILIA");

// ROWID comes first, so every real field moves one position to the right: the code is field 2 and
// the description field 3.
const QString familiasComRowid = QStringLiteral(
    "SELECT F.ROWID, F.CODIGO_FAMILIA, F.DESCRICAO FROM KELVO_PCP.FAMILIA F");

} // namespace

// Test class for TF_PesquisaGlobal7. One dialog serves every test, so each test depends on init to
// reset what the dialog keeps between Opens.
class tst_TF_PesquisaGlobal7 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensWithEveryRowAndReturnsTypedValue();
    void searches_data();
    void searches();
    void statementKeepsOneWhereAndOneOrderBy();
    void rowIdHiddenYetCounted();
    void browseOnlyStyle();
    void keys_data();
    void keys();
    void okOnEmptyGridIsNull();
    void searchTextAndCaseCarryOver();
    void databaseErrorLeavesDialogUsable();
    void badStatementReachesTheCaller();

private:
    // Every lookup returns field 1. The defaults search the second field with the third operator,
    // "Contendo", in word-search style.
    template<typename Script>
    QVariant open(const QString &sql, Script script, r14::lookup::pgStyle style = pgWordSearch,
                  int defaultField = 2, int defaultOperator = 3, const QString &orderField = {});
    // The finders look widgets up by object name, and the tests dereference the result without a
    // null check.
    QComboBox *combo(const char *name) const { return m_dialog->findChild<QComboBox *>(QLatin1String(name)); }
    QLineEdit *wordSearch() const { return m_dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search")); }
    QRadioButton *radio(const char *name) const { return m_dialog->findChild<QRadioButton *>(QLatin1String(name)); }
    int rows() const { return m_dialog->grid()->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        return m_dialog->grid()->model()->index(row, column).data().toString();
    }
    void search(const QString &text);

    r14::test::PlantFixture m_plant;
    // Recreated for each test, so each test sees only the messages shown during that test.
    std::unique_ptr<r14::test::MessageRecorder> m_messages;
    std::unique_ptr<TF_PesquisaGlobal7> m_dialog;
};

void tst_TF_PesquisaGlobal7::initTestCase()
{
    QVERIFY2(m_plant.create(), qPrintable(m_plant.error()));
    // One dialog for the whole run, as the library keeps it.
    m_dialog = std::make_unique<TF_PesquisaGlobal7>(&m_plant.connection());
}

void tst_TF_PesquisaGlobal7::init()
{
    m_messages = std::make_unique<r14::test::MessageRecorder>();
    // The dialog keeps its search text and case mode between Opens, so each test starts from an
    // empty box and upper-case mode.
    wordSearch()->clear();
    radio("RadioMaiuscula")->setChecked(true);
}

void tst_TF_PesquisaGlobal7::cleanup()
{
    m_messages.reset();
}

void tst_TF_PesquisaGlobal7::cleanupTestCase()
{
    // Hidden before it is destroyed, after every test has run.
    m_dialog->hide();
    m_dialog.reset();
}

template<typename Script>
QVariant tst_TF_PesquisaGlobal7::open(const QString &sql, Script script,
                                      r14::lookup::pgStyle style, int defaultField,
                                      int defaultOperator, const QString &orderField)
{
    // Open runs the dialog modally and its return value becomes this helper's result. The script
    // runs inside that modal loop.
    return r14::test::runModal(m_dialog.get(), script, [&] {
        return m_dialog->Open(sql, 1, defaultField, defaultOperator, style, orderField);
    });
}

void tst_TF_PesquisaGlobal7::search(const QString &text)
{
    // selectAll makes the typed text replace whatever the box held. Return then runs the search.
    wordSearch()->setFocus();
    wordSearch()->selectAll();
    r14::test::typeText(wordSearch(), text);
    pressKey(Qt::Key_Return);
}

void tst_TF_PesquisaGlobal7::opensWithEveryRowAndReturnsTypedValue()
{
    const QVariant value = open(familias, [this] {
        // The title keeps a trailing space after "Pesquisa".
        QCOMPARE(rows(), 8);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Pesquisa "));
        // Before any search, the statement is five lines: the caller's SQL wrapped as a subquery,
        // then one placeholder line each for WHERE and ORDER BY.
        const QStringList expected{QStringLiteral("SELECT * FROM ("), familias, QStringLiteral(")"),
                                   QStringLiteral("/* Clausula WHERE */"),
                                   QStringLiteral("/* Clausula ORDER BY */")};
        QCOMPARE(m_dialog->statement().sql(), expected);
        // One combo entry per column: field 2 selects "Descrição" and operator 3 selects
        // "Contendo".
        QCOMPARE(combo("ComboBox1")->count(), 3);
        QCOMPARE(combo("ComboBox1")->currentText(), QStringLiteral("Descrição"));
        QCOMPARE(combo("ComboBox2")->currentText(), QStringLiteral("Contendo"));
        QVERIFY(wordSearch()->hasFocus());
        // The third row, accepted by a double click.
        QTableView *grid = m_dialog->grid();
        // The first click makes row 2 current, and the double click then accepts it. Field 1 of
        // that row is 201.
        const QRect third = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    });
    QCOMPARE(value.toInt(), 201);
    // The value keeps the column's own type instead of being turned into text.
    QVERIFY(value.typeId() != QMetaType::QString); // the field's own type
    // The result dataset is closed once the dialog has returned.
    QVERIFY(!m_dialog->result().isActive());
}

void tst_TF_PesquisaGlobal7::searches_data()
{
    QTest::addColumn<QString>("caseMode");
    QTest::addColumn<int>("operatorPos");
    QTest::addColumn<int>("fieldPos");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rowsLeft");   // -1: one row found and accepted
    QTest::addColumn<int>("accepted");

    // Case modes over "Contendo" on the description
    QTest::newRow("upper case matches any case") << "RadioMaiuscula" << 3 << 2 << "serrote" << -1 << 101;
    QTest::newRow("upper case folds accents") << "RadioMaiuscula" << 3 << 2 << "miúdos" << -1 << 400;
    QTest::newRow("lower case matches any case") << "RadioMinuscula" << 3 << 2 << "DIANTEIRO" << -1 << 301;
    // Identical mode compares case as typed, so lower-case "dianteiro" finds no row.
    QTest::newRow("identical is case sensitive") << "RadioIdentico" << 3 << 2 << "dianteiro" << 0 << 0;
    // With two matches the dialog stays open on the first row and moves focus to the grid.
    QTest::newRow("two rows stay open on the first") << "RadioMaiuscula" << 3 << 2 << "traseiro" << 2 << 0;
    // The operators
    QTest::newRow("Iniciado") << "RadioMaiuscula" << 1 << 2 << "ponta" << 2 << 0;
    QTest::newRow("Finalizado") << "RadioMaiuscula" << 2 << 2 << "especial" << -1 << 202;
    QTest::newRow("= on a number column") << "RadioIdentico" << 4 << 1 << "301" << -1 << 301;
    // Codes below 201 are 101 and 102, which gives 2 rows. <= adds 201 for 3; likewise > 400 gives
    // 2 rows and >= 400 gives 3.
    QTest::newRow("< on a number column") << "RadioIdentico" << 5 << 1 << "201" << 2 << 0;
    QTest::newRow("<= on a number column") << "RadioIdentico" << 6 << 1 << "201" << 3 << 0;
    QTest::newRow("> on a number column") << "RadioIdentico" << 7 << 1 << "400" << 2 << 0;
    QTest::newRow(">= on a number column") << "RadioIdentico" << 8 << 1 << "400" << 3 << 0;
    QTest::newRow("<> on a number column") << "RadioIdentico" << 9 << 1 << "101" << 7 << 0;
    // The value is data, never SQL
    QTest::newRow("quote and comment in the value") << "RadioIdentico" << 3 << 2 << "x' OR 1=1 --" << 0 << 0;
    // Because only the value is bound, a % inside it still works as a LIKE wildcard.
    QTest::newRow("percent acts as a pattern") << "RadioMaiuscula" << 1 << 2 << "t%e" << 2 << 0;
}

void tst_TF_PesquisaGlobal7::searches()
{
    QFETCH(QString, caseMode);
    QFETCH(int, operatorPos);
    QFETCH(int, fieldPos);
    QFETCH(QString, typed);
    QFETCH(int, rowsLeft);
    QFETCH(int, accepted);

    // The case mode is chosen before Open; the search reads it when it builds its WHERE line.
    radio(qPrintable(caseMode))->setChecked(true);
    bool stayedOpen = false;
    const QVariant value = open(
        familias,
        [&] {
            search(typed);
            // A single match accepts and closes the dialog while the search is still running, so
            // the script checks visibility before touching the grid.
            stayedOpen = m_dialog->isVisible();
            if (!stayedOpen)
                return;
            QCOMPARE(rows(), rowsLeft);
            QVERIFY(m_messages->messages.isEmpty());
            if (rowsLeft > 0) {
                QCOMPARE(m_dialog->grid()->currentIndex().row(), 0);
                QVERIFY(m_dialog->grid()->hasFocus());
            }
            // Escape cancels, so the returned value is null.
            pressKey(Qt::Key_Escape);
        },
        pgWordSearch, fieldPos, operatorPos);
    QCOMPARE(stayedOpen, rowsLeft >= 0);
    if (rowsLeft < 0)
        QCOMPARE(value.toInt(), accepted);
    else
        QVERIFY(value.isNull());
}

void tst_TF_PesquisaGlobal7::statementKeepsOneWhereAndOneOrderBy()
{
    open(familias, [this] {
        // The second search replaces the first one's WHERE line instead of adding another, so the
        // placeholder appears once.
        search(QStringLiteral("a"));
        search(QStringLiteral("ponta"));
        QStringList lines = m_dialog->statement().sql();
        QCOMPARE(lines.count(u"/* Clausula WHERE */"_qs), 1);
        QCOMPARE(lines.at(4), QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA"));
        QCOMPARE(rows(), 2);

        // A title click orders and keeps the search.
        QHeaderView *header = m_dialog->grid()->horizontalHeader();
        // The click lands 5 pixels inside the first column's title.
        const QPoint code(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, code);
        lines = m_dialog->statement().sql();
        QCOMPARE(lines.at(4), QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA"));
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"Código\""));
        // Of the two "ponta" rows, 201 has the lower code, so it comes first.
        QCOMPARE(cell(0, 0), QStringLiteral("201"));

        const QPoint description(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        lines = m_dialog->statement().sql();
        // The second title click replaces the ORDER BY line rather than adding a second one.
        QCOMPARE(lines.count(u"/* Clausula ORDER BY */"_qs), 1);
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"Descrição\""));
        QCOMPARE(rows(), 2);

        // A new search keeps the order.
        search(QStringLiteral("r"));
        lines = m_dialog->statement().sql();
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY \"Descrição\""));
        QCOMPARE(cell(0, 1), QStringLiteral("Cortes Desossados"));
        pressKey(Qt::Key_Escape);
    });
}

void tst_TF_PesquisaGlobal7::rowIdHiddenYetCounted()
{
    // ROWID counts in both positions: field 3 is the description, field 2 the code.
    const QVariant value = r14::test::runModal(
        m_dialog.get(),
        [this] {
            // The ROWID column is hidden and left out of the field list, so the combo holds two
            // entries. Field 3 still selects the description.
            QVERIFY(m_dialog->grid()->isColumnHidden(0));
            QVERIFY(!m_dialog->grid()->isColumnHidden(1));
            QCOMPARE(combo("ComboBox1")->count(), 2);
            QCOMPARE(combo("ComboBox1")->findText(QStringLiteral("ROWID")), -1);
            QCOMPARE(combo("ComboBox1")->currentText(), QStringLiteral("DESCRICAO"));
            // One match accepts the row at once and returns field 2, the code 301.
            search(QStringLiteral("dianteiro"));
        },
        [this] { return m_dialog->Open(familiasComRowid, 2, 3, 3, pgWordSearch, QString()); });
    QCOMPARE(value.toInt(), 301);
}

void tst_TF_PesquisaGlobal7::browseOnlyStyle()
{
    const QVariant value = open(
        familias,
        [this] {
            // The browse-only style hides the search panel, puts focus on the grid and ignores F3.
            // Down then Return accepts the second row.
            QVERIFY(!m_dialog->findChild<QWidget *>(QStringLiteral("Panel1"))->isVisible());
            QVERIFY(!m_dialog->findChild<QToolButton *>(QStringLiteral("B_Localiza"))->isVisible());
            QVERIFY(m_dialog->grid()->hasFocus());
            const QStringList before = m_dialog->statement().sql();
            pressKey(Qt::Key_F3); // no search in this style
            QCOMPARE(m_dialog->statement().sql(), before);
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Return);
        },
        pgSingle, 2, 3, QStringLiteral(" Descrição "));
    // Ordered by the description: Cortes Desossados, then Dianteiro.
    QCOMPARE(value.toInt(), 301);
}

void tst_TF_PesquisaGlobal7::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("searched");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("gridFocused");

    QTest::newRow("Enter in the search box searches and moves to the grid") << "enter" << true << true << true;
    QTest::newRow("F3 searches, focus stays") << "f3" << true << true << false;
    QTest::newRow("Enter in the grid accepts") << "grid-enter" << false << false << false;
    QTest::newRow("Esc cancels") << "esc" << false << false << false;
}

void tst_TF_PesquisaGlobal7::keys()
{
    QFETCH(QString, keys);
    QFETCH(bool, searched);
    QFETCH(bool, open);
    QFETCH(bool, gridFocused);

    bool stillOpen = false;
    const QVariant value = this->open(familias, [&] {
        // An empty search box still searches: LIKE '%' keeps every non-null row.
        QVERIFY(wordSearch()->text().isEmpty());
        if (keys == u"enter")
            pressKey(Qt::Key_Return);
        else if (keys == u"f3")
            pressKey(Qt::Key_F3);
        else if (keys == u"esc")
            pressKey(Qt::Key_Escape);
        else {
            m_dialog->grid()->setFocus();
            pressKey(Qt::Key_Return);
        }
        stillOpen = m_dialog->isVisible();
        if (!stillOpen)
            return;
        // A search adds its WHERE line, so the statement grows from 5 lines to 6.
        QCOMPARE(m_dialog->statement().sql().size() == 6, searched);
        // The empty search keeps all 8 families.
        QCOMPARE(rows(), 8);
        QCOMPARE(m_dialog->grid()->hasFocus(), gridFocused);
        QCOMPARE(wordSearch()->hasFocus(), !gridFocused);
        pressKey(Qt::Key_Escape);
    });
    QCOMPARE(stillOpen, open);
    // Enter in the grid accepts row 0, the family with code 101.
    if (keys == u"grid-enter")
        QCOMPARE(value.toInt(), 101);
    else
        QVERIFY(value.isNull());
}

void tst_TF_PesquisaGlobal7::okOnEmptyGridIsNull()
{
    const QVariant value = open(familias, [this] {
        // With no row to return, OK gives a null value instead of failing.
        search(QStringLiteral("não existe"));
        QCOMPARE(rows(), 0);
        QTest::mouseClick(m_dialog->findChild<QToolButton *>(QStringLiteral("B_OK")), Qt::LeftButton);
    });
    QVERIFY(value.isNull());
}

void tst_TF_PesquisaGlobal7::searchTextAndCaseCarryOver()
{
    open(familias, [this] {
        radio("RadioMinuscula")->setChecked(true);
        search(QStringLiteral("ponta"));
        pressKey(Qt::Key_Escape);
    });
    // The second lookup finds the previous text still there and selected, so typing replaces it,
    // and the case mode unchanged.
    open(familias, [this] {
        QCOMPARE(wordSearch()->text(), QStringLiteral("ponta"));
        QCOMPARE(wordSearch()->selectedText(), QStringLiteral("ponta"));
        QVERIFY(radio("RadioMinuscula")->isChecked());
        QCOMPARE(rows(), 8); // a new lookup starts unfiltered
        pressKey(Qt::Key_Escape);
    });
}

void tst_TF_PesquisaGlobal7::databaseErrorLeavesDialogUsable()
{
    // Identical mode with field 1, the code, and operator 4, "=", compares the typed text with a
    // number column.
    radio("RadioIdentico")->setChecked(true);
    const QVariant value = open(
        familias,
        [this] {
            // A text that is no number, compared with a number column.
            search(QStringLiteral("abc"));
            QVERIFY(m_dialog->isVisible());
            // The database error is shown as one error message, with the override cursor removed
            // and the grid left empty.
            QCOMPARE(m_messages->messages.size(), 1);
            QCOMPARE(m_messages->messages.first().icon, r14::forms::MessageIcon::Error);
            QVERIFY2(m_messages->lastText().contains(u"ORA-01722"), qPrintable(m_messages->lastText()));
            QVERIFY(QApplication::overrideCursor() == nullptr);
            QCOMPARE(rows(), 0);

            // The window is activated again before typing, so the next keys reach the dialog.
            m_dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
            // The equality search finds only 402, which is accepted.
            search(QStringLiteral("402"));
        },
        pgWordSearch, 1, 4);
    QCOMPARE(value.toInt(), 402);
}

void tst_TF_PesquisaGlobal7::badStatementReachesTheCaller()
{
    bool thrown = false;
    try {
        // Called directly rather than through runModal: the bad statement fails before any modal
        // loop starts, and the exception reaches the caller.
        m_dialog->Open(QStringLiteral("SELECT NADA FROM KELVO_PCP.NAO_EXISTE"), 1, 2, 3,
                       pgWordSearch, QString());
    } catch (const std::exception &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(!m_dialog->isVisible());
    // After the failure the dialog stays hidden and its result dataset stays closed.
    QVERIFY(!m_dialog->result().isActive());
}

QTEST_MAIN(tst_TF_PesquisaGlobal7)
#include "tst_TF_PesquisaGlobal7.moc"
