/*
 * Tests a photo picker that lists the image files of a folder, shows them as a grid of cells and
 * reports the chosen photo to a delegate. SetUp builds a fresh folder with two PNGs, an
 * undecodable .jpg and a text file, and points the picker class at that folder through a static
 * setter. It then creates the controller, attaches a PickLog and adds the controller's view to the
 * root. The tests check the name-sorted listing, picking by tap and by index, cancel, the camera
 * source and a missing folder.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "InputFixture.h"
#include "foundation/DataDirectory.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/graphics/CGContext.h"

namespace sf::test {
namespace {

// Keeps every delivered pick and counts cancels, so tests can see exactly what reached the
// delegate.
class PickLog : public UIImagePickerControllerDelegate {
public:
    std::vector<UIImagePickerMediaInfo> picked;
    int cancelled { 0 };
    void didFinishPickingMediaWithInfo(UIImagePickerController&, const UIImagePickerMediaInfo& info) override { picked.push_back(info); }
    void imagePickerControllerDidCancel(UIImagePickerController&) override { ++cancelled; }
};

class InputImagePickerTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // The process id in the folder name keeps test processes that run at the same time out of
        // each other's folders.
        folder = std::filesystem::temp_directory_path() / ("schoolfit-photos-" + std::to_string(::getpid()));
        // Clears anything left by an earlier run, so the listing holds only the four files written
        // below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Two photos (written out of name order), a file that is no image and a text file.
        writePhoto("b-wide.png", { 640, 320 });
        writePhoto("a-small.png", { 100, 50 });
        std::ofstream(folder / "c-broken.jpg") << "not a jpeg";
        std::ofstream(folder / "notes.txt") << "hello";
        // The directory is set on the class before the controller is made;
        // MissingFolderShowsAnEmptyGrid resets it the same way for its own controller.
        UIImagePickerController::setPhotoLibraryDirectory(folder.string());
        picker = std::make_shared<UIImagePickerController>();
        log = std::make_shared<PickLog>();
        picker->setDelegate(log);
        root->addSubview(picker->view());
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        InputFixture::TearDown();
    }
    // Writes a PNG of the given size filled with blue, so the photos can be told apart by their
    // decoded size.
    void writePhoto(const std::string& name, CGSize size)
    {
        auto image = UIImage::imageWithSize(size, 1, [&](CGContext& c) {
            c.setFillColor(UIColor::blueColor());
            c.fillRect({ 0, 0, size.width, size.height });
        });
        auto bytes = image->pngData();
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    std::shared_ptr<UIImagePickerController> picker;
    std::shared_ptr<PickLog> log;
};

TEST_F(InputImagePickerTest, GridListsTheFolderImagesAndATapPicksOne)
{
    ASSERT_EQ(picker->photoPaths().size(), 3u); // the broken jpg is listed, the text file is not
    // Sorted by name, a-small.png comes first although b-wide.png was written first.
    EXPECT_EQ(std::filesystem::path(picker->photoPaths()[0]).filename(), "a-small.png");

    // Cell 1 is b-wide.png, so the delegate must get a 640 x 320 image and exactly that file's
    // bytes.
    ctx.tapAt(picker->cellFrame(1).center());
    ASSERT_EQ(log->picked.size(), 1u);
    const auto& info = log->picked[0];
    EXPECT_EQ(info.mediaType, "public.image");
    ASSERT_TRUE(info.originalImage);
    EXPECT_EQ(info.originalImage->size(), CGSizeMake(640, 320));
    EXPECT_EQ(std::string(info.originalData.begin(), info.originalData.end()), *readWholeFile(picker->photoPaths()[1]));
}

TEST_F(InputImagePickerTest, UnreadablePhotoIsNotPickedAndCancelReachesTheDelegate)
{
    // Index 2 is the broken .jpg, which is listed but cannot be decoded, and 99 is past the three
    // paths; neither may reach the delegate.
    EXPECT_FALSE(picker->pickImageAtIndex(2));
    EXPECT_FALSE(picker->pickImageAtIndex(99));
    EXPECT_TRUE(log->picked.empty());
    ctx.tapAt({ 375 - 40, 42 }); // the "取消" button of the bar
    EXPECT_EQ(log->cancelled, 1);
}

TEST_F(InputImagePickerTest, CameraIsNeverAvailable)
{
    EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera));
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::PhotoLibrary));
    auto camera = std::make_shared<UIImagePickerController>();
    camera->setSourceType(UIImagePickerControllerSourceType::Camera);
    camera->loadViewIfNeeded();
    EXPECT_TRUE(camera->photoPaths().empty());
}

TEST_F(InputImagePickerTest, MissingFolderShowsAnEmptyGrid)
{
    UIImagePickerController::setPhotoLibraryDirectory((folder / "absent").string());
    auto empty = std::make_shared<UIImagePickerController>();
    empty->loadViewIfNeeded();
    EXPECT_TRUE(empty->photoPaths().empty());
}

} // namespace
} // namespace sf::test
