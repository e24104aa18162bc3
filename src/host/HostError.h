// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

#include <stdexcept>

namespace r14::host {

// A call of an export that the library cannot serve in its current state.
class HostError : public std::runtime_error
{
public:
    explicit HostError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace r14::host
