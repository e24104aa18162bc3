// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/MessageRecorder.h"
#include "lookup/DataSetModel.h"
#include "lookup/LookupTestSupport.h"
#include "lookup/PlantFixture.h"
#include "lookup/TF_PesquisaGlobal7Report.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <memory>
#include <optional>

using r14::lookup::TF_PesquisaGlobal7Report;
using r14::test::pressKey;
using Codes = std::optional<QStringList>;

namespace {

// Destinations of the fixture: four active, "Rússia" (5) inactive, and the "all" row.
const QString destinos = QStringLiteral(
    "SELECT ID_DESTINO_ABATE \"Código\", SIGLA||' - '||DESCRICAO \"Descrição\", ATIVO\n"
    "FROM KELVO_PEC.DESTINO_ABATE\n"
    "UNION ALL\n"
    "SELECT 0 \"Código\", '< Todos >' \"Descrição\", 0 ATIVO FROM DUAL");

// The same families with the tick field first, for the multi-selection mode.
const QString familiasMarcaveis = QStringLiteral(
    "SELECT 0 SEL, CODIGO_FAMILIA, DESCRICAO FROM KELVO_PCP.FAMILIA WHERE ID_FAMILIA <= 3");

// Exactly one family, used to check that a single row is returned without being ticked.
const QString umaFamilia = QStringLiteral(
    "SELECT 0 SEL, CODIGO_FAMILIA, DESCRICAO FROM KELVO_PCP.FAMILIA WHERE ID_FAMILIA = 5");

} // namespace

// Test class for TF_PesquisaGlobal7Report. One dialog serves every test, and each test fills
// parametrosPesquisa before opening.
class tst_TF_PesquisaGlobal7Report : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void activeFlagFiltersAndColours();
    void bothFlagsUncheckedIsRefused();
    void flagWordAnywhereTurnsTheFilterOn();
    void columnsFollowEachLookup();
    void singleSelectionResult_data();
    void singleSelectionResult();
    void multiSelectionResult_data();
    void multiSelectionResult();
    void tickButtons();
    void sortsInMemory();
    void firstSearchNeverAcceptsByItself();
    void laterSearchAcceptsOneRow();
    void cancelResetsParameters_data();
    void cancelResetsParameters();
    void errorOnOpenIsShown();

private:
    // Returns the chosen codes, or nullopt when the lookup is cancelled or fails.
    Codes open(const std::function<void()> &script);
    QAbstractItemModel *model() const { return m_dialog->grid()->model(); }
    QCheckBox *check(const char *name) const { return m_dialog->findChild<QCheckBox *>(QLatin1String(name)); }
    QToolButton *button(const char *name) const { return m_dialog->findChild<QToolButton *>(QLatin1String(name)); }
    QLineEdit *wordSearch() const { return m_dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search")); }
    QStringList shownColumnTitles() const;
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    void tickRow(int row);

    r14::test::PlantFixture m_plant;
    std::unique_ptr<r14::test::MessageRecorder> m_messages;
    std::unique_ptr<TF_PesquisaGlobal7Report> m_dialog;
};

void tst_TF_PesquisaGlobal7Report::initTestCase()
{
    QVERIFY2(m_plant.create(), qPrintable(m_plant.error()));
    m_dialog = std::make_unique<TF_PesquisaGlobal7Report>(&m_plant.connection());
}

void tst_TF_PesquisaGlobal7Report::init()
{
    m_messages = std::make_unique<r14::test::MessageRecorder>();
    // Only the search text is cleared here. The other parameters are reset by the dialog itself
    // after each Open.
    wordSearch()->clear();
}

void tst_TF_PesquisaGlobal7Report::cleanup()
{
    m_messages.reset();
}

void tst_TF_PesquisaGlobal7Report::cleanupTestCase()
{
    m_dialog->hide();
    m_dialog.reset();
}

Codes tst_TF_PesquisaGlobal7Report::open(const std::function<void()> &script)
{
    // Open takes no arguments and reads everything from parametrosPesquisa.
    return r14::test::runModal(m_dialog.get(), script, [this] { return m_dialog->Open(); });
}

