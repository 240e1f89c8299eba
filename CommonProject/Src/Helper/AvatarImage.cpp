/*
 * Turns a picked photo into avatar upload bytes: the width gives a two-decimal scale, the image is
 * redrawn at that scale and then encoded, with an action sheet to choose the photo source and an
 * error banner for oversized photos.
 */
#include "CommonProject/Src/Helper/AvatarImage.h"

#include <cstdio>

#include "ui/graphics/CGContext.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/overlays/UIAlertController.h"

namespace avatar_image {

float scaleFactorForWidth(sf::CGFloat width)
{
    float factor = 320.0f / static_cast<float>(width);
    char text[64];
    // Rounds through text: width 375 gives 0.8533…, which prints as "0.85" and reads back as 0.85.
    std::snprintf(text, sizeof text, "%.2f", factor);
    std::sscanf(text, "%f", &factor);
    return factor;
}

std::shared_ptr<sf::UIImage> scaleImage(const std::shared_ptr<sf::UIImage>& image, float scale)
{
    if (!image)
        return nullptr;
    const sf::CGSize size { image->size().width * static_cast<double>(scale), image->size().height * static_cast<double>(scale) };
    // The negated test also catches NaN sizes; for example, 1000 by 750 at 0.32 gives 320 by 240.
    if (!(size.width > 0 && size.height > 0))
        return nullptr;
    return sf::UIImage::imageWithSize(size, 1, [&](sf::CGContext& context) {
        image->drawInRect(context, { 0, 0, size.width, size.height });
    });
}

void showSourceSheet(std::function<void()> localPhoto, std::function<void()> takePhoto)
{
    auto sheet = sf::UIAlertController::alertControllerWithTitle({}, {}, sf::UIAlertControllerStyle::ActionSheet);
    sheet->addAction({ "取消", sf::UIAlertActionStyle::Cancel, {} });
    sheet->addAction({ "从相册选取", sf::UIAlertActionStyle::Default, [localPhoto](const sf::UIAlertAction&) { localPhoto(); } });
    sheet->addAction({ "拍一张", sf::UIAlertActionStyle::Default, [takePhoto](const sf::UIAlertAction&) { takePhoto(); } });
    sheet->show();
}

std::vector<std::uint8_t> encode(const sf::UIImage& image)
{
    std::vector<std::uint8_t> bytes = image.pngData();
    // PNG is tried first; JPEG is used only when the PNG bytes come back empty.
    if (bytes.empty())
        bytes = image.jpegData(0.5);
    return bytes;
}

void showTooLarge()
{
    sf::ProgressHUD::showErrorWithStatus(kTooLargeMessage);
}

} // namespace avatar_image
