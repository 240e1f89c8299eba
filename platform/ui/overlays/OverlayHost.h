#pragma once

#include <functional>
#include <memory>

#include "ui/graphics/Geometry.h"

namespace sf {

class UIView;

// Builds the layer a window puts above everything else: the progress overlay and the alert
// or action sheet on top, both following sf::ProgressHUD and sf::AlertCenter. The view lets
// touches through wherever neither shows anything. It takes the change handlers of both
// centres; onChange, when given, runs after each change (a window may redraw there).
class OverlayHost {
public:
    static std::shared_ptr<UIView> makeOverlayView(CGRect windowBounds, std::function<void()> onChange = {});
    // True for a view made by makeOverlayView (the keyboard stays below it).
    static bool isOverlayView(const UIView* view);
};

} // namespace sf
