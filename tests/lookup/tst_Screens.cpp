// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Pictures of the windows as a user sees them, rendered from the real widgets with
// realistic lookups open on a generated plant, written to <build>/screens/.

#include "db/Connection.h"
#include "db/Query.h"
#include "forms/TCF_Global_Form7.h"
#include "forms/TCF_Print_Form7.h"
#include "forms/TNumEdit.h"
#include "lookup/LookupTestSupport.h"
#include "lookup/TF_PesquisaGlobal7.h"
#include "lookup/TF_PesquisaGlobal7Report.h"
#include "plantdb/Generator.h"
#include "plantdb/PlantDatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace r14;

// Renders each window to a PNG after checking that every visible caption fits its widget, so the
// pictures can be inspected outside the test.
class tst_Screens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void baseWindows();
    void singleSelectionLookup();
    void activeFlagLookup();
    void multiSelectionLookup();

private:
    void save(QWidget *window, const QString &name);
    static void verifyCaptionsFit(const QWidget *window);

    // Holds the generated database for the whole run. Declared before m_connection, so the
    // connection is destroyed before the folder is removed.
    QTemporaryDir m_folder;
    db::Connection m_connection;
    QString m_outDir;
};

void tst_Screens::initTestCase()
{
    // Set before any widget is built, so locale-dependent text such as the number editor's follows
    // Brazilian conventions.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The pictures go under R14_BINARY_DIR when it is set, otherwise under the current directory.
    // mkpath also succeeds when the folder already exists.
    m_outDir = qEnvironmentVariable("R14_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screens");
    QVERIFY(QDir().mkpath(m_outDir));
    // Ten days at sixty per day give the lookups enough rows to fill a grid.
    plantdb::GeneratorOptions options;
    options.days = 10;
    options.headPerDay = 60;
    // The callback fills the freshly built database with the generated plant before the path and
    // credentials are returned.
    const plantdb::PlantDatabase plant = plantdb::buildPlantDatabase(
        m_folder.filePath(QStringLiteral("demo.db")), QStringLiteral("DEMO"), false,
        [&](plantdb::SqliteDb &db, const plantdb::Credentials &credentials) {
            plantdb::generatePlant(db, credentials, options);
        });
    // The database value is the file path prefixed with "sqlite:".
    m_connection.setDatabase(QStringLiteral("sqlite:") + plant.path);
    m_connection.setUserName(plant.credentials.userName);
    m_connection.setPassword(plant.credentials.password);
    m_connection.open();
    // The session's national settings, as the session module sets them on connect.
    db::Query nls(&m_connection);
    nls.sql() << QStringLiteral("BEGIN KELVO.SET_NLS_PARAMETERS; END;");
    nls.execSQL();
}

void tst_Screens::save(QWidget *window, const QString &name)
{
    // Checks run on the window exactly as it will be grabbed. A caption that does not fit fails
    // the test by name.
    verifyCaptionsFit(window);
    // grab renders the widget into a pixmap, so the picture comes from the widgets themselves
    // rather than from the screen.
    const QImage picture = window->grab().toImage();
    QVERIFY(!picture.isNull());
    // For example, the name "TCF_Global_Form7" becomes <outDir>/TCF_Global_Form7.png.
    const QString path = m_outDir + u'/' + name + QStringLiteral(".png");
    QVERIFY2(picture.save(path), qPrintable(path));
}

// Every button and label shows its whole caption.
void tst_Screens::verifyCaptionsFit(const QWidget *window)
{
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        // Hidden buttons and buttons without text have nothing to measure.
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // The '&' shortcut markers are not drawn, so they are removed before measuring.
        const QString caption = QString(button->text()).remove(u'&');
        // Four pixels are kept as margin. Check boxes and radio buttons also lose their indicator
        // width plus four pixels: a 100-pixel check box with a 13-pixel indicator leaves 79.
        int room = button->width() - 4;
        if (qobject_cast<const QCheckBox *>(button) || button->inherits("QRadioButton"))
            room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= room,
                 qPrintable(button->objectName() + QStringLiteral(": ") + caption));
    }
    const auto labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        // Labels get no margin: the full text width must fit within the label width.
        if (label->isVisible())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
    }
}

