#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sf {

class UIView;

// What the controllers behind a window show: the titles of the topmost navigation stack
// (root first) and the title of the selected tab.
struct ControllerState {
    std::vector<std::string> navigationTitles;
    std::optional<std::string> selectedTab;

    static ControllerState of(UIView& root);
};

} // namespace sf
