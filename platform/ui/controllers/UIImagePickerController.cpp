/*
 * Builds and runs a photo picker. Static helpers choose the library folder (an override, else
 * dataDirectory() + "/Photos") and list its PNG and JPEG files sorted by path. loadView makes a
 * white root with a top bar holding a title and a cancel button, and a scrolling grid of square
 * cells placed by cellFrame, then starts loading thumbnails. A tap on a cell calls
 * pickImageAtIndex, which reads and decodes the whole file and hands it to the delegate, or
 * dismisses the picker when there is none; cancel goes the same way. Button actions hold the
 * controller weakly, so a tap after the picker is gone does nothing.
 */
#include "ui/controllers/UIImagePickerController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "foundation/DataDirectory.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/scroll/UIScrollView.h"

namespace sf {

namespace {

// The folder set by setPhotoLibraryDirectory; an empty optional means the default folder is used.
std::optional<std::string>& libraryOverride()
{
    static std::optional<std::string> path;
    return path;
}

constexpr CGFloat kSpacing = 2;

} // namespace

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType type)
{
    return type != UIImagePickerControllerSourceType::Camera;
}

std::string UIImagePickerController::photoLibraryDirectory()
{
    return libraryOverride().value_or(dataDirectory() + "/Photos");
}

void UIImagePickerController::setPhotoLibraryDirectory(std::string path)
{
    if (path.empty())
        libraryOverride().reset();
    else
        libraryOverride() = std::move(path);
}

std::vector<std::string> UIImagePickerController::listPhotos(const std::string& folder)
{
    std::vector<std::string> paths;
    std::error_code error;
    // Every step reports through error rather than throwing, so a folder that cannot be opened
    // gives an empty list.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::string extension = it->path().extension().string();
        // Extensions are compared lowercased, so ".JPG" and ".Jpeg" also count as photos.
        std::transform(extension.begin(), extension.end(), extension.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
            paths.push_back(it->path().string());
    }
    // Sorting the full paths fixes the grid order and the indices that pickImageAtIndex and the
    // thumbnails rely on.
    std::sort(paths.begin(), paths.end());
    return paths;
}

CGRect UIImagePickerController::cellFrame(std::size_t index) const
{
    // Before a view is set, the screen's width is used.
    CGFloat width = viewIfLoaded() ? viewIfLoaded()->bounds().width() : UIScreen::mainScreen().bounds().width();
    // Four columns share the width less three gaps: on a 375-point width each side is (375 - 6) /
    // 4 = 92.25.
    CGFloat side = (width - kSpacing * (kColumns - 1)) / kColumns;
    auto column = static_cast<CGFloat>(index % kColumns);
    const auto rowIndex = index / kColumns;
    auto row = static_cast<CGFloat>(rowIndex);
    // Rows start under the bar. Index 5 is column 1, row 1, so it sits at x = 94.25 and y = 64 + 2
    // + 94.25 = 160.25.
    return { column * (side + kSpacing), kBarHeight + kSpacing + row * (side + kSpacing), side, side };
}

