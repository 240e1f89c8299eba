/*
 * Runs short scripts through DriverTest's run() against the fixture window. It checks what each
 * command does to views, timers, notifications, alerts, user defaults and output files. A failing
 * script returns ok false with a message that begins "line N:", where N counts blank and comment
 * lines. wait and hold move the run loop's clock by exactly their seconds, so timer and gesture
 * checks compare virtual times. Two helper views stand for late placement: one sets its children's
 * frames only in layoutSubviews, and one adds a label only when first drawn.
 */
#include <cairo.h>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "ui/gestures/UILongPressGestureRecognizer.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/scroll/UIScrollView.h"
#include "ui_driver/DriverFixture.h"

using namespace sf;
using nlohmann::json;

namespace {

// Covers the window and places its button and scroll view only when laid out, as a screen
// just pushed does.
class LaidOutLater : public UIView {
public:
    // Neither child gets a frame until layoutSubviews runs, so before layout there is nothing in
    // place to tap or drag.
    LaidOutLater()
        : UIView(UIScreen::mainScreen().bounds())
    {
        button = UIButton::buttonWithType(UIButtonType::System);
        button->setTitle("Later", UIControlStateNormal);
        addSubview(button);
        scroll = std::make_shared<UIScrollView>(CGRect {});
        scroll->setContentSize({ 375, 1000 });
        addSubview(scroll);
    }
    void layoutSubviews() override
    {
        // The button spans x 100 to 220 and y 100 to 144, which holds tap-at 160 122. The scroll
        // view spans y 300 to 600, which holds the drag's start at y 550.
        button->setFrame({ 100, 100, 120, 44 });
        scroll->setFrame({ 0, 300, 375, 300 });
    }

    std::shared_ptr<UIButton> button;
    std::shared_ptr<UIScrollView> scroll;
};

} // namespace

TEST_F(DriverTest, TapByTextReachesTheButtonAction)
{
    // Each line runs the button's action once: two lines give two presses.
    auto result = run("tap Press\ntap Press\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(presses, 2);
}

TEST_F(DriverTest, TapPicksTheFrontmostOfEqualTexts)
{
    ASSERT_TRUE(run("tap Twin").ok);
    // 2 is the value the frontmost of the two "Twin" buttons leaves.
    EXPECT_EQ(twinPressed, 2);
}

TEST_F(DriverTest, TapFailsWithTheLineNumberOfAMissingOrUnreachableText)
{
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        { "# a comment\n\ntap Nowhere\ntap Press\n", "line 3:" },
        { "tap Press\ntap Ghost\n", "line 2:" }, // hidden
        { "tap Covered\n", "line 1:" }, // under another view
        { "tap Press\nfly away\n", "line 2:" }, // not a command
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.script);
        presses = 0;
        auto result = run(entry.script);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.rfind(entry.line, 0), 0u) << result.message;
        // The failing line stops the script: nothing after it runs.
        EXPECT_LE(presses, 1);
    }
    // Across every case, the covered button never received a press.
    EXPECT_EQ(coveredPresses, 0);
}

TEST_F(DriverTest, TapAtDeliversAtWindowPoints)
{
    // One of the two points presses the Press button. A tap at a point that presses nothing is
    // still no error.
    ASSERT_TRUE(run("tap-at 80 152\ntap-at 300 600\n").ok);
    EXPECT_EQ(presses, 1);
}

TEST_F(DriverTest, TapAtAndScrollLayTheScreenOutFirst)
{
    auto later = std::make_shared<LaidOutLater>();
    int laterPresses = 0;
    later->button->addAction([&](UIControl&) { ++laterPresses; }, UIControlEventTouchUpInside);
    screen->view()->addSubview(later);
    // Leaves layout pending, so the driver itself must lay the screen out before tap-at can reach
    // the button.
    later->setNeedsLayout();
    ASSERT_TRUE(run("tap-at 160 122\n").ok);
    EXPECT_EQ(laterPresses, 1);

    // Layout is pending again before the drag.
    later->setNeedsLayout();
    ASSERT_TRUE(run("scroll 187 550 0 -200\nwait 2\n").ok);
    // Dragging up by 200 points moves the content offset down past 100.
    EXPECT_GT(later->scroll->contentOffset().y, 100);
}

