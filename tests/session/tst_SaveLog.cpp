// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/FixedClock.h"
#include "forms/UiServices.h"
#include "session/TGlobal_Library.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <ios>

using namespace r14;
using namespace Qt::StringLiterals;

class tst_SaveLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void linesFollowTheMarkers_data();
    void linesFollowTheMarkers();
    void callsAppendToTheFileOfTheDay();
    void textIsWindows1252();
    void folderThatCannotBeCreatedIsSkipped();
    void unwritableFileRaises();

private:
    QByteArray readLog(const QString &name) const;

    test::FixedClock m_clock;
    QString m_folder;
    session::TGlobal_Library *m_module = nullptr;
};

void tst_SaveLog::initTestCase()
{
    // The folder sits beside the running program: here, the test itself.
    m_folder = QDir(QCoreApplication::applicationDirPath()).filePath(u"LogPDV"_s);
    // setClock makes the log read m_clock, so both the timestamp and the date in each file name
    // come from the time set in init.
    forms::setClock(&m_clock);
    // The module is parented to the test object, which deletes it.
    m_module = new session::TGlobal_Library(this);
}

void tst_SaveLog::init()
{
    // Every test starts with no LogPDV folder and at the same fixed time; file names write its
    // date as two-digit year, month and day.
    QDir(m_folder).removeRecursively();
    m_clock.time = QDateTime(QDate(2025, 10, 2), QTime(14, 5, 9));
}

void tst_SaveLog::cleanupTestCase()
{
    forms::setClock(nullptr);
    QDir(m_folder).removeRecursively();
}

QByteArray tst_SaveLog::readLog(const QString &name) const
{
    QFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void tst_SaveLog::linesFollowTheMarkers_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("written");

    // Plain messages get a "dd/MM/yyyy hh:mm:ss - " prefix, and every line ends in CRLF. The file
    // is the name plus the date plus .txt, or Notificacoes_ plus the date when the name is empty.
    QTest::newRow("plain message: timestamp, named file")
        << u"venda 12 gravada"_s << u"Caixa"_s << u"Caixa251002.txt"_s
        << QByteArray("02/10/2025 14:05:09 - venda 12 gravada\r\n");
    QTest::newRow("INICIO: alone on its line")
        << u"INICIO DO PROCESSO"_s << u"Caixa"_s << u"Caixa251002.txt"_s
        << QByteArray("INICIO DO PROCESSO\r\n");
    // A FIM message gets an extra empty line, but not when INICIO is also in it. Lower-case inicio
    // gets the timestamp, so the markers are case-sensitive.
    QTest::newRow("FIM with empty name: notifications file, empty line after")
        << u"FIM DO PROCESSO"_s << QString() << u"Notificacoes_251002.txt"_s
        << QByteArray("FIM DO PROCESSO\r\n\r\n");
    QTest::newRow("INICIO and FIM: written once, no empty line")
        << u"INICIO e FIM"_s << QString() << u"Notificacoes_251002.txt"_s
        << QByteArray("INICIO e FIM\r\n");
    QTest::newRow("lower-case inicio is a plain message")
        << u"inicio do dia"_s << QString() << u"Notificacoes_251002.txt"_s
        << QByteArray("02/10/2025 14:05:09 - inicio do dia\r\n");
}

void tst_SaveLog::linesFollowTheMarkers()
{
    QFETCH(QString, msg);
    QFETCH(QString, nome);
    QFETCH(QString, file);
    QFETCH(QByteArray, written);

    m_module->SaveLog(msg, nome);
    QCOMPARE(readLog(file), written);
    // Exactly one file exists afterwards, so no other log was written.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{file});
}

void tst_SaveLog::callsAppendToTheFileOfTheDay()
{
    m_module->SaveLog(u"INICIO"_s, u"Lote"_s);
    m_module->SaveLog(u"um"_s, u"Lote"_s);
    // Moving the clock past midnight sends the next call to a new day's file, while the first file
    // keeps its earlier lines in the order they were appended.
    m_clock.time = QDateTime(QDate(2025, 10, 3), QTime(0, 0, 1));
    m_module->SaveLog(u"dois"_s, u"Lote"_s);

    QCOMPARE(readLog(u"Lote251002.txt"_s), QByteArray("INICIO\r\n02/10/2025 14:05:09 - um\r\n"));
    QCOMPARE(readLog(u"Lote251003.txt"_s), QByteArray("03/10/2025 00:00:01 - dois\r\n"));
}

void tst_SaveLog::textIsWindows1252()
{
    m_module->SaveLog(u"INICIO Expedição €"_s, u"Log"_s);
    // ç, ã and € become the single Windows-1252 bytes E7, E3 and 80, and INICIO keeps the line
    // free of a timestamp.
    QCOMPARE(readLog(u"Log251002.txt"_s), QByteArray("INICIO Expedi\xe7\xe3o \x80\r\n"));
}

void tst_SaveLog::folderThatCannotBeCreatedIsSkipped()
{
    // A file where the folder should be: the folder cannot be made.
    QFile blocker(m_folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_module->SaveLog(u"perdida"_s, u"X"_s);
    // SaveLog returns without throwing and leaves the blocking file in place. It is deleted here
    // so that the next test can create the folder.
    QVERIFY(QFileInfo(m_folder).isFile());
    QFile::remove(m_folder);
}

void tst_SaveLog::unwritableFileRaises()
{
    QVERIFY(QDir().mkpath(m_folder));
    // A folder with the log file's name cannot be opened for appending.
    QVERIFY(QDir(m_folder).mkdir(u"Y251002.txt"_s));
    // Opening a folder for appending fails, and SaveLog raises std::ios_base::failure instead of
    // skipping as it does when the folder cannot be made.
    QVERIFY_THROWS_EXCEPTION(std::ios_base::failure, m_module->SaveLog(u"msg"_s, u"Y"_s));
}

QTEST_GUILESS_MAIN(tst_SaveLog)
#include "tst_SaveLog.moc"
