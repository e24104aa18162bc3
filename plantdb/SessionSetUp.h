// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::db {
class Connection;
}

namespace r14::plantdb {

// The statements the library runs right after it connects (application role, language
// settings, current company), for tools and tests that work on a plant database the
// way the library does. SET ROLE cannot bind its password, so a password that is not
// letters and digits only is refused (PlantDbError) before any statement runs.
void setUpSession(db::Connection &open, const QString &rolePassword, double company);

} // namespace r14::plantdb
