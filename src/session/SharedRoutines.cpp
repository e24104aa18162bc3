// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "session/SharedRoutines.h"

#include "db/ClientDataSet.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "session/SessionLog.h"
#include "session/TGlobal_Library.h"

namespace r14::session {

using namespace Qt::StringLiterals;

namespace {

db::Connection &mainConnection()
{
    // QPointer turns null once the session module is destroyed, so this one test covers both the
    // time before start-up and the time after it is gone.
    if (!Global_Library)
        throw db::DatabaseError(
            db::DatabaseError::Kind::Connection,
            QStringLiteral("O módulo de sessão não existe: a biblioteca não foi iniciada ou já "
                           "foi finalizada."));
    return Global_Library->DBXConnection;
}

// Runs `lines` and reads the rows into `rows`.
void openInto(db::ClientDataSet &rows, db::Query &query, const QStringList &lines)
{
    // Assignment replaces any earlier lines rather than appending to them.
    query.sql() = lines;
    rows.loadFrom(query);
}

} // namespace

QImage GetCompanyLogo()
{
    // Exceptions derived from std::exception are caught here; they are logged and give a null
    // image.
    try {
        db::Query query(&mainConnection());
        db::ClientDataSet rows;
        openInto(rows, query,
                 {QStringLiteral("SELECT LOGOTIPO FROM KELVO_FIS.EMPRESA"),
                  QStringLiteral(" WHERE CODIGO_EMPRESA = KELVO.PKG_KELVO.GET_EMPRESA")});
        if (rows.isEmpty())
            return QImage();
        rows.first();
        const db::Field logo = rows.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return QImage();
        QImage image;
        // A failed decode is only logged; the image returned is then null.
        if (!image.loadFromData(logo.asBytes(), "BMP"))
            qCWarning(lcSession) << "o logotipo da empresa não é um bitmap";
        return image;
    } catch (const std::exception &error) {
        qCWarning(lcSession) << "logotipo da empresa não lido:" << error.what();
        return QImage();
    }
}

QVariant LookupValue(const QString &table, const QString &column, const QString &keyColumn,
                     const QVariant &keyValue, const QString &extra)
{
    db::Query query(&mainConnection());
    // The key is bound as :1, which paramByName finds under the name 1; the table and column names
    // go into the text as they are.
    query.sql() << u"SELECT "_s + column + u" FROM "_s + table + u" WHERE "_s + keyColumn + u" = :1"_s;
    if (!extra.isEmpty())
        query.sql() << u"AND ("_s + extra + u")"_s;
    db::Param &key = query.paramByName(QStringLiteral("1"));
    if (keyValue.isNull()) {
        // A null key matches no row, but the statement still needs a typed bind.
        key.setDataType(db::DataType::String);
        key.clear();
    } else {
        key.setValue(keyValue);
    }
    db::ClientDataSet rows;
    rows.loadFrom(query);
    if (rows.isEmpty())
        return QVariant();
    rows.first();
    // Only the first column of the first row counts; asString turns whatever type it has into
    // text.
    return rows.field(0).asString();
}

QVariant GetConfigValue(const QString &column)
{
    db::Query query(&mainConnection());
    db::ClientDataSet rows;
    // There is no WHERE clause: the first row read is the one returned, and value() keeps the
    // mapped database type.
    openInto(rows, query, {u"SELECT "_s + column + u" FROM KELVO.CONFIG_KELVO"_s});
    if (rows.isEmpty())
        return QVariant();
    rows.first();
    return rows.field(0).value();
}

QDateTime GetServerDateTime()
{
    db::Query query(&mainConnection());
    db::ClientDataSet rows;
    // The quoted alias keeps its case, so fieldByName finds Data; DUAL yields one row, hence no
    // empty check.
    openInto(rows, query, {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    rows.first();
    return rows.fieldByName(QStringLiteral("Data")).asDateTime();
}

void ReplaceInQuerySQL(db::Query &query, const QString &oldText, const QString &newText)
{
    QStringList &lines = query.sql();
    // Each line is replaced on its own, so the number of lines never changes.
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i)
        lines[i] = ReplaceAllText(lines[i], oldText, newText);
}

QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText)
{
    // Without this guard indexOf of an empty text matches at rest itself, rest never advances, and
    // the loop would not end.
    if (oldText.isEmpty())
        return text;
    QString result;
    qsizetype rest = 0;
    // Worked example: text aaa, oldText aa, newText b: the match at 0 adds b and sets rest to 2,
    // the next search from 2 fails, and the tail a gives ba.
    for (qsizetype found = text.indexOf(oldText); found >= 0;
         found = text.indexOf(oldText, rest)) {
        result += QStringView(text).mid(rest, found - rest);
        result += newText;
        // Searching resumes after the matched span of the original text, which is why text brought
        // in by newText is never searched.
        rest = found + oldText.size();
    }
    result += QStringView(text).mid(rest);
    return result;
}

} // namespace r14::session
