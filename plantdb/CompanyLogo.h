// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>

namespace r14::plantdb {

// A company logo as the ERP stores it: a Windows bitmap (BMP) file image.
// Drawn without text, so it needs no font and no GUI application.
QByteArray companyLogoBmp(int companyIndex);

} // namespace r14::plantdb
