// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

// A plant database file shaped like the report's data: shipped lots joined to
// orders, customers, products with optional families, carcasses with optional
// storage addresses and chambers, and destinations; texts repeat as they do at a
// plant. Also the report's own tables, empty, so that its query translates.
namespace r14::bench {

void createShipments(const QString &path, int rows);

// The 32-column statement over that data, with the report's (+) join shape.
QString shipmentsQuery();

} // namespace r14::bench
