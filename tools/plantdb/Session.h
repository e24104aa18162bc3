// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::db {
class Connection;
}

namespace r14::plantdb::tool {

// How the query command logs in: the options given, else connection.txt beside the
// database; the session set-up (role, language settings, company) runs as the library
// runs it when the library's configuration (R14_REPORT_CONFIG, else r14report.ini beside
// the database) holds the role password.
struct SessionOptions
{
    QString databasePath;
    QString userName;
    QString password;
};

void configureSession(db::Connection &connection, const SessionOptions &options);

} // namespace r14::plantdb::tool
