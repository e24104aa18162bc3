// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DatabaseError.h"
#include "db/odbc/OdbcConnectionString.h"

#include <QTest>

#include <optional>

using namespace r14::db;
using Attributes = QList<std::pair<QString, QString>>;

namespace {

// Reads a connection string the way the ODBC grammar says: "KEY=value" pairs split
// by ';', a value in braces runs to the first single '}', and "}}" inside is one '}'.
std::optional<Attributes> parseConnectionString(const QString &text)
{
    // Pairs collected in the order they appear, with keys normalised and values exactly as read.
    Attributes result;
    qsizetype i = 0;
    while (i < text.size()) {
        // Everything up to the next '=' is the key. If no '=' is left, the remaining text is not a
        // pair, and parsing fails.
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            return std::nullopt;
        const QString key = text.mid(i, eq - i);
        // A ';' inside the key means a stray piece of text between pairs, so parsing fails; a
        // blank key also fails.
        if (key.contains(u';') || key.trimmed().isEmpty())
            return std::nullopt;
        i = eq + 1;
        QString value;
        if (i < text.size() && text[i] == u'{') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == u'}') {
                    // "}}" inside braces is an escaped brace, so {a}}b} reads as a}b, and a single
                    // '}' ends the value.
                    if (i + 1 < text.size() && text[i + 1] == u'}') {
                        value += u'}';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // After the closing brace only ';' or the end of the text may follow, so {x}y is
            // refused.
            if (i < text.size() && text[i] != u';')
                return std::nullopt;
        } else {
            // An unbraced value runs to the next ';' or to the end. It must hold no brace and no
            // leading or trailing space; this parser accepts such values only when they are
            // braced.
            const qsizetype end = text.indexOf(u';', i);
            value = text.mid(i, end < 0 ? -1 : end - i);
            if (value.contains(u'{') || value.contains(u'}') || value != value.trimmed())
                return std::nullopt;
            i = end < 0 ? text.size() : end;
        }
        // Keys are trimmed and upper-cased before comparison; values are kept exactly as written.
        result.append({key.trimmed().toUpper(), value});
        // At the end of the text this moves i past size, which ends the loop.
        ++i; // the ';'
    }
    return result;
}

ConnectionSettings settingsFor(const QString &driver, const QString &database,
                               const QString &user, const QString &password)
{
    ConnectionSettings settings;
    settings.database = database;
    settings.userName = user;
    settings.password = password;
    // The driver name goes under the "ODBC DRIVER" parameter, the same place a Connection's
    // setParam would put it.
    settings.params.insert(QStringLiteral("ODBC DRIVER"), driver);
    return settings;
}

} // namespace

// The strict parser above reads back what odbcConnectionString builds, so an escaping slip shows
// up as a parse failure or as a changed or extra pair.
class tst_OdbcConnectionString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesSurviveTheGrammar_data();
    void valuesSurviveTheGrammar();
    void databaseKeyFollowsTheDriver_data();
    void databaseKeyFollowsTheDriver();
    void missingDriverIsAClearError_data();
    void missingDriverIsAClearError();
};

void tst_OdbcConnectionString::valuesSurviveTheGrammar_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    QTest::newRow("plain values") << "PLANTA01" << "kelvo" << "segredo";
    QTest::newRow("separator in password") << "PLANTA01" << "kelvo" << "se;gredo";
    QTest::newRow("closing brace in password") << "PLANTA01" << "kelvo" << "se}gredo";
    QTest::newRow("doubled closing brace") << "PLANTA01" << "kelvo" << "}}";
    QTest::newRow("password opening with a brace") << "PLANTA01" << "kelvo" << "{segredo";
    // A password that closes its brace early and starts a new pair must come back as one PWD
    // value, with no extra DBQ.
    QTest::newRow("password injecting another database")
        << "PLANTA01" << "kelvo" << "x};DBQ=OUTRA;PWD={y";
    QTest::newRow("password injecting a driver") << "PLANTA01" << "kelvo" << "a;DRIVER={Outro}";
    QTest::newRow("equals sign and at sign") << "PLANTA01" << "kelvo" << "a=b@c";
    // Leading and trailing spaces must survive, which the parser accepts only inside braces.
    QTest::newRow("surrounding spaces are kept") << "PLANTA01" << " kelvo " << " segredo ";
    QTest::newRow("accented characters") << "PLANTA01" << "expedição" << "ção!";
    // A ";PWD=" in the user name must likewise stay part of the single UID value.
    QTest::newRow("user injecting a password") << "PLANTA01" << "kelvo;PWD=x" << "segredo";
    QTest::newRow("service name with separators") << "host:1521/ORCL;X=1" << "kelvo" << "s";
    // An empty user and password leave UID and PWD out altogether.
    QTest::newRow("no login") << "PLANTA01" << "" << "";
}

