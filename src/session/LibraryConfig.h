// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::session {

// The library's deployment settings, an INI file:
//
//   [database]
//   role_password=<password of the application role, letters and digits only>
//   odbc_driver=<ODBC driver name used for Oracle net service names; optional>
//
// It is the file named by the environment variable R14_REPORT_CONFIG, else
// r14report.ini beside the library file. The file is read again on every connect, so
// a changed setting needs no restart of the host.
class LibraryConfig
{
public:
    static QString filePath();
    static LibraryConfig load();

    QString path() const { return m_path; }
    // Throws DatabaseError(Connection) when the setting is missing or holds anything
    // but letters and digits: the role statement cannot bind it as a parameter. The
    // message names the file, never the value.
    QString rolePassword() const;
    QString odbcDriver() const { return m_odbcDriver; }

private:
    QString m_path;
    QString m_rolePassword;
    QString m_odbcDriver;
};

// The folder of the library file itself (the plug-in, or the program it is linked into).
QString libraryFolder();

} // namespace r14::session
