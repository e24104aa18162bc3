// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Only in the plug-in: ties the library's start-up and shut-down to its load and unload.
#include "host/LibraryRuntime.h"

#include <QtGlobal>

namespace {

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
