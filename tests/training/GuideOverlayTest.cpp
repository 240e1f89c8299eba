/*
 * Checks the overlay that MotionGuidanceViewController shows over the key window: a grid of
 * training items read from a stored catalogue, plus a close button. Tapping an item removes the
 * overlay and opens that item's guide page. SetUp starts a local WebTestServer that serves a
 * generated icon and a default guide page, and makes that page the guide address. writeCatalogue
 * stores the catalogue, so it runs before open. itemButton returns the first button in one slot of
 * the item panel.
 */
#include "widgets/WebTestServer.h"
#include "widgets/WidgetsFixture.h"

#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/HttpClient.h"
#include "training/MotionGuidanceViewController.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/images/WebImageCache.h"
#include "widgets/CommonWebViewController.h"

namespace widgets_test {
namespace {

const char* kNames[] = { "跳绳", "仰卧起坐", "坐位体前屈", "50米跑", "立定跳远", "引体向上", "800米跑", "肺活量", "身高" };

// Returns a 60 by 60 PNG of the given colour with a white circle 24 across centred at 30,30. The
// bytes come back as a string, ready to serve as a response body.
std::string roundIcon(const sf::UIColor& colour)
{
    auto image = sf::UIImage::imageWithSize({ 60, 60 }, 1, [&](sf::CGContext& context) {
        context.setFillColor(colour);
        context.fillRect({ 0, 0, 60, 60 });
        context.setFillColor(sf::UIColor::whiteColor());
        context.fillEllipseInRect({ 18, 18, 24, 24 });
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

class GuideOverlay : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
            { "/icon.png", { "image/png", roundIcon(PreHelper::colorWithHexString("43d8de")) } },
            { "/guide/", { "text/html", "<html><head><title>默认指南</title></head><body>默认</body></html>" } },
        });
        Settings::current().guideAddress = server->url("/guide/");
    }
    void TearDown() override
    {
        // The overlay goes first and the run loop settles before the server is reset; the base
        // fixture is torn down last.
        overlay.reset();
        ScreenContext::settle(5);
        server.reset();
        WidgetsTest::TearDown();
    }

    // A catalogue of `count` items whose guides are given per item (empty for none).
    void writeCatalogue(std::size_t count, const std::vector<std::string>& guides = {})
    {
        auto resource = sf::Value::array();
        for (std::size_t i = 0; i < count; ++i) {
            auto item = sf::Value::dictionary({ { "item_id", std::to_string(i + 1) }, { "name", kNames[i % 9] },
                { "icon", server->url("/icon.png") }, { "unit", "个" } });
            // Items beyond the end of guides get an empty training_guide rather than none.
            item.set("training_guide", i < guides.size() ? guides[i] : std::string());
            resource.append(item);
        }
        // Stored under the request's name; this is the catalogue the overlay shows when opened.
        PreHelper::ChangeDicToDateAndSave(sf::Value::dictionary({ { "resource", resource } }), "get_sport_item_resource");
    }
    // Opened as the training tab opens it: over everything in the key window.
    void open()
    {
        overlay = std::make_shared<MotionGuidanceViewController>();
        overlay->SupViewCon = opener;
        window->addSubview(overlay->view());
        ScreenContext::settle(5);
        window->layoutIfNeeded();
    }
    sf::UIButton* itemButton(int index) const
    {
        // Subview 1 of the overlay is the item panel, and index must be below the number of slots
        // written.
        const auto& slot = overlay->view()->subviews()[1]->subviews()[static_cast<std::size_t>(index)];
        return ctx.within(*slot).first<sf::UIButton>();
    }

    std::unique_ptr<WebTestServer> server;
    std::shared_ptr<MotionGuidanceViewController> overlay;
};

TEST_F(GuideOverlay, NineItemsFillTheGridColumnByColumn)
{
    writeCatalogue(9);
    open();
    const auto& panel = overlay->view()->subviews()[1];
    // The 282 by 314 panel is centred on the 375 by 667 screen, at 46.5, 176.5.
    EXPECT_EQ(panel->frame(), sf::CGRect((375 - 282) * 0.5, (667 - 314) * 0.5, 282, 314));
    ASSERT_EQ(panel->subviews().size(), 9u);
    // Each slot is a third of the panel, 94 by about 104.67, computed in float; hence the 1e-4
    // tolerance. Slots fill each column downward, so index 4 is column 1, row 1, at 94, 104.67.
    const double c = 282.0f / 3, r = static_cast<double>(314.0f / 3);
    for (int i = 0; i < 9; ++i) {
        const auto frame = panel->subviews()[static_cast<std::size_t>(i)]->frame();
        const int column = i / 3;
        EXPECT_NEAR(frame.origin.x, c * column, 1e-4) << i;
        EXPECT_NEAR(frame.origin.y, r * (i % 3), 1e-4) << i;
    }
    EXPECT_EQ(itemButton(0)->frame(), sf::CGRect(15, 0, 60, 60));
    // A corner radius of half the 60-point side makes the button round.
    EXPECT_EQ(itemButton(0)->layer().cornerRadius(), 30);
    EXPECT_TRUE(itemButton(4)->currentImage()) << "the icon arrived";
    ASSERT_TRUE(writeScreenshot("training-guide-overlay.png"));
    // The backdrop covers the window, so even a corner pixel is opaque.
    EXPECT_EQ(colorAt({ 5, 5 }).alpha(), 1);
}

TEST_F(GuideOverlay, ItemWithoutUsableGuideOpensTheDefaultAddress)
{
    // Item 0 has its own page, item 1 has an empty guide and item 2 has a string that is no usable
    // address. Only item 0 avoids the default page.
    writeCatalogue(3, { server->url("/own.html"), "", "http://[not an address" });
    for (int index : { 0, 1, 2 }) {
        // The overlay is opened afresh on each pass, because tapping an item takes it away.
        open();
        ctx.tap(*itemButton(index));
        EXPECT_FALSE(overlay->view()->superview()) << "the overlay leaves";
        // One second lets the guide screen's push finish before it is looked up.
        advance(1);
        auto* guide = ctx.topScreen<CommonWebViewController>();
        ASSERT_TRUE(guide) << index;
        EXPECT_EQ(guide->request.url, index == 0 ? server->url("/own.html") : server->url("/guide/")) << index;
        ASSERT_TRUE(guide->leftBarButtonImage);
        EXPECT_EQ(guide->leftBarButtonImage->name(), "Arrow-0");
        // Popping makes the opener the top screen again for the next pass.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(GuideOverlay, WithoutCatalogueOnlyBackdropAndCloseButton)
{
    open();
    // With no catalogue the overlay still has three subviews, and the item panel among them is
    // empty.
    ASSERT_EQ(overlay->view()->subviews().size(), 3u);
    EXPECT_TRUE(overlay->view()->subviews()[1]->subviews().empty());
    auto* close = ctx.within(*overlay->view()).findAs<sf::UIButton>("close");
    ASSERT_TRUE(close);
    // The 74-point close button is centred across the screen just below the panel: x is 150.5, and
    // y is 176.5 + 314 = 490.5.
    EXPECT_EQ(close->frame(), sf::CGRect((375 - 74) * 0.5, (667 - 314) * 0.5 + 314, 74, 74));
    ctx.tap("close");
    EXPECT_FALSE(overlay->view()->superview());
}

} // namespace
} // namespace widgets_test
