#include "ui/window/WindowManagerProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace sf {

namespace {

struct Xlib {
    decltype(&::XOpenDisplay) openDisplay { nullptr };
    decltype(&::XCloseDisplay) closeDisplay { nullptr };
    decltype(&::XInternAtom) internAtom { nullptr };
    decltype(&::XGetWindowProperty) getWindowProperty { nullptr };
    decltype(&::XFree) free { nullptr };
    decltype(&::XSetErrorHandler) setErrorHandler { nullptr };
    decltype(&::XSync) sync { nullptr };

    static const Xlib* get()
    {
        static const Xlib* library = []() -> const Xlib* {
            // SDL has mapped it already when a window is wanted; it stays mapped.
            void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                return nullptr;
            static Xlib xlib;
            xlib.openDisplay = reinterpret_cast<decltype(xlib.openDisplay)>(dlsym(handle, "XOpenDisplay"));
            xlib.closeDisplay = reinterpret_cast<decltype(xlib.closeDisplay)>(dlsym(handle, "XCloseDisplay"));
            xlib.internAtom = reinterpret_cast<decltype(xlib.internAtom)>(dlsym(handle, "XInternAtom"));
            xlib.getWindowProperty = reinterpret_cast<decltype(xlib.getWindowProperty)>(dlsym(handle, "XGetWindowProperty"));
            xlib.free = reinterpret_cast<decltype(xlib.free)>(dlsym(handle, "XFree"));
            xlib.setErrorHandler = reinterpret_cast<decltype(xlib.setErrorHandler)>(dlsym(handle, "XSetErrorHandler"));
            xlib.sync = reinterpret_cast<decltype(xlib.sync)>(dlsym(handle, "XSync"));
            bool complete = xlib.openDisplay && xlib.closeDisplay && xlib.internAtom && xlib.getWindowProperty && xlib.free
                && xlib.setErrorHandler && xlib.sync;
            return complete ? &xlib : nullptr;
        }();
        return library;
    }
};

// The check window that `window` names, or None.
Window checkWindowOf(const Xlib& x, Display* display, Window window, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (x.getWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success
        && type == XA_WINDOW && format == 32 && count == 1 && data)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        x.free(data);
    return named;
}

int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool windowManagerRunning()
{
    const Xlib* x = Xlib::get();
    if (!x)
        return false;
    Display* display = x->openDisplay(nullptr);
    if (!display)
        return false;
    // A check window that is gone is an error Xlib would otherwise end the process for.
    auto previous = x->setErrorHandler(ignoreError);
    Atom check = x->internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // A manager that ended leaves the root's property naming a window that no longer names
    // itself; a live one's check window names itself.
    Window named = checkWindowOf(*x, display, DefaultRootWindow(display), check);
    bool running = named != None && checkWindowOf(*x, display, named, check) == named;
    x->sync(display, False);
    x->setErrorHandler(previous);
    x->closeDisplay(display);
    return running;
}

} // namespace sf
