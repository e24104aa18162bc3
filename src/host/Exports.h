// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

// The plug-in's whole interface with its host: five functions with C linkage.
//
// Expected order: load, DBSyncXE, any number of SetEmpresa and report calls, LibExit,
// unload. Every call runs on the host's user-interface thread.
//
// Errors leave the functions as C++ exceptions; none returns a status. Their dynamic
// types are r14::db::DatabaseError (connection, login, session set-up, SQL) and
// r14::host::HostError (a call the library cannot serve: after LibExit, or a host
// application object without widgets); both derive from std::runtime_error, and a host
// built apart from the library catches them as std::exception. what() is UTF-8 and
// never holds a password.
//
// The library uses the host's QApplication when there is one and otherwise creates its
// own on the first call that needs it, on the offscreen platform when no display can
// be reached.

#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
// 32-bit Windows hosts call with their toolchain's register convention (EAX, EDX, ECX)
// and stdcall for SetEmpresa; the module definition file exports the plain names.
#define R14_REGISTER __attribute__((regparm(3)))
#define R14_STDCALL __attribute__((stdcall))
#else
#define R14_REGISTER
#define R14_STDCALL
#endif

#if defined(_WIN32)
#define R14_EXPORT __declspec(dllexport)
#else
#define R14_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Hands over the connection parameters and opens the main connection. `params` is
// zero-terminated Windows-1252 text of "NAME=value" lines (CR LF, LF or CR); the names
// read are SERVER NAME, USER NAME, PASSWORD and DEFAULT COMPANY, without regard to
// case, the first line winning. A null pointer counts as an empty text. Calling it
// again reconnects with the new parameters.
R14_EXPORT void R14_REGISTER DBSyncXE(void *reserved1, void *reserved2, const char *params);

// Switches the current company of the database session. NaN and infinities are refused.
R14_EXPORT void R14_STDCALL SetEmpresa(double codigo);

// Run report R14 (V6 or V8): a new window, modal (`modal` != 0) or modeless. A modal
// run is refused with a warning box when the server's clock is more than three hours
// off the workstation's; the call returns when the window closes.
R14_EXPORT void R14_REGISTER Ex_F_RMapeamentoExpedicaoQuatosV6(void *reserved, std::uint8_t modal);
R14_EXPORT void R14_REGISTER Ex_F_RMapeamentoExpedicaoQuartosV8(void *reserved, std::uint8_t modal);

// Releases the session module (closing the database session) and the lookup dialogs.
// A second call does nothing; any other call after it raises HostError.
R14_EXPORT void LibExit();

} // extern "C"

// Pointer types for hosts that resolve the functions by name.
using R14DBSyncXE = void(R14_REGISTER *)(void *, void *, const char *);
using R14SetEmpresa = void(R14_STDCALL *)(double);
using R14ReportExport = void(R14_REGISTER *)(void *, std::uint8_t);
using R14LibExit = void (*)();
