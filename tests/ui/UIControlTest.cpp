/*
 * Drives buttons and a page control through the fixture's tap, drag and touch helpers under a 400
 * x 400 root that holds a 100 x 40 OK button at (100, 100). Targets are registered per event and
 * are not kept alive by the button. Highlight follows the finger, disabled buttons are skipped by
 * hit testing, and per-state titles and colours fall back to normal. A system button's title takes
 * the tint of its nearest tinted ancestor. Image and title are laid out side by side and centred,
 * and the page control steps and clamps.
 */
#include "UITestSupport.h"

#include "ui/controls/UIButton.h"
#include "ui/controls/UIPageControl.h"
#include "ui/images/UIImage.h"

namespace sf::test {

namespace {

// Records each call in order; the up handler adds the button's current title.
struct Handler : UIResponder {
    std::vector<std::string> calls;
    void upInside(UIButton* b) { calls.push_back("up:" + b->currentTitle()); }
    void down() { calls.push_back("down"); }
};

class UIControls : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, 400, 400 });
        button = std::make_shared<UIButton>(CGRect { 100, 100, 100, 40 });
        button->setTitle("OK", UIControlStateNormal);
        root->addSubview(button);
    }
    std::shared_ptr<UIView> root;
    std::shared_ptr<UIButton> button;
};

} // namespace

TEST_F(UIControls, TargetActionByEventAndReleasedTarget)
{
    auto handler = std::make_shared<Handler>();
    // One target is registered through a shared_ptr and one through a raw pointer; after the
    // handler is released the tap is expected to leave no action at all, the raw-pointer one
    // included.
    button->addTarget(handler, &Handler::upInside, UIControlEventTouchUpInside);
    button->addTarget(handler.get(), &Handler::down, UIControlEventTouchDown);
    tap(root, { 150, 120 });
    EXPECT_EQ(handler->calls, (std::vector<std::string> { "down", "up:OK" }));

    // Up far outside is not a press.
    handler->calls.clear();
    // The drag ends at (390, 390), far outside the button's 100..200 by 100..140 area, so only the
    // down event fires.
    drag(root, { 150, 120 }, { 390, 390 });
    EXPECT_EQ(handler->calls, std::vector<std::string> { "down" });

    handler.reset();
    tap(root, { 150, 120 }); // the released target is not called and nothing breaks
    EXPECT_FALSE(button->hasActions());
}

TEST_F(UIControls, HighlightFollowsTheFingerAndIsObservable)
{
    std::vector<bool> seen;
    button->onStateChange = [&](UIControl& c) { seen.push_back(c.isHighlighted()); };
    // Began inside highlights, Moved far outside clears it and Ended there changes nothing, so
    // exactly two state changes are seen.
    ScreenContext(root).touch(UITouchPhase::Began, { 150, 120 });
    EXPECT_EQ(button->state(), UIControlStateHighlighted);
    ScreenContext(root).touch(UITouchPhase::Moved, { 390, 390 });
    EXPECT_FALSE(button->isHighlighted());
    ScreenContext(root).touch(UITouchPhase::Ended, { 390, 390 });
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
}

TEST_F(UIControls, DisabledButtonPassesTouchesToTheViewBehind)
{
    int pressed = 0;
    button->addAction([&](UIControl&) { ++pressed; }, UIControlEventTouchUpInside);
    button->setEnabled(false);
    // Hit testing returns the root, not the disabled button.
    EXPECT_EQ(root->hitTest({ 150, 120 }, nullptr), root.get());
    tap(root, { 150, 120 });
    EXPECT_EQ(pressed, 0);
}

TEST_F(UIControls, PerStateValuesFallBackToNormal)
{
    button->setTitleColor(UIColor::redColor(), UIControlStateNormal);
    button->setTitle("Sel", UIControlStateSelected);
    // No highlighted colour was set, so the normal red is used.
    EXPECT_EQ(button->titleColorForState(UIControlStateHighlighted), UIColor::redColor());
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Sel");
    EXPECT_EQ(button->titleLabel().text(), "Sel");
    button->setHighlighted(true); // selected + highlighted falls back to selected
    EXPECT_EQ(button->currentTitle(), "Sel");
    auto system = UIButton::buttonWithType(UIButtonType::System);
    // Without a title colour, a system button shows system blue and a plain one white.
    EXPECT_EQ(system->currentTitleColor(), UIColor::systemBlueColor());
    EXPECT_EQ(std::make_shared<UIButton>()->currentTitleColor(), UIColor::whiteColor());
}