// Skips hidden columns such as the tick column in single-selection mode and the ATIVO flag column.
QStringList tst_TF_PesquisaGlobal7Report::shownColumnTitles() const
{
    QStringList titles;
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (!m_dialog->grid()->isColumnHidden(column))
            titles << model()->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

void tst_TF_PesquisaGlobal7Report::tickRow(int row)
{
    QTableView *grid = m_dialog->grid();
    // grdColunSelecionado is the tick column of the grid's model. The click toggles it through the
    // view, as a user would.
    const QModelIndex tick = model()->index(row, TF_PesquisaGlobal7Report::grdColunSelecionado);
    QVERIFY(tick.flags() & Qt::ItemIsUserCheckable);
    // The check box sits in the middle of its cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(tick).center());
}

void tst_TF_PesquisaGlobal7Report::activeFlagFiltersAndColours()
{
    m_dialog->parametrosPesquisa.Sql = destinos;
    // The ATIVO column shows the flag panel. With only "active" ticked, the last statement line
    // filters ATIVO = 1, and the flag column is neither shown nor offered for search.
    open([this] {
        QVERIFY(m_dialog->findChild<QWidget *>(QStringLiteral("pnlAtivo"))->isVisible());
        QVERIFY(check("chkAtivos")->isChecked());
        QCOMPARE(model()->rowCount(), 4); // active rows only
        QCOMPARE(m_dialog->statement().sql().last(), QStringLiteral("AND ATIVO = 1"));
        QCOMPARE(shownColumnTitles(), (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
        QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->count(), 2);

        // With both flags ticked the filter line is empty and all 6 rows show. Unticking "active"
        // then leaves only the two inactive rows.
        QTest::mouseClick(check("chkInativos"), Qt::LeftButton);
        QCOMPARE(model()->rowCount(), 6);
        QCOMPARE(m_dialog->statement().sql().last(), QString());
        QTest::mouseClick(check("chkAtivos"), Qt::LeftButton);
        QCOMPARE(model()->rowCount(), 2); // Rússia and "< Todos >"
        QCOMPARE(m_dialog->statement().sql().last(), QStringLiteral("AND ATIVO = 0"));
        QCOMPARE(model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

        // With both flags ticked again, the rows with code 5 or 0 are the inactive ones and show
        // red; the rest show black.
        QTest::mouseClick(check("chkAtivos"), Qt::LeftButton);
        for (int row = 0; row < model()->rowCount(); ++row) {
            const bool active = cell(row, 1) != u"5" && cell(row, 1) != u"0";
            QCOMPARE(model()->index(row, 2).data(Qt::ForegroundRole).value<QColor>(),
                     active ? QColor(Qt::black) : QColor(Qt::red));
        }
        // The selected row is drawn white on dark blue.
        const QPalette palette = m_dialog->grid()->palette();
        QCOMPARE(palette.color(QPalette::Highlight), QColor(10, 36, 106));
        QCOMPARE(palette.color(QPalette::HighlightedText), QColor(Qt::white));
        pressKey(Qt::Key_Escape);
    });
}

void tst_TF_PesquisaGlobal7Report::bothFlagsUncheckedIsRefused()
{
    m_dialog->parametrosPesquisa.Sql = destinos;
    open([this] {
        QCOMPARE(model()->rowCount(), 4);
        // Unticking the last ticked flag is refused with an information message. The filter, and
        // so the 4 rows, stay as they were.
        QTest::mouseClick(check("chkAtivos"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(),
                 QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        QCOMPARE(m_messages->messages.first().icon, r14::forms::MessageIcon::Information);
        QCOMPARE(model()->rowCount(), 4);
        QCOMPARE(m_dialog->statement().sql().last(), QStringLiteral("AND ATIVO = 1"));
        pressKey(Qt::Key_Escape);
    });
}

void tst_TF_PesquisaGlobal7Report::flagWordAnywhereTurnsTheFilterOn()
{
    // "ATIVO" inside another word still turns the flag row on, with the column ATIVO.
    m_dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA CODIGO, DESCRICAO DESCRICAO_INATIVOS, ATIVO FROM KELVO_PCP.FAMILIA");
    open([this] {
        QVERIFY(m_dialog->findChild<QWidget *>(QStringLiteral("pnlAtivo"))->isVisible());
        // Family 4 is filtered out by the default active-only filter.
        QCOMPARE(model()->rowCount(), 7); // family 4 is inactive
        pressKey(Qt::Key_Escape);
    });
    m_dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA, DESCRICAO FROM KELVO_PCP.FAMILIA");
    open([this] {
        // Without an ATIVO field the panel stays hidden, no rows are filtered and none is coloured
        // red.
        QVERIFY(!m_dialog->findChild<QWidget *>(QStringLiteral("pnlAtivo"))->isVisible());
        QCOMPARE(model()->rowCount(), 8);
        QCOMPARE(model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        pressKey(Qt::Key_Escape);
    });
}

void tst_TF_PesquisaGlobal7Report::columnsFollowEachLookup()
{
    m_dialog->parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO_FAMILIA, DESCRICAO FROM KELVO_PCP.FAMILIA");
    open([this] {
        QCOMPARE(shownColumnTitles(), (QStringList{QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRICAO")}));
        pressKey(Qt::Key_Escape);
    });
    m_dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, REFERENCIA_RASTREABILIDADE FROM KELVO_PCP.FAMILIA");
    open([this] {
        QCOMPARE(shownColumnTitles(),
                 (QStringList{QStringLiteral("ID_FAMILIA"), QStringLiteral("CODIGO_FAMILIA"),
                              QStringLiteral("DESCRICAO"), QStringLiteral("REFERENCIA_RASTREABILIDADE")}));
        // More than three columns: sized to their content, so none is cut short.
        QHeaderView *header = m_dialog->grid()->horizontalHeader();
        // Model column 4 is the last field, since column 0 is the hidden tick column. Its width
        // must reach at least its size hint.
        QVERIFY(header->sectionSize(4) >= header->sectionSizeHint(4));
        pressKey(Qt::Key_Escape);
    });
}

void tst_TF_PesquisaGlobal7Report::singleSelectionResult_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    // The result is the first field of the current row, as text.
    QTest::newRow("OK on the current row returns its first column") << QString() << QStringList{QStringLiteral("1")};
    // An empty grid gives a list with one empty string, not nullopt and not an empty list.
    QTest::newRow("OK on an empty grid returns one empty line") << QStringLiteral("Marte") << QStringList{QString()};
}

void tst_TF_PesquisaGlobal7Report::singleSelectionResult()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    m_dialog->parametrosPesquisa.Sql = destinos;
    const Codes chosen = open([&] {
        // In single-selection mode the multi-selection panel and the tick column are hidden.
        QVERIFY(!m_dialog->findChild<QWidget *>(QStringLiteral("pnlMultiplasSelecao"))->isVisible());
        QVERIFY(m_dialog->grid()->isColumnHidden(TF_PesquisaGlobal7Report::grdColunSelecionado));
        if (!typed.isEmpty()) {
            // F3 searches without moving focus. "Marte" matches no row, which empties the grid.
            r14::test::typeText(wordSearch(), typed);
            pressKey(Qt::Key_F3);
        }
        QTest::mouseClick(button("B_OK"), Qt::LeftButton);
    });
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, codes);
}

void tst_TF_PesquisaGlobal7Report::multiSelectionResult_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QStringList>("codes");

    // Rows are ticked in the order 2 then 0, yet the codes come back in dataset order.
    QTest::newRow("ticked rows in dataset order") << familiasMarcaveis << QList<int>{2, 0} << false
                                                  << QStringList{QStringLiteral("101"), QStringLiteral("201")};
    QTest::newRow("nothing ticked: an empty list") << familiasMarcaveis << QList<int>{} << false
                                                   << QStringList{};
    // The double click ticks row 1 and accepts at once, so the ticked rows 0 and 1 give 101 and
    // 102.
    QTest::newRow("double click ticks and accepts") << familiasMarcaveis << QList<int>{0} << true
                                                    << QStringList{QStringLiteral("101"), QStringLiteral("102")};
    // A lookup with only one row returns it even though nothing is ticked.
    QTest::newRow("one row: returned though not ticked") << umaFamilia << QList<int>{} << false
                                                         << QStringList{QStringLiteral("301")};
}

void tst_TF_PesquisaGlobal7Report::multiSelectionResult()
{
    QFETCH(QString, sql);
    QFETCH(QList<int>, ticked);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, codes);

    m_dialog->parametrosPesquisa.Sql = sql;
    m_dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const Codes chosen = open([&] {
        QVERIFY(m_dialog->findChild<QWidget *>(QStringLiteral("pnlMultiplasSelecao"))->isVisible());
        // The tick column has an empty title and is not offered as a search field, so the combo
        // holds two entries.
        QCOMPARE(shownColumnTitles(),
                 (QStringList{QString(), QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRICAO")}));
        QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->count(), 2);
        for (int row : ticked)
            tickRow(row);
        if (doubleClick) {
            QTableView *grid = m_dialog->grid();
            const QPoint second = grid->visualRect(model()->index(1, 2)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
        } else {
            QTest::mouseClick(button("B_OK"), Qt::LeftButton);
        }
    });
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, codes);
    // The multi-selection flag is reset after the lookup, so each later Open has to set it again.
    QVERIFY(!m_dialog->parametrosPesquisa.utilizaMultiplasSelecao);
}

void tst_TF_PesquisaGlobal7Report::tickButtons()
{
    m_dialog->parametrosPesquisa.Sql = familiasMarcaveis;
    m_dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const Codes chosen = open([this] {
        const int tick = TF_PesquisaGlobal7Report::grdColunSelecionado;
        auto ticks = [this, tick] {
            QString marks;
            for (int row = 0; row < model()->rowCount(); ++row)
                marks += model()->index(row, tick).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u'1' : u'0';
            return marks;
        };
        // Row 1 is made current to check that ticking every row does not move the current row.
        m_dialog->grid()->setCurrentIndex(model()->index(1, 1));
        QTest::mouseClick(button("b_SelecionarTodos"), Qt::LeftButton);
        QCOMPARE(ticks(), QStringLiteral("111"));
        QCOMPARE(m_dialog->grid()->currentIndex().row(), 1);
        QTest::mouseClick(button("b_DesmarcarTodos"), Qt::LeftButton);
        QCOMPARE(ticks(), QStringLiteral("000"));
        // Ticking row 1 and then inverting leaves rows 0 and 2 ticked, which the OK below returns
        // as 101 and 201.
        tickRow(1);
        QTest::mouseClick(button("b_InverterSelecao"), Qt::LeftButton);
        QCOMPARE(ticks(), QStringLiteral("101"));
        QCOMPARE(button("b_InverterSelecao")->toolTip(), QStringLiteral("Inverter Seleção"));
        QTest::mouseClick(button("B_OK"), Qt::LeftButton);
    });
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, (QStringList{QStringLiteral("101"), QStringLiteral("201")}));
}

void tst_TF_PesquisaGlobal7Report::sortsInMemory()
{
    m_dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA, DESCRICAO FROM KELVO_PCP.FAMILIA");
    const Codes chosen = open([this] {
        const QStringList before = m_dialog->statement().sql();
        QHeaderView *header = m_dialog->grid()->horizontalHeader();
        // The description is model column 2 because column 0 is the hidden tick column.
        const QPoint description(header->sectionViewportPosition(2) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        // The statement is unchanged: this dialog sorts in memory instead of adding an ORDER BY
        // line.
        QCOMPARE(m_dialog->statement().sql(), before); // no ORDER BY: the grid sorts
        QCOMPARE(cell(0, 2), QStringLiteral("Cortes Desossados"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        QCOMPARE(cell(0, 2), QStringLiteral("Traseiro Serrote"));
        m_dialog->grid()->setFocus();
        // In descending order, row 1 of the view is the family with code 102, so the result
        // follows the row as shown, not its place in the dataset.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return); // Enter in the grid accepts the row shown
    });
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QStringList{QStringLiteral("102")});
}

void tst_TF_PesquisaGlobal7Report::firstSearchNeverAcceptsByItself()
{
    // The carried-over search text finds one row while the dialog opens.
    wordSearch()->setText(QStringLiteral("dianteiro"));
    m_dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA, DESCRICAO FROM KELVO_PCP.FAMILIA");
    bool openedOnIt = false;
    open([&] {
        // Despite the single match the dialog stays open, with row 0 current and the search text
        // selected in the focused box.
        openedOnIt = m_dialog->isVisible() && model()->rowCount() == 1;
        QCOMPARE(m_dialog->grid()->currentIndex().row(), 0);
        QVERIFY(wordSearch()->hasFocus());
        QCOMPARE(wordSearch()->selectedText(), QStringLiteral("dianteiro"));
        pressKey(Qt::Key_Escape);
    });
    QVERIFY(openedOnIt);
}

void tst_TF_PesquisaGlobal7Report::laterSearchAcceptsOneRow()
{
    m_dialog->parametrosPesquisa.Sql = destinos;
    const Codes chosen = open([this] {
        // The box is empty, so typing needs no selectAll. "chin" matches one destination, which
        // Return accepts, giving code 2.
        r14::test::typeText(wordSearch(), QStringLiteral("chin"));
        pressKey(Qt::Key_Return);
    });
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QStringList{QStringLiteral("2")});
}

void tst_TF_PesquisaGlobal7Report::cancelResetsParameters_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("Cancela button") << QStringLiteral("button");
    QTest::newRow("closing the window") << QStringLiteral("close");
}

void tst_TF_PesquisaGlobal7Report::cancelResetsParameters()
{
    QFETCH(QString, how);
    // Every parameter is set away from its default so the checks after cancelling can see each one
    // restored.
    auto &p = m_dialog->parametrosPesquisa;
    p.Sql = familiasMarcaveis;
    p.utilizaMultiplasSelecao = true;
    p.DefaultField = 1;
    p.DefaultOperator = 4;
    p.nomeCampoAtivo = QStringLiteral("SEL");
    const Codes chosen = open([&] {
        // DefaultOperator 4 selects "=".
        QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->currentText(), QStringLiteral("="));
        if (how == u"esc")
            pressKey(Qt::Key_Escape);
        else if (how == u"button")
            QTest::mouseClick(button("B_Cancela"), Qt::LeftButton);
        else
            m_dialog->close();
    });
    QVERIFY(!chosen.has_value());
    // After a cancel the parameters are back at their defaults: empty SQL and active field, no
    // multiple selection, field 2, operator 3, result field 1 and word-search style.
    QCOMPARE(p.Sql, QString());
    QCOMPARE(p.utilizaMultiplasSelecao, false);
    QCOMPARE(p.DefaultField.toInt(), 2);
    QCOMPARE(p.DefaultOperator.toInt(), 3);
    QCOMPARE(p.ResultField.toInt(), 1);
    QCOMPARE(p.nomeCampoAtivo, QString());
    QCOMPARE(p.Style, r14::lookup::pgWordSearch);
    QVERIFY(!m_dialog->result().isActive());
}

void tst_TF_PesquisaGlobal7Report::errorOnOpenIsShown()
{
    m_dialog->parametrosPesquisa.Sql = QStringLiteral("SELECT X FROM KELVO_PCP.NAO_EXISTE");
    m_dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Called directly: this dialog shows the failure as an error message and returns nullopt
    // instead of throwing. The parameters are still reset.
    const Codes chosen = m_dialog->Open();
    QVERIFY(!chosen.has_value());
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_messages->messages.size(), 1);
    QCOMPARE(m_messages->messages.first().icon, r14::forms::MessageIcon::Error);
    QVERIFY(!m_messages->lastText().isEmpty());
    QCOMPARE(m_dialog->parametrosPesquisa.utilizaMultiplasSelecao, false);
    QCOMPARE(m_dialog->parametrosPesquisa.Sql, QString());
}

QTEST_MAIN(tst_TF_PesquisaGlobal7Report)
#include "tst_TF_PesquisaGlobal7Report.moc"
