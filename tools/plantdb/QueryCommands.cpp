// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// query and translate: statements through the library's own data-access layer.
#include "Arguments.h"
#include "Commands.h"
#include "ResultPrinter.h"
#include "Session.h"

#include "db/ClientDataSet.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/SqlTokenizer.h"
#include "db/sqlite/SqliteDriver.h"
#include "plantdb/PlantDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace r14::plantdb::tool {

namespace {

// SELECT and WITH return rows; anything else (DML, anonymous blocks) is executed.
bool returnsRows(const QString &sql)
{
    // Only the first token that is not trivia decides; e.g. "  -- note\n(select 1)" returns rows
    // because of the "(".
    for (const db::SqlToken &token : db::tokenizeSql(sql)) {
        if (token.isTrivia())
            continue;
        const QStringView word = token.text(sql);
        return word == u"(" || word.compare(u"select", Qt::CaseInsensitive) == 0
            || word.compare(u"with", Qt::CaseInsensitive) == 0;
    }
    // SQL that is empty or made only of trivia counts as not returning rows, so it goes to
    // execSQL().
    return false;
}

// "NAME=REST" -> (NAME, REST)
std::pair<QString, QString> splitAssignment(const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    // equals is -1 when there is no '=' and 0 when the name is empty, and both throw; e.g. " id
    // =5" yields ("id", "5"): the name is trimmed but the value is kept exactly as written.
    if (equals <= 0)
        throw UsageError(QStringLiteral("parâmetro mal formado: %1").arg(text));
    return {text.left(equals).trimmed(), text.mid(equals + 1)};
}

void requireDatabase(const QString &path)
{
    // Checking for the file up front means a wrong --db path raises a connection error and no new
    // file is created.
    if (!QFileInfo(path).isFile())
        throw db::DatabaseError(db::DatabaseError::Kind::Connection,
                                QStringLiteral("O banco %1 não existe.").arg(path));
}

} // namespace

int queryCommand(const QStringList &arguments, QTextStream &out)
{
    const Arguments args(arguments, {valueOption("db"), valueOption("user"), valueOption("password"),
                                     valueOption("param"), valueOption("null")});
    const QString sql = args.statement();
    const QString path = QFileInfo(args.required(QStringLiteral("db"))).absoluteFilePath();
    requireDatabase(path);
    // User and password must be given together or both left out; when left out, the session
    // receives empty strings.
    if (args.isSet(QStringLiteral("user")) != args.isSet(QStringLiteral("password")))
        throw UsageError(QStringLiteral("informe --user e --password juntos"));

    db::Connection connection;
    configureSession(connection, {path, args.value(QStringLiteral("user")), args.value(QStringLiteral("password"))});

    db::Query query(&connection);
    // The SQL is passed as a list of lines, split at each newline.
    query.setSql(sql.split(u'\n'));
    for (const QString &assignment : args.values(QStringLiteral("param"))) {
        const auto [name, value] = splitAssignment(assignment);
        // --param gives NAME=VALUE and --null gives NAME=TYPE; the last argument tells
        // setParamFromText which of the two the text is.
        setParamFromText(query.paramByName(name), value, false);
    }
    for (const QString &assignment : args.values(QStringLiteral("null"))) {
        const auto [name, type] = splitAssignment(assignment);
        setParamFromText(query.paramByName(name), type, true);
    }

    // Statements that return no rows are executed and print nothing; the exit code is 0 whenever
    // no error is thrown.
    if (!returnsRows(sql)) {
        query.execSQL();
        return 0;
    }
    // Rows are fetched through a ClientDataSet with the query as its provider, so they take the
    // same path the library uses.
    db::ClientDataSet dataSet;
    dataSet.setProvider(&query);
    dataSet.open();
    printDataSet(dataSet, out);
    return 0;
}

int translateCommand(const QStringList &arguments, QTextStream &out)
{
    const Arguments args(arguments, {valueOption("db")});
    const QString sql = args.statement();

    // Translation reads the schema and the routines; without --db an empty plant serves.
    QTemporaryDir scratch;
    QString path = args.value(QStringLiteral("db"));
    db::Connection connection;
    if (path.isEmpty()) {
        if (!scratch.isValid())
            throw db::DatabaseError(db::DatabaseError::Kind::Connection, scratch.errorString());
        // This empty plant uses the same login name as generate and init, and its credentials are
        // set on the connection directly.
        const PlantDatabase plant = buildPlantDatabase(scratch.filePath(QStringLiteral("plant.db")),
                                                       QStringLiteral("KELVO_R14"), false, {});
        connection.setDatabase(QStringLiteral("sqlite:") + plant.path);
        connection.setUserName(plant.credentials.userName);
        connection.setPassword(plant.credentials.password);
    } else {
        path = QFileInfo(path).absoluteFilePath();
        requireDatabase(path);
        configureSession(connection, {path, QString(), QString()});
    }
    // The connection is opened on both paths before translating, because translation reads the
    // schema and routines through the driver.
    connection.open();
    // The parameters are parsed from the SQL text itself, so no values are needed to translate.
    const db::ParamList params = db::ParamList::parse(sql);
    out << db::sqlite::translateSql(connection.driver(), sql, params) << '\n';
    return 0;
}

} // namespace r14::plantdb::tool
