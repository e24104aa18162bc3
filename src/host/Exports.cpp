// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "host/Exports.h"

#include "host/LibraryRuntime.h"

using r14::host::LibraryRuntime;
using r14::host::ReportVariant;

extern "C" {

// The two leading pointers are ignored. Each export forwards to the single LibraryRuntime, and its
// exceptions pass straight out to the host.
void R14_REGISTER DBSyncXE(void *, void *, const char *params)
{
    LibraryRuntime::instance().DBSyncXE(params);
}

void R14_STDCALL SetEmpresa(double codigo)
{
    LibraryRuntime::instance().SetEmpresa(codigo);
}

// Any nonzero byte means modal.
void R14_REGISTER Ex_F_RMapeamentoExpedicaoQuatosV6(void *, std::uint8_t modal)
{
    LibraryRuntime::instance().runReport(ReportVariant::V6, modal != 0);
}

void R14_REGISTER Ex_F_RMapeamentoExpedicaoQuartosV8(void *, std::uint8_t modal)
{
    LibraryRuntime::instance().runReport(ReportVariant::V8, modal != 0);
}

// LibExit has no register convention, unlike the other exports.
void LibExit()
{
    LibraryRuntime::instance().LibExit();
}

} // extern "C"
