#include "ui/window/WindowManagerProbe.h"

#include <X11/Xatom.h>

#include "ui/window/XlibLibrary.h"

namespace sf {

namespace {

// The check window that `window` names, or None.
Window checkWindowOf(const XlibLibrary& x, Display* display, Window window, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (x.GetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success
        && type == XA_WINDOW && format == 32 && count == 1 && data)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        x.Free(data);
    return named;
}

int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool windowManagerRunning()
{
    const XlibLibrary* x = XlibLibrary::get();
    if (!x)
        return false;
    Display* display = x->OpenDisplay(nullptr);
    if (!display)
        return false;
    // A check window that is gone is an error Xlib would otherwise end the process for.
    auto previous = x->SetErrorHandler(ignoreError);
    Atom check = x->InternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // A manager that ended leaves the root's property naming a window that no longer names
    // itself; a live one's check window names itself.
    Window named = checkWindowOf(*x, display, DefaultRootWindow(display), check);
    bool running = named != None && checkWindowOf(*x, display, named, check) == named;
    x->Sync(display, False);
    x->SetErrorHandler(previous);
    x->CloseDisplay(display);
    return running;
}

} // namespace sf
