// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/ClientDataSet.h"
#include "db/Query.h"
#include "lookup/DataSetModel.h"
#include "lookup/PlantFixture.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QPersistentModelIndex>
#include <QTest>

using r14::lookup::DataSetModel;

// Test class for DataSetModel. The query and dataset are built once for the whole run, while each
// test gets a fresh model and model tester over the reopened dataset.
class tst_DataSetModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void readsTheDataSetInPlace();
    void sortsInMemory_data();
    void sortsInMemory();
    void ticksStayInTheDataSet();

private:
    QStringList texts(int column) const;

    r14::test::PlantFixture m_plant;
    // Declared before m_data, so it is destroyed after the dataset, which was given its raw
    // pointer through setProvider.
    std::unique_ptr<r14::db::Query> m_query;
    r14::db::ClientDataSet m_data;
    std::unique_ptr<DataSetModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_DataSetModel::initTestCase()
{
    // A failure here ends the whole run and reports the fixture's own error text.
    QVERIFY2(m_plant.create(), qPrintable(m_plant.error()));
    m_query = std::make_unique<r14::db::Query>(&m_plant.connection());
    // Field indices used by every test below: 0 is the constant SEL, 1 the code, 2 the
    // description, 3 the group and 4 the active flag.
    m_query->sql() << QStringLiteral(
        "SELECT 0 SEL, CODIGO_FAMILIA, DESCRICAO, REFERENCIA_RASTREABILIDADE GRUPO, ATIVO "
        "FROM KELVO_PCP.FAMILIA");
    m_data.setProvider(m_query.get());
}

void tst_DataSetModel::init()
{
    m_model = std::make_unique<DataSetModel>(&m_data);
    // The tester is attached before the reload, so it also checks the signals sent while the
    // dataset opens.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Opening the dataset inside beginReload/endReload lets the model announce the change as a
    // reset. Without it, the row count would jump from 0 to 8 unannounced.
    m_model->beginReload();
    m_data.open();
    m_model->endReload();
}

void tst_DataSetModel::cleanup()
{
    // Teardown runs in reverse: the tester stops watching first, then the model goes. The dataset
    // is closed last, when no model is left to read it.
    m_tester.reset();
    m_model.reset();
    m_data.close();
}

// Reads display text in model order, so after a sort the list follows the sorted rows rather than
// the dataset's.
QStringList tst_DataSetModel::texts(int column) const
{
    QStringList values;
    for (int row = 0; row < m_model->rowCount(); ++row)
        values << m_model->index(row, column).data().toString();
    return values;
}

void tst_DataSetModel::readsTheDataSetInPlace()
{
    QCOMPARE(m_model->rowCount(), 8);
    QCOMPARE(m_model->columnCount(), 5);
    QCOMPARE(m_model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("DESCRICAO"));
    QCOMPARE(m_model->index(3, 2).data().toString(), QStringLiteral("Ponta de Agulha Especial"));

    // The active flag colours the row; without one every row is black.
    m_model->setActiveField(4);
    QCOMPARE(m_model->index(3, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(m_model->index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    m_model->setActiveField(-1);
    QCOMPARE(m_model->index(3, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // Columns mapped to fields, one of them empty; a closed dataset shows nothing.
    m_model->setColumnFields({-1, 2, 1});
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(m_model->index(0, 0).data(), QVariant());
    QCOMPARE(m_model->index(0, 2).data().toString(), QStringLiteral("101"));
    // The close is bracketed like the open. Afterwards the model reports no rows and no header
    // text, even for a mapped column.
    m_model->beginReload();
    m_data.close();
    m_model->endReload();
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->headerData(1, Qt::Horizontal, Qt::DisplayRole), QVariant());
}

void tst_DataSetModel::sortsInMemory_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Column 2 is the description, compared without regard to case.
    QTest::newRow("text ascending, case folded") << 2 << Qt::AscendingOrder
                                                 << QStringLiteral("Cortes Desossados")
                                                 << QStringLiteral("Traseiro Serrote");
    QTest::newRow("text descending") << 2 << Qt::DescendingOrder << QStringLiteral("Traseiro Serrote")
                                     << QStringLiteral("Cortes Desossados");
    // Column 3 is the group, compared by numeric value. The row with a null group sorts first.
    QTest::newRow("numbers by value, nulls first") << 3 << Qt::AscendingOrder
                                                   << QStringLiteral("Subprodutos")
                                                   << QStringLiteral("Cortes Desossados");
}

void tst_DataSetModel::sortsInMemory()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, first);
    QFETCH(QString, last);

    // A persistent index on the "Dianteiro" cell must follow its record through the sort, so the
    // sort has to move persistent indexes as well as rows.
    const QPersistentModelIndex dianteiro = m_model->index(4, 2);
    QCOMPARE(dianteiro.data().toString(), QStringLiteral("Dianteiro"));
    m_model->sort(column, order);
    const QStringList names = texts(2);
    QCOMPARE(names.first(), first);
    QCOMPARE(names.last(), last);
    // The dataset keeps its order; the rows map both ways.
    QCOMPARE(m_data.displayText(0, 2), QStringLiteral("Traseiro Serrote"));
    // modelRow and dataSetRow are inverse mappings for every row.
    for (int row = 0; row < m_model->rowCount(); ++row)
        QCOMPARE(m_model->modelRow(m_model->dataSetRow(row)), row);
    QCOMPARE(dianteiro.data().toString(), QStringLiteral("Dianteiro"));
}

void tst_DataSetModel::ticksStayInTheDataSet()
{
    // Only column 0 becomes checkable. A tick is stored as 1 in the dataset's SEL field, not in
    // the model.
    m_model->setCheckColumn(0);
    const QModelIndex tick = m_model->index(2, 0);
    QVERIFY(tick.flags() & Qt::ItemIsUserCheckable);
    QVERIFY(m_model->setData(tick, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_data.intValue(2, 0), qint64(1));
    QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Sorting first checks that setAllChecked works on dataset records whatever the view order.
    // Inverting 8 records with one tick (record 2) leaves 7 ticked and record 2 at 0.
    m_model->sort(2, Qt::AscendingOrder);
    m_model->setAllChecked([](bool checked) { return !checked; });
    int ticked = 0;
    for (int row = 0; row < m_data.recordCount(); ++row)
        ticked += int(m_data.intValue(row, 0));
    QCOMPARE(ticked, 7);
    QCOMPARE(m_data.intValue(2, 0), qint64(0));
    // A plain column takes no ticks.
    QVERIFY(!m_model->setData(m_model->index(0, 2), Qt::Checked, Qt::CheckStateRole));
}

QTEST_MAIN(tst_DataSetModel)
#include "tst_DataSetModel.moc"
