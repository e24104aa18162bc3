// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The lookup and single-value statements of the parameter window, its lookup dialogs and
// the shared routines, run on the orders fixture in the forms the dialogs give them.
#include "PlantTestSupport.h"

#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace r14;
using namespace r14::plantdb;
using namespace r14::plantdb::test;

namespace {

QString sqlFile(const char *name)
{
    // Reads a library SQL file and joins its lines with \n; statementRuns splits on \n again for
    // setSql.
    return librarySql(QString::fromLatin1(name)).join(u'\n');
}

// The single-selection dialog's statement: the caller's text, then its search and order lines.
QString singleSelection(const QString &sql, const QString &where = {}, const QString &orderBy = {})
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                      QStringLiteral("/* Clausula WHERE */")};
    if (!where.isEmpty())
        lines.append(where);
    lines.append(QStringLiteral("/* Clausula ORDER BY */"));
    if (!orderBy.isEmpty())
        lines.append(orderBy);
    return lines.join(u'\n');
}

// The multi-selection dialog's statement, with its active-flag line at the very end.
QString multiSelection(const QString &sql, const QString &where = {}, const QString &flag = {})
{
    // Same frame as singleSelection, with alias T and the multi-selection dialog's spacing.
    QStringList lines{QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "),
                      QStringLiteral("/* Clausula WHERE */")};
    if (!where.isEmpty())
        lines.append(where);
    lines.append(QStringLiteral("/* Clausula ORDER BY */"));
    // Tested with isNull, not isEmpty. An empty "" flag still adds an empty last line, as in the
    // destinations row, while a default QString adds nothing.
    if (!flag.isNull())
        lines.append(flag);
    return lines.join(u'\n');
}

QString ordersOfManifest(int manifest)
{
    // The file's %1 takes the manifest number. The rows below pass 0 to get the orders of every
    // manifest.
    return sqlFile("PesquisaPedidos.sql").arg(manifest);
}

} // namespace

class tst_LookupStatements : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_session;

private Q_SLOTS:
    void initTestCase();
    void statementRuns_data();
    void statementRuns();
    void companyLogoIsABitmap();
    void serverClock();
};

void tst_LookupStatements::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // One session on the orders fixture for company 1, shared by every data row.
    m_session = openSession(createFixture(m_dir.path(), QStringLiteral("orders")), 1);
}

