// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DatabaseError.h"
#include "session/LibraryConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace r14;
using namespace Qt::StringLiterals;

class tst_LibraryConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // cleanup runs after every test function. A path set by one test therefore never reaches the
    // next, and filePath falls back to the library's folder.
    void cleanup() { qunsetenv("R14_REPORT_CONFIG"); }

    void fileIsBesideTheLibraryUnlessTheEnvironmentNamesOne();
    void rolePassword_data();
    void rolePassword();
    void odbcDriverIsOptional();

private:
    QString writeConfig(const QByteArray &contents);
    QTemporaryDir m_dir;
};

// Always writes the same r14report.ini in m_dir, truncating it, and returns an empty path if the
// file cannot be opened.
QString tst_LibraryConfig::writeConfig(const QByteArray &contents)
{
    const QString path = m_dir.filePath(u"r14report.ini"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(contents);
    return path;
}

void tst_LibraryConfig::fileIsBesideTheLibraryUnlessTheEnvironmentNamesOne()
{
    // Linked statically, the "library file" is this test program.
    QCOMPARE(session::libraryFolder(), QCoreApplication::applicationDirPath());
    QCOMPARE(session::LibraryConfig::filePath(),
             QDir(QCoreApplication::applicationDirPath()).filePath(u"r14report.ini"_s));
    qputenv("R14_REPORT_CONFIG", "/etc/r14/outro.ini");
    // The environment value is returned as given, with no check that the file exists.
    QCOMPARE(session::LibraryConfig::filePath(), u"/etc/r14/outro.ini"_s);
}

void tst_LibraryConfig::rolePassword_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("password");  // empty: refused
    QTest::addColumn<QString>("errorPart"); // part of the refusal

    const QString plant = u"K7Q2M9X4T1B8V6N3R5W0Z2Y7P4L9H"_s;
    QTest::newRow("plant password: 29 upper-case letters and digits")
        << ("[database]\nrole_password=" + plant.toLatin1() + "\n") << plant << QString();
    QTest::newRow("lower-case letters are letters")
        << QByteArray("[database]\nrole_password=abc123\n") << u"abc123"_s << QString();
    // Empty contents leave the file deleted, so the variable names a path with no file behind it.
    QTest::newRow("missing file") << QByteArray() << QString() << u"não está configurada"_s;
    QTest::newRow("missing key") << QByteArray("[database]\nodbc_driver=X\n") << QString()
                                 << u"não está configurada"_s;
    QTest::newRow("key in another group")
        << QByteArray("[other]\nrole_password=ABC\n") << QString() << u"não está configurada"_s;
    // Quoting keeps the semicolon and spaces inside one value, so the password check, not the INI
    // parser, must refuse it.
    QTest::newRow("SQL after the password")
        << QByteArray("[database]\nrole_password=\"ABC; DROP USER X\"\n") << QString()
        << u"somente letras e dígitos"_s;
    QTest::newRow("space") << QByteArray("[database]\nrole_password=\"AB C\"\n") << QString()
                           << u"somente letras e dígitos"_s;
    QTest::newRow("comma, read by INI as a list")
        << QByteArray("[database]\nrole_password=AB,C\n") << QString()
        << u"somente letras e dígitos"_s;
    // The accented letter is written as its UTF-8 bytes.
    QTest::newRow("accented letter") << QByteArray("[database]\nrole_password=SENH\xc3\x83O\n")
                                     << QString() << u"somente letras e dígitos"_s;
}

void tst_LibraryConfig::rolePassword()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, password);
    QFETCH(QString, errorPart);

    QString path = m_dir.filePath(u"r14report.ini"_s);
    // The file is deleted first, so a row with empty contents tests a missing file while the
    // variable still names its path.
    QFile::remove(path);
    if (!contents.isEmpty())
        path = writeConfig(contents);
    qputenv("R14_REPORT_CONFIG", path.toLocal8Bit());

    // load() does not throw for a missing or bad password; only rolePassword() refuses, which is
    // why it alone sits inside the try.
    const session::LibraryConfig config = session::LibraryConfig::load();
    if (!password.isEmpty()) {
        QCOMPARE(config.rolePassword(), password);
        return;
    }
    try {
        config.rolePassword();
        QFAIL("a bad role password was accepted");
    } catch (const db::DatabaseError &error) {
        QVERIFY2(error.message().contains(errorPart), qPrintable(error.message()));
        // The message must carry the file's path written with the platform's native separators.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), "names the file");
        // The refused value itself never shows.
        QVERIFY(!error.message().contains(u"DROP"_s));
        QVERIFY(!error.message().contains(u"AB C"_s));
    }
}

void tst_LibraryConfig::odbcDriverIsOptional()
{
    // A driver name with spaces is read back whole. Without the key, odbcDriver() is empty and
    // load() still succeeds.
    qputenv("R14_REPORT_CONFIG",
            writeConfig("[database]\nrole_password=ABC\nodbc_driver=Oracle 19 ODBC driver\n")
                .toLocal8Bit());
    QCOMPARE(session::LibraryConfig::load().odbcDriver(), u"Oracle 19 ODBC driver"_s);
    qputenv("R14_REPORT_CONFIG", writeConfig("[database]\nrole_password=ABC\n").toLocal8Bit());
    QCOMPARE(session::LibraryConfig::load().odbcDriver(), QString());
}

QTEST_GUILESS_MAIN(tst_LibraryConfig)
#include "tst_LibraryConfig.moc"