void tst_OdbcConnectionString::valuesSurviveTheGrammar()
{
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);

    // The driver name here is a name of Oracle's driver, so the database goes under DBQ, as the
    // next test's rows show.
    const QString text =
        odbc::odbcConnectionString(settingsFor(QStringLiteral("Oracle in OraClient19Home1"),
                                               database, user, password));
    const std::optional<Attributes> parsed = parseConnectionString(text);
    QVERIFY2(parsed.has_value(), qPrintable(text));

    // DRIVER and DBQ are always expected first.
    Attributes expected = {{QStringLiteral("DRIVER"), QStringLiteral("Oracle in OraClient19Home1")},
                           {QStringLiteral("DBQ"), database}};
    // UID and PWD are expected only for a non-empty user or password.
    if (!user.isEmpty())
        expected.append({QStringLiteral("UID"), user});
    if (!password.isEmpty())
        expected.append({QStringLiteral("PWD"), password});
    // Exactly these keys, in this order: the database before the login.
    QCOMPARE(*parsed, expected);
}

void tst_OdbcConnectionString::databaseKeyFollowsTheDriver_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("key");

    // The database key depends on the driver name: DBQ for Oracle's own driver under either
    // platform's name, Server for Microsoft's, and Database for both SQLite names.
    QTest::newRow("Oracle's driver, Windows name") << "Oracle in OraClient19Home1" << "DBQ";
    QTest::newRow("Oracle's driver, Linux name") << "Oracle 19 ODBC driver" << "DBQ";
    QTest::newRow("Microsoft's driver for Oracle") << "Microsoft ODBC for Oracle" << "Server";
    QTest::newRow("SQLite's driver") << "SQLite3" << "Database";
    QTest::newRow("SQLite's driver, own name") << "R14 sqlite3 odbc" << "Database";
}

void tst_OdbcConnectionString::databaseKeyFollowsTheDriver()
{
    QFETCH(QString, driver);
    QFETCH(QString, key);

    QCOMPARE(odbc::odbcDatabaseKey(driver), key);
    const std::optional<Attributes> parsed = parseConnectionString(
        odbc::odbcConnectionString(settingsFor(driver, QStringLiteral("PLANTA"), {}, {})));
    QVERIFY(parsed.has_value());
    // value(1) is the second pair, right after DRIVER. The parser upper-cases keys, so the
    // expected key is upper-cased too.
    QCOMPARE(parsed->value(1), std::make_pair(key.toUpper(), QStringLiteral("PLANTA")));
}

void tst_OdbcConnectionString::missingDriverIsAClearError_data()
{
    QTest::addColumn<bool>("hasParam");
    QTest::addColumn<QString>("driver");

    QTest::newRow("parameter absent") << false << QString();
    QTest::newRow("parameter blank") << true << QStringLiteral("  ");
}

// Whether the parameter is absent or blank, building must throw a Connection error. Its message
// must name the missing parameter and the database but must not contain the password.
void tst_OdbcConnectionString::missingDriverIsAClearError()
{
    QFETCH(bool, hasParam);
    QFETCH(QString, driver);

    ConnectionSettings settings = settingsFor(driver, QStringLiteral("PLANTA01"),
                                              QStringLiteral("kelvo"), QStringLiteral("segredo"));
    // settingsFor always inserts the parameter, so clearing params is how the absent case is made.
    if (!hasParam)
        settings.params.clear();
    try {
        odbc::odbcConnectionString(settings);
        // Reached only if no exception was thrown.
        QFAIL("a connection string was built without a driver");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::Connection);
        QVERIFY2(e.message().contains(QLatin1String("\"ODBC DRIVER\"")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("PLANTA01")), qPrintable(e.message()));
        QVERIFY(!e.message().contains(QLatin1String("segredo")));
    }
}

QTEST_APPLESS_MAIN(tst_OdbcConnectionString)
#include "tst_OdbcConnectionString.moc"
