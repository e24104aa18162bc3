// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The ODBC driver against Debian's SQLite ODBC driver, registered in a private
// odbcinst.ini so that no file of the system is read or changed.
#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/DateTime.h"
#include "db/Driver.h"
#include "db/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace r14::db;
using namespace Qt::StringLiterals;

// Registering these types lets them serve as QTest data columns.
Q_DECLARE_METATYPE(r14::db::DataType)
Q_DECLARE_METATYPE(r14::db::DatabaseError::Kind)

// Fails the test with the database's message instead of leaving the test run.
#define QVERIFY_DB(statement) \
    do { \
        try { \
            statement; \
        } catch (const DatabaseError &e) { \
            QFAIL(qPrintable(e.message())); \
        } \
    } while (false)

namespace {

// The name under which the private odbcinst.ini registers the SQLite ODBC library; connections
// select it through the "ODBC DRIVER" parameter.
const QString driverName = u"R14 SQLite3"_s;

QString findSqliteOdbcLibrary()
{
    const QString forced = qEnvironmentVariable("R14_SQLITE_ODBC_DRIVER");
    if (!forced.isEmpty())
        return QFile::exists(forced) ? forced : QString();
    QStringList dirs;
    const QStringList arches =
        QDir(u"/usr/lib"_s).entryList({u"*-linux-gnu*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &arch : arches)
        dirs << u"/usr/lib/"_s + arch + u"/odbc"_s;
    dirs << u"/usr/lib/odbc"_s << u"/usr/lib64/odbc"_s << u"/usr/lib64"_s << u"/usr/local/lib"_s;
    for (const QString &dir : std::as_const(dirs)) {
        const QString path = dir + u"/libsqlite3odbc.so"_s;
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

// Runs one statement that takes no parameters and returns no rows, on a new Query. A DatabaseError
// propagates to the caller, where QVERIFY_DB turns it into a test failure.
void exec(Connection &connection, const QString &sql)
{
    Query query(&connection);
    query.sql() << sql;
    query.execSQL();
}

} // namespace

// initTestCase registers the driver once in files under m_dir. init then gives every test function
// and data row its own new database file there.
class tst_OdbcDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void readsRowsThroughQueryAndClientDataSet();
    void bindsEveryParameterType_data();
    void bindsEveryParameterType();
    void bindsRepeatedNameAtEveryUse();
    void reportsColumnMetadataForTheTypeMapping_data();
    void reportsColumnMetadataForTheTypeMapping();
    void valuesConvertOnRequest();
    void execSqlReportsRowsAffected();
    void statementRunsAgainAndOutlivesItsConnection();
    void failuresAreDatabaseErrors_data();
    void failuresAreDatabaseErrors();
    void loginCannotBreakTheConnectionString_data();
    void loginCannotBreakTheConnectionString();

private:
    // The default login is only carried into the connection string; the database does not check
    // it.
    void setUp(Connection &connection, const QString &user = u"kelvo"_s,
               const QString &password = u"segredo"_s) const;

    // Holds odbcinst.ini, odbc.ini and every test database for the whole run.
    QTemporaryDir m_dir;
    QString m_database;
    // Counts the databases so each test and data row gets a new file: plant1.db, plant2.db and so
    // on.
    int m_databases = 0;
};

void tst_OdbcDriver::initTestCase()
{
    const QString library = findSqliteOdbcLibrary();
    if (library.isEmpty())
        QSKIP("The SQLite ODBC driver (Debian package libsqliteodbc) is not installed");
    QVERIFY(m_dir.isValid());

    QFile odbcinst(m_dir.filePath(u"odbcinst.ini"_s));
    QVERIFY(odbcinst.open(QIODevice::WriteOnly));
    // Registers the library under driverName. odbc.ini is created empty, so no data source names
    // exist.
    odbcinst.write(u"[%1]\nDescription=SQLite 3 for the tests\nDriver=%2\n"_s
                       .arg(driverName, library)
                       .toUtf8());
    odbcinst.close();
    QFile odbc(m_dir.filePath(u"odbc.ini"_s));
    QVERIFY(odbc.open(QIODevice::WriteOnly));
    odbc.close();
    // unixODBC reads ODBCSYSINI as the configuration directory, ODBCINSTINI as the driver file
    // name within it and ODBCINI as the data-source file. The variables are set here, before any
    // connection is made.
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINSTINI", "odbcinst.ini");
    qputenv("ODBCINI", QFile::encodeName(odbc.fileName()));
}

void tst_OdbcDriver::init()
{
    // init runs before each test function and each data row, so no test sees tables left by
    // another.
    m_database = m_dir.filePath(u"plant%1.db"_s.arg(++m_databases));
}

void tst_OdbcDriver::setUp(Connection &connection, const QString &user,
                           const QString &password) const
{
    // The file does not exist yet, so the first connection to it must create it.
    connection.setDatabase(m_database);
    connection.setParam(u"ODBC DRIVER"_s, driverName);
    connection.setUserName(user);
    connection.setPassword(password);
}

void tst_OdbcDriver::readsRowsThroughQueryAndClientDataSet()
{
    Connection connection;
    setUp(connection);
    QVERIFY_DB(exec(connection, u"CREATE TABLE LOTE (ID INTEGER, PESO DOUBLE, NOME VARCHAR(40), "
                                "ABATE TIMESTAMP, FOTO BLOB, OBS TEXT)"_s));
    QVERIFY_DB(exec(connection, u"INSERT INTO LOTE VALUES (1, 250.5, 'Traseiro', "
                                "'2025-10-02 06:30:00', x'00FF10', 'Expedição')"_s));
    // Row 2 sets only ID, so every other column of it is NULL.
    QVERIFY_DB(exec(connection, u"INSERT INTO LOTE (ID) VALUES (2)"_s));
    // 20000 two-byte characters: read from the driver in several pieces.
    QVERIFY_DB(exec(connection, u"INSERT INTO LOTE VALUES (3, -0.25, 'Dianteiro', "
                                "'2025-10-03 00:00:00', x'', "
                                "replace(hex(zeroblob(10000)), '00', 'çã'))"_s));

    Query query(&connection);
    query.sql() << u"SELECT ID, PESO, NOME, ABATE, FOTO, OBS"_s << u"FROM LOTE ORDER BY ID"_s;
    ClientDataSet data;
    data.setProvider(&query);
    QVERIFY_DB(data.open());

    QCOMPARE(data.recordCount(), 3);
    QCOMPARE(data.fieldNames(), QStringList({u"ID"_s, u"PESO"_s, u"NOME"_s, u"ABATE"_s,
                                             u"FOTO"_s, u"OBS"_s}));
    // INTEGER comes out as the whole decimal Bcd, DOUBLE as Float, TIMESTAMP as DateTime and TEXT
    // as String.
    const QList<DataType> types = {DataType::Bcd,      DataType::Float, DataType::String,
                                   DataType::DateTime, DataType::Blob,  DataType::String};
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(data.fieldDef(i).type, types[i]);
    // VARCHAR(40) carries its length 40 in size.
    QCOMPARE(data.fieldDef(2).size, 40);

    QCOMPARE(data.fieldByName(u"ID"_s).asLargeInt(), 1);
    QCOMPARE(data.fieldByName(u"PESO"_s).asFloat(), 250.5);
    QCOMPARE(data.fieldByName(u"NOME"_s).asString(), u"Traseiro"_s);
    QCOMPARE(data.fieldByName(u"ABATE"_s).asDateTime(), naive(QDate(2025, 10, 2), QTime(6, 30)));
    // The blob keeps the zero byte at its start and comes back with all 3 bytes.
    QCOMPARE(data.fieldByName(u"FOTO"_s).asBytes(), QByteArray("\x00\xff\x10", 3));
    QCOMPARE(data.fieldByName(u"OBS"_s).asString(), u"Expedição"_s);

    data.next();
    QCOMPARE(data.fieldByName(u"ID"_s).asLargeInt(), 2);
    // Every column after ID reads as NULL on row 2.
    for (int i = 1; i < types.size(); ++i)
        QVERIFY2(data.field(i).isNull(), qPrintable(data.fieldDef(i).name));

    data.next();
    QCOMPARE(data.fieldByName(u"PESO"_s).asFloat(), -0.25);
    // The empty blob x'' is not NULL; it reads as an empty byte array.
    QVERIFY(!data.fieldByName(u"FOTO"_s).isNull());
    QCOMPARE(data.fieldByName(u"FOTO"_s).asBytes(), QByteArray());
    QCOMPARE(data.fieldByName(u"OBS"_s).asString(), u"çã"_s.repeated(10000));
}

void tst_OdbcDriver::bindsEveryParameterType_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<DataType>("type");
    QTest::addColumn<QVariant>("value");    // null: a typed null of `type`
    QTest::addColumn<QVariant>("readBack"); // what the column then holds
    QTest::addColumn<QString>("storage");   // how SQLite stored it

    // 2^53 + 1 = 9007199254740993 is the smallest positive integer a double cannot hold, so any
    // pass through a double would change it.
    const qint64 beyondDouble = (qint64(1) << 53) + 1;
    const qint64 smallest = std::numeric_limits<qint64>::min();
    const QString longText = u"ç"_s.repeated(50000);
    // 70000 bytes of i * 7 truncated to char, starting with a zero byte and holding more zero
    // bytes along the way.
    QByteArray blob(70000, '\0');
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7);

    QTest::newRow("Float") << u"DOUBLE"_s << DataType::Float << QVariant(1234.5678)
                           << QVariant(1234.5678) << u"real"_s;
    QTest::newRow("Int64 beyond a double's precision")
        << u"INTEGER"_s << DataType::Int64 << QVariant(beyondDouble) << QVariant(beyondDouble)
        << u"integer"_s;
    QTest::newRow("Int64 smallest") << u"INTEGER"_s << DataType::Int64 << QVariant(smallest)
                                    << QVariant(smallest) << u"integer"_s;
    QTest::newRow("String with accents, quote and colon")
        << u"VARCHAR(60)"_s << DataType::String << QVariant(u"Expedição d'Água :x ½"_s)
        << QVariant(u"Expedição d'Água :x ½"_s) << u"text"_s;
    QTest::newRow("String longer than a short bind")
        << u"TEXT"_s << DataType::String << QVariant(longText) << QVariant(longText) << u"text"_s;
    // A Date parameter is stored as text and read back through dateTimeValue as a datetime on that
    // day.
    QTest::newRow("Date") << u"DATE"_s << DataType::Date << QVariant(QDate(2024, 2, 29))
                          << QVariant(naive(QDate(2024, 2, 29))) << u"text"_s;
    // The fraction of a second is dropped: 23:59:58.750 reads back as 23:59:58.
    QTest::newRow("DateTime to the second")
        << u"TIMESTAMP"_s << DataType::DateTime
        << QVariant(naive(QDate(2024, 12, 31), QTime(23, 59, 58, 750)))
        << QVariant(naive(QDate(2024, 12, 31), QTime(23, 59, 58))) << u"text"_s;
    QTest::newRow("Blob with zero bytes") << u"BLOB"_s << DataType::Blob << QVariant(blob)
                                          << QVariant(blob) << u"blob"_s;

    // One typed null for each type, each in a column of a fitting SQLite type. SQLite must report
    // the storage class "null" for every one of them.
    const QList<std::pair<DataType, const char *>> nulls = {
        {DataType::Boolean, "INTEGER"}, {DataType::Int8, "INTEGER"},
        {DataType::Int16, "INTEGER"},   {DataType::Int32, "INTEGER"},
        {DataType::Int64, "INTEGER"},   {DataType::Bcd, "INTEGER"},
        {DataType::Float, "DOUBLE"},    {DataType::FmtBcd, "DOUBLE"},
        {DataType::String, "TEXT"},     {DataType::Date, "DATE"},
        {DataType::DateTime, "TIMESTAMP"}, {DataType::Blob, "BLOB"},
    };
    for (const auto &[type, declared] : nulls) {
        // The row name includes the type's name, for example "null Float", so each row has its own
        // label.
        QTest::addRow("null %s", qPrintable(dataTypeName(type)))
            << QString::fromLatin1(declared) << type << QVariant() << QVariant() << u"null"_s;
    }
}

void tst_OdbcDriver::bindsEveryParameterType()
{
    QFETCH(QString, declared);
    QFETCH(DataType, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, readBack);
    QFETCH(QString, storage);

    Connection connection;
    setUp(connection);
    // The table can be created fresh for every row because init gave this row a new database file.
    QVERIFY_DB(exec(connection, u"CREATE TABLE T (V %1)"_s.arg(declared)));

    Query insert(&connection);
    insert.sql() << u"INSERT INTO T (V) VALUES (:v)"_s;
    Param &param = insert.paramByName(u"v"_s);
    // For a null, the type is set first and the value cleared afterwards, so the parameter keeps
    // that type. Otherwise setValue takes the type from the QVariant, and the check below compares
    // it with the expected type.
    if (value.isNull()) {
        param.setDataType(type);
        param.clear();
    } else {
        param.setValue(value);
    }
    QCOMPARE(param.dataType(), type);
    QVERIFY_DB(insert.execSQL());
    QCOMPARE(insert.rowsAffected(), 1);

    Query select(&connection);
    // SQLite's typeof() gives the storage class it chose: real, integer, text, blob or null.
    select.sql() << u"SELECT V, typeof(V) FROM T"_s;
    QVERIFY_DB(select.open());
    // The raw driver statement is read by column index, with no dataset in between.
    DriverStatement &row = select.statement();
    QVERIFY(row.fetch());
    QCOMPARE(QString::fromUtf8(row.utf8Value(1)), storage);
    QCOMPARE(row.isNull(0), readBack.isNull());
    // readBack's type selects the reader. A null readBack falls through to default, since isNull
    // was already compared above; Date rows carry a QDateTime and are read as one.
    switch (readBack.typeId()) {
    case QMetaType::Double:
        QCOMPARE(row.doubleValue(0), readBack.toDouble());
        break;
    case QMetaType::LongLong:
        QCOMPARE(row.int64Value(0), readBack.toLongLong());
        break;
    case QMetaType::QString:
        QCOMPARE(QString::fromUtf8(row.utf8Value(0)), readBack.toString());
        break;
    case QMetaType::QDateTime:
        // dateTimeValue yields milliseconds, which are turned back into a QDateTime for the
        // comparison.
        QCOMPARE(fromNaiveMsecs(row.dateTimeValue(0)), readBack.toDateTime());
        break;
    case QMetaType::QByteArray:
        QCOMPARE(row.blobValue(0), readBack.toByteArray());
        break;
    default:
        QVERIFY(readBack.isNull());
    }
    // Exactly one row was inserted, so a second fetch finds nothing.
    QVERIFY(!row.fetch());
}

void tst_OdbcDriver::bindsRepeatedNameAtEveryUse()
{
    Connection connection;
    setUp(connection);
    Query query(&connection);
    query.sql() << u"SELECT :peso * 2, ':peso' || :nome, /* :nome */ :PESO + 0 -- :outro"_s
                << u"WHERE :peso > 0"_s;
    QCOMPARE(query.params().count(), 2);
    query.paramByName(u"peso"_s).setAsFloat(10.25);
    query.paramByName(u"nome"_s).setAsString(u"Agulha"_s);
    QVERIFY_DB(query.open());

    DriverStatement &row = query.statement();
    QVERIFY(row.fetch());
    // The first use of :peso gives 10.25 * 2 = 20.5.
    QCOMPARE(row.doubleValue(0), 20.5);
    // The quoted ':peso' stays literal text joined to the bound name.
    QCOMPARE(QString::fromUtf8(row.utf8Value(1)), u":pesoAgulha"_s);
    // :PESO, spelled in capitals, receives the same 10.25.
    QCOMPARE(row.doubleValue(2), 10.25);
    QVERIFY(!row.fetch());

    // With -1, the WHERE use gives -1 > 0, which is false. A returned row would mean that use had
    // kept the old value.
    query.paramByName(u"peso"_s).setAsFloat(-1);
    QVERIFY_DB(query.open());
    QVERIFY2(!query.statement().fetch(), "the WHERE use of :peso did not get the new value");
}

void tst_OdbcDriver::reportsColumnMetadataForTheTypeMapping_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<DataType>("type");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("size");

