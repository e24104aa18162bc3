// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

class QDialog;

namespace r14::host {

enum class ReportVariant { V6, V8 };

// A new top-level window of the report's variant, owned by the caller. The one place
// that knows the window classes.
QDialog *createReportWindow(ReportVariant variant);

} // namespace r14::host
