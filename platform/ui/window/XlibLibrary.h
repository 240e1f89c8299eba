#pragma once

#include <X11/Xlib.h>

namespace sf {

// Xlib, loaded when first asked for: the X11 parts of the window (the window manager probe, the
// server-side scroll) call it through this table, so that nothing links it. SDL's x11 driver has
// usually mapped it already.
struct XlibLibrary {
#define SF_XLIB_FUNCTIONS(X) \
    X(OpenDisplay)           \
    X(CloseDisplay)          \
    X(InternAtom)            \
    X(GetWindowProperty)     \
    X(Free)                  \
    X(SetErrorHandler)       \
    X(Sync)                  \
    X(Flush)                 \
    X(NextRequest)           \
    X(CreateGC)              \
    X(FreeGC)                \
    X(CopyArea)              \
    X(CheckTypedWindowEvent) \
    X(PutBackEvent)

// The argument names a member, which parentheses cannot enclose.
#define SF_XLIB_MEMBER(name) decltype(&::X##name) name { nullptr }; // NOLINT(bugprone-macro-parentheses)
    SF_XLIB_FUNCTIONS(SF_XLIB_MEMBER)
#undef SF_XLIB_MEMBER

    // The library, loaded on first use; nullptr when it or one of its functions is missing.
    static const XlibLibrary* get();
};

} // namespace sf