    // This driver reports integer, floating, text, date and binary types; it reports
    // no NUMERIC precision and scale (see tst_OdbcColumn for those).
    QTest::newRow("BIT to byte") << u"BIT"_s << DataType::Int8 << 1 << 0;
    QTest::newRow("TINYINT to short") << u"TINYINT"_s << DataType::Int16 << 3 << 0;
    QTest::newRow("SMALLINT to int") << u"SMALLINT"_s << DataType::Int32 << 5 << 0;
    // INTEGER reports precision 10, which is past the Int32 rule's 5..8, so it stays Bcd.
    QTest::newRow("INTEGER stays whole decimal") << u"INTEGER"_s << DataType::Bcd << 10 << 0;
    // BIGINT reports precision 19 with scale 0, and scale 0 is outside the Float rule's 1..38, so
    // FmtBcd remains.
    QTest::newRow("BIGINT beyond Bcd") << u"BIGINT"_s << DataType::FmtBcd << 19 << 0;
    QTest::newRow("DOUBLE") << u"DOUBLE"_s << DataType::Float << 0 << 0;
    QTest::newRow("VARCHAR(30)") << u"VARCHAR(30)"_s << DataType::String << 0 << 30;
    QTest::newRow("DATE") << u"DATE"_s << DataType::DateTime << 0 << 0;
    QTest::newRow("TIMESTAMP") << u"TIMESTAMP"_s << DataType::DateTime << 0 << 0;
    QTest::newRow("BLOB") << u"BLOB"_s << DataType::Blob << 0 << 0;
}

