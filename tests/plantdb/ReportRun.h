// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/Query.h"

#include <QDateTime>

#include <optional>
#include <utility>

namespace r14::plantdb::test {

// The parameters of one run of the shipping-quarters report, as the parameter window
// passes them; defaults select everything of production line 10.
struct ReportRun
{
    enum class Variant { V6, V8 };
    Variant variant = Variant::V6;
    double line = 10;
    int group = 0;           // REFERENCIA_RASTREABILIDADE
    double destination = 0;  // ID_DESTINO_ABATE
    double ordering = 0;     // ORDEM: 0 slaughter sequence, 1 shipping time
    QString sif = QStringLiteral("0");
    int listarConformePara = 1;
    double order = 0;        // SEQUENCIAL_PEDIDO
    int breakByOrder = 1;    // QUEBRA_PEDIDO (V8)
    double finalWeight = 1;  // PESO_FINAL_EXPEDICAO
    std::optional<std::pair<QDate, QDate>> slaughter;
    std::optional<std::pair<QDateTime, QDateTime>> loading;
    double manifest = 0;
};

// The report query of the run's variant with its markers replaced and every parameter
// bound as the report's run binds them.
void prepareReport(db::Query &query, const ReportRun &run);
// The legend query likewise.
void prepareLegend(db::Query &query, const ReportRun &run);

} // namespace r14::plantdb::test
