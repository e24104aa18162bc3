// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "host/ReportWindows.h"

#include "forms/TCF_Print_Form7.h"

namespace r14::host {

namespace {

// Stands in for the report's parameter window until that window exists: the frame,
// caption, size and instance name of the real one, and no parameters yet.
class ReportPlaceholder final : public forms::TCF_Print_Form7
{
public:
    explicit ReportPlaceholder(ReportVariant variant)
    {
        const bool v8 = variant == ReportVariant::V8;
        setObjectName(v8 ? QStringLiteral("F_RMapeamentoExpedicaoQuartosV8")
                         : QStringLiteral("F_RMapeamentoExpedicaoQuatosV6"));
        setWindowTitle(QStringLiteral("R14 - Mapeamento Expedição Quartos"));
        resize(543, v8 ? 537 : 392);
    }
};

} // namespace

QDialog *createReportWindow(ReportVariant variant)
{
    return new ReportPlaceholder(variant);
}

} // namespace r14::host
