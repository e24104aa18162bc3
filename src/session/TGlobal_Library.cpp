// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "session/TGlobal_Library.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "forms/UiServices.h"
#include "session/LibraryConfig.h"
#include "forms/LibraryLocale.h"
#include "session/SessionLog.h"
#include "db/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <ios>

namespace r14::session {

using namespace Qt::StringLiterals;

// A QPointer clears itself when the module is deleted, which is what lets callers test it for
// null.
QPointer<TGlobal_Library> Global_Library;

namespace {

// One text shared by SetEmpresa and the after-connect set-up, so both run the same block.
QString setEmpresaSql()
{
    return QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;");
}

void execSetEmpresa(db::Connection &connection, double company)
{
    db::Query query(&connection);
    query.sql() = QStringList{setEmpresaSql()};
    // The company code goes in as a float bind, matching the double it arrives as.
    query.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    query.execSQL();
}

[[noreturn]] void throwLogFailure(const QFile &file)
{
    // The message carries the native path and the file's own error text, converted to std::string
    // for the exception.
    throw std::ios_base::failure(
        QStringLiteral("Não foi possível gravar o log %1: %2")
            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString())
            .toStdString());
}

} // namespace

TGlobal_Library::TGlobal_Library(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("Global_Library"));
    // Mapping and hook are set before any connect, so the first session already gets them; the
    // captured this cannot outlive the object, because the connection is a member destroyed with
    // it.
    DBXConnection.setTypeMapping(typeMapping());
    DBXConnection.setAfterConnect(
        [this](db::Connection &connection) { DBXConnectionAfterConnect(connection); });
}

TGlobal_Library::~TGlobal_Library() = default;

db::TypeMapping TGlobal_Library::typeMapping()
{
    using db::DataType;
    // Fixed-point columns become Float, the small Bcd ranges become Int8, Int16 or Int32 in that
    // order, and DateTime stays DateTime.
    return db::TypeMapping({
        {DataType::FmtBcd, 0, 38, 1, 38, DataType::Float},
        {DataType::Bcd, 0, 2, 0, 0, DataType::Int8},
        {DataType::Bcd, 3, 4, 0, 0, DataType::Int16},
        {DataType::Bcd, 5, 8, 0, 0, DataType::Int32},
        {DataType::DateTime, -1, -1, -1, -1, DataType::DateTime},
    });
}

void TGlobal_Library::DBXConnectionAfterConnect(db::Connection &connection)
{
    // Read on every connect: the setting is never compiled in nor kept between sessions.
    const QString rolePassword = LibraryConfig::load().rolePassword();
    // The steps run in order on one query object: role, then national language settings, then
    // company, so the later package calls run with the role already set.
    db::Query setUp(&connection);
    // The password is concatenated into the statement; rolePassword() has already thrown for
    // anything but letters and digits.
    setUp.sql() = QStringList{QStringLiteral("SET ROLE KELVO_USER IDENTIFIED BY ") + rolePassword};
    setUp.execSQL();
    setUp.sql() = QStringList{QStringLiteral("BEGIN KELVO.SET_NLS_PARAMETERS; END;")};
    setUp.execSQL();
    // A missing or non-numeric DEFAULT COMPANY parameter gives company 0.
    const double company = forms::textToNumberOrZero(connection.param(QStringLiteral("DEFAULT COMPANY")));
    setUp.sql() = QStringList{setEmpresaSql()};
    setUp.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    setUp.execSQL();
    qCDebug(lcSession) << "sessão iniciada, empresa" << company;
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    // std::isfinite rejects NaN and both infinities before any query is built.
    if (!std::isfinite(codigo_empresa))
        throw db::DatabaseError(db::DatabaseError::Kind::Parameter,
                                QStringLiteral("Código de empresa inválido: %1.")
                                    .arg(QString::number(codigo_empresa)));
    execSetEmpresa(DBXConnection, codigo_empresa);
}

void TGlobal_Library::SaveLog(const QString &msg, const QString &Nome)
{
    const QDateTime now = forms::clock().now();
    const QString folder = QDir(hostExecutableFolder()).filePath(QStringLiteral("LogPDV"));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return;

    // Two digits each of year, month and day, so each day gets its own file.
    const QString day = now.toString(QStringLiteral("yyMMdd"));
    const QString name = Nome.isEmpty() ? QStringLiteral("Notificacoes_") + day + u".txt"_s
                                        : Nome + day + u".txt"_s;
    QString text;
    // Checked in this order and case-sensitively: a text holding both INICIO and FIM is treated as
    // INICIO, with no timestamp and one line break; FIM adds an empty line after it; anything else
    // gets the short date, the time and a dash in front.
    if (msg.contains(u"INICIO"_s))
        text = msg + u"\r\n"_s;
    else if (msg.contains(u"FIM"_s))
        text = msg + u"\r\n\r\n"_s;
    else
        text = now.toString(forms::shortDateFormat() + u" hh:mm:ss"_s) + u" - "_s + msg + u"\r\n"_s;

    QFile file(QDir(folder).filePath(name));
    // Append mode keeps the earlier entries of the same day.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throwLogFailure(file);
    const QByteArray bytes = db::encodeWindows1252(text);
    // A short write and a failed flush both count as failure.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throwLogFailure(file);
    file.close();
}

QString hostExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the link /proc/self/exe is resolved to the running program;
    // where it does not exist canonicalPath gives empty text.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace r14::session
