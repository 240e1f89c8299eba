#include <filesystem>

#include "foundation/DataDirectory.h"
#include "foundation/HttpClient.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/controls/UIImageView.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/ImageDecodeQueue.h"

namespace sf {

namespace {

// A photo read and decoded straight to the cell's size, so that the grid holds thumbnails, never
// photos. Null for a file that cannot be shown, a picture beyond the image limits included.
std::shared_ptr<UIImage> thumbnailOf(const std::string& path, CGSize coverPixels, CGFloat scale)
{
    std::error_code error;
    if (std::filesystem::file_size(path, error) > UIImagePickerController::kMaxPhotoFileBytes || error)
        return nullptr;
    auto bytes = readWholeFile(path);
    if (!bytes)
        return nullptr;
    ImageDecodeRequest request;
    request.coverPixels = coverPixels;
    return UIImage::decode(*bytes, request, scale);
}

} // namespace

std::shared_ptr<UIImage> UIImagePickerController::thumbnailAtIndex(std::size_t index) const
{
    return index < m_thumbnails.size() ? m_thumbnails[index]->image() : nullptr;
}

void UIImagePickerController::loadThumbnails()
{
    const CGFloat scale = UIScreen::mainScreen().scale();
    auto weak = weakFrom(this);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        const CGSize cell = cellFrame(i).size;
        const CGSize coverPixels { cell.width * scale, cell.height * scale };
        std::weak_ptr<UIImageView> cellView = m_thumbnails[i];
        // Whoever waits for the transfers (a script's settle) waits for the thumbnails too.
        auto hold = HttpClient::shared().holdOpen();
        ImageDecodeQueue::shared().run(
            [weak, path = m_paths[i], coverPixels, scale]() -> std::shared_ptr<UIImage> {
                // A picker closed meanwhile reads nothing more.
                return weak.expired() ? nullptr : thumbnailOf(path, coverPixels, scale);
            },
            [cellView, hold](std::shared_ptr<UIImage> image) {
                if (auto view = cellView.lock(); view && image)
                    view->setImage(std::move(image));
            });
    }
}

} // namespace sf
