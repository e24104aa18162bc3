// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/TypeMapping.h"
#include "db/odbc/OdbcColumn.h"

#include <QTest>

using namespace r14::db;
using odbc::OdbcCell;
using odbc::OdbcColumn;

// Registering the three types lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(r14::db::DbKind)
Q_DECLARE_METATYPE(r14::db::DataType)
Q_DECLARE_METATYPE(r14::db::odbc::OdbcCell)

namespace {

// The rules the plant's session puts on its connection: decimals become floating
// point, small whole numbers integers.
TypeMapping plantRules()
{
    // Each rule reads as source type, lowest and highest precision, lowest and highest scale, then
    // target type, as the rows below bear out. A FmtBcd of precision 0..38 and scale 1..38 becomes
    // Float. A whole Bcd becomes Int8 at precision 0..2, Int16 at 3..4 and Int32 at 5..8. For
    // example, NUMBER(9) has precision 9, which is in no Bcd range, so it stays Bcd.
    return TypeMapping({
        {DataType::FmtBcd, 0, 38, 1, 38, DataType::Float},
        {DataType::Bcd, 0, 2, 0, 0, DataType::Int8},
        {DataType::Bcd, 3, 4, 0, 0, DataType::Int16},
        {DataType::Bcd, 5, 8, 0, 0, DataType::Int32},
        {DataType::DateTime, -1, -1, -1, -1, DataType::DateTime},
    });
}

} // namespace

// For each data row, OdbcColumn::describe gets an ODBC SQL type, column size and decimal digits as
// a driver would report them. The described metadata, the cell kind and the type plantRules maps
// it to are then checked.
class tst_OdbcColumn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void describedColumnsFeedTheTypeMapping_data();
    void describedColumnsFeedTheTypeMapping();
};