void tst_Screens::baseWindows()
{
    // Built at a fixed size and captured only once the window is active, so the picture shows the
    // active frame.
    forms::TCF_Global_Form7 base;
    base.resize(360, 140);
    base.show();
    QVERIFY(QTest::qWaitForWindowActive(&base));
    save(&base, QStringLiteral("TCF_Global_Form7"));
    base.hide();

    // The parameter window base with a few fields, as a report window fills it.
    forms::TCF_Print_Form7 report;
    // The layout and fields are parented to the report's client area, so the report owns and
    // deletes them.
    auto *fields = new QFormLayout(report.clientArea());
    auto *familia = new QLineEdit(QStringLiteral("101"), report.clientArea());
    auto *peso = new forms::TNumEdit(report.clientArea());
    peso->setValue(1234.5);
    fields->addRow(QStringLiteral("Família:"), familia);
    fields->addRow(QStringLiteral("Peso mínimo:"), peso);
    report.show();
    QVERIFY(QTest::qWaitForWindowActive(&report));
    // Focus is set after the window is active, so the picture shows the caret in the family field.
    familia->setFocus();
    save(&report, QStringLiteral("TCF_Print_Form7"));
    report.hide();
}

void tst_Screens::singleSelectionLookup()
{
    // The manifest lookup of the report window: newest manifest first.
    const QString manifests = QStringLiteral(
        "SELECT sequencial_romaneio \"Romaneio\", data \"Data\" FROM (\n"
        "SELECT SEQUENCIAL_ROMANEIO, to_date(R.DATA,'DD/MM/YYYY') DATA\n"
        "FROM KELVO_VEN.ROMANEIO R\n"
        "WHERE R.SEQUENCIAL_ROMANEIO IN ( select distinct pe.sequencial_romaneio\n"
        "from kelvo_pcp.quarteio q, kelvo_pec.registro_abate r, kelvo_pcp.lote_entrada leq,\n"
        "     kelvo_pcp.lote_entrada le, kelvo_ven.item_pedido_lote itl, kelvo_ven.item_pedido it,\n"
        "     kelvo_ven.pedido pe\n"
        "where r.id_registro_abate = q.id_registro_abate\n"
        "and leq.id_lote_entrada = q.id_lote_entrada\n"
        "and leq.numero_caixa = le.numero_caixa\n"
        "and le.id_item_pedido_lote = itl.id_item_pedido_lote\n"
        "and it.sequencial_item_pedido = itl.sequencial_item_pedido\n"
        "and it.sequencial_pedido = pe.sequencial_pedido)\n"
        "order by to_date(R.DATA,'DD/MM/YYYY') desc)\n"
        "order by 2 desc");
    lookup::TF_PesquisaGlobal7 dialog(&m_connection);
    // runModal runs the script while the dialog sits in its modal loop, which the third lambda
    // starts. The script saves the picture only if more than three manifests are shown.
    test::runModal(&dialog, [&] {
        QVERIFY(dialog.grid()->model()->rowCount() > 3);
        save(&dialog, QStringLiteral("TF_PesquisaGlobal7"));
    }, [&] { return dialog.Open(manifests, 1, 2, 3, lookup::pgWordSearch, QString()); });
    // The dialog is a local; it is hidden once the modal call has returned.
    dialog.hide();
}

void tst_Screens::activeFlagLookup()
{
    lookup::TF_PesquisaGlobal7Report dialog(&m_connection);
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA \"Código\", DESCRICAO \"Descrição\", ATIVO FROM KELVO_PCP.FAMILIA");
    test::runModal(&dialog, [&] {
        // Inactive families shown too, in red.
        QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("chkInativos")), Qt::LeftButton);
        QVERIFY(dialog.grid()->model()->rowCount() > 3);
        // Selecting a row puts the selection highlight in the picture.
        dialog.grid()->selectRow(1);
        save(&dialog, QStringLiteral("TF_PesquisaGlobal7Report"));
    }, [&] { return dialog.Open(); });
    dialog.hide();
}

void tst_Screens::multiSelectionLookup()
{
    lookup::TF_PesquisaGlobal7Report dialog(&m_connection);
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 SEL, ID_DESTINO_ABATE \"Código\", SIGLA \"Sigla\", DESCRICAO \"Descrição\",\n"
        "CLASSIFICACAO_RASTREABILIDADE \"Classificação\", ATIVO FROM KELVO_PEC.DESTINO_ABATE");
    // With multiple selection on, the leading SEL column becomes the tick column. The script ticks
    // rows 0 and 2 through the model before capturing.
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    test::runModal(&dialog, [&] {
        QAbstractItemModel *model = dialog.grid()->model();
        QVERIFY(model->rowCount() > 2);
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        dialog.grid()->selectRow(2);
        save(&dialog, QStringLiteral("TF_PesquisaGlobal7Report-multi"));
    }, [&] { return dialog.Open(); });
    dialog.hide();
}

QTEST_MAIN(tst_Screens)
#include "tst_Screens.moc"
