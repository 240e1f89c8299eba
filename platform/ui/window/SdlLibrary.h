#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace sf {

// SDL, loaded when a window is first wanted: headless runs never map SDL, X11 or sound libraries.
// Only the types and constants come from the headers; every call goes through this table.
struct SdlLibrary {
#define SF_SDL_FUNCTIONS(X)           \
    X(SetMainReady)                   \
    X(SetHint)                        \
    X(InitSubSystem)                  \
    X(GetError)                       \
    X(GetDisplayUsableBounds)         \
    X(CreateWindow)                   \
    X(DestroyWindow)                  \
    X(GetWindowSurface)               \
    X(UpdateWindowSurface)            \
    X(UpdateWindowSurfaceRects)       \
    X(CreateRenderer)                 \
    X(DestroyRenderer)                \
    X(CreateTexture)                  \
    X(DestroyTexture)                 \
    X(SetTextureBlendMode)            \
    X(UpdateTexture)                  \
    X(RenderClear)                    \
    X(RenderCopy)                     \
    X(RenderPresent)                  \
    X(StartTextInput)                 \
    X(StopTextInput)                  \
    X(PollEvent)                      \
    X(WaitEventTimeout)               \
    X(PushEvent)                      \
    X(RegisterEvents)                 \
    X(GetCurrentVideoDriver)          \
    X(QuitSubSystem)                  \
    X(GetModState)                    \
    X(GetClipboardText)               \
    X(SetClipboardText)               \
    X(free)                           \
    X(ShowWindow)                     \
    X(GetWindowBordersSize)           \
    X(SetWindowSize)                  \
    X(SetWindowPosition)              \
    X(GetWindowSize)                  \
    X(PumpEvents)                     \
    X(Delay)                          \
    X(GetRendererOutputSize)          \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(FreeSurface)                    \
    X(FillRect)                       \
    X(UpperBlitScaled)

// The argument names a member, which parentheses cannot enclose.
#define SF_SDL_MEMBER(name) decltype(&::SDL_##name) name { nullptr }; // NOLINT(bugprone-macro-parentheses)
    SF_SDL_FUNCTIONS(SF_SDL_MEMBER)
#undef SF_SDL_MEMBER

    // The library, loaded on first use; nullptr when it or one of its functions is missing.
    static const SdlLibrary* get();
    // One of SDL's functions outside the table (whose declaration needs headers the table's users
    // do not want), by its full name; nullptr when missing.
    void* function(const char* name) const;

    void* handle { nullptr };
};

} // namespace sf
