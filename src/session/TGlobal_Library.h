// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Connection.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace r14::session {

// The session module: owns the main connection, through which every query of the
// library runs, and sets up each database session right after it connects (the
// application role, the national language settings, the current company).
class TGlobal_Library : public QObject
{
    Q_OBJECT

public:
    explicit TGlobal_Library(QObject *parent = nullptr);
    ~TGlobal_Library() override;

    // The main connection. Database, user and password stay empty until the host hands
    // them over; the extra parameter "DEFAULT COMPANY" is the session's company.
    db::Connection DBXConnection;

    // Sets the current company of the database session. "DEFAULT COMPANY" is left as
    // it is, so a reconnect returns to it. A NaN or infinite code is refused with a
    // DatabaseError before anything reaches the database.
    void SetEmpresa(double codigo_empresa);

    // Appends `msg` to LogPDV/<Nome or "Notificacoes_"><yymmdd>.txt beside the host
    // program, in Windows-1252 with CR LF. A folder that cannot be created is skipped
    // silently; a file that cannot be written throws std::ios_base::failure.
    void SaveLog(const QString &msg, const QString &Nome);

    // The rules that fit result columns to what the in-memory datasets hold.
    static db::TypeMapping typeMapping();

private:
    void DBXConnectionAfterConnect(db::Connection &connection);
};

// The one session module of the library, from start-up to LibExit; null otherwise.
extern QPointer<TGlobal_Library> Global_Library;

// The folder of the program that loaded the library.
QString hostExecutableFolder();

} // namespace r14::session
