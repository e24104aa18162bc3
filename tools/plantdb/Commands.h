// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QStringList>
#include <QTextStream>

namespace r14::plantdb::tool {

// Each command takes its own arguments (after the command word) and returns the exit
// code. Errors are thrown (PlantDbError, DatabaseError, UsageError) and reported by main.
int generateCommand(const QStringList &arguments, QTextStream &out);
int initCommand(const QStringList &arguments, QTextStream &out);
int queryCommand(const QStringList &arguments, QTextStream &out);
int translateCommand(const QStringList &arguments, QTextStream &out);

// A command line that cannot be understood; main prints it with the usage.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace r14::plantdb::tool
