#pragma once

#include <memory>
#include <vector>

namespace sf {
class UIView;
} // namespace sf

// Forms.
namespace PreHelper {

// The first view that is not a label or text field, or whose text is empty; null when all are filled.
std::shared_ptr<sf::UIView> IsParametersNill(const std::vector<std::shared_ptr<sf::UIView>>& views);

} // namespace PreHelper
