// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Only in the plug-in: ties the library's start-up and shut-down to its load and unload.
#include "host/LibraryRuntime.h"

#include <QtGlobal>

namespace {

// This unit comes first on the link line, so its hook runs before the other units'
// dynamic initialisers: what it reaches must not rely on namespace-scope objects.
struct LoadHooks
{
    LoadHooks()
    {
        // Nothing may escape into the host's loader.
        try {
            r14::host::LibraryRuntime::instance().loaded();
        } catch (const std::exception &error) {
            qWarning("r14report: start-up failed: %s", error.what());
        }
    }
    ~LoadHooks() { r14::host::LibraryRuntime::instance().unloading(); }
};

const LoadHooks loadHooks;

} // namespace