TEST_F(DriverTest, TypeGoesIntoTheFieldTappedByItsPlaceholder)
{
    // "Name" is the field's placeholder. The tap focuses the field, and type inserts spaces and
    // Chinese as written.
    auto result = run("tap Name\ntype 张三 abc\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(field->text(), "张三 abc");
    // Once typed into, the field is found by its text as well.
    EXPECT_TRUE(run("tap 张三 abc\ntype !").ok);
    EXPECT_EQ(field->text(), "张三 abc!");
}

TEST_F(DriverTest, TypeWithoutFocusFails)
{
    auto result = run("type hello");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.rfind("line 1:", 0), 0u);
}

TEST_F(DriverTest, WaitAdvancesTheClockAndFiresTimers)
{
    int fired = 0;
    // Fires once, 2 s after being scheduled on the run loop's clock.
    auto timer = Timer::scheduled(2, false, [&](Timer&) { ++fired; });
    double start = RunLoop::main().now();
    ASSERT_TRUE(run("wait 1.5").ok);
    EXPECT_EQ(fired, 0);
    ASSERT_TRUE(run("wait 0.5").ok);
    EXPECT_EQ(fired, 1);
    // The two waits moved the clock by exactly 1.5 + 0.5 s.
    EXPECT_NEAR(RunLoop::main().now() - start, 2, 1e-9);
}

TEST_F(DriverTest, HoldKeepsTheFingerDownWhileTheClockMoves)
{
    int began = 0;
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->addAction([&](UIGestureRecognizer& recognizer) {
        if (recognizer.state() == UIGestureRecognizerState::Began)
            ++began;
    });
    // The label must accept touches before a long press on it can begin.
    label->setUserInteractionEnabled(true);
    label->addGestureRecognizer(press);
    double start = RunLoop::main().now();
    ASSERT_TRUE(run("hold Hello 0.2").ok);
    // 0.2 s is too short to begin the long press; 1 s is long enough.
    EXPECT_EQ(began, 0);
    ASSERT_TRUE(run("hold Hello 1").ok);
    EXPECT_EQ(began, 1);
    // The two holds moved the clock by 0.2 + 1 s.
    EXPECT_NEAR(RunLoop::main().now() - start, 1.2, 1e-9);
}

TEST_F(DriverTest, QuitStopsTheScript)
{
    auto result = run("tap Press\nquit\ntap Press\n");
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(presses, 1);
}

