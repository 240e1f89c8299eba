#pragma once

#include <nlohmann/json.hpp>

namespace sf {

class UIView;

// The state of the screen as JSON, for scripts and tests to check what a person would see.
//
// A view: "class", "frame" {x, y, width, height} in the root's points, "hidden", "onScreen"
// (some of it shows within the root: it and its ancestors are shown and opaque enough, and
// clipping leaves part of it), "alpha", "background" (six hex digits, null when clear), "tag";
// for controls "enabled" and "selected", for text inputs "focused"; then what the view shows
// when its class has it ("text", "title", "placeholder", "textColor", "fontSize", "image",
// "backgroundImage"), and "children" in drawing order.
// The whole dump: "window" (the tree), "alerts" (title, message, buttons, newest last),
// "hud" (kind and message of the progress overlay), "navigation" (titles of the topmost
// navigation stack, root first) and "selectedTab" (the selected tab's title or null).
class ViewTreeDump {
public:
    using Json = nlohmann::ordered_json;

    static Json view(const UIView& view, UIView& root);
    static Json alerts();
    static Json hud();
    static Json screen(UIView& root);
};

} // namespace sf
