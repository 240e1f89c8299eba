// The training calendar: month stepping from the label, the month grid, and its taps.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "../growth/GrowthScreenFixture.h"
#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "support/ReplyControl.h"
#include "training/SportLogView.h"
#include "training/SportProgressViewController.h"

using sf::Value;

// Steps the year and month read from a label such as "2016年12月": December plus one gives January
// of the next year, and January minus one gives December of the year before. A label with no month
// reads as month 0 and is kept. Text with no leading number reads as 0 and 0. At the largest int
// year, stepping past December wraps only the month.
TEST(SportLogMonth, StepsFromTheLabelText)
{
    struct Case {
        const char* label;
        int step;
        int year;
        int month;
        const char* shown;
    };
    const Case cases[] = {
        { "2016年12月", 1, 2017, 1, "2017年1月" },
        { "2016年1月", -1, 2015, 12, "2015年12月" },
        { "2016年6月", 1, 2016, 7, "2016年7月" },
        { "2016年6月", -1, 2016, 5, "2016年5月" },
        // No month: the leading number is the year, month 0, the label stays.
        { "2016", 1, 2016, 0, "2016" },
        { "2016年", -1, 2016, 0, "2016年" },
        { "", 1, 0, 0, "" },
        { "abc年x月", 1, 0, 0, "abc年x月" },
        { "2147483647年12月", 1, 2147483647, 1, "2147483647年1月" },
    };
    for (const auto& c : cases) {
        auto step = SportLogView::stepMonth(c.label, c.step);
        EXPECT_EQ(step.year, c.year) << c.label;
        EXPECT_EQ(step.month, c.month) << c.label;
        EXPECT_EQ(step.label, c.shown) << c.label;
    }
}

TEST(SportLogMonth, DayNumberIsTheLastTwoCharacters)
{
    // Counts characters rather than bytes: "十二月五日" keeps its last two characters, and shorter
    // strings come back whole.
    EXPECT_EQ(SportLogView::dayNumber("2026-12-05"), "05");
    EXPECT_EQ(SportLogView::dayNumber("7"), "7");
    EXPECT_EQ(SportLogView::dayNumber(""), "");
    EXPECT_EQ(SportLogView::dayNumber("十二月五日"), "五日");
}

// Hosts an empty view controller and places the calendar 100 points down at 375 by 323. The
// calendar is given that controller, which is where tapped days get pushed. settleAll lets the
// first month fetch go out before any test runs.
class SportLogScreen : public GrowthScreenTest {
protected:
    void SetUp() override
    {
        GrowthScreenTest::SetUp();
        screen = std::make_shared<sf::UIViewController>();
        host(screen);
        calendar = SportLogView::initWithFrame({ 0, 100, 375, 323 });
        screen->view()->addSubview(calendar);
        calendar->setSupViewCon(screen);
        settleAll();
    }

    // The calendar fetches a month and the service answers with this Result object (JSON text).
    void answerMonth(const std::string& data)
    {
        // Starts a fetch with an empty year and month and answers it. Laying out the window
        // afterwards puts the cells' frames in place before the assertions read them.
        answerAsked(service(), "get_calendar", data, [this] { calendar->getRequstDateFromSever("", ""); });
        window->layoutIfNeeded();
    }

    // A month of nine positions: a blank, then days 1 to 8 with today at `todayAt`.
    static std::string month(int todayAt, const char* last = "1", const char* next = "0")
    {
        // Position 0 is a blank with day "-1", and days 1 to 8 take positions 1 to 8. A todayAt of
        // 0 therefore makes no day today.
        Value grid = Value::array({ Value::dictionary({ { "day", "-1" }, { "rate_finish", "0" }, { "rate_total", "0" } }) });
        const std::string today = PreHelper::getCurrentDateWithType(1);
        // One finish/total pair per day: day 1 is complete, day 2 has nothing planned, and the
        // rest are partly done or not started.
        const char* rates[][2] = { { "3", "3" }, { "0", "0" }, { "1", "4" }, { "2", "4" }, { "0", "4" }, { "4", "4" }, { "1", "4" }, { "0", "4" } };
        for (int d = 1; d <= 8; ++d) {
            std::string day = d == todayAt ? today : "2016-01-0" + std::to_string(d);
            grid.append(Value::dictionary({ { "day", day }, { "rate_finish", rates[d - 1][0] }, { "rate_total", rates[d - 1][1] } }));
        }
        return Value::dictionary({ { "result", "0" }, { "msg", "" }, { "calendar", grid }, { "last", last }, { "next", next }, { "date", "2016年1月" } }).toJson();
    }

