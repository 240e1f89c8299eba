/*
 * Loads SDL2 at run time with dlopen, trying the versioned library name first. It then fills each
 * table entry by looking up the function's name with the "SDL_" prefix. If any entry is missing
 * the whole table counts as unavailable. get() caches the first result for the process, so a
 * failed load is never retried.
 */
#include "ui/window/SdlLibrary.h"

#include <dlfcn.h>
#include <initializer_list>

namespace sf {

namespace {

SdlLibrary* load()
{
    void* handle = nullptr;
    for (const char* name : { "libSDL2-2.0.so.0", "libSDL2.so" }) {
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    }
    if (!handle)
        return nullptr;
    // This is filled at most once, because get() calls load() only once.
    static SdlLibrary library;
    library.handle = handle;
    bool complete = true;
#define SF_SDL_RESOLVE(name)                                                              \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "SDL_" #name)); \
    complete = complete && library.name;
    SF_SDL_FUNCTIONS(SF_SDL_RESOLVE)
#undef SF_SDL_RESOLVE
    // The library stays mapped for the life of the process, as SDL expects.
    return complete ? &library : nullptr;
}

} // namespace

const SdlLibrary* SdlLibrary::get()
{
    static const SdlLibrary* library = load();
    return library;
}

void* SdlLibrary::function(const char* name) const
{
    return dlsym(handle, name);
}

} // namespace sf
