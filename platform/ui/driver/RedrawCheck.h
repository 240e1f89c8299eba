#pragma once

#include <memory>
#include <string>

#include "ui/graphics/Geometry.h"

namespace sf {

class UIRenderer;
class UIView;

// Keeps a drawing that only partial frames update, as the window's does, and compares it with a
// full redraw of the same tree. A difference means a view changed what it draws without marking
// it: the window would go on showing stale pixels there.
class RedrawCheck {
public:
    // On when SCHOOLFIT_VERIFY_REDRAW is set to anything but "" or "0". With
    // SCHOOLFIT_VERIFY_REDRAW_SAVE=FOLDER a difference also writes both drawings there as PNG.
    static bool requestedByEnvironment();

    RedrawCheck(CGFloat scale);
    ~RedrawCheck();
    RedrawCheck(const RedrawCheck&) = delete;
    RedrawCheck& operator=(const RedrawCheck&) = delete;

    // Draws what was marked since the last frame, as the window would.
    void frame(UIView& root);
    // Draws a frame, then everything; empty when both agree, else the rectangle that differs
    // and the views there.
    std::string verify(UIView& root);

private:
    CGFloat m_scale;
    std::unique_ptr<UIRenderer> m_partial;
    int m_failures { 0 };
};

} // namespace sf
