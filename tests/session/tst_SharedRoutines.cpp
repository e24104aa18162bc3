// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/Query.h"
#include "session/SharedRoutines.h"

#include <QTest>

using namespace r14;
using namespace Qt::StringLiterals;

class tst_SharedRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaceAllText_data();
    void replaceAllText();
    void replaceInQuerySqlWorksLineByLine();
};

void tst_SharedRoutines::replaceAllText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("result");

    QTest::newRow("marker twice: both replaced")
        << u"/*F*/ AND /*F*/"_s << u"/*F*/"_s << u"X = 1"_s << u"X = 1 AND X = 1"_s;
    QTest::newRow("new text holding the old: one pass")
        << u"a-a"_s << u"a"_s << u"aa"_s << u"aa-aa"_s;
    QTest::newRow("case-sensitive") << u"Filtro FILTRO"_s << u"FILTRO"_s << u"x"_s
                                    << u"Filtro x"_s;
    QTest::newRow("non-overlapping, left to right") << u"aaa"_s << u"aa"_s << u"b"_s << u"ba"_s;
    QTest::newRow("removal") << u"AND /*M*/ 1"_s << u"/*M*/ "_s << QString() << u"AND 1"_s;
    QTest::newRow("not found") << u"SELECT 1"_s << u"/*X*/"_s << u"y"_s << u"SELECT 1"_s;
    QTest::newRow("empty old text: unchanged") << u"abc"_s << QString() << u"x"_s << u"abc"_s;
    QTest::newRow("empty text") << QString() << u"a"_s << u"b"_s << QString();
}

void tst_SharedRoutines::replaceAllText()
{
    QFETCH(QString, text);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, result);
    QCOMPARE(session::ReplaceAllText(text, oldText, newText), result);
}

void tst_SharedRoutines::replaceInQuerySqlWorksLineByLine()
{
    db::Query query;
    session::ReplaceInQuerySQL(query, u"/*M*/"_s, u"x"_s);
    QCOMPARE(query.sql(), QStringList());

    query.sql() = {u"SELECT * FROM T WHERE 1 = 1"_s, u"/*M*/"_s, u"ORDER BY 1 /*"_s, u"M*/"_s};
    session::ReplaceInQuerySQL(query, u"/*M*/"_s, u"AND A = :A"_s);
    QCOMPARE(query.sql(), (QStringList{u"SELECT * FROM T WHERE 1 = 1"_s, u"AND A = :A"_s,
                                       u"ORDER BY 1 /*"_s, u"M*/"_s}));
    // The parameters follow the new text.
    QVERIFY(query.params().find(u"A"_s));
}

QTEST_GUILESS_MAIN(tst_SharedRoutines)
#include "tst_SharedRoutines.moc"
