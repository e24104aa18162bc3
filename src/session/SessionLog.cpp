// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "session/SessionLog.h"

namespace r14::session {
Q_LOGGING_CATEGORY(lcSession, "r14.session", QtWarningMsg)
} // namespace r14::session
