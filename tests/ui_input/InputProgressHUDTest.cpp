/*
 * Tests the global progress HUD through the view that the overlay host builds. SetUp adds an
 * overlay to the root and keeps the ProgressHUDView found among its children. The static
 * ProgressHUD calls then show text messages that hide themselves after a time computed from the
 * text, a spinner that steps with the fake clock until it is dismissed, and a box drawn in the
 * globally set colour that lets touches through.
 */
#include "InputFixture.h"
#include "ui/controls/UILabel.h"
#include "ui/overlays/OverlayHost.h"
#include "ui/overlays/ProgressHUDView.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {
namespace {

class InputProgressHUDTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        overlay = OverlayHost::makeOverlayView(root->bounds());
        root->addSubview(overlay);
        for (auto& view : overlay->subviews())
            if (auto hudView = std::dynamic_pointer_cast<ProgressHUDView>(view))
                hud = hudView;
    }
    std::shared_ptr<UIView> overlay;
    std::shared_ptr<ProgressHUDView> hud;
};

TEST_F(InputProgressHUDTest, MessagesShowTheirTextAndGoAwayAfterTheirTime)
{
    struct Case {
        void (*show)(const std::string&);
        std::string text;
    };
    const std::vector<Case> cases {
        { &ProgressHUD::showInfoWithStatus, "请输入手机号码" },
        { &ProgressHUD::showSuccessWithStatus, "发送成功" },
        { &ProgressHUD::showErrorWithStatus, "服务器繁忙，请稍后再试，谢谢您的耐心等待" },
    };
    // hud stays null when the overlay holds no ProgressHUDView, and every check below dereferences
    // it.
    ASSERT_TRUE(hud);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.show(c.text);
        EXPECT_FALSE(hud->isHidden());
        EXPECT_EQ(hud->messageLabel().text(), c.text);
        EXPECT_TRUE(hud->boxFrame().contains(hud->messageLabel().frame()));
        double duration = ProgressHUD::displayDuration(c.text);
        // Checked 0.05 s on each side of the computed duration: still shown just before it, hidden
        // just after.
        advance(duration - 0.05);
        EXPECT_FALSE(hud->isHidden());
        advance(0.1);
        EXPECT_TRUE(hud->isHidden());
    }
}

TEST_F(InputProgressHUDTest, SpinnerTurnsWithTheClockUntilDismissed)
{
    ProgressHUD::show();
    EXPECT_FALSE(hud->isHidden());
    EXPECT_EQ(hud->messageLabel().text(), "");
    int step = hud->spinnerStep();
    // Clearing first proves that the redraw request comes from the spinner's tick and not from
    // showing the HUD.
    hud->clearNeedsDisplayInTree();
    // One step lasts the period divided by the step count, and the step wraps back to 0 after the
    // last one.
    advance(ProgressHUDView::kSpinnerPeriod / ProgressHUDView::kSpinnerSteps);
    EXPECT_EQ(hud->spinnerStep(), (step + 1) % ProgressHUDView::kSpinnerSteps);
    EXPECT_TRUE(hud->needsDisplayInTree());
    advance(30);
    EXPECT_FALSE(hud->isHidden()); // a spinner stays until dismissed
    ProgressHUD::dismiss();
    EXPECT_TRUE(hud->isHidden());
}

TEST_F(InputProgressHUDTest, BoxIsDrawnInTheGlobalColoursAndTakesNoTouches)
{
    ProgressHUD::setBackgroundColor(0xff0000, 1.0);
    ProgressHUD::showInfoWithStatus("提示");
    UIRenderer renderer({ 375, 667 }, 1);
    renderer.render(*root);
    CGRect box = hud->boxFrame();
    // Sampled 12 points in from the box's top-left corner, well inside the box.
    UIColor corner = renderer.colorAt({ box.minX() + 12, box.minY() + 12 });
    EXPECT_EQ(corner, UIColor(1, 0, 0, 1));
    // A null hit at the box centre means touches pass through the overlay to whatever lies
    // beneath.
    EXPECT_EQ(overlay->hitTest(box.center(), nullptr), nullptr);
}

} // namespace
} // namespace sf::test
