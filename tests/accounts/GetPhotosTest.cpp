// The avatar picker: the sheet, the photo folder, the scaling, the upload and bad photo files.
#include <filesystem>
#include <fstream>

#include "accounts/AccountsScreenFixture.h"
#include "accounts/GetPhotos.h"
#include "images/FormatBombs.h"
#include "images/HeldDecoding.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/ImageBounds.h"

namespace accounts_test {

namespace {

// Records, in order, each image and byte buffer GetPhotos hands to its delegate, so tests can
// count hand-overs and compare the bytes with the upload.
struct PickRecorder : GetPhotosDelegate {
    std::vector<std::shared_ptr<sf::UIImage>> images;
    std::vector<std::vector<std::uint8_t>> bytes;
    void retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>& data) override
    {
        images.push_back(image);
        bytes.push_back(data);
    }
};

// Encodes a one-colour PNG at scale 1, so its pixel size equals the given point size.
std::vector<std::uint8_t> solidPng(sf::CGFloat width, sf::CGFloat height)
{
    auto image = sf::UIImage::imageWithSize({ width, height }, 1, [&](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::colorWithRed(0.2, 0.6, 0.9, 1));
        context.fillRect({ 0, 0, width, height });
    });
    return image->pngData();
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Writes the raw bytes, creating or truncating the file. An empty buffer leaves an empty file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::string& path, const std::string& bytes)
{
    writeFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

// Each test gets a fresh GetPhotos that presents from the opener and reports to a PickRecorder,
// with the photo folder created beforehand.
class GetPhotosTest : public AccountsScreenTest {
protected:
    void SetUp() override
    {
        AccountsScreenTest::SetUp();
        std::filesystem::create_directories(photos());
        recorder = std::make_shared<PickRecorder>();
        getPhotos = std::make_shared<GetPhotos>();
        getPhotos->supViewCon = opener;
        getPhotos->delegate = recorder;
    }
    void TearDown() override
    {
        getPhotos.reset();
        AccountsScreenTest::TearDown();
    }
    // The folder the album reads. Tests write files here before opening the album.
    std::string photos() const { return dataDir() + "/Photos"; }

    // The sheet's album action, as a finger would take it; the picker it presents.
    sf::UIImagePickerController* openAlbum(const std::string& type, std::optional<std::string> childId)
    {
        getPhotos->changeAvatarAction(type, std::move(childId));
        EXPECT_TRUE(sf::AlertCenter::shared().pressButton("从相册选取"));
        finishAnimations();
        // Null if the album was not presented.
        return ctx.topScreen<sf::UIImagePickerController>();
    }
    // Collects, in order, the params of every recorded upload_img request.
    static std::vector<nlohmann::json> uploads()
    {
        std::vector<nlohmann::json> found;
        for (const auto& request : service().requests())
            if (request.value("command", "") == "upload_img")
                found.push_back(request["params"]);
        return found;
    }

    std::shared_ptr<PickRecorder> recorder;
    std::shared_ptr<GetPhotos> getPhotos;
};

TEST_F(GetPhotosTest, FactorIsRoundedToTwoDecimals)
{
    // The factor is 320 over the width, rounded to two places. For example, 3024 gives 0.1058,
    // which rounds to 0.11, so the result is 332.64 x 443.52 rather than 320 wide. Narrow images
    // grow: a width of 100 gives 3.20.
    const struct {
        sf::CGFloat width, height;
        float factor;
        sf::CGFloat scaledWidth, scaledHeight;
    } cases[] = {
        { 640, 480, 0.50f, 320, 240 },
        { 1000, 1000, 0.32f, 320, 320 },
        { 3024, 4032, 0.11f, 332.64, 443.52 },
        { 2448, 3264, 0.13f, 318.24, 424.32 },
        { 750, 1334, 0.43f, 322.5, 573.62 },
        { 100, 50, 3.20f, 320, 160 },
    };
    for (const auto& c : cases) {
        const float factor = GetPhotos::scaleFactorForWidth(c.width);
        EXPECT_FLOAT_EQ(factor, c.factor) << c.width;
        // A blank source is enough, since only the sizes are checked.
        auto source = sf::UIImage::imageWithSize({ c.width, c.height }, 1, [](sf::CGContext&) {});
        auto scaled = GetPhotos::scaleImage(source, factor);
        ASSERT_TRUE(scaled) << c.width;
        EXPECT_NEAR(scaled->size().width, c.scaledWidth, 1e-3) << c.width;
        EXPECT_NEAR(scaled->size().height, c.scaledHeight, 1e-3) << c.width;
        EXPECT_EQ(scaled->scale(), 1);
    }
}

TEST_F(GetPhotosTest, SheetOffersTheAlbumAndACameraThatDoesNothing)
{
    getPhotos->changeAvatarAction("1", std::nullopt);
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    // Three buttons in this order: album, camera, cancel.
    EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].buttons, (std::vector<std::string> { "从相册选取", "拍一张", "取消" }));
    EXPECT_TRUE(sf::AlertCenter::shared().pressButton("拍一张"));
    finishAnimations();
    // The camera button presents nothing.
    EXPECT_EQ(opener->navigationController()->presentedViewController(), nullptr) << "no camera here";

    getPhotos->changeAvatarAction("1", std::nullopt);
    EXPECT_TRUE(sf::AlertCenter::shared().pressButton("取消"));
    finishAnimations();
    EXPECT_EQ(opener->navigationController()->presentedViewController(), nullptr);
    ASSERT_TRUE(settle());
    // Neither button leads to an upload.
    EXPECT_TRUE(uploads().empty());
}