TEST_F(DriverTest, PostAndPressAlertReachTheirReceivers)
{
    // The shared int owns the observation, and the block counts deliveries into it.
    auto observer = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver<int>(observer, "reload_index", [](int& count, const Notification&) { ++count; });
    int pressed = -1;
    AlertCenter::shared().present({ AlertRecord::Style::Alert, "温馨提示", "网络错误", { "取消", "知道了" },
        [&](int index) { pressed = index; } });

    auto result = run("post reload_index\npress-alert 知道了\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(*observer, 1);
    // 知道了 is the second of the alert's two buttons, so the handler gets index 1 and the alert
    // closes.
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(AlertCenter::shared().hasAlert());

    // With no alert up, press-alert fails. A title the alert lacks also fails and leaves the alert
    // up.
    EXPECT_FALSE(run("press-alert 知道了").ok);
    AlertCenter::shared().present({ AlertRecord::Style::Alert, "温馨提示", "", { "知道了" }, nullptr });
    EXPECT_FALSE(run("press-alert OK").ok);
    EXPECT_TRUE(AlertCenter::shared().hasAlert());
}

TEST_F(DriverTest, SettleRunsQueuedWorkUntilIdle)
{
    int ran = 0;
    // The outer task posts the inner one while it runs. settle must therefore keep going until
    // nothing is pending, not stop after what was queued at the start.
    RunLoop::main().post([&] { RunLoop::main().post([&] { ++ran; }); });
    ASSERT_TRUE(run("settle").ok);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(RunLoop::main().hasPendingTasks());
}

TEST_F(DriverTest, DefaultsWritesTheUserDefaults)
{
    UserDefaults::standard().setObject(Value("42"), "student_id");
    // The path is relative to the output directory, and the "state" folder is made on the way.
    ASSERT_TRUE(run("defaults state/defaults.json").ok);
    auto written = json::parse(readOutput("state/defaults.json"));
    EXPECT_EQ(written["student_id"], "42");
}

TEST_F(DriverTest, ScreenshotWritesThePhoneSizedPng)
{
    ASSERT_TRUE(run("screenshot shots/screen.png").ok);
    std::string path = outputDir() + "/shots/screen.png";
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The image has twice the screen's points in each direction.
    EXPECT_EQ(cairo_image_surface_get_width(image), 750);
    EXPECT_EQ(cairo_image_surface_get_height(image), 1334);
    // The red button's middle, at twice its point coordinates.
    cairo_surface_flush(image);
    auto* pixels = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    // At scale 2, point (30, 140) is pixel column 60 of row 280, and ARGB32 takes four bytes a
    // pixel. Masking off the alpha byte leaves pure red.
    auto pixel = *reinterpret_cast<const uint32_t*>(pixels + 2 * 140 * stride + 4 * (2 * 30));
    EXPECT_EQ(pixel & 0xffffffu, 0xff0000u);
    cairo_surface_destroy(image);
}

TEST_F(DriverTest, OutputToAnUnwritablePlaceFails)
{
    std::filesystem::create_directories(outputDir());
    // A folder where the file should go cannot be opened for writing.
    std::filesystem::create_directories(outputDir() + "/taken.json");
    auto result = run("dump taken.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.rfind("line 1:", 0), 0u);
}

TEST_F(DriverTest, SwipeLeftRevealsTheDeleteButtonOfThatRow)
{
    // The waits advance the clock between swiping, tapping the revealed 删除 button and the check.
    auto result = run("swipe-left Row 2\nwait 0.5\ntap 删除\nwait 0.5\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(rows->deletedRow, 2);
}

TEST_F(DriverTest, ScrollDragsRowsIntoView)
{
    // Row 9 lies below the table's visible part until the table is dragged up.
    auto before = run("tap Row 9");
    // Before any drag, Row 9 cannot be reached.
    EXPECT_FALSE(before.ok);
    // Dragging 300 points up brings Row 9 into reach, and the offset ends above 150.
    auto result = run("scroll 187 600 0 -300\nwait 2\ntap Row 9\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_GT(table->contentOffset().y, 150);
}

TEST_F(DriverTest, TapHoldAndSwipeFindViewsByTheNameOfTheirImage)
{
    // A plus button and an avatar show only pictures; row 3 of the table shows one too.
    auto plus = UIButton::buttonWithType(UIButtonType::Custom);
    plus->setFrame({ 300, 180, 60, 60 });
    plus->setImage(UIImage::imageNamed("icon_plus_1"), UIControlStateNormal);
    int plusTaps = 0;
    plus->addAction([&](UIControl&) { ++plusTaps; }, UIControlEventTouchUpInside);
    screen->view()->addSubview(plus);
    auto avatar = std::make_shared<UIImageView>(UIImage::imageNamed("fm10_user"));
    avatar->setFrame({ 250, 70, 60, 60 });
    avatar->setUserInteractionEnabled(true);
    int held = 0;
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->addAction([&](UIGestureRecognizer& recognizer) {
        if (recognizer.state() == UIGestureRecognizerState::Began)
            ++held;
    });
    avatar->addGestureRecognizer(press);
    screen->view()->addSubview(avatar);

    // Views are matched by image name: icon_plus_1 is tapped twice and fm10_user is held for 1 s.
    // The row showing icon_user, row 3, is swiped and deleted.
    auto result = run("tap icon_plus_1\ntap icon_plus_1\nhold fm10_user 1\nswipe-left icon_user\nwait 0.5\ntap 删除\nwait 0.5\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(plusTaps, 2);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(rows->deletedRow, 3);

    result = run("tap icon_minus_9");
    EXPECT_FALSE(result.ok);
    // An unknown name fails with a message that calls it a text or image.
    EXPECT_NE(result.message.find("text or image \"icon_minus_9\""), std::string::npos) << result.message;
}

TEST_F(DriverTest, TapOnALabelDrawnOverAButtonPressesTheButtonBeneath)
{
    int dayPresses = 0;
    auto day = addButton("", { 200, 180, 60, 44 });
    day->addAction([&dayPresses](UIControl&) { ++dayPresses; }, UIControlEventTouchUpInside);
    // The label lies inside the button's frame and takes no touches, so a tap on its text reaches
    // the button.
    auto number = std::make_shared<UILabel>(CGRect { 210, 190, 40, 24 });
    number->setText("12");
    screen->view()->addSubview(number);
    ASSERT_TRUE(run("tap 12\n").ok);
    EXPECT_EQ(dayPresses, 1);

    // Under a view drawn above it that takes the touch, a text is covered.
    auto sheet = std::make_shared<UIView>(CGRect { 190, 170, 100, 70 });
    screen->view()->addSubview(sheet);
    auto result = run("tap 12\n");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("covered"), std::string::npos) << result.message;
    EXPECT_EQ(dayPresses, 1);
}

TEST_F(DriverTest, KeyEditsAtTheCaretAndWheelScrollsUnderThePointer)
{
    // Left puts the caret between b and c, BackSpace removes b, and End returns to the end: "abc"
    // becomes "ac", then "acd".
    ASSERT_TRUE(run("tap Name\ntype abc\nkey Left\nkey BackSpace\nkey End\ntype d\n").ok);
    EXPECT_EQ(field->text(), "acd");
    // Select all, cut, then paste twice gives two copies of "acd".
    ASSERT_TRUE(run("key ctrl+a\nkey ctrl+x\nkey ctrl+v\nkey ctrl+v\n").ok);
    EXPECT_EQ(field->text(), "acdacd");
    ASSERT_TRUE(run("key Escape\n").ok);
    EXPECT_FALSE(field->isFirstResponder());
    auto result = run("key Return\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.rfind("line 1:", 0), 0u) << result.message;

    ASSERT_TRUE(run("wheel 187 500 0 80\n").ok);
    // A wheel step of 80 over the table moves its offset by exactly 80.
    EXPECT_EQ(table->contentOffset().y, 80);
    // Over the label nothing scrolls, and that is no error.
    ASSERT_TRUE(run("wheel 60 95 0 80\n").ok);
    EXPECT_EQ(table->contentOffset().y, 80);
}

namespace {

// Places a label the first time it is drawn, as the chart places its point markers.
class PlacesWhenDrawn : public UIView {
public:
    using UIView::UIView;
    void drawRect(CGContext&, const CGRect&) override
    {
        // Only the first draw adds the label; later draws do nothing.
        if (placed)
            return;
        placed = true;
        auto label = std::make_shared<UILabel>(CGRect { 0, 0, 80, 20 });
        label->setText("Placed");
        addSubview(label);
    }
    bool placed { false };
};

} // namespace

TEST_F(DriverTest, DumpFollowsADisplayPass)
{
    screen->view()->addSubview(std::make_shared<PlacesWhenDrawn>(CGRect { 200, 80, 100, 30 }));
    // The label exists only after a draw, so finding "Placed" shows that dump draws before it
    // writes the tree.
    ASSERT_TRUE(run("dump tree.json\n").ok);
    EXPECT_NE(readOutput("tree.json").find("\"Placed\""), std::string::npos);
}
