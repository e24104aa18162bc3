// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/Units.h"

namespace r14::report {

// Paper and margins; the printable width is the width of every band.
struct PageSetup
{
    Um paperWidth = 210000; // A4 portrait
    Um paperHeight = 297000;
    Um marginLeft = 6350;
    Um marginTop = 6350;
    Um marginRight = 6350;
    Um marginBottom = 6350;

    Um printableWidthUm() const { return paperWidth - marginLeft - marginRight; }
    Um printableHeightUm() const { return paperHeight - marginTop - marginBottom; }
    bool isLandscape() const { return paperWidth > paperHeight; }
};

} // namespace r14::report
