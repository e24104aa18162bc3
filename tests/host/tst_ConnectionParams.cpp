// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "host/ConnectionParams.h"

#include <QTest>

using namespace r14::host;
using namespace Qt::StringLiterals;

// Checks how connection parameters are read from NAME=value text. Lines end at CR, LF or CR LF in
// any mix, and names match regardless of case but are not trimmed. The value is everything after
// the first '=', kept as it stands; the first line with a name wins, and a missing name reads as
// an empty string. fromHostText takes a zero-terminated byte string, decodes it as Windows-1252
// and parses it, and a null pointer gives empty parameters. The bad-text rows feed it text with no
// line ends, undefined bytes, an embedded zero byte, several megabytes, and hundreds of thousands
// of lines.
class tst_ConnectionParams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueOfName_data();
    void valueOfName();
    void hostTextIsWindows1252();
    void badHostTexts_data();
    void badHostTexts();
    void nullTextReadsAsEmpty();
};

void tst_ConnectionParams::valueOfName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    const QString crlf = u"SERVER NAME=plant\r\nUSER NAME=kelvo\r\nPASSWORD=s3cr3t\r\n"_s;
    QTest::newRow("CR LF lines") << crlf << u"USER NAME"_s << u"kelvo"_s;
    QTest::newRow("LF lines") << u"SERVER NAME=plant\nUSER NAME=kelvo\n"_s << u"USER NAME"_s
                              << u"kelvo"_s;
    QTest::newRow("CR lines") << u"SERVER NAME=plant\rUSER NAME=kelvo\r"_s << u"USER NAME"_s
                              << u"kelvo"_s;
    QTest::newRow("mixed line ends, last line unterminated")
        << u"A=1\rB=2\nC=3\r\nD=4"_s << u"D"_s << u"4"_s;
    // Two CRs in a row are two line ends with an empty line between them, not a single line end.
    QTest::newRow("CR CR is an empty line between")
        << u"A=1\r\rB=2"_s << u"B"_s << u"2"_s;
    QTest::newRow("name in lower case") << crlf << u"server name"_s << u"plant"_s;
    QTest::newRow("line in lower case") << u"server name=plant"_s << u"SERVER NAME"_s
                                        << u"plant"_s;
    QTest::newRow("first line wins") << u"USER NAME=first\r\nUSER NAME=second"_s
                                     << u"USER NAME"_s << u"first"_s;
    QTest::newRow("line without = is ignored")
        << u"USER NAME\r\nUSER NAME=kelvo"_s << u"USER NAME"_s << u"kelvo"_s;
    QTest::newRow("value keeps its spaces") << u"USER NAME= kelvo \r\n"_s << u"USER NAME"_s
                                            << u" kelvo "_s;
    // The line's name carries a trailing space, so it does not match "USER NAME" and the result is
    // empty.
    QTest::newRow("name is not trimmed") << u"USER NAME =kelvo"_s << u"USER NAME"_s << QString();
    QTest::newRow("value keeps further =") << u"PASSWORD=a=b=c"_s << u"PASSWORD"_s
                                           << u"a=b=c"_s;
    // An empty value and a missing name both give an empty string.
    QTest::newRow("empty value") << u"DEFAULT COMPANY="_s << u"DEFAULT COMPANY"_s << QString();
    QTest::newRow("missing name gives empty") << crlf << u"DEFAULT COMPANY"_s << QString();
    QTest::newRow("empty text") << QString() << u"SERVER NAME"_s << QString();
}

void tst_ConnectionParams::valueOfName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, value);
    // value() gives an empty string for any name that is not found.
    QCOMPARE(ConnectionParams::parse(text).value(name), value);
}

void tst_ConnectionParams::hostTextIsWindows1252()
{
    // "Usuário" and "Senha€" as the Brazilian Windows ERP writes them.
    const char text[] = "USER NAME=Usu\xe1rio\r\nPASSWORD=Senha\x80\r\n";
    // Takes the bytes as a plain C string, decoded before parsing.
    const ConnectionParams params = ConnectionParams::fromHostText(text);
    QCOMPARE(params.value(u"USER NAME"), u"Usuário"_s);
    QCOMPARE(params.value(u"PASSWORD"), u"Senha€"_s);
}

void tst_ConnectionParams::badHostTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");

    QTest::newRow("empty") << QByteArray("") << QString() << QString();
    // With no line end, everything after the first '=' is the server value, so USER NAME never
    // appears as a name.
    QTest::newRow("no line end at all")
        << QByteArray("SERVER NAME=sqlite:/x USER NAME=u") << u"sqlite:/x USER NAME=u"_s
        << QString();
    // Bytes Windows-1252 leaves undefined still decode, to their own code points.
    QTest::newRow("undefined bytes")
        << QByteArray("SERVER NAME=\x81\x8d\x8f\x90\x9d\nUSER NAME=u")
        << u"\u0081\u008d\u008f\u0090\u009d"_s << u"u"_s;
    // The explicit length of 26 keeps the zero byte and the text after it in the array; decoding
    // stops at the zero, so the server is "a" and there is no user.
    QTest::newRow("a zero byte ends the text")
        << QByteArray("SERVER NAME=a\0\nUSER NAME=u", 26) << u"a"_s << QString();
    // A 4 MiB line of x with no '=' sits between the first line and the last, and is ignored.
    QByteArray huge(4 * 1024 * 1024, 'x');
    huge.prepend("USER NAME=u\r\n");
    huge.append("\r\nSERVER NAME=late");
    QTest::newRow("megabytes") << huge << u"late"_s << u"u"_s;
    QByteArray manyLines;
    // 200000 lines of five bytes each make a million bytes before the last line; none of them sets
    // a user.
    for (int i = 0; i < 200000; ++i)
        manyLines += "X=1\r\n";
    manyLines += "SERVER NAME=end";
    QTest::newRow("many lines") << manyLines << u"end"_s << QString();
}

void tst_ConnectionParams::badHostTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, server);
    QFETCH(QString, user);
    // constData is zero-terminated, so the array is passed as a C string and ends at its first
    // zero byte.
    const ConnectionParams params = ConnectionParams::fromHostText(text.constData());
    QCOMPARE(params.value(u"SERVER NAME"), server);
    QCOMPARE(params.value(u"USER NAME"), user);
}

void tst_ConnectionParams::nullTextReadsAsEmpty()
{
    // A null pointer reads as empty text rather than as a failure.
    QCOMPARE(ConnectionParams::fromHostText(nullptr).value(u"SERVER NAME"), QString());
}

QTEST_GUILESS_MAIN(tst_ConnectionParams)
#include "tst_ConnectionParams.moc"