void tst_OdbcDriver::reportsColumnMetadataForTheTypeMapping()
{
    QFETCH(QString, declared);
    QFETCH(DataType, type);
    QFETCH(int, precision);
    QFETCH(int, size);

    Connection connection;
    setUp(connection);
    // The same rules as the plant's session, without a DateTime rule; DATE and TIMESTAMP still end
    // as DateTime.
    connection.setTypeMapping(TypeMapping({
        {DataType::FmtBcd, 0, 38, 1, 38, DataType::Float},
        {DataType::Bcd, 0, 2, 0, 0, DataType::Int8},
        {DataType::Bcd, 3, 4, 0, 0, DataType::Int16},
        {DataType::Bcd, 5, 8, 0, 0, DataType::Int32},
    }));
    QVERIFY_DB(exec(connection, u"CREATE TABLE T (CODIGO_SIF %1)"_s.arg(declared)));

    Query query(&connection);
    query.sql() << u"SELECT CODIGO_SIF FROM T"_s;
    QVERIFY_DB(query.open()); // no rows: the metadata comes from the statement alone
    QCOMPARE(query.fieldCount(), 1);
    QCOMPARE(query.fieldDef(0).name, u"CODIGO_SIF"_s);
    QCOMPARE(query.fieldDef(0).type, type);
    QCOMPARE(query.fieldDef(0).precision, precision);
    // Scale is 0 for every declared type this driver reports.
    QCOMPARE(query.fieldDef(0).scale, 0);
    QCOMPARE(query.fieldDef(0).size, size);
    QVERIFY(!query.statement().fetch());
}