TEST_F(GetPhotosTest, PickedPhotoIsHandedOverAtOnceAndUploadedAsPng)
{
    // A 1000 x 500 photo: factor 0.32 gives 320 x 160.
    writeFile(photos() + "/a.png", solidPng(1000, 500));
    // Type 0 with child id 51 targets a child's avatar.
    auto* picker = openAlbum("0", "51");
    ASSERT_TRUE(picker);
    int mePosts = 0;
    auto counter = std::make_shared<int>(0);
    // Counts posts of the me notification.
    sf::NotificationCenter::defaultCenter().addObserver<int>(counter, "me", [&mePosts](int&, const sf::Notification&) { ++mePosts; });

    ASSERT_TRUE(picker->pickImageAtIndex(0));
    // Before any reply: the delegate has the image decoded from the bytes, 320 wide.
    ASSERT_EQ(recorder->images.size(), 1u);
    EXPECT_EQ(recorder->images[0]->size(), (sf::CGSize { 320, 160 }));
    ASSERT_GT(recorder->bytes[0].size(), 8u);
    // 'P' as the second byte marks a PNG signature.
    EXPECT_EQ(recorder->bytes[0][1], 'P');
    // The handed-over bytes equal the buffer GetPhotos keeps as its upload data.
    EXPECT_EQ(recorder->bytes[0], getPhotos->updateImageDate());
    // No me post at hand-over: the upload has not been answered yet.
    EXPECT_EQ(mePosts, 0);
    finishAnimations();
    EXPECT_EQ(opener->navigationController()->presentedViewController(), nullptr);

    ASSERT_TRUE(settle());
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("type", ""), "0");
    EXPECT_EQ(sent[0].value("student_img_id", ""), "51");
    // value carries the byte count of the upload.
    EXPECT_EQ(sent[0].value("value", 0u), recorder->bytes[0].size());
    // Parent 1003 has no child 51: the refusal is shown and "me" is not posted.
    EXPECT_EQ(mePosts, 0);
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "找不到该孩子");

    // The parent's own avatar: no child id, accepted, "me" posted.
    picker = openAlbum("1", std::nullopt);
    ASSERT_TRUE(picker && picker->pickImageAtIndex(0));
    ASSERT_TRUE(settle());
    sent = uploads();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].value("type", ""), "1");
    EXPECT_FALSE(sent[1].contains("student_img_id"));
    EXPECT_EQ(mePosts, 1);
}

