#pragma once

#include "ui/graphics/Geometry.h"

namespace sf {

// One step of a mouse wheel or a touchpad's two-finger scroll, in points. A positive deltaY
// asks to show content further down, a positive deltaX content further right.
struct UIWheelEvent {
    // Points one notch of a mouse wheel scrolls.
    static constexpr CGFloat kNotchPoints = 40;

    CGPoint location; // in the window's coordinates
    CGFloat deltaX { 0 };
    CGFloat deltaY { 0 };
    bool control { false };
    bool shift { false };
};

} // namespace sf