void tst_LookupStatements::statementRuns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("binds"); // double binds as float, QString as text
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");

    const QString families = sqlFile("Familias.sql");
    // No ORDER BY, so statementRuns sorts the texts. That is why "0" comes before "101".
    QTest::newRow("families: groups 1 to 3 and <Todas>") << families << QVariantMap() << QStringLiteral("Código")
                                                       << utf8List({"0", "101", "102", "201", "202", "301"});
    // :VALOR is bound as a string pattern; "%AGULHA%" matches any upper-cased description
    // containing AGULHA.
    const QString search = QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR");
    QTest::newRow("families: search among active rows")
        << multiSelection(families, search, QStringLiteral("AND ATIVO = 1"))
        << QVariantMap{{QStringLiteral("VALOR"), QStringLiteral("%AGULHA%")}} << QStringLiteral("Código")
        << utf8List({"201"});
    // "%" matches every description, so only the ATIVO = 0 flag filters the rows.
    QTest::newRow("families: inactive rows only")
        << multiSelection(families, search, QStringLiteral("AND ATIVO = 0"))
        << QVariantMap{{QStringLiteral("VALOR"), QStringLiteral("%")}} << QStringLiteral("Código")
        << utf8List({"0", "202"});

    const QString destinations = sqlFile("PesquisaHabilitacao.sql");
    QTest::newRow("destinations: both flags ticked add an empty line")
        << multiSelection(destinations, {}, QStringLiteral("")) << QVariantMap() << QStringLiteral("Descrição")
        << utf8List({" - Mercado Interno", "< Todos >", "CHN - China", "CL - Chile", "RU - Rússia",
                       "UE - União Europeia"});
    QTest::newRow("destinations: search") << multiSelection(destinations, search, QStringLiteral("AND ATIVO = 1"))
                                          << QVariantMap{{QStringLiteral("VALOR"), QStringLiteral("%CHIN%")}}
                                          << QStringLiteral("Código") << utf8List({"2"});

    // Manifest 0 yields orders 1, 2 and 4.
    QTest::newRow("orders of every manifest") << multiSelection(ordersOfManifest(0)) << QVariantMap()
                                              << QStringLiteral("Pedido") << utf8List({"1", "2", "4"});
    // Only one row is expected, so the order of rows cannot matter here.
    QTest::newRow("orders of manifest 2") << multiSelection(ordersOfManifest(2)) << QVariantMap()
                                          << QStringLiteral("Romaneio") << utf8List({"2"});

    const QString manifests = sqlFile("PesquisaRomaneio.sql");
    // The expected "2", "1" is not in sorted order. That only passes because the file's own text
    // contains an ORDER BY, so statementRuns leaves the rows as returned.
    QTest::newRow("manifests with shipped quarters, newest first")
        << singleSelection(manifests) << QVariantMap() << QStringLiteral("Romaneio") << utf8List({"2", "1"});
    // The pattern is written in day/month form, while the Data field comes back as ISO date-time
    // text.
    QTest::newRow("manifests: search on the date text")
        << singleSelection(manifests, QStringLiteral("WHERE Upper(\"Data\") LIKE :VALOR"))
        << QVariantMap{{QStringLiteral("VALOR"), QStringLiteral("07/03%")}} << QStringLiteral("Data")
        << utf8List({"2025-03-07 00:00:00"});
    // An explicit ORDER BY line turns the result around to "1", "2".
    QTest::newRow("manifests: sorted by a title")
        << singleSelection(manifests, {}, QStringLiteral("ORDER BY \"Romaneio\"")) << QVariantMap()
        << QStringLiteral("Romaneio") << utf8List({"1", "2"});

    // Single values of the exit checks, the run and the shared routines.
    const auto lookup = [](const char *select, double key) {
        // key is a double, so even 101 is stored as a Double QVariant and is bound with setAsFloat
        // to :1.
        return std::pair(QString::fromLatin1(select), QVariantMap{{QStringLiteral("1"), key}});
    };
    const auto [familyDescription, family] = lookup("SELECT DESCRICAO FROM KELVO_PCP.FAMILIA WHERE CODIGO_FAMILIA = :1", 101);
    QTest::newRow("family description") << familyDescription << family << QStringLiteral("DESCRICAO")
                                        << utf8List({"Traseiro Serrote"});
    // An unknown key gives no row, which is an empty list rather than a NULL.
    QTest::newRow("family that does not exist") << familyDescription << QVariantMap{{QStringLiteral("1"), 999999.0}}
                                                << QStringLiteral("DESCRICAO") << QStringList{};
    const auto [group, groupKey] = lookup("SELECT referencia_rastreabilidade FROM kelvo_pcp.familia WHERE codigo_familia = :1", 202);
    QTest::newRow("family group") << group << groupKey << QStringLiteral("REFERENCIA_RASTREABILIDADE") << utf8List({"2"});
    const auto [destination, destinationKey] = lookup("SELECT DESCRICAO FROM KELVO_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :1", 2);
    QTest::newRow("destination description") << destination << destinationKey << QStringLiteral("DESCRICAO")
                                             << utf8List({"China"});
    const auto [order, orderKey] = lookup("SELECT SEQUENCIAL_PEDIDO FROM KELVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :1", 3);
    QTest::newRow("order key") << order << orderKey << QStringLiteral("SEQUENCIAL_PEDIDO") << utf8List({"3"});
    // The key is bound as the text "2", as typed, not as a number.
    QTest::newRow("manifest date by the typed text")
        << QStringLiteral("SELECT Data FROM KELVO_VEN.Romaneio WHERE Sequencial_romaneio = :1")
        << QVariantMap{{QStringLiteral("1"), QStringLiteral("2")}} << QStringLiteral("DATA")
        << utf8List({"2025-03-08 00:00:00"});
    QTest::newRow("configuration value") << QStringLiteral("SELECT GERAR_ESTOQUE_ABATE FROM KELVO.CONFIG_KELVO")
                                         << QVariantMap() << QStringLiteral("GERAR_ESTOQUE_ABATE") << utf8List({"P"});

    const QString issueDate = QStringLiteral("select data_emissao_relatorio\n  from kelvo_pec.parametros\n"
                                             "  where codigo_empresa = :codigo_empresa");
    const QString issueField = QStringLiteral("DATA_EMISSAO_RELATORIO");
    // Companies 1, 2, 4 and 3 give the four cases: 1, 0, NULL (printed as <null>), and no row at
    // all.
    QTest::newRow("issue date: printed") << issueDate << QVariantMap{{QStringLiteral("CODIGO_EMPRESA"), 1.0}}
                                         << issueField << utf8List({"1"});
    QTest::newRow("issue date: not printed") << issueDate << QVariantMap{{QStringLiteral("CODIGO_EMPRESA"), 2.0}}
                                             << issueField << utf8List({"0"});
    QTest::newRow("issue date: null") << issueDate << QVariantMap{{QStringLiteral("CODIGO_EMPRESA"), 4.0}}
                                      << issueField << utf8List({"<null>"});
    QTest::newRow("issue date: no row") << issueDate << QVariantMap{{QStringLiteral("CODIGO_EMPRESA"), 3.0}}
                                        << issueField << QStringList{};
}

