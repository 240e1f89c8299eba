#pragma once

#include "ui/graphics/Geometry.h"

namespace sf {

// The device screen: 375 x 667 points at scale 2.
class UIScreen {
public:
    static UIScreen& mainScreen();
    CGRect bounds() const { return m_bounds; }
    CGFloat scale() const { return m_scale; }
    // Tests and the window may choose another size.
    void setBounds(const CGRect& bounds) { m_bounds = bounds; }
    void setScale(CGFloat scale) { m_scale = scale; }

private:
    UIScreen() = default;
    CGRect m_bounds { 0, 0, 375, 667 };
    CGFloat m_scale { 2 };
};

} // namespace sf
