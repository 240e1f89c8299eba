/*
 * Tests alerts, action sheets and alert-controller sheets as drawn in an overlay view. SetUp
 * builds the overlay over the root and counts its change callbacks. Each test shows an alert,
 * finds the AlertOverlayView inside the overlay, reads its direct labels and its buttons, then
 * taps a button through ctx. It checks which title and index reach the ClickLog delegate and what
 * AlertCenter holds afterwards. Alerts stack, with the newest on show and the older one returning
 * once the newer is closed.
 */
#include <stdexcept>

#include "InputFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/overlays/AlertOverlayView.h"
#include "ui/overlays/OverlayHost.h"
#include "ui/overlays/UIActionSheet.h"
#include "ui/overlays/UIAlertController.h"
#include "ui/overlays/UIAlertView.h"

namespace sf::test {
namespace {

// One log serves both delegate interfaces and keeps (title, index) pairs in tap order, so tests
// can compare the whole sequence.
class ClickLog : public UIAlertViewDelegate, public UIActionSheetDelegate {
public:
    std::vector<std::pair<std::string, int>> clicks;
    void clickedButtonAtIndex(UIAlertView& alert, int index) override { clicks.push_back({ alert.title(), index }); }
    void clickedButtonAtIndex(UIActionSheet& sheet, int index) override { clicks.push_back({ sheet.title(), index }); }
};

class InputAlertTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // The callback bumps changes each time the overlay reports new content. Two shows must
        // therefore give at least two.
        overlay = OverlayHost::makeOverlayView(root->bounds(), [this] { ++changes; });
        root->addSubview(overlay);
        delegate = std::make_shared<ClickLog>();
    }
    // Throws instead of returning null, so a test that finds no alert view fails at once rather
    // than dereferencing null.
    AlertOverlayView& alertView()
    {
        if (auto* alerts = ctx.within(*overlay).first<AlertOverlayView>())
            return *alerts;
        throw std::runtime_error("no alert view");
    }
    // Matches on the current title. nullptr means no such button, which tests use to check that a
    // sheet's buttons are gone.
    UIButton* button(const std::string& title)
    {
        for (auto& b : alertView().buttons())
            if (b->currentTitle() == title)
                return b.get();
        return nullptr;
    }
    // Only labels whose direct superview is the alert view are kept, so they come out as the title
    // and then the message. Labels deeper in the tree are skipped.
    std::vector<std::string> labelTexts()
    {
        std::vector<std::string> texts;
        auto& alerts = alertView();
        for (auto* label : ctx.within(alerts).all<UILabel>())
            if (label->superview() == &alerts)
                texts.push_back(label->text());
        return texts;
    }

    std::shared_ptr<UIView> overlay;
    std::shared_ptr<ClickLog> delegate;
    int changes { 0 };
};

TEST_F(InputAlertTest, TappedAlertButtonReachesDelegateWithItsIndex)
{
    struct Case {
        const char* pressed;
        int index;
    };
    // The cancel title gets index 0 and the other button index 1.
    for (const Case& c : { Case { "联系客服", 0 }, Case { "重新输入", 1 } }) {
        SCOPED_TRACE(c.pressed);
        delegate->clicks.clear();
        auto alert = std::make_shared<UIAlertView>("找不到该学生", "学籍号有误", delegate, "联系客服",
            std::vector<std::string> { "重新输入" });
        alert->show();
        alert.reset(); // a shown alert keeps itself alive
        EXPECT_FALSE(alertView().isHidden());
        EXPECT_EQ(labelTexts(), (std::vector<std::string> { "找不到该学生", "学籍号有误" }));
        ASSERT_NE(button(c.pressed), nullptr);
        // The button must lie inside the drawn panel, not just somewhere in the overlay.
        EXPECT_TRUE(alertView().panelFrame().contains(button(c.pressed)->frame()));

        ctx.tap(*button(c.pressed));
        ASSERT_EQ(delegate->clicks.size(), 1u);
        EXPECT_EQ(delegate->clicks[0], std::make_pair(std::string("找不到该学生"), c.index));
        // After one tap the view hides and AlertCenter holds nothing, so the alert is fully
        // closed.
        EXPECT_TRUE(alertView().isHidden());
        EXPECT_FALSE(AlertCenter::shared().hasAlert());
    }
}

