// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

#include <stdexcept>

namespace r14::db {

// Every failure of the data-access layer. The message never holds a password:
// statements are not copied into it, only the fragment that could not be handled.
class DatabaseError : public std::runtime_error
{
public:
    enum class Kind {
        Connection,  // cannot connect, wrong login, connection closed
        Translation, // the statement could not be understood
        Execution,   // the database refused or failed the statement
        Parameter,   // missing parameter, wrong parameter type
        Field,       // unknown field, wrong field access
    };

    DatabaseError(Kind kind, const QString &message, int code = 0);

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // The database's error number (for example 1722 for ORA-01722), 0 when none.
    int code() const { return m_code; }

private:
    Kind m_kind;
    QString m_message;
    int m_code;
};

} // namespace r14::db