TEST_F(GetPhotosTest, BadPhotoFilesNeverCrashAndUndecodableOnesSendNothing)
{
    std::vector<std::uint8_t> huge = solidPng(640, 480);
    // A readable photo that is over 20 MB: the bytes after its end are never decoded.
    huge.resize(20 * 1024 * 1024 + 1, 0);
    std::vector<std::uint8_t> truncated = solidPng(64, 64);
    // Cut to 40 bytes, so the file cannot decode as a whole image.
    truncated.resize(40);
    // handedOver says whether the delegate gets an image. Empty, garbage, cut and too-thin files
    // give none. The oversized file with a readable photo at its start is handed over.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool handedOver;
    } cases[] = {
        { "a_empty.png", {}, false },
        { "b_garbage.jpg", std::vector<std::uint8_t>(20 * 1024 * 1024 + 1, 0x5a), false },
        { "c_truncated.png", truncated, false },
        // 320 over 1 is a factor no bitmap can take.
        { "d_thin.png", solidPng(1, 16000), false },
        { "e_huge.png", huge, true },
    };
    // One photo in the folder at a time, so the grid reads each large file once.
    std::size_t expectedUploads = 0;
    for (const auto& c : cases) {
        // The folder is emptied so index 0 is this case's file.
        std::filesystem::remove_all(photos());
        std::filesystem::create_directories(photos());
        writeFile(photos() + "/" + c.name, c.bytes);
        auto* picker = openAlbum("1", std::nullopt);
        ASSERT_TRUE(picker) << c.name;
        ASSERT_EQ(picker->photoPaths().size(), 1u);
        const std::size_t before = recorder->images.size();
        // The result is not asserted, because a refused file may leave the picker up.
        picker->pickImageAtIndex(0);
        finishAnimations();
        ASSERT_TRUE(settle());
        EXPECT_EQ(recorder->images.size() - before, c.handedOver ? 1u : 0u) << c.name;
        // The upload count accumulates across cases, so it grows only with the handed-over images.
        expectedUploads += c.handedOver ? 1 : 0;
        EXPECT_EQ(uploads().size(), expectedUploads) << c.name;
        // A refused pick leaves the picker open. It is cancelled so the next case opens a fresh
        // one.
        if (auto* still = ctx.topScreen<sf::UIImagePickerController>())
            still->cancel();
        finishAnimations();
    }
    ASSERT_FALSE(recorder->images.empty());
    // The last case, the huge file, scales to 320 wide.
    EXPECT_EQ(recorder->images.back()->size().width, 320);
}