void tst_OdbcDriver::valuesConvertOnRequest()
{
    Connection connection;
    setUp(connection);
    QVERIFY_DB(exec(connection, u"CREATE TABLE C (I INTEGER, D DOUBLE, T VARCHAR(10), "
                                "S VARCHAR(20), X VARCHAR(10), W TIMESTAMP)"_s));
    QVERIFY_DB(exec(connection, u"INSERT INTO C VALUES (42, 2.5, ' 7 ', '2025-10-02 06:30:00', "
                                "'abc', '2025-10-02 06:30:00')"_s));
    // The milliseconds of the same wall-clock time that the W and S texts spell out.
    const qint64 loading = toNaiveMsecs(naive(QDate(2025, 10, 2), QTime(6, 30)));

    Query query(&connection);
    query.sql() << u"SELECT I, D, T, S, X, W FROM C"_s;
    QVERIFY_DB(query.open());
    DriverStatement &row = query.statement();
    QVERIFY(row.fetch());
    // The last column first: the ones before it are read on the way.
    QCOMPARE(row.utf8Value(5), "2025-10-02 06:30:00");
    QCOMPARE(row.dateTimeValue(5), loading);
    QCOMPARE(row.utf8Value(0), "42");
    QCOMPARE(row.doubleValue(0), 42.0);
    QCOMPARE(row.utf8Value(1), "2.5");
    // 2.5 converts to the whole number 3, so the conversion rounds here instead of truncating to
    // 2.
    QCOMPARE(row.int64Value(1), 3);
    // The text " 7 " with surrounding spaces still converts to 7.
    QCOMPARE(row.int64Value(2), 7);
    QCOMPARE(row.doubleValue(2), 7.0);
    // blobValue returns the raw bytes, spaces included.
    QCOMPARE(row.blobValue(2), QByteArray(" 7 "));
    // A text column holding a timestamp-shaped string converts to the same milliseconds as the
    // TIMESTAMP column.
    QCOMPARE(row.dateTimeValue(3), loading);

    // Refused conversions: "abc" to a whole number or a double, the integer 42 to a datetime, and
    // column 6, which does not exist (the columns are 0..5). Each must throw a Field error.
    const QList<std::function<void()>> refused = {
        [&] { row.int64Value(4); },
        [&] { row.doubleValue(4); },
        [&] { row.dateTimeValue(0); },
        [&] { row.int64Value(6); },
    };
    for (const auto &read : refused) {
        try {
            read();
            QFAIL("a value was converted that has no such form");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.kind(), DatabaseError::Kind::Field);
        }
    }
}

