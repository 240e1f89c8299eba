/*
 * Hands the request to the shared WebImageCache with a setter that casts the target view back to
 * UIImageView and gives it the image; the placeholder and completion are moved through unchanged.
 */
#include "ui/controls/UIImageView+WebImage.h"

#include "ui/controls/UIImageView.h"
#include "ui/images/WebImageCache.h"

namespace sf {

void setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
    std::shared_ptr<UIImage> placeholder, std::function<void(std::shared_ptr<UIImage>)> completed)
{
    WebImageCache::shared().loadIntoView(
        view, 0, url, std::move(placeholder),
        [](UIView& target, std::shared_ptr<UIImage> image) { static_cast<UIImageView&>(target).setImage(std::move(image)); },
        std::move(completed));
}

} // namespace sf
