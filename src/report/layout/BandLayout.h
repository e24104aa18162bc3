// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/layout/Document.h"

#include <utility>
#include <vector>

namespace r14::report {

// One printing of a band: its items relative to the band's top, its height, and,
// for bands holding sub-reports, where a page may break and which stretches must
// stay on one page if they can.
struct BandLayout
{
    Um height = 0;
    std::vector<DisplayItem> items;
    std::vector<Um> breaks;
    std::vector<std::pair<Um, Um>> keeps;

    void clear()
    {
        height = 0;
        items.clear();
        breaks.clear();
        keeps.clear();
    }
};

} // namespace r14::report
