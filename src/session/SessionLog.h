// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QLoggingCategory>

namespace r14::session {
// Diagnostics of the session module and the shared routines. Never a password.
Q_DECLARE_LOGGING_CATEGORY(lcSession)
} // namespace r14::session