void tst_OdbcDriver::execSqlReportsRowsAffected()
{
    Connection connection;
    setUp(connection);
    QVERIFY_DB(exec(connection, u"CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))"_s));

    Query query(&connection);
    query.sql() << u"INSERT INTO T SELECT 1, 'a' UNION ALL SELECT 2, 'b' UNION ALL SELECT 3, 'c'"_s;
    QVERIFY_DB(query.execSQL());
    QCOMPARE(query.rowsAffected(), 3);

    // Replacing the SQL text replaces the parameter list too, so :nome and :id can be looked up
    // afterwards.
    query.sql() = QStringList{u"UPDATE T SET NOME = :nome WHERE ID >= :id"_s};
    query.paramByName(u"nome"_s).setAsString(u"x"_s);
    query.paramByName(u"id"_s).setAsInteger(2);
    QVERIFY_DB(query.execSQL());
    // IDs 2 and 3 meet ID >= 2.
    QCOMPARE(query.rowsAffected(), 2);

    // No row matched: ODBC answers SQL_NO_DATA, which is no error.
    query.paramByName(u"id"_s).setAsInteger(99);
    QVERIFY_DB(query.execSQL());
    QCOMPARE(query.rowsAffected(), 0);

    query.sql() = QStringList{u"DELETE FROM T"_s};
    QVERIFY_DB(query.execSQL());
    // All three rows are still there to delete.
    QCOMPARE(query.rowsAffected(), 3);
}

