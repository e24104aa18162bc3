// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

#include <stdexcept>

namespace r14::plantdb {

// A failure while building a plant database; the message is for the user (pt-BR).
class PlantDbError : public std::runtime_error
{
public:
    explicit PlantDbError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace r14::plantdb