void tst_OdbcColumn::describedColumnsFeedTheTypeMapping_data()
{
    QTest::addColumn<int>("sqlType");
    QTest::addColumn<int>("columnSize");
    QTest::addColumn<int>("decimalDigits");
    QTest::addColumn<DbKind>("kind");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("size");
    QTest::addColumn<OdbcCell>("cell");
    QTest::addColumn<DataType>("plantType");

    // Oracle's driver reports NUMBER(p,s) as DECIMAL or NUMERIC with p and s.
    QTest::newRow("NUMBER(10,2) is a decimal") << SQL_DECIMAL << 10 << 2 << DbKind::Number
        << 10 << 2 << 0 << OdbcCell::Double << DataType::Float;
    // Precision equal to scale still counts as a decimal, because scale 38 lies inside the Float
    // rule's 1..38.
    QTest::newRow("NUMBER(38,38) still a decimal") << SQL_NUMERIC << 38 << 38 << DbKind::Number
        << 38 << 38 << 0 << OdbcCell::Double << DataType::Float;
    QTest::newRow("NUMBER(2) is a byte") << SQL_DECIMAL << 2 << 0 << DbKind::Number
        << 2 << 0 << 0 << OdbcCell::Integer << DataType::Int8;
    QTest::newRow("NUMBER(3) is a short") << SQL_NUMERIC << 3 << 0 << DbKind::Number
        << 3 << 0 << 0 << OdbcCell::Integer << DataType::Int16;
    QTest::newRow("NUMBER(8) is an int") << SQL_DECIMAL << 8 << 0 << DbKind::Number
        << 8 << 0 << 0 << OdbcCell::Integer << DataType::Int32;
    // Precision 9 is past the Int32 rule's 5..8, so the type stays Bcd, but the value is still
    // read into an Integer cell.
    QTest::newRow("NUMBER(9) stays a whole decimal") << SQL_DECIMAL << 9 << 0 << DbKind::Number
        << 9 << 0 << 0 << OdbcCell::Integer << DataType::Bcd;
    QTest::newRow("NUMBER(18) read exactly") << SQL_DECIMAL << 18 << 0 << DbKind::Number
        << 18 << 0 << 0 << OdbcCell::Integer << DataType::Bcd;
    // Nineteen digits can go past 9223372036854775807, the largest signed 64-bit value, so the
    // cell is a double. The type is FmtBcd, and with scale 0 no rule maps it.
    QTest::newRow("NUMBER(19) too wide for 64 bits") << SQL_DECIMAL << 19 << 0 << DbKind::Number
        << 19 << 0 << 0 << OdbcCell::Double << DataType::FmtBcd;
    // Column size 0 and -127 decimal digits pass straight through as precision and scale. A scale
    // of -127 is outside the Float rule's 1..38, so FmtBcd remains.
    QTest::newRow("unconstrained NUMBER") << SQL_DECIMAL << 0 << -127 << DbKind::Number
        << 0 << -127 << 0 << OdbcCell::Double << DataType::FmtBcd;

    // Integer types of other drivers, with the precision of their widest value.
    QTest::newRow("BIT") << SQL_BIT << 1 << 0 << DbKind::Number
        << 1 << 0 << 0 << OdbcCell::Integer << DataType::Int8;
    // TINYINT gets precision 3 from its type rather than the column size 4. That precision then
    // falls into the Int16 range.
    QTest::newRow("TINYINT ignores its display size") << SQL_TINYINT << 4 << 0 << DbKind::Number
        << 3 << 0 << 0 << OdbcCell::Integer << DataType::Int16;
    QTest::newRow("SMALLINT") << SQL_SMALLINT << 6 << 0 << DbKind::Number
        << 5 << 0 << 0 << OdbcCell::Integer << DataType::Int32;
    QTest::newRow("INTEGER") << SQL_INTEGER << 10 << 0 << DbKind::Number
        << 10 << 0 << 0 << OdbcCell::Integer << DataType::Bcd;
    // Precision 19 makes BIGINT a FmtBcd like NUMBER(19), but its cell stays Integer, so values
    // are read as whole numbers and not through a double.
    QTest::newRow("BIGINT read exactly") << SQL_BIGINT << 20 << 0 << DbKind::Number
        << 19 << 0 << 0 << OdbcCell::Integer << DataType::FmtBcd;

    // Binary floating types keep precision 0, and no rule changes their Float type.
    QTest::newRow("DOUBLE") << SQL_DOUBLE << 15 << 0 << DbKind::BinaryFloat
        << 0 << 0 << 0 << OdbcCell::Double << DataType::Float;
    QTest::newRow("REAL") << SQL_REAL << 7 << 0 << DbKind::BinaryFloat
        << 0 << 0 << 0 << OdbcCell::Double << DataType::Float;
    // Text columns carry their length in size and not in precision: 30 for VARCHAR2(30), and
    // 2147483647 for the CLOB row.
    QTest::newRow("VARCHAR2(30) in characters") << SQL_WVARCHAR << 30 << 0 << DbKind::Varchar
        << 0 << 0 << 30 << OdbcCell::Text << DataType::String;
    QTest::newRow("CHAR(1)") << SQL_CHAR << 1 << 0 << DbKind::Varchar
        << 0 << 0 << 1 << OdbcCell::Text << DataType::String;
    QTest::newRow("CLOB") << SQL_WLONGVARCHAR << 2147483647 << 0 << DbKind::Varchar
        << 0 << 0 << 2147483647 << OdbcCell::Text << DataType::String;
    QTest::newRow("DATE as Oracle's driver reports it") << SQL_TYPE_TIMESTAMP << 19 << 0
        << DbKind::Date << 0 << 0 << 0 << OdbcCell::Timestamp << DataType::DateTime;
    // A date-only ODBC type is still read into a Timestamp cell and described as DateTime.
    QTest::newRow("date-only type keeps the time") << SQL_TYPE_DATE << 10 << 0 << DbKind::Date
        << 0 << 0 << 0 << OdbcCell::Timestamp << DataType::DateTime;
    QTest::newRow("BLOB") << SQL_LONGVARBINARY << 2147483647 << 0 << DbKind::Blob
        << 0 << 0 << 0 << OdbcCell::Binary << DataType::Blob;
    QTest::newRow("RAW(16)") << SQL_VARBINARY << 16 << 0 << DbKind::Blob
        << 0 << 0 << 0 << OdbcCell::Binary << DataType::Blob;
    // A type outside those above, here SQL_GUID, is described as Unknown but read as Text, with
    // the column size as its size.
    QTest::newRow("other types are read as text") << SQL_GUID << 36 << 0 << DbKind::Unknown
        << 0 << 0 << 36 << OdbcCell::Text << DataType::String;
}

void tst_OdbcColumn::describedColumnsFeedTheTypeMapping()
{
    QFETCH(int, sqlType);
    QFETCH(int, columnSize);
    QFETCH(int, decimalDigits);
    QFETCH(DbKind, kind);
    QFETCH(int, precision);
    QFETCH(int, scale);
    QFETCH(int, size);
    QFETCH(OdbcCell, cell);
    QFETCH(DataType, plantType);

    // The column name is fixed; only the three reported numbers change from row to row. They are
    // cast to the ODBC integer types describe takes.
    const OdbcColumn column = OdbcColumn::describe(QStringLiteral("PESO"), SQLSMALLINT(sqlType),
                                                   SQLULEN(columnSize), SQLSMALLINT(decimalDigits));
    QCOMPARE(column.meta.name, QStringLiteral("PESO"));
    QCOMPARE(column.meta.kind, kind);
    QCOMPARE(column.meta.precision, precision);
    QCOMPARE(column.meta.scale, scale);
    QCOMPARE(column.meta.size, size);
    QCOMPARE(column.cell, cell);
    // A new rule set is built for each row; map turns the described metadata into the type the
    // plant's session would use.
    QCOMPARE(plantRules().map(column.meta), plantType);
}

// No application object is created; nothing here needs one.
QTEST_APPLESS_MAIN(tst_OdbcColumn)
#include "tst_OdbcColumn.moc"