void UIImagePickerController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(CGRect { 0, 0, screen.width(), screen.height() });
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);

    auto bar = std::make_shared<UIView>(CGRect { 0, 0, screen.width(), kBarHeight });
    bar->setBackgroundColor(UIColor::colorWithWhite(0.97));
    auto title = std::make_shared<UILabel>(CGRect { 80, 20, screen.width() - 160, 44 });
    title->setText(m_sourceType == UIImagePickerControllerSourceType::Camera ? "相机" : "照片");
    title->setFont(UIFont::boldSystemFontOfSize(17));
    title->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(title);
    auto cancelButton = UIButton::buttonWithType(UIButtonType::System);
    cancelButton->setTitle("取消", UIControlStateNormal);
    cancelButton->setFrame({ screen.width() - 70, 20, 60, 44 });
    auto weak = weakFrom(this);
    cancelButton->addAction([weak](UIControl&) {
        if (auto self = weak.lock())
            self->cancel();
    },
        UIControlEventTouchUpInside);
    bar->addSubview(cancelButton);

    // The grid covers the whole screen and the bar is added after it, so the bar stays in front;
    // cells clear the bar through cellFrame's kBarHeight offset.
    m_grid = std::make_shared<UIScrollView>(CGRect { 0, 0, screen.width(), screen.height() });
    m_grid->setAlwaysBounceVertical(true);
    root->addSubview(m_grid);
    root->addSubview(bar);

    // The camera is never available, so a camera picker shows an empty grid.
    m_paths.clear();
    m_thumbnails.clear();
    if (isSourceTypeAvailable(m_sourceType)) {
        m_paths = listPhotos(photoLibraryDirectory());
        // The message is added to m_grid, so the grid must already exist here.
        if (m_paths.empty())
            showEmptyLibrary(photoLibraryDirectory());
    }
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        auto cell = std::make_shared<UIButton>(UIButtonType::Custom);
        cell->setFrame(cellFrame(i));
        cell->setBackgroundColor(UIColor::colorWithWhite(0.9));
        cell->setClipsToBounds(true);
        // The middle of the photo fills the square; a button would place it at its own size.
        auto thumbnail = std::make_shared<UIImageView>(cell->bounds());
        thumbnail->setContentMode(UIViewContentMode::ScaleAspectFill);
        cell->addSubview(thumbnail);
        m_thumbnails.push_back(thumbnail);
        // Each cell captures its own index, so a tap picks the path at that position in m_paths.
        cell->addAction([weak, i](UIControl&) {
            if (auto self = weak.lock())
                self->pickImageAtIndex(i);
        },
            UIControlEventTouchUpInside);
        m_grid->addSubview(cell);
    }
    // Content ends one spacing below the last cell; with no photos it is only the bar's height.
    CGFloat bottom = m_paths.empty() ? kBarHeight : cellFrame(m_paths.size() - 1).maxY() + kSpacing;
    m_grid->setContentSize({ screen.width(), bottom });
    // Relies on m_thumbnails being filled in the same order as m_paths.
    loadThumbnails();
}

std::string UIImagePickerController::emptyLibraryText(const std::string& folder)
{
    return "相册里没有照片\n照片读取自文件夹：\n" + folder;
}

void UIImagePickerController::showEmptyLibrary(const std::string& folder)
{
    CGFloat width = UIScreen::mainScreen().bounds().width();
    auto message = std::make_shared<UILabel>(CGRect { 20, kBarHeight + 40, width - 40, 160 });
    message->setText(emptyLibraryText(folder));
    message->setFont(UIFont::systemFontOfSize(15));
    message->setTextColor(UIColor::colorWithWhite(0.55));
    message->setTextAlignment(NSTextAlignment::Center);
    message->setNumberOfLines(0);
    // A long path breaks anywhere rather than running out of the screen.
    message->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    m_grid->addSubview(message);
}

bool UIImagePickerController::pickImageAtIndex(std::size_t index)
{
    if (index >= m_paths.size())
        return false;
    // Holds this controller for the rest of the call, in case the delegate dismisses it and drops
    // its last owner.
    auto keepAlive = sharedController();
    auto refuse = [&] {
        if (auto d = delegate())
            d->imagePickerControllerDidRefuseTooLargePhoto(*this);
        return false;
    };
    std::error_code error;
    // Only a size that could be read counts. When file_size fails, the file is still tried, and
    // the read below decides.
    if (std::filesystem::file_size(m_paths[index], error) > kMaxPhotoFileBytes && !error)
        return refuse();
    auto bytes = readWholeFile(m_paths[index]);
    if (!bytes)
        return false;
    UIImagePickerMediaInfo info;
    info.path = m_paths[index];
    // decode sets the status; only TooLarge tells the delegate, and any other null image returns
    // false without notice.
    ImageDecodeStatus status = ImageDecodeStatus::Unreadable;
    // Decoded at full size, with a default request and scale 1, unlike the grid's thumbnails.
    info.originalImage = UIImage::decode(*bytes, {}, 1, &status);
    if (status == ImageDecodeStatus::TooLarge)
        return refuse();
    if (!info.originalImage)
        return false;
    info.originalData.assign(bytes->begin(), bytes->end());
    info.editedImage = info.originalImage;
    if (auto d = delegate())
        d->didFinishPickingMediaWithInfo(*this, info);
    else
        dismissViewControllerAnimated(true);
    return true;
}

void UIImagePickerController::cancel()
{
    // Keeps the picker alive while the delegate may dismiss it.
    auto keepAlive = sharedController();
    if (auto d = delegate())
        d->imagePickerControllerDidCancel(*this);
    else
        dismissViewControllerAnimated(true);
}

} // namespace sf
