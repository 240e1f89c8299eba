// A scroll view holds back the start of a touch on its content until it is clear the finger does not scroll.
#include "UITestSupport.h"

#include "ui/controls/UIButton.h"
#include "ui/scroll/UIScrollView.h"

namespace sf::test {
namespace {

class ContentTouchDelay : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, 320, 480 });
        scroll = std::make_shared<UIScrollView>(CGRect { 0, 0, 320, 480 });
        scroll->setContentSize({ 320, 2000 });
        root->addSubview(scroll);
        button = std::make_shared<UIButton>(CGRect { 100, 200, 120, 60 });
        button->addAction([this](UIControl&) { ++presses; }, UIControlEventTouchUpInside);
        scroll->addSubview(button);
    }
    std::shared_ptr<UIView> root;
    std::shared_ptr<UIScrollView> scroll;
    std::shared_ptr<UIButton> button;
    int presses { 0 };
};

TEST_F(ContentTouchDelay, TheContentHearsATouchWhenItCannotBeAScroll)
{
    struct Case {
        const char* name;
        bool delays;
        CGVector move; // a movement 0.05 s after the touch began, if any
        bool pressedWhileDown; // the button highlighted at 0.1 s
        int presses;
        bool scrolled;
    };
    const Case cases[] = {
        { "a short touch arrives whole at its end", true, { 0, 0 }, false, 1, false },
        { "without the delay at once", false, { 0, 0 }, true, 1, false },
        { "a drag within the delay scrolls and the content never hears of it", true, { 0, -60 }, false, 0, true },
        { "a sideways move the list cannot follow lets the touch through", true, { 40, 0 }, true, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses = 0;
        scroll->setContentOffset({ 0, 0 });
        scroll->setDelaysContentTouches(c.delays);
        CGPoint at { 160, 230 };
        dispatchTouch(root, UITouchPhase::Began, at);
        advance(0.05);
        if (c.move.dx != 0 || c.move.dy != 0) {
            at = { at.x + c.move.dx, at.y + c.move.dy };
            dispatchTouch(root, UITouchPhase::Moved, at);
        }
        advance(0.05);
        EXPECT_EQ(button->isHighlighted(), c.pressedWhileDown);
        dispatchTouch(root, UITouchPhase::Ended, at);
        advance(1);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(scroll->contentOffset().y > 0, c.scrolled);
        EXPECT_FALSE(button->isHighlighted());
    }

    // Held past the delay, the content hears the touch while the finger is still down.
    dispatchTouch(root, UITouchPhase::Began, { 160, 230 });
    advance(UIScrollView::kContentTouchDelay + 0.01);
    EXPECT_TRUE(button->isHighlighted());
    dispatchTouch(root, UITouchPhase::Ended, { 160, 230 });
}

} // namespace
} // namespace sf::test
