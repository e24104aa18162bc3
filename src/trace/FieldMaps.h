// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "trace/FieldMapList.h"

namespace r14::trace {

// The field sets of the traceability service's messages, one list per kind of
// message. They exist between buildFieldMaps() (library load) and releaseFieldMaps()
// (library unload) and never change in between; otherwise they are null.
extern FieldMapList *MapaEscalaAbate;
extern FieldMapList *MapaNotaFiscalProdutor;
extern FieldMapList *MapaDadosCarcaca;
extern FieldMapList *MapaPesagemLote;
extern FieldMapList *MapaPesagem;
extern FieldMapList *MapaCarcacaLote;
extern FieldMapList *MapaFornecedorLote;
extern FieldMapList *MapaLadoCarcaca;

// Creates the eight lists in their fixed order; a second call does nothing.
void buildFieldMaps();
// Frees every row and list and clears the globals; safe to call when not built.
void releaseFieldMaps();

} // namespace r14::trace
