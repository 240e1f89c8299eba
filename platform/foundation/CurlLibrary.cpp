/*
 * Loads libcurl on the first call to CurlLibrary::get(), resolving each function named in
 * SF_CURL_FUNCTIONS by its "curl_" symbol and running global init once. A missing library or
 * symbol ends the process at once.
 */
#include "foundation/CurlLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace sf {

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "schoolfit: cannot load libcurl: %s\n", what ? what : "unknown error");
    // _Exit skips atexit handlers and static destructors, so nothing runs half set up.
    std::_Exit(127);
}

const CurlLibrary& load()
{
    // RTLD_LAZY binds each function at its first call; RTLD_LOCAL keeps curl's symbols out of the
    // global namespace. The handle is never closed.
    void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        fail(dlerror());
    static CurlLibrary library;
#define SF_CURL_RESOLVE(name)                                                              \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "curl_" #name)); \
    if (!library.name)                                                                     \
        fail("curl_" #name " is missing");
    SF_CURL_FUNCTIONS(SF_CURL_RESOLVE)
#undef SF_CURL_RESOLVE
    // Once per process, before any handle; the library stays mapped until exit.
    library.global_init(CURL_GLOBAL_DEFAULT);
    return library;
}

} // namespace

const CurlLibrary& CurlLibrary::get()
{
    // A function-local static is initialised once even under concurrent first calls, so load()
    // runs only once.
    static const CurlLibrary& library = load();
    return library;
}

} // namespace sf
