/*
 * Checks DateSelectPickView on a 375 x 667 screen with a manual clock, where "now" is pinned at
 * 20:00 UTC on 3 May 2016. LocalZone sets the phone's zone through TZ for one case at a time.
 * build makes and draws a panel so its picker and buttons exist, and DayLog records each day
 * string sent to the delegate. The tests compare the wheels, which show GMT+8, with the text 完成
 * sends in the phone's zone, and check the layout, the date limits, the cancel slide and
 * SetCurrShowTime's parsing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "DialProbe.h"
#include "foundation/Date.h"
#include "support/ScreenContext.h"
#include "training/DateSelectPickView.h"
#include "ui/graphics/UIScreen.h"

using namespace dial_probe;
using sf::CGRect;
using sf::Date;
using sf::DateComponents;

namespace {

constexpr double W = 375;
constexpr double H = 667;

// The phone's time zone for as long as it lives.
class LocalZone {
public:
    // Saves any TZ value before overwriting it, then calls tzset so local-time conversions see the
    // new zone at once.
    explicit LocalZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts back the saved zone, or removes TZ if there was none, and calls tzset again so the next
    // case starts from the process's own zone.
    ~LocalZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> m_old;
};

// Seconds are always 0. For example, utc(2016, 5, 3, 20) is 04:00 on 4 May in GMT+8.
Date utc(int year, int month, int day, int hour, int minute = 0)
{
    return sf::Calendar::dateFromComponents({ year, month, day, hour, minute, 0 }, sf::TimeZone::utc());
}

class DayLog : public DateSelectPickViewDeleget {
public:
    void setDate(const std::string& date) override { days.push_back(date); }
    std::vector<std::string> days;
};

// A panel as the result-entry screens make it, below a 375 x 667 screen, with a fixed "now".
class DatePanel : public ManualClockTest {
protected:
    // The base set-up runs first, then the screen bounds and now are fixed. Each case may move now
    // again through setNow.
    void SetUp() override
    {
        ManualClockTest::SetUp();
        sf::UIScreen::mainScreen().setBounds({ 0, 0, W, H });
        setNow(utc(2016, 5, 3, 20));
    }

    static void setNow(Date date) { Date::setNowForTesting(date.timeIntervalSince1970()); }

    // Made and drawn once, so its content exists.
    void build()
    {
        // Placed at y = 667, just below the screen, 246 points high. The delegate is the fixture's
        // log, which the fixture keeps alive.
        panel = DateSelectPickView::initWithFrame({ 0, H, W, 246 });
        panel->Delegate = log;
        renderer.render(*panel);
        ASSERT_TRUE(panel->datePicker);
    }
    DateComponents wheels() const { return panel->datePicker->selectedComponents(); }
    // The panel waits below the screen, where no finger reaches: its buttons are pressed
    // through their control events; ButtonsAnswerTaps taps them on screen.
    void pressDone() { panel->OkBt->sendActionsForControlEvents(sf::UIControlEventTouchUpInside); }
    void pressCancel() { panel->Cancel->sendActionsForControlEvents(sf::UIControlEventTouchUpInside); }
    // The day "完成" would send now.
    std::string doneText()
    {
        // The log is cleared first, so the result is only what this press sent, or "<nothing>"
        // when it sent none.
        log->days.clear();
        pressDone();
        return log->days.empty() ? "<nothing>" : log->days.back();
    }

    std::shared_ptr<DayLog> log = std::make_shared<DayLog>();
    std::shared_ptr<DateSelectPickView> panel;
    // The renderer is 266 points high rather than 246 because the picker's frame runs from 50 to
    // 266, past the panel's own height.
    sf::UIRenderer renderer { { W, 266 }, 2 };
};

struct DayOnWheels {
    int year, month, day;
};

} // namespace

TEST_F(DatePanel, DoneUntouchedSendsTheDayOfNowInThePhonesZoneWhileTheWheelsShowGmtPlus8)
{
    struct Case {
        const char* zone;
        Date now;
        DayOnWheels wheels;
        const char* text;
    };
    const Case cases[] = {
        { "Asia/Shanghai", utc(2016, 5, 3, 20), { 2016, 5, 4 }, "2016-05-04" },
        // Behind GMT+8: the text names the day before the wheels'.
        { "America/New_York", utc(2016, 5, 3, 20), { 2016, 5, 4 }, "2016-05-03" },
        // Ahead of GMT+8: the day after.
        { "Pacific/Auckland", utc(2016, 5, 3, 13), { 2016, 5, 3 }, "2016-05-04" },
        { "UTC", utc(2016, 5, 3, 12), { 2016, 5, 3 }, "2016-05-03" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The zone is set before now and the build and ends with the iteration, so each case gets
        // a fresh panel in its own zone. For example, New York in May is UTC-4, so 20:00 UTC is
        // 16:00 on 3 May there while GMT+8 already shows 4 May.
        LocalZone zone(c.zone);
        setNow(c.now);
        build();
        EXPECT_EQ(panel->datePicker->date(), c.now);
        EXPECT_EQ(wheels().year, c.wheels.year);
        EXPECT_EQ(wheels().month, c.wheels.month);
        EXPECT_EQ(wheels().day, c.wheels.day);
        EXPECT_EQ(doneText(), c.text);
        EXPECT_EQ(panel->frame(), (CGRect { 0, H, W, 246 })) << "完成 leaves moving the panel to the host";
    }
}

TEST_F(DatePanel, BuildsAStripWithTwoButtonsOverADateOnlyPicker)
{
    build();
    ASSERT_EQ(panel->subviews().size(), 1u);
    EXPECT_EQ(panel->subviews()[0], panel->selectView);
    const auto& strip = panel->selectView->subviews();
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[0], panel->OkBt);
    EXPECT_EQ(strip[1], panel->Cancel);
    EXPECT_EQ(strip[2], panel->datePicker);

    EXPECT_EQ(panel->selectView->frame(), (CGRect { 0, 0, W, 246 }));
    EXPECT_EQ(panel->OkBt->frame(), (CGRect { W - 80, 0, 80, 50 }));
    EXPECT_EQ(panel->Cancel->frame(), (CGRect { 0, 0, 80, 50 }));
    EXPECT_EQ(panel->datePicker->frame(), (CGRect { 0, 50, W, 216 }));
    EXPECT_EQ(panel->OkBt->currentTitle(), "完成");
    EXPECT_EQ(panel->Cancel->currentTitle(), "取消");
    EXPECT_EQ(panel->datePicker->datePickerMode(), sf::UIDatePickerMode::Date);
    // The picker's zone stays at 8 * 3600 seconds from GMT whatever TZ says.
    EXPECT_EQ(panel->datePicker->timeZone(), sf::TimeZone::forSecondsFromGMT(8 * 3600));
    for (auto* button : { panel->OkBt.get(), panel->Cancel.get() }) {
        EXPECT_EQ(button->buttonType(), sf::UIButtonType::System);
        EXPECT_EQ(button->titleLabel().font(), sf::UIFont::systemFontOfSize(18));
        EXPECT_TRUE(isNear(button->tintColor(), hex(0x43d8de)));
    }

    // The first frame already shows laid-out titles, the strip, and the picker 20 points past the strip.
    auto inkIn = [&](const CGRect& box) {
        int count = 0;
        for (double y = box.minY(); y < box.maxY(); y += 1)
            for (double x = box.minX(); x < box.maxX(); x += 1)
                count += isNear(renderer.colorAt({ x, y }), hex(0x43d8de), 0.15) ? 1 : 0;
        return count;
    };
    EXPECT_GT(inkIn({ W - 80, 0, 80, 50 }), 20);
    EXPECT_GT(inkIn({ 0, 0, 80, 50 }), 20);
    EXPECT_TRUE(isNear(renderer.colorAt({ W / 2, 25 }), hex(0xf3f3f3)));
    EXPECT_TRUE(isNear(renderer.colorAt({ 2, 60 }), hex(0xffffff)));
    // y = 262 is past the panel's 246 points but inside the picker's 50 to 266, so the picker is
    // drawn unclipped there.
    EXPECT_TRUE(isNear(renderer.colorAt({ 2, 262 }), hex(0xffffff)));
}

TEST_F(DatePanel, RedrawingBuildsNothingFurtherAndKeepsTheChosenDay)
{
    build();
    auto strip = panel->selectView;
    auto picker = panel->datePicker;
    // Setting component 2 to 1 makes the wheels read day 1, as the cancel test also shows. The
    // redraws below must keep that date.
    picker->selectValue(2, 1);
    const Date chosen = picker->date();

    setNow(utc(2016, 5, 3, 23));
    panel->setNeedsDisplay();
    renderer.render(*panel);
    renderer.render(*panel);
    EXPECT_EQ(panel->subviews().size(), 1u);
    EXPECT_EQ(panel->selectView, strip);
    EXPECT_EQ(panel->datePicker, picker);
    EXPECT_EQ(strip->subviews().size(), 3u);
    EXPECT_EQ(picker->date(), chosen);
    EXPECT_FALSE(renderer.renderIfNeeded(*panel)) << "an idle panel asks for no more frames";
}

TEST_F(DatePanel, PickerStaysBetweenTheBuildMomentAndTheSecondDayOf1970)
{
    LocalZone zone("Asia/Shanghai");
    build();
    const Date built = utc(2016, 5, 3, 20);
    EXPECT_EQ(panel->datePicker->maximumDate(), built);
    // 100000 seconds is 03:46:40 UTC on 2 January 1970, which is 11:46:40 in GMT+8, so the
    // earliest day sent is 1970-01-02.
    EXPECT_EQ(panel->datePicker->minimumDate(), Date(100000));

    // Time moves on after building; the limit stays at the building moment.
    setNow(utc(2017, 1, 1, 0));
    // Year 2017 and then day 5 of May 2016 both lie past the building moment, so the picker is
    // held at it. The later setNow does not move the limit.
    panel->datePicker->selectValue(0, 2017);
    EXPECT_EQ(panel->datePicker->date(), built);
    panel->datePicker->selectValue(2, 5);
    EXPECT_EQ(panel->datePicker->date(), built);

    // 1969 and then day 1 of January 1970 both fall before the minimum, so the picker is held at
    // it.
    panel->datePicker->selectValue(0, 1969);
    EXPECT_EQ(panel->datePicker->date(), Date(100000));
    EXPECT_EQ(doneText(), "1970-01-02");
    panel->datePicker->selectValue(2, 1);
    EXPECT_EQ(panel->datePicker->date(), Date(100000));
}

TEST_F(DatePanel, ChosenDayThenCancelSendsNothingSlidesDownAndIsKeptForTheNextShowing)
{
    LocalZone zone("Asia/Shanghai");
    build();
    // Shown by the host.
    PreHelper::MoveToCurrBtAmin(panel, H - 310, "V");
    advance(0.6);
    ASSERT_EQ(panel->presentation().frame, (CGRect { 0, H - 310, W, 246 }));

    panel->datePicker->selectValue(2, 1);
    pressCancel();
    EXPECT_TRUE(log->days.empty());
    // Cancel sets the final frame at once: back at y = 667 and 216 high instead of 246, while the
    // presentation layer still animates.
    EXPECT_EQ(panel->frame(), (CGRect { 0, H, W, 216 }));
    advance(0.1);
    // Eased in: a fifth of the time covers less than a fifth of the way.
    double y = panel->presentation().frame.origin.y;
    EXPECT_GT(y, H - 310);
    // After 0.1 s an even pace would have covered 62 of the 310 points, and ease-in covers less.
    EXPECT_LT(y, H - 310 + 0.2 * 310);
    advance(0.41);
    EXPECT_FALSE(panel->hasAnimations());
    EXPECT_EQ(panel->presentation().frame, (CGRect { 0, H, W, 216 }));
    sf::RunLoop::main().runPending();
    EXPECT_TRUE(log->days.empty());

    // Shown again: only y moves, the height stays 216 and the chosen day is still there.
    PreHelper::MoveToCurrBtAmin(panel, H - 310, "V");
    advance(0.6);
    EXPECT_EQ(panel->frame(), (CGRect { 0, H - 310, W, 216 }));
    EXPECT_EQ(wheels().day, 1);
    EXPECT_EQ(doneText(), "2016-05-01");
}

TEST_F(DatePanel, ButtonsAnswerTaps)
{
    LocalZone zone("Asia/Shanghai");
    build();
    auto root = std::make_shared<sf::UIView>(CGRect { 0, 0, W, H });
    panel->setFrame({ 0, H - 266, W, 246 });
    root->addSubview(panel);
    root->layoutIfNeeded();
    ScreenContext ctx(root);
    // The panel's top is at 667 - 266 = 401, so y 426 is mid-strip. x 335 falls in the done button
    // (295 to 375), and x 40 falls in cancel (0 to 80).
    ctx.tapAt({ W - 40, H - 266 + 25 });
    EXPECT_EQ(log->days, std::vector<std::string> { "2016-05-04" });
    ctx.tapAt({ 40, H - 266 + 25 });
    EXPECT_EQ(panel->frame(), (CGRect { 0, H, W, 216 }));
    EXPECT_EQ(log->days.size(), 1u);
}

TEST_F(DatePanel, SetCurrShowTimeReadsADayInThePhonesZone)
{
    struct Case {
        const char* zone;
        const char* text;
        std::optional<DayOnWheels> wheels; // nothing: unchanged
        const char* done;
    };
    // An empty text selects now, 4 May 2016 in Shanghai, and a day past the building moment is
    // held at it.
    const Case cases[] = {
        { "Asia/Shanghai", "2015-03-04", DayOnWheels { 2015, 3, 4 }, "2015-03-04" },
        // Midnight in Auckland is the evening before in GMT+8.
        { "Pacific/Auckland", "2015-03-04", DayOnWheels { 2015, 3, 3 }, "2015-03-04" },
        { "Asia/Shanghai", "", DayOnWheels { 2016, 5, 4 }, "2016-05-04" },
        { "Asia/Shanghai", "2015-3-4x", std::nullopt, "2015-06-10" },
        { "Asia/Shanghai", "2015-02-30", std::nullopt, "2015-06-10" },
        // Past the building moment: held at it.
        { "Asia/Shanghai", "2030-01-01", DayOnWheels { 2016, 5, 4 }, "2016-05-04" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        LocalZone zone(c.zone);
        build();
        // Each case starts from 04:00 UTC on 10 June 2015, which is 10 June in GMT+8 and in each
        // phone zone used here, so an unchanged picker sends 2015-06-10.
        panel->datePicker->setDate(utc(2015, 6, 10, 4));
        panel->SetCurrShowTime(c.text);
        // A case without wheels expects them untouched: a malformed or impossible text leaves the
        // picker where it was set.
        DayOnWheels expected = c.wheels.value_or(DayOnWheels { 2015, 6, 10 });
        EXPECT_EQ(wheels().year, expected.year);
        EXPECT_EQ(wheels().month, expected.month);
        EXPECT_EQ(wheels().day, expected.day);
        EXPECT_EQ(doneText(), c.done);
    }

    // Before the first drawing there is no picker to set.
    auto fresh = DateSelectPickView::initWithFrame({ 0, H, W, 246 });
    fresh->Delegate = log;
    log->days.clear();
    fresh->SetCurrShowTime("2015-03-04");
    // OkBtPressed is called directly. With no picker it sends nothing and creates none.
    fresh->OkBtPressed();
    EXPECT_FALSE(fresh->datePicker);
    EXPECT_TRUE(log->days.empty());
}

TEST_F(DatePanel, RendersAt375Wide)
{
    LocalZone zone("Asia/Shanghai");
    build();
    EXPECT_TRUE(renderer.writePNG(renderPath("date_panel.png")));
}