TEST_F(GetPhotosTest, ThumbnailsLandAfterTheGridShowsAndABombCostsOnlyItsCell)
{
    // Photos, and bombs of a kilobyte that declare 20000 x 20000 under a photo's name.
    writeFile(photos() + "/a.jpg", format_bombs::picture("jpeg", 1280, 960));
    writeFile(photos() + "/b.png", format_bombs::bmp());
    writeFile(photos() + "/c.jpeg", format_bombs::picture("jpeg", 900, 1600));
    writeFile(photos() + "/d.jpg", format_bombs::tiff());
    writeFile(photos() + "/e.png", format_bombs::picture("png", 1200, 900));

    // Holds decoding back so the grid can be checked before any thumbnail exists.
    QueueHold hold;
    auto* picker = openAlbum("1", std::nullopt);
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->photoPaths().size(), 5u);
    // The grid is up and drawn while not one photo has been decoded.
    ASSERT_TRUE(writeScreenshot("avatar-picker-before-thumbnails.png"));
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(picker->thumbnailAtIndex(i), nullptr) << i;

    hold.release();
    // Once released, the test waits, up to a limit of 20, for index 4, the last thumbnail.
    ASSERT_TRUE(runUntil([&] { return picker->thumbnailAtIndex(4) != nullptr; }, 20));
    advance(0.1);
    ASSERT_TRUE(writeScreenshot("avatar-picker-thumbnails.png"));
    const sf::CGFloat scale = sf::UIScreen::mainScreen().scale();
    // The cell's width in pixels, the size the thumbnails are expected to be decoded to.
    const sf::CGFloat cellPixels = picker->cellFrame(0).width() * scale;
    // Indexes 0, 2 and 4 are the real pictures. Indexes 1 and 3 are the bombs.
    for (std::size_t i : { 0u, 2u, 4u }) {
        auto thumbnail = picker->thumbnailAtIndex(i);
        ASSERT_TRUE(thumbnail) << i;
        // Decoded at the cell's size, not the photo's: its shorter side just covers the cell.
        const sf::CGFloat shorter = std::min(thumbnail->size().width, thumbnail->size().height) * thumbnail->scale();
        EXPECT_NEAR(shorter, cellPixels, 1) << i;
        // An area under twice the cell area rules out a thumbnail decoded near the photo's full
        // size.
        EXPECT_LT(thumbnail->size().width * thumbnail->scale() * thumbnail->size().height * thumbnail->scale(), 2 * cellPixels * cellPixels) << i;
        EXPECT_NE(colorAt(picker->cellFrame(i).center()), sf::UIColor::colorWithWhite(0.9)) << "cell " << i << " shows its photo";
    }
    for (std::size_t i : { 1u, 3u }) {
        EXPECT_EQ(picker->thumbnailAtIndex(i), nullptr) << i;
        // A bomb's cell keeps the 0.9 grey placeholder.
        EXPECT_EQ(colorAt(picker->cellFrame(i).center()), sf::UIColor::colorWithWhite(0.9)) << "cell " << i << " stays empty";
    }

    // Tapping a bomb says it is too large, as the service says of an upload too large; nothing is sent.
    const std::size_t refusedBefore = sf::refusedImageCount();
    ctx.tapAt(picker->cellFrame(1).center());
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "图片太大");
    // The tap raises refusedImageCount by exactly one.
    EXPECT_EQ(sf::refusedImageCount() - refusedBefore, 1u);
    EXPECT_TRUE(recorder->images.empty());
    EXPECT_EQ(ctx.topScreen<sf::UIImagePickerController>(), picker) << "the picker stays for another pick";

    // An ordinary photo beside it is picked as always.
    ctx.tapAt(picker->cellFrame(0).center());
    // 1280 x 960 at factor 0.25 gives 320 x 240.
    ASSERT_EQ(recorder->images.size(), 1u);
    EXPECT_EQ(recorder->images[0]->size(), (sf::CGSize { 320, 240 }));
    finishAnimations();
    ASSERT_TRUE(settle());
    // Only the ordinary pick is uploaded.
    EXPECT_EQ(uploads().size(), 1u);
}

TEST_F(GetPhotosTest, AnEmptyAlbumSaysSoAndNamesTheFolderItReads)
{
    // An empty folder and a missing one must show the user the same message.
    for (bool folderExists : { true, false }) {
        SCOPED_TRACE(folderExists ? "empty folder" : "no folder");
        std::filesystem::remove_all(photos());
        if (folderExists)
            std::filesystem::create_directories(photos());
        auto* picker = openAlbum("1", std::nullopt);
        ASSERT_TRUE(picker);
        EXPECT_TRUE(picker->photoPaths().empty());
        const sf::UILabel* message = nullptr;
        // The message is found by its text among all labels, not by a fixed view.
        for (auto* label : ctx.all<sf::UILabel>())
            if (label->text().find("没有照片") != std::string::npos)
                message = label;
        ASSERT_TRUE(message);
        // The message includes the path of the folder being read.
        EXPECT_NE(message->text().find(photos()), std::string::npos) << message->text();
        EXPECT_TRUE(ctx.isOnScreen(*message));
        ASSERT_TRUE(writeScreenshot("avatar-picker-empty.png"));
        picker->cancel();
        finishAnimations();
    }
}

} // namespace accounts_test