void tst_OdbcDriver::statementRunsAgainAndOutlivesItsConnection()
{
    {
        // The block only creates and fills the table; that connection closes before the driver
        // layer is used directly.
        Connection connection;
        setUp(connection);
        QVERIFY_DB(exec(connection, u"CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))"_s));
        QVERIFY_DB(
            exec(connection, u"INSERT INTO T VALUES (1, 'um'), (2, 'dois'), (3, 'três')"_s));
    }
    // Settings without any login, passed straight to connectDriver with no Connection or Query in
    // between.
    ConnectionSettings settings;
    settings.database = m_database;
    settings.params.insert(u"ODBC DRIVER"_s, driverName);
    std::unique_ptr<DriverConnection> connection;
    QVERIFY_DB(connection = connectDriver(settings));

    const QString sql = u"SELECT NOME FROM T WHERE ID >= :id ORDER BY ID"_s;
    // ParamList::parse finds :id in the text; the same list is passed to prepare and to both runs.
    ParamList params = ParamList::parse(sql);
    std::unique_ptr<DriverStatement> statement;
    QVERIFY_DB(statement = connection->prepare(sql, params));
    params.byName(u"id"_s).setAsInteger(1);
    QVERIFY_DB(statement->execute(params));
    QVERIFY(statement->fetch());
    QCOMPARE(QString::fromUtf8(statement->utf8Value(0)), u"um"_s);

    // Run again while rows of the first run are still pending.
    params.byName(u"id"_s).setAsInteger(2);
    QVERIFY_DB(statement->execute(params));
    // The connection object is destroyed before the second run's rows are read, and the statement
    // must still return them.
    connection.reset();
    QStringList names;
    while (statement->fetch())
        names << QString::fromUtf8(statement->utf8Value(0));
    // ID >= 2 gives exactly two rows, in ID order.
    QCOMPARE(names, QStringList({u"dois"_s, u"três"_s}));
    // Once the rows are exhausted, fetch keeps returning false, and reading a value throws a Field
    // error.
    QVERIFY(!statement->fetch());
    try {
        statement->utf8Value(0);
        QFAIL("a value was read past the last row");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::Field);
    }
}

