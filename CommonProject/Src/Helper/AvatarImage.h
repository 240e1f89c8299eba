#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/images/UIImage.h"

// How a picked photo becomes an avatar upload: about 320 points wide, as PNG bytes.
namespace avatar_image {

// 320 over the width, rounded to two decimals the way the upload always has.
float scaleFactorForWidth(sf::CGFloat width);
// The image redrawn at its size times the factor, one pixel per point; null when too large to draw.
std::shared_ptr<sf::UIImage> scaleImage(const std::shared_ptr<sf::UIImage>& image, float scale);
// The sheet without title or message: "取消", "从相册选取" (the album) and "拍一张" (the camera).
void showSourceSheet(std::function<void()> localPhoto, std::function<void()> takePhoto);
// The same for an owner with LocalPhoto() and takePhoto(), held weakly by the sheet.
template <typename Owner>
void showSourceSheet(const std::weak_ptr<Owner>& owner)
{
    showSourceSheet(
        [owner] {
            if (auto self = owner.lock())
                self->LocalPhoto();
        },
        [owner] {
            if (auto self = owner.lock())
                self->takePhoto();
        });
}
// PNG, or JPEG at quality 0.5 when no PNG can be made; empty when neither can.
std::vector<std::uint8_t> encode(const sf::UIImage& image);
// A photo beyond the image limits: the words the service answers an upload too large with.
constexpr const char* kTooLargeMessage = "图片太大";
void showTooLarge();

} // namespace avatar_image
