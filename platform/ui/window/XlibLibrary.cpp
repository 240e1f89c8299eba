/*
 * Loads libX11 once per process and fills the function table from the symbols named in
 * SF_XLIB_FUNCTIONS, each looked up with an "X" prefix; the table is handed out only when every
 * symbol resolved.
 */
#include "ui/window/XlibLibrary.h"

#include <dlfcn.h>

namespace sf {

const XlibLibrary* XlibLibrary::get()
{
    static const XlibLibrary* library = []() -> const XlibLibrary* {
        // With RTLD_LOCAL the library's symbols stay out of the global namespace, so they are
        // reached only through the dlsym lookups below.
        void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        static XlibLibrary xlib;
        bool complete = true;
#define SF_XLIB_RESOLVE(name)                                                    \
    xlib.name = reinterpret_cast<decltype(xlib.name)>(dlsym(handle, "X" #name)); \
    complete = complete && xlib.name;
        SF_XLIB_FUNCTIONS(SF_XLIB_RESOLVE)
#undef SF_XLIB_RESOLVE
        // It stays mapped for the life of the process.
        return complete ? &xlib : nullptr;
    }();
    return library;
}

} // namespace sf
