// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "trace/TDeDadosParaJSON.h"

#include <atomic>

namespace r14::trace {

namespace {
// Number of TDeDadosParaJSON objects constructed and not yet destroyed: each constructor raises
// it, each destructor lowers it and liveCount reads it. Being atomic, concurrent creation or
// destruction cannot lose a step.
std::atomic<int> liveObjects{0};
}

TDeDadosParaJSON::TDeDadosParaJSON(const QString &ANomeColunaDataSet,
                                   const QString &ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet)
    , FNomeColunaAPI(ANomeColunaAPI)
    , FTipoDoCampoJSON(ATipoDoCampoJSon)
{
    ++liveObjects;
}

TDeDadosParaJSON::~TDeDadosParaJSON()
{
    --liveObjects;
}

int TDeDadosParaJSON::liveCount()
{
    return liveObjects;
}

} // namespace r14::trace