    // Each cell's circle carries tag 100 plus its position; a blank position has none.
    sf::UIView* circle(int position) { return calendar->viewWithTag(100 + position); }
    std::vector<sf::UILabel*> labels(int position) const
    {
        // Within a cell, the first label is the day number and the second is the rate.
        return ctx.within(*calendar->dateViewArr[static_cast<std::size_t>(position)]).all<sf::UILabel>();
    }

    std::shared_ptr<sf::UIViewController> screen;
    std::shared_ptr<SportLogView> calendar;
};

TEST_F(SportLogScreen, FirstFetchLetsTheServiceChooseTheMonth)
{
    auto asked = requestsNamed("get_calendar");
    ASSERT_EQ(asked.size(), 1u);
    // The "x" defaults show that the year and month keys are sent but empty, leaving the service
    // to choose the month.
    EXPECT_EQ(asked[0].value("item", ""), "1");
    EXPECT_EQ(asked[0].value("year", "x"), "");
    EXPECT_EQ(asked[0].value("month", "x"), "");
    EXPECT_FALSE(calendar->dateViewArr.empty()) << "the service's month is drawn";
}

TEST_F(SportLogScreen, TodayIsFilledAndLaterDaysShowNoRate)
{
    answerMonth(month(4, "0", "1"));
    // A "last" of "0" hides the left arrow, a "next" of "1" shows the right one, and index is
    // today's position.
    EXPECT_TRUE(calendar->leftBt->isHidden());
    EXPECT_FALSE(calendar->rightBt->isHidden());
    EXPECT_EQ(calendar->index, 4);
    ASSERT_EQ(calendar->dateViewArr.size(), 9u);
    EXPECT_EQ(calendar->dateViewArr[0]->superview(), nullptr) << "blank positions are not shown";
    EXPECT_EQ(circle(0), nullptr);

    const sf::UIColor accent = PreHelper::colorWithHexString("43d8de");
    const sf::UIColor grey = PreHelper::colorWithHexString("c2c2c2");
    EXPECT_EQ(circle(4)->backgroundColor(), accent);
    for (auto* label : labels(4))
        EXPECT_EQ(label->textColor(), sf::UIColor::whiteColor());
    // 3/3 complete, 0/0 grey, and the rate after today hidden.
    EXPECT_EQ(labels(1)[1]->text(), "3/3");
    EXPECT_EQ(labels(1)[1]->textColor(), accent);
    EXPECT_EQ(labels(2)[1]->text(), "0/0");
    EXPECT_EQ(labels(2)[1]->textColor(), grey);
    EXPECT_EQ(labels(1)[0]->text(), "01");
    EXPECT_FALSE(labels(3)[1]->isHidden());
    EXPECT_TRUE(labels(5)[1]->isHidden());
    EXPECT_EQ(labels(5)[0]->text(), "05");
    // Positions run seven to a row from y 90.5, with rows 44 apart, so position 8 starts the
    // second row at 134.5.
    EXPECT_EQ(calendar->dateViewArr[8]->frame().origin.y, 90.5 + 44);
}

TEST_F(SportLogScreen, TapsFollowTheDayAndItsPlan)
{
    answerMonth(month(4));
    // Day 6 lies after today, so the tap shows an error. Day 2 has 0 of 0 planned, so it shows the
    // other message and pushes nothing. Day 3, at 1/4 before today, opens its progress screen a
    // second later with its date and rate.
    ctx.tap(*circle(6));
    EXPECT_EQ(hud().kind(), sf::ProgressHUD::Kind::Error);
    EXPECT_EQ(hud().message(), "暂时不能记录");
    sf::ProgressHUD::dismiss();
    ctx.tap(*circle(2));
    EXPECT_EQ(hud().message(), "当前没有记录");
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    sf::ProgressHUD::dismiss();
    ctx.tap(*circle(3));
    advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto* day = ctx.topScreen<SportProgressViewController>();
    ASSERT_TRUE(day);
    EXPECT_EQ(day->currDayStr, "2016-01-03");
    EXPECT_EQ(day->rateStr, "1/4");
    EXPECT_TRUE(day->hidesBottomBarWhenPushed());
}

