// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Field types from Oracle column metadata: the data layer's defaults and the
// session's rules (decimals to floating point, small whole numbers to integers).

#include "db/ClientDataSet.h"
#include "db/Query.h"
#include "db/TypeMapping.h"
#include "db/SqliteFixture.h"

#include <QTest>

using namespace r14::db;
using namespace Qt::StringLiterals;
using r14::db::test::SqliteFixture;

namespace {

// Read against the cases in rules_data, each entry matches a source type, a precision range, a
// scale range and a target. Decimals with scale 1 to 38 become Float, and whole numbers of up to
// 2, 4 and 8 digits become Int8, Int16 and Int32. Anything no entry covers keeps its default type.
TypeMapping sessionRules()
{
    return TypeMapping({
        {DataType::FmtBcd, 0, 38, 1, 38, DataType::Float},
        {DataType::Bcd, 0, 2, 0, 0, DataType::Int8},
        {DataType::Bcd, 3, 4, 0, 0, DataType::Int16},
        {DataType::Bcd, 5, 8, 0, 0, DataType::Int32},
        {DataType::DateTime, -1, -1, -1, -1, DataType::DateTime},
    });
}

// A NUMBER column with no name and only precision and scale set.
ColumnMeta number(int precision, int scale)
{
    return ColumnMeta{QString(), DbKind::Number, precision, scale, 0};
}

} // namespace

class tst_TypeMapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void fieldsOfAQuery();
};

void tst_TypeMapping::rules_data()
{
    QTest::addColumn<ColumnMeta>("column");
    QTest::addColumn<DataType>("byDefault");
    QTest::addColumn<DataType>("bySession");

    // Scale 2 falls inside the first rule's scale range, so the default FmtBcd becomes Float.
    QTest::newRow("decimals") << number(12, 2) << DataType::FmtBcd << DataType::Float;
    QTest::newRow("38 decimals") << number(38, 38) << DataType::FmtBcd << DataType::Float;
    QTest::newRow("two digits") << number(2, 0) << DataType::Bcd << DataType::Int8;
    QTest::newRow("three digits") << number(3, 0) << DataType::Bcd << DataType::Int16;
    QTest::newRow("four digits") << number(4, 0) << DataType::Bcd << DataType::Int16;
    QTest::newRow("five digits") << number(5, 0) << DataType::Bcd << DataType::Int32;
    QTest::newRow("eight digits") << number(8, 0) << DataType::Bcd << DataType::Int32;
    // No rule covers 9 digits, so the default Bcd stays. By default whole numbers of up to 9
    // digits are Bcd, and 19 digits are FmtBcd.
    QTest::newRow("nine digits keep the default") << number(9, 0) << DataType::Bcd << DataType::Bcd;
    QTest::newRow("nineteen digits") << number(19, 0) << DataType::FmtBcd << DataType::FmtBcd;
    // Scale -127 is outside every rule's range, so the FmtBcd that a computed number gets by
    // default stays.
    QTest::newRow("computed number") << number(0, -127) << DataType::FmtBcd << DataType::FmtBcd;
    QTest::newRow("date") << ColumnMeta{QString(), DbKind::Date, 0, 0, 0} << DataType::DateTime
                          << DataType::DateTime;
    QTest::newRow("text") << ColumnMeta{QString(), DbKind::Varchar, 0, 0, 30} << DataType::String
                          << DataType::String;
    QTest::newRow("row id") << ColumnMeta{QString(), DbKind::RowId, 0, 0, 18} << DataType::String
                            << DataType::String;
    QTest::newRow("blob") << ColumnMeta{QString(), DbKind::Blob, 0, 0, 0} << DataType::Blob << DataType::Blob;
}

void tst_TypeMapping::rules()
{
    QFETCH(ColumnMeta, column);
    QFETCH(DataType, byDefault);
    QFETCH(DataType, bySession);
    QCOMPARE(TypeMapping().map(column), byDefault);
    QCOMPARE(sessionRules().map(column), bySession);
}

// The mapping is set on the connection before the query opens, so every field takes its type from
// the session rules. The table K__T is read as K.T, and the COUNT(*) column is a computed number
// that stays FmtBcd.
void tst_TypeMapping::fieldsOfAQuery()
{
    SqliteFixture db(QStringLiteral(
        "CREATE TABLE K__T (PESO NUMBER(12,3), BANDA NUMBER(1), CAMARA NUMBER(4), LOTE NUMBER(6),"
        " PEDIDO NUMBER(10), CODIGO VARCHAR2(10), DATA DATE);"
        "INSERT INTO K__T VALUES (61.5, 1, 5, 3, 7001, 'TRS', '2025-03-05 00:00:00');"));
    auto connection = db.connect();
    connection->setTypeMapping(sessionRules());
    Query query(connection.get());
    query.setSql({u"SELECT T.*, COUNT(*) OVER_ALL FROM K.T T GROUP BY PESO, BANDA, CAMARA, LOTE, PEDIDO,"
                  " CODIGO, DATA"_s});
    ClientDataSet data;
    data.setProvider(&query);
    data.open();
    QList<DataType> types;
    for (int i = 0; i < data.fieldCount(); ++i)
        types.append(data.fieldDef(i).type);
    // Precision 12 with scale 3 becomes Float. Precision 1, 4 and 6 fall into the Int8, Int16 and
    // Int32 ranges, and precision 10 is past every rule, so it stays Bcd.
    QCOMPARE(types, QList<DataType>({DataType::Float, DataType::Int8, DataType::Int16, DataType::Int32,
                                     DataType::Bcd, DataType::String, DataType::DateTime, DataType::FmtBcd}));
    QCOMPARE(data.fieldByName(u"PESO"_s).asFloat(), 61.5);
    // The Bcd column still reads as a large integer.
    QCOMPARE(data.fieldByName(u"PEDIDO"_s).asLargeInt(), 7001);
    QCOMPARE(data.fieldByName(u"CODIGO"_s).asString(), u"TRS"_s);
}

QTEST_GUILESS_MAIN(tst_TypeMapping)
#include "tst_TypeMapping.moc"
