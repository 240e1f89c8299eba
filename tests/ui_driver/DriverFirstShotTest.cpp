// The first screenshot of a run is taken from the display's first frame when nothing changed
// after it; what that frame set off must still show.
#include "foundation/RunLoop.h"
#include "support/ScreenshotProbe.h"
#include "ui_driver/DriverFixture.h"

using namespace sf;

namespace {

// Green until first drawn; that drawing posts a change to red when asked to, as a view that
// loads what it shows once it is first drawn does.
class RecolouredWhenDrawn : public UIView {
public:
    RecolouredWhenDrawn(const CGRect& frame, bool recolour)
        : UIView(frame)
        , m_recolour(recolour)
    {
        setBackgroundColor(UIColor::greenColor());
    }
    void drawRect(CGContext&, const CGRect&) override
    {
        if (!m_recolour || m_posted)
            return;
        m_posted = true;
        std::weak_ptr<UIView> weak = sharedView();
        RunLoop::main().post([weak] {
            if (auto view = weak.lock())
                view->setBackgroundColor(UIColor::redColor());
        });
    }

private:
    bool m_recolour;
    bool m_posted { false };
};

} // namespace

TEST_F(DriverTest, FirstScreenshotShowsWhatItsFrameSetOff)
{
    const struct {
        bool recolour;
        UIColor expected;
    } cases[] = {
        { false, UIColor::greenColor() },
        { true, UIColor::redColor() },
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<RecolouredWhenDrawn>(CGRect { 20, 500, 60, 60 }, c.recolour);
        window->addSubview(view);
        // A new driver: its first screenshot is its display's first frame.
        ASSERT_TRUE(run("screenshot first.png").ok);
        auto probe = ScreenshotProbe::fromPng(outputDir() + "/first.png", 2);
        EXPECT_TRUE(ScreenshotProbe::near(probe.at({ 50, 530 }), c.expected)) << "recolour " << c.recolour;
        // A later screenshot draws everything again and agrees.
        ASSERT_TRUE(run("screenshot first.png\nscreenshot second.png").ok);
        auto second = ScreenshotProbe::fromPng(outputDir() + "/second.png", 2);
        EXPECT_TRUE(ScreenshotProbe::near(second.at({ 50, 530 }), c.expected)) << "recolour " << c.recolour;
        view->removeFromSuperview();
    }
}
