#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sf {

class UIButton;
class UIImage;

// The button forms of setImageWithURL: the image, or the background image, for one control
// state. Same rules: placeholder first, the button held weakly, the newest request wins.
void setImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, unsigned state,
    std::shared_ptr<UIImage> placeholder = nullptr,
    std::function<void(std::shared_ptr<UIImage>)> completed = {});
void setBackgroundImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, unsigned state,
    std::shared_ptr<UIImage> placeholder = nullptr,
    std::function<void(std::shared_ptr<UIImage>)> completed = {});

} // namespace sf
