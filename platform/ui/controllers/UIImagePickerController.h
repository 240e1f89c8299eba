#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controllers/UIViewController.h"
#include "ui/images/UIImage.h"

namespace sf {

class UIButton;
class UIImagePickerController;
class UIImageView;
class UILabel;
class UIScrollView;

enum class UIImagePickerControllerSourceType { PhotoLibrary,
    Camera,
    SavedPhotosAlbum };

// What a pick hands over: the media type ("public.image"), the image decoded from the file,
// the edited image (the same image: there is no cropping step), and the file's own bytes.
struct UIImagePickerMediaInfo {
    std::string mediaType { "public.image" };
    std::shared_ptr<UIImage> originalImage;
    std::shared_ptr<UIImage> editedImage;
    std::vector<std::uint8_t> originalData;
    std::string path;
};

// Hears the outcome of a picker; it dismisses the picker itself. Held weakly.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) { }
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) { }
    // The tapped photo is larger than any image the app decodes; the picker stays open.
    virtual void imagePickerControllerDidRefuseTooLargePhoto(UIImagePickerController& picker) { }
};

// Chooses a photo: the photo library is a folder of PNG and JPEG files shown as a grid, in
// name order. There is no camera. Without a delegate a pick or a cancel just dismisses it.
// The grid shows at once; each cell's thumbnail is read and decoded at the cell's size on the
// image decode queue and fills its cell when it lands. An empty library says so, naming its folder.
class UIImagePickerController : public UIViewController {
public:
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType type);
    // The photo library folder; dataDirectory() + "/Photos" unless set.
    static std::string photoLibraryDirectory();
    static void setPhotoLibraryDirectory(std::string path);

    UIImagePickerControllerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(UIImagePickerControllerSourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) { m_delegate = delegate; }

    // The files the grid shows, in order (read when the view is built).
    const std::vector<std::string>& photoPaths() const { return m_paths; }
    // Picks the photo of a grid cell as a tap does; false when it cannot be read or is too large.
    bool pickImageAtIndex(std::size_t index);
    // The thumbnail a cell shows: null until it lands, and for a photo that cannot be shown.
    std::shared_ptr<UIImage> thumbnailAtIndex(std::size_t index) const;
    // What an empty library shows, naming the folder the photos are read from.
    static std::string emptyLibraryText(const std::string& folder);
    void cancel();

    static constexpr int kColumns = 4;
    static constexpr CGFloat kBarHeight = 64;
    // A photo file larger than this is refused as too large, unread.
    static constexpr std::size_t kMaxPhotoFileBytes = 64 * 1024 * 1024;
    // The frame of a grid cell in the controller's view.
    CGRect cellFrame(std::size_t index) const;

    void loadView() override;
    // Its light bar needs dark status text.
    std::optional<UIStatusBarStyle> preferredStatusBarStyle() const override { return UIStatusBarStyle::Default; }
    std::string className() const override { return "UIImagePickerController"; }

private:
    static std::vector<std::string> listPhotos(const std::string& folder);
    void showEmptyLibrary(const std::string& folder);
    // Asks the decode queue for every cell's thumbnail, in grid order.
    void loadThumbnails();

    UIImagePickerControllerSourceType m_sourceType { UIImagePickerControllerSourceType::PhotoLibrary };
    bool m_allowsEditing { false };
    std::weak_ptr<UIImagePickerControllerDelegate> m_delegate;
    std::vector<std::string> m_paths;
    std::shared_ptr<UIScrollView> m_grid;
    std::vector<std::shared_ptr<UIImageView>> m_thumbnails;
};

} // namespace sf
