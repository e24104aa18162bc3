// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

namespace r14::plantdb {

// A text compiled into the library under :/plantdb/ (schema, routine bodies, fixtures).
// Throws PlantDbError when there is none.
QByteArray plantResource(const QString &relativePath);

} // namespace r14::plantdb
