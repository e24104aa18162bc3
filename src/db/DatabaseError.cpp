// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "db/DatabaseError.h"

namespace r14::db {

// The message is kept both as QString and as std::string, so what() gives the same text.
DatabaseError::DatabaseError(Kind kind, const QString &message, int code)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message)
    , m_code(code)
{
}

} // namespace r14::db