TEST_F(UIControls, SystemButtonTitleFollowsTheTintItInherits)
{
    // Titled first, then placed under a tinted ancestor, as bar items are.
    auto system = UIButton::buttonWithType(UIButtonType::System);
    // The title is set before the button joins a tinted tree; its colour must follow the tint on
    // insertion and on each later change, and the nearest ancestor with its own tint wins.
    system->setTitle("取消", UIControlStateNormal);
    auto holder = std::make_shared<UIView>();
    holder->addSubview(system);
    auto bar = std::make_shared<UIView>();
    bar->setTintColor(UIColor::whiteColor());
    bar->addSubview(holder);
    EXPECT_EQ(system->titleLabel().textColor(), UIColor::whiteColor());

    bar->setTintColor(UIColor::redColor());
    EXPECT_EQ(system->titleLabel().textColor(), UIColor::redColor());
    // A view between them with its own tint shields it.
    holder->setTintColor(UIColor::greenColor());
    bar->setTintColor(UIColor::blackColor());
    EXPECT_EQ(system->titleLabel().textColor(), UIColor::greenColor());
}

TEST_F(UIControls, ButtonLaysOutImageThenTitleWithInsets)
{
    auto image = UIImage::imageWithSize({ 20, 20 }, 2, [](CGContext&) {});
    button->setImage(image, UIControlStateNormal);
    button->layoutIfNeeded();
    CGRect img = button->imageView().frame(), title = button->titleLabel().frame();
    EXPECT_DOUBLE_EQ(img.maxX(), title.minX());
    // The image ends where the title starts and the pair is centred in the 100-point width
    // (midpoint 50) and the 40-point height (midY 20).
    EXPECT_NEAR((img.minX() + title.maxX()) / 2, 50, 1e-9); // the pair is centred
    EXPECT_NEAR(img.midY(), 20, 1e-9);

    // Insets of -20 left and 20 right move the title 20 points left without changing its width.
    button->setTitleEdgeInsets({ 0, -20, 0, 20 });
    button->layoutIfNeeded();
    EXPECT_NEAR(button->titleLabel().frame().minX(), title.minX() - 20, 1e-9);

    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->setContentEdgeInsets({ 0, 10, 0, 0 });
    button->layoutIfNeeded();
    // Left alignment with a 10-point content inset puts the image at x = 10.
    EXPECT_NEAR(button->imageView().frame().minX(), 10, 1e-9);
}

TEST_F(UIControls, ImageTallerThanTheButtonShrinksAndTheTitleStartsWhereItEnds)
{
    auto tall = UIImage::imageWithSize({ 20, 80 }, 2, [](CGContext&) {});
    button->setImage(tall, UIControlStateNormal);
    button->layoutIfNeeded();
    CGRect img = button->imageView().frame(), title = button->titleLabel().frame();
    EXPECT_NEAR(img.height(), button->bounds().size.height, 1e-9);
    // The 20 x 80 image shrinks to the button's 40-point height and keeps its 1:4 shape, so it is
    // 10 wide.
    EXPECT_NEAR(img.width() * 4, img.height(), 1e-9);
    EXPECT_DOUBLE_EQ(img.maxX(), title.minX());
    EXPECT_NEAR((img.minX() + title.maxX()) / 2, 50, 1e-9);
}

TEST_F(UIControls, PageControlStepsByHalfAndClamps)
{
    auto pages = std::make_shared<UIPageControl>(CGRect { 0, 300, 400, 37 });
    root->addSubview(pages);
    pages->setNumberOfPages(3);
    int changes = 0;
    pages->addAction([&](UIControl&) { ++changes; }, UIControlEventValueChanged);
    // x = 350 lies right of the 400-wide control's centre, so each tap steps forward: 0 to 1 to 2,
    // and the third tap changes nothing.
    tap(root, { 350, 310 });
    tap(root, { 350, 310 });
    tap(root, { 350, 310 }); // already last
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(changes, 2);
    // Out-of-range pages clamp to the last page, and shrinking to one page moves the current page
    // to 0.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 2);
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
}

} // namespace sf::test
