/*
 * Both functions hand the load to WebImageCache with a slot number and a setter that applies the
 * image to the button for one state. Images use odd slots (1 + 2·state) and background images even
 * ones (2 + 2·state), so for state 1 they are 3 and 4 and the two never share a slot.
 */
#include "ui/controls/UIButton+WebImage.h"

#include "ui/controls/UIButton.h"
#include "ui/images/WebImageCache.h"

namespace sf {

// Each state's image and background image is a slot of its own.
void setImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, unsigned state,
    std::shared_ptr<UIImage> placeholder, std::function<void(std::shared_ptr<UIImage>)> completed)
{
    WebImageCache::shared().loadIntoView(
        button, 1 + state * 2, url, std::move(placeholder),
        [state](UIView& target, std::shared_ptr<UIImage> image) { static_cast<UIButton&>(target).setImage(std::move(image), state); },
        std::move(completed));
}

void setBackgroundImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, unsigned state,
    std::shared_ptr<UIImage> placeholder, std::function<void(std::shared_ptr<UIImage>)> completed)
{
    WebImageCache::shared().loadIntoView(
        button, 2 + state * 2, url, std::move(placeholder),
        [state](UIView& target, std::shared_ptr<UIImage> image) {
            // The target is the button passed in, so the cast matches it.
            static_cast<UIButton&>(target).setBackgroundImage(std::move(image), state);
        },
        std::move(completed));
}

} // namespace sf
