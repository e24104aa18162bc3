// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/LookupGlobals.h"

namespace r14::lookup {

// Guarded pointers: each reads as null once the dialog it points at is destroyed.
QPointer<TF_PesquisaGlobal7> F_PesquisaGlobal7;
QPointer<TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

} // namespace r14::lookup
