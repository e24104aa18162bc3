// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/LibraryLocale.h"
#include "db/Windows1252.h"

#include <QTest>

using namespace r14::db;
using r14::forms::textToNumberOrZero;
using namespace Qt::StringLiterals;

// The text conversions the library makes at its edges: the host's code page and the
// host's way of typing a company number.
class tst_Windows1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByteSurvivesARoundTrip();
    void encode_data();
    void encode();
    void companyNumber_data();
    void companyNumber();
};

// Byte 0 is left out. Each of the other 255 bytes must decode to exactly one character and encode
// back to itself.
void tst_Windows1252::everyByteSurvivesARoundTrip()
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    QCOMPARE(text.size(), all.size());
    // The index is the byte minus 1, because the array starts at byte 1. So 0x80 must decode to
    // U+20AC.
    QCOMPARE(text.at(0x80 - 1), QChar(0x20AC));
    QCOMPARE(text.at(0xE7 - 1), QChar(u'ç'));
    QCOMPARE(encodeWindows1252(text), all);
}

void tst_Windows1252::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lossless");

    QTest::newRow("ASCII") << u"Caixa 1"_s << QByteArray("Caixa 1") << true;
    QTest::newRow("a question mark of its own") << u"ok?"_s << QByteArray("ok?") << true;
    QTest::newRow("Portuguese letters") << u"Expedição Açougue"_s
                                        << QByteArray("Expedi\xe7\xe3o A\xe7ougue") << true;
    QTest::newRow("typographic quotes and dash") << u"“R14” – ok"_s
                                                 << QByteArray("\x93R14\x94 \x96 ok") << true;
    // A character outside the code page becomes '?' and clears the lossless flag. The genuine '?'
    // in the row above keeps the flag set.
    QTest::newRow("outside the code page") << u"Ωx"_s << QByteArray("?x") << false;
    // A character outside the basic plane, stored as a surrogate pair, becomes a single '?', not
    // two.
    QTest::newRow("outside the basic plane: one ?") << u"a\U0001F404b"_s << QByteArray("a?b")
                                                    << false;
}

void tst_Windows1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossless);
    // exact starts opposite to the expected value, so the comparison proves that encodeWindows1252
    // really wrote it.
    bool exact = !lossless;
    QCOMPARE(encodeWindows1252(text, &exact), bytes);
    QCOMPARE(exact, lossless);
}

void tst_Windows1252::companyNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("whole") << u"1"_s << 1.0;
    QTest::newRow("decimal comma") << u"2,5"_s << 2.5;
    QTest::newRow("surrounding blanks") << u" 3 "_s << 3.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("not a number") << u"matriz"_s << 0.0;
    // Only the comma separates decimals. Both "2.5" and "1.000" give 0, not 2.5 or 1000.
    QTest::newRow("decimal point is not Brazilian") << u"2.5"_s << 0.0;
    QTest::newRow("thousands separator refused") << u"1.000"_s << 0.0;
    // Text that names a non-finite value also gives 0.
    QTest::newRow("infinite") << u"inf"_s << 0.0;
    QTest::newRow("NaN") << u"nan"_s << 0.0;
}

void tst_Windows1252::companyNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(textToNumberOrZero(text), number);
}

QTEST_GUILESS_MAIN(tst_Windows1252)
#include "tst_Windows1252.moc"