void tst_OdbcDriver::failuresAreDatabaseErrors_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("database"); // empty: the test's own database
    QTest::addColumn<QString>("sql");
    QTest::addColumn<DatabaseError::Kind>("kind");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<int>("code");

    // Its directory does not exist, so SQLite cannot create the file.
    const QString missing = m_dir.filePath(u"nao-existe/planta.db"_s);
    // Codes are the SQLite result codes: 1 is SQLITE_ERROR and 14 is SQLITE_CANTOPEN. The rows
    // whose failure does not come from SQLite expect 0.
    QTest::newRow("bad SQL") << driverName << QString() << u"SELEC 1"_s
                             << DatabaseError::Kind::Execution
                             << QStringList{u"Erro ao executar o comando"_s, u"syntax error"_s}
                             << 1;
    QTest::newRow("unknown table") << driverName << QString() << u"SELECT * FROM PEDIDO"_s
                                   << DatabaseError::Kind::Execution
                                   << QStringList{u"no such table: PEDIDO"_s} << 1;
    QTest::newRow("unknown ODBC driver")
        << u"Driver Que Não Existe"_s << QString() << u"SELECT 1"_s
        << DatabaseError::Kind::Connection
        << QStringList{u"Não foi possível conectar"_s, u"\"Driver Que Não Existe\""_s} << 0;
    QTest::newRow("missing database")
        << driverName << missing << u"SELECT 1"_s << DatabaseError::Kind::Connection
        << QStringList{u"Não foi possível conectar"_s, missing} << 14;
    QTest::newRow("no ODBC driver configured")
        << QString() << QString() << u"SELECT 1"_s << DatabaseError::Kind::Connection
        << QStringList{u"\"ODBC DRIVER\""_s} << 0;
}

