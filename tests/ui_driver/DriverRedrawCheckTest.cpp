// The driver's redraw check: partial frames as the window draws them, compared with a full redraw.
#include <cstdlib>

#include "foundation/NotificationCenter.h"
#include "ui/graphics/CGContext.h"
#include "ui_driver/DriverFixture.h"

using namespace sf;

namespace {

// A dot that lights up on the notification "light_dot"; `marks` says whether the change is
// marked as it should be.
class DotView : public UIView {
public:
    using UIView::UIView;
    // When false, setLit changes what the dot draws without marking it for display: the unmarked
    // change the check must catch.
    bool marks { true };
    void setLit(bool lit)
    {
        m_lit = lit;
        if (marks)
            setNeedsDisplay();
    }
    void drawRect(CGContext& context, const CGRect& rect) override
    {
        context.setFillColor(m_lit ? UIColor::redColor() : UIColor::grayColor());
        context.fillEllipseInRect(rect);
    }
    std::string className() const override { return "DotView"; }

private:
    bool m_lit { false };
};

class DriverRedrawCheck : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        dot = std::make_shared<DotView>(CGRect { 200, 20, 30, 30 });
        window->addSubview(dot);
        // The observer is tied to the dot. TearDown removes it because the default center outlives
        // each test.
        NotificationCenter::defaultCenter().addObserver<DotView>(dot, "light_dot",
            [](DotView& shown, const Notification&) { shown.setLit(true); });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(dot.get());
        DriverTest::TearDown();
    }
    ScriptDriver::Result runChecked(std::string_view script)
    {
        // Each call builds a new driver with the redraw check on, writing into the fixture's
        // output directory.
        ScriptDriver driver(window, 2);
        driver.setOutputDirectory(outputDir());
        driver.setRedrawCheck(true);
        return driver.runScript(script);
    }
    std::shared_ptr<DotView> dot;
};

} // namespace

TEST_F(DriverRedrawCheck, MarkedChangesAndOrdinaryCommandsPass)
{
    // The posted change marks itself, and the script then runs each kind of look; none may report
    // stale pixels.
    auto result = runChecked("settle\ntap Press\npost light_dot\nwait 1\nscreenshot shot.png\nsettle\n");
    EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(DriverRedrawCheck, AnUnmarkedChangeFailsTheNextLookWithTheViewAndRectangle)
{
    dot->marks = false;
    for (const char* look : { "wait 0.1", "settle", "screenshot shot.png" }) {
        SCOPED_TRACE(look);
        dot->setLit(false);
        dot->setNeedsDisplay();
        auto result = runChecked(std::string("settle\npost light_dot\n") + look + "\n");
        ASSERT_FALSE(result.ok);
        EXPECT_EQ(result.message.rfind("line 3: stale pixels", 0), 0u) << result.message;
        EXPECT_NE(result.message.find("DotView {200, 20, 30, 30}"), std::string::npos) << result.message;
    }
}

TEST_F(DriverRedrawCheck, TheEnvironmentTurnsItOn)
{
    const struct {
        const char* value;
        bool on;
    } cases[] = { { nullptr, false }, { "", false }, { "0", false }, { "1", true } };
    for (const auto& entry : cases) {
        // Unset, empty and "0" leave the check off; among these values, only "1" turns it on.
        if (entry.value)
            setenv("SCHOOLFIT_VERIFY_REDRAW", entry.value, 1);
        else
            unsetenv("SCHOOLFIT_VERIFY_REDRAW");
        EXPECT_EQ(ScriptDriver(window).redrawCheckOn(), entry.on) << (entry.value ? entry.value : "unset");
    }
    // Clears the variable so that later tests do not start with the check on.
    unsetenv("SCHOOLFIT_VERIFY_REDRAW");
}
