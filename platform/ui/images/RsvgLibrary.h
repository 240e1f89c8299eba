#pragma once

#include <librsvg/rsvg.h>

namespace sf {

// librsvg, loaded on first use: a start whose artwork is all in the artwork cache never maps
// it, nor libxml2 and ICU behind it. Only the types come from the headers; every call goes
// through this table.
struct RsvgLibrary {
#define SF_RSVG_FUNCTIONS(X)               \
    X(handle_new_from_data)                \
    X(handle_set_dpi)                      \
    X(handle_get_intrinsic_size_in_pixels) \
    X(handle_render_document)

// The argument names a member, which parentheses cannot enclose.
#define SF_RSVG_MEMBER(name) decltype(&::rsvg_##name) name { nullptr }; // NOLINT(bugprone-macro-parentheses)
    SF_RSVG_FUNCTIONS(SF_RSVG_MEMBER)
#undef SF_RSVG_MEMBER

    // The library, loaded on the first call; nullptr when it cannot be loaded (said once on
    // standard error): vector artwork then draws as a missing image.
    static const RsvgLibrary* get();
};

} // namespace sf
