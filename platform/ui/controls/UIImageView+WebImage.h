#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sf {

class UIImage;
class UIImageView;

// Shows placeholder at once (or the cached image), then the image loaded from url when it
// arrives. The view is held weakly: a view released meanwhile is never touched. A failed load
// leaves the placeholder. completed, when given, runs with the loaded image or null, and
// only while the view lives and has asked for nothing newer.
void setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
    std::shared_ptr<UIImage> placeholder = nullptr,
    std::function<void(std::shared_ptr<UIImage>)> completed = {});

} // namespace sf