TEST_F(SportLogScreen, AMonthWithoutTodayKeepsEveryRateAndOpensAnyPlannedDay)
{
    answerMonth(month(0));
    // An index of -1 marks a month that has no today in it.
    EXPECT_EQ(calendar->index, -1);
    EXPECT_FALSE(labels(8)[1]->isHidden());
    ctx.tap(*circle(8));
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(SportLogScreen, ArrowsStepTheLabelAtOnceAndFetch)
{
    answerMonth(month(0, "1", "1"));
    service().clearRequests();
    // The service's own months would hide the arrows; its replies come after the taps.
    service().control("get_calendar", "delay", 0.3);
    // Each fetch's spinner holds touches; another reply (the spinner is shared) takes it away first.
    ctx.tap(*calendar->rightBt);
    // The label changes at once, before any reply arrives, because it is stepped from its own
    // text.
    EXPECT_EQ(calendar->yearAndMonthLb->text(), "2016年2月");
    ASSERT_EQ(hud().kind(), sf::ProgressHUD::Kind::Spinner);
    sf::ProgressHUD::dismiss();
    ctx.tap(*calendar->leftBt);
    ASSERT_EQ(hud().kind(), sf::ProgressHUD::Kind::Spinner);
    sf::ProgressHUD::dismiss();
    ctx.tap(*calendar->leftBt);
    EXPECT_EQ(calendar->yearAndMonthLb->text(), "2015年12月");
    settle();
    auto asked = requestsNamed("get_calendar");
    // Sent at once, one per tap; they may reach the service in any order.
    std::multiset<std::string> months;
    for (const auto& request : asked)
        months.insert(request.value("year", "") + "-" + request.value("month", ""));
    // From 2016年1月, the three taps ask for February, January again, and December of the year
    // before.
    EXPECT_EQ(months, (std::multiset<std::string> { "2016-2", "2016-1", "2015-12" }));

    // A refusal keeps the grid and the stepped label.
    const std::size_t cells = calendar->dateViewArr.size();
    answerMonth(R"({"result":"-1","msg":"日期不正确"})");
    // The refusal's msg is shown as the message.
    EXPECT_EQ(hud().message(), "日期不正确");
    EXPECT_EQ(calendar->dateViewArr.size(), cells);
}

TEST_F(SportLogScreen, ASixWeekMonthGrowsTheCalendarToReachItsLastRow)
{
    int changes = 0;
    calendar->heightDidChange = [&changes] { ++changes; };
    Value grid = Value::array();
    // Forty-two positions, the first six blank, fill six rows of seven.
    for (int i = 0; i < 42; ++i)
        grid.append(Value::dictionary({ { "day", i < 6 ? "-1" : "2016-07-" + std::to_string(10 + i % 20) },
            { "rate_finish", "1" }, { "rate_total", "4" } }));
    answerMonth(Value::dictionary({ { "result", "0" }, { "calendar", grid }, { "last", "1" }, { "next", "1" }, { "date", "2016年7月" } }).toJson());
    // Six rows give 90.5 + 6 × 44 + 10 = 364.5, up from the fixture's 323, and heightDidChange
    // fires once.
    EXPECT_DOUBLE_EQ(calendar->frame().size.height, 90.5 + 6 * 44 + 10);
    EXPECT_EQ(changes, 1);
    // The last day can be tapped.
    ctx.tap(*circle(41));
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    navigation->popViewControllerAnimated(false);

    answerMonth(month(0));
    // A nine-position month returns the calendar to 323 and fires the callback a second time.
    EXPECT_DOUBLE_EQ(calendar->frame().size.height, 323);
    EXPECT_EQ(changes, 2);
}
