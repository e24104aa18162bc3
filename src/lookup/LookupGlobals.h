// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "lookup/TF_PesquisaGlobal7.h"
#include "lookup/TF_PesquisaGlobal7Report.h"

#include <QPointer>

namespace r14::lookup {

// The two lookup dialogs every report window shares, one lookup at a time. The
// library creates them at start-up and releases them at LibExit; null otherwise.
extern QPointer<TF_PesquisaGlobal7> F_PesquisaGlobal7;
extern QPointer<TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

} // namespace r14::lookup