TEST_F(InputAlertTest, OverlayShowsNewestAlertAndLetsTouchesThroughWhenIdle)
{
    EXPECT_TRUE(alertView().isHidden());
    // With no alert shown, hitTest returns nullptr, so touches fall through to the views below the
    // overlay.
    EXPECT_EQ(overlay->hitTest({ 100, 100 }, nullptr), nullptr);

    auto first = std::make_shared<UIAlertView>("温馨提示", "请求超时！", delegate, "知道了");
    auto second = std::make_shared<UIAlertView>("成功", "分享成功", delegate, "好");
    first->show();
    second->show();
    EXPECT_GE(changes, 2);
    EXPECT_EQ(labelTexts(), (std::vector<std::string> { "成功", "分享成功" }));
    // A shown alert takes every touch, even outside its card.
    EXPECT_NE(overlay->hitTest({ 5, 5 }, nullptr), nullptr);

    ctx.tap(*button("好"));
    // Closing the newest alert brings back the older one's title and message.
    EXPECT_EQ(labelTexts(), (std::vector<std::string> { "温馨提示", "请求超时！" }));
    ctx.tap(*button("知道了"));
    EXPECT_EQ(delegate->clicks, (std::vector<std::pair<std::string, int>> { { "成功", 0 }, { "温馨提示", 0 } }));
}

// Drops the test's only pointer to the delegate while the alert is up. Pressing by title must
// still succeed and hide the alert.
TEST_F(InputAlertTest, ReleasedDelegateHearsNothing)
{
    auto alert = std::make_shared<UIAlertView>("温馨提示", "", delegate, "知道了");
    alert->show();
    delegate.reset();
    EXPECT_TRUE(AlertCenter::shared().pressButton("知道了"));
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(InputAlertTest, ActionSheetIndexesDestructiveFirstAndCancelLast)
{
    auto sheet = std::make_shared<UIActionSheet>("头像", delegate, "取消", "删除",
        std::vector<std::string> { "从相册选取", "拍一张" });
    // Indexes run destructive first (0), then the others (1, 2), then cancel (3). That is why
    // "拍一张" reports 2.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(*root);
    // The sheet sits at the bottom of the window.
    EXPECT_NEAR(alertView().panelFrame().maxY(), 667 - 8, 0.5);
    ctx.tap(*button("拍一张"));
    EXPECT_EQ(delegate->clicks, (std::vector<std::pair<std::string, int>> { { "头像", 2 } }));
}

// The Cancel action is added first but listed last. Tapping it must run only its own handler and
// close the sheet.
TEST_F(InputAlertTest, AlertControllerSheetListsCancelLastAndRunsTheTappedHandler)
{
    std::vector<std::string> ran;
    auto sheet = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    for (auto [title, style] : { std::pair { "取消", UIAlertActionStyle::Cancel }, std::pair { "从相册选取", UIAlertActionStyle::Default },
             std::pair { "拍一张", UIAlertActionStyle::Default } })
        sheet->addAction({ title, style, [&ran](const UIAlertAction& a) { ran.push_back(a.title); } });
    sheet->show();
    ASSERT_NE(AlertCenter::shared().top(), nullptr);
    EXPECT_EQ(AlertCenter::shared().top()->buttons, (std::vector<std::string> { "从相册选取", "拍一张", "取消" }));
    ctx.tap(*button("取消"));
    // The sheet's buttons are gone once it closes.
    EXPECT_EQ(button("拍一张"), nullptr);
    EXPECT_EQ(ran, (std::vector<std::string> { "取消" }));
}

} // namespace
} // namespace sf::test
