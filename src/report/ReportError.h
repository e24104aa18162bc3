// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

#include <stdexcept>

namespace r14::report {

// Every failure of the report engine: a bad definition, a field the data does not
// have, an output that cannot be written. The message is for the user (pt-BR).
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace r14::report