void tst_OdbcDriver::failuresAreDatabaseErrors()
{
    QFETCH(QString, driver);
    QFETCH(QString, database);
    QFETCH(QString, sql);
    QFETCH(DatabaseError::Kind, kind);
    QFETCH(QStringList, phrases);
    QFETCH(int, code);

    // The password holds ';', '}' and '{', so every error path is checked for leaking it even
    // after escaping.
    const QString password = u"Segr3do;}{x"_s;
    Connection connection;
    setUp(connection, u"kelvo"_s, password);
    // An empty database column keeps this row's own file from setUp.
    if (!database.isEmpty())
        connection.setDatabase(database);
    // removeParam drops the driver entirely for the no-driver row.
    if (driver.isEmpty())
        connection.removeParam(u"ODBC DRIVER"_s);
    else
        connection.setParam(u"ODBC DRIVER"_s, driver);

    Query query(&connection);
    query.sql() << sql;
    try {
        // No connect call comes before this, so connection failures are also raised from open.
        query.open();
        QFAIL("no error");
    } catch (const DatabaseError &e) {
        const QString message = e.message();
        QCOMPARE(e.kind(), kind);
        for (const QString &phrase : std::as_const(phrases))
            QVERIFY2(message.contains(phrase), qPrintable(message));
        QCOMPARE(e.code(), code);
        QVERIFY2(!message.contains(u"Segr3do"_s), qPrintable(message));
    }
    // A failed open must not leave the query active.
    QVERIFY(!query.isActive());
}

void tst_OdbcDriver::loginCannotBreakTheConnectionString_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    // A file that no row may ever cause to be created.
    const QString elsewhere = m_dir.filePath(u"outra.db"_s);
    QTest::newRow("separator and braces in password") << u"kelvo"_s << u"p;w}d{=x"_s;
    QTest::newRow("password ending in a brace") << u"kelvo"_s << u"segredo}"_s;
    QTest::newRow("password naming another database")
        << u"kelvo"_s << u"x;Database=%1"_s.arg(elsewhere);
    QTest::newRow("password closing its braces early")
        << u"kelvo"_s << u"x};Database=%1;PWD={y"_s.arg(elsewhere);
    QTest::newRow("user naming another database")
        << u"kelvo;Database=%1"_s.arg(elsewhere) << u"segredo"_s;
}

void tst_OdbcDriver::loginCannotBreakTheConnectionString()
{
    QFETCH(QString, user);
    QFETCH(QString, password);

    {
        // Writes a marker row into the right database, with a plain login.
        Connection plain;
        setUp(plain);
        QVERIFY_DB(exec(plain, u"CREATE TABLE MARCA (TEXTO VARCHAR(20))"_s));
        QVERIFY_DB(exec(plain, u"INSERT INTO MARCA VALUES ('banco certo')"_s));
    }
    Connection connection;
    // The connection must succeed with each of these logins and still reach the file from setUp.
    setUp(connection, user, password);
    Query query(&connection);
    query.sql() << u"SELECT TEXTO FROM MARCA"_s;
    QVERIFY_DB(query.open());
    QVERIFY(query.statement().fetch());
    // Reading the marker proves the connection reached the intended file.
    QCOMPARE(QString::fromUtf8(query.statement().utf8Value(0)), u"banco certo"_s);
    // outra.db would have been created if a Database= smuggled into the login had been obeyed.
    QVERIFY(!QFile::exists(m_dir.filePath(u"outra.db"_s)));
}

QTEST_GUILESS_MAIN(tst_OdbcDriver)
#include "tst_OdbcDriver.moc"
