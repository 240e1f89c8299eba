/*
 * Opens librsvg at run time and fills RsvgLibrary's table of function pointers by symbol name,
 * once per process. get keeps load's result in a function-local static, so a failed load is
 * reported once and never tried again.
 */
#include "ui/images/RsvgLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace sf {

namespace {

const RsvgLibrary* load()
{
    // RTLD_LOCAL keeps librsvg's symbols out of the global lookup; each pointer is then resolved
    // by name with dlsym.
    void* handle = dlopen("librsvg-2.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        std::fprintf(stderr, "schoolfit: cannot load librsvg: %s\n", error ? error : "unknown error");
        return nullptr;
    }
    // Static, so the returned pointer stays valid for the life of the process.
    static RsvgLibrary library;
#define SF_RSVG_RESOLVE(name)                                                              \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "rsvg_" #name)); \
    if (!library.name) {                                                                   \
        std::fprintf(stderr, "schoolfit: librsvg has no rsvg_" #name "\n");                \
        return nullptr;                                                                    \
    }
    // Expands once per listed function. Any missing symbol makes load return null, so a partly
    // filled table is never handed out.
    SF_RSVG_FUNCTIONS(SF_RSVG_RESOLVE)
#undef SF_RSVG_RESOLVE
    return &library;
}

} // namespace

const RsvgLibrary* RsvgLibrary::get()
{
    // Thread-safe: artwork may be decoded off the main thread.
    static const RsvgLibrary* library = load();
    return library;
}

} // namespace sf
