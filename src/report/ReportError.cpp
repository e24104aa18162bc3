// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/ReportError.h"

namespace r14::report {

// Keeps the message as a QString for message() and as UTF-8 text for what().
ReportError::ReportError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace r14::report