void tst_LookupStatements::statementRuns()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);

    db::Query query(m_session.get());
    // The text is split back into lines, so each marker comment stays on a line of its own.
    query.setSql(sql.split(u'\n'));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        // Only Double values are bound as floats. Every other type, including the "2" text above,
        // goes through setAsString.
        if (it.value().typeId() == QMetaType::Double)
            query.paramByName(it.key()).setAsFloat(it.value().toDouble());
        else
            query.paramByName(it.key()).setAsString(it.value().toString());
    }
    const auto rows = openRows(query);
    QStringList actual = columnTexts(*rows, field);
    // The ORDER BY marker is removed first, because it contains the words ORDER BY and would
    // otherwise make every dialog statement look ordered.
    if (!QString(sql).remove(QStringLiteral("/* Clausula ORDER BY */")).contains(QLatin1String("order by"), Qt::CaseInsensitive))
        actual.sort(); // rows come in no defined order
    QCOMPARE(actual, expected);
}

void tst_LookupStatements::companyLogoIsABitmap()
{
    // GET_EMPRESA returns the session's company, so this session for company 1 reads company 1's
    // logo.
    const QString logo = QStringLiteral("SELECT LOGOTIPO FROM KELVO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KELVO.PKG_KELVO.GET_EMPRESA");
    auto rows = openRows(*m_session, logo);
    QCOMPARE(rows->recordCount(), 1);
    QImage image;
    // The bytes must decode as a BMP of 2 by 2 pixels.
    QVERIFY(image.loadFromData(rows->value(0, 0).toByteArray(), "BMP"));
    QCOMPARE(image.size(), QSize(2, 2));

    // A second fixture, base, opened for company 2, whose row exists but holds a NULL logo.
    auto company2 = openSession(createFixture(m_dir.path(), QStringLiteral("base")), 2);
    rows = openRows(*company2, logo);
    QCOMPARE(rows->recordCount(), 1);
    QVERIFY(rows->isNull(0, 0));
}

void tst_LookupStatements::serverClock()
{
    const auto rows = openRows(*m_session, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    // The quoted alias keeps its mixed case as the field name.
    QCOMPARE(rows->fieldNames(), QStringList{QStringLiteral("Data")});
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 serverMsecs = rows->dateTimeMsecs(0, 0);
    // Reads the local wall time as if it were UTC, so it compares with SYSDATE's value without any
    // zone offset. The two must be less than a minute apart.
    const qint64 localMsecs = QDateTime(now.date(), now.time(), Qt::UTC).toMSecsSinceEpoch();
    QVERIFY2(qAbs(serverMsecs - localMsecs) < 60'000, "SYSDATE is the local wall clock");
}

QTEST_GUILESS_MAIN(tst_LookupStatements)
#include "tst_LookupStatements.moc"
