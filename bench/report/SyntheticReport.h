// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>

namespace r14::report {
class MemoryDataSource;
}

namespace r14::bench {

// A report shaped like the shipping quarters map: a 50 mm page header, five nested
// groups (family kept together, shipping date on a new page, order, invoice with the
// column titles, product), ten columns of cells with totals, page N of M.
QByteArray syntheticDefinition();
// `rows` quarter rows, about 55 to a page, deterministic.
void fillSyntheticRows(report::MemoryDataSource &rows, int count);

} // namespace r14::bench
