// The training tab's completion header, its loader and the guide opener, which nothing in the
// app reaches: driven here directly.
#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "TrainingScreenFixture.h"
#include "training/ChartView.h"
#include "training/MotionGuidanceViewController.h"
#include "training/PersonIPlanView.h"
#include "training/TrainingViewController.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

using namespace training_test;
using sf::Value;

namespace {

class TrainingHeader : public TrainingScreenTest {
protected:
    std::shared_ptr<TrainingViewController> openPlanWithHeader()
    {
        auto screen = std::make_shared<TrainingViewController>();
        push(screen);
        screen->creatUpColorView();
        window->layoutIfNeeded();
        return screen;
    }
    sf::UIColor colourAt(sf::CGPoint point)
    {
        writeScreenshot("training-header.png");
        return colorAt(point);
    }
};

TEST(TrainingHeaderRate, TheRingAngleIsTheRatesFirstCharacterOverItsLastOf360)
{
    const std::pair<const char*, float> cases[] = {
        { "1/4", 90 },
        { "3/4", 270 },
        { "2/3", 240 },
        { "0/5", 0 },
        { "4/4", 360 },
        { "7", 360 },
        { "12/15", 72 }, // one character each way, as the rate is read
        { "3/0", 0 },
        { "x/4", 0 },
        { "", 0 },
    };
    for (const auto& [rate, angle] : cases)
        EXPECT_FLOAT_EQ(TrainingViewController::ringAngleForRate(rate), angle) << rate;
}

TEST_F(TrainingHeader, ShowsTheRateAndItsRingAndHandsTheItemsToTheList)
{
    auto screen = openPlanWithHeader();
    ASSERT_EQ(screen->badges().size(), 1u);
    auto& badge = *screen->badges()[0];
    EXPECT_EQ(badge.frame().size.width, 100);
    EXPECT_EQ(screen->upColorView()->frame().size.height, 135);

    Value items = Value::array({ Value::dictionary({ { "item_id", "3" } }) });
    screen->requstDateDic = Value::dictionary({ { "rate", "1/4" }, { "item_list", items } });
    screen->UpdateUI();
    EXPECT_FLOAT_EQ(badge.drwaRoundView->eneAng(), 90);
    EXPECT_EQ(ctx.showing("1/4").size(), 1u);

    // A quarter: white from three to six o'clock, the light ring from six round to three.
    const sf::CGPoint centre = badge.convertPointToView(badge.bounds().center(), window.get());
    auto six = colourAt({ centre.x, centre.y + 46.5f });
    auto nine = colourAt({ centre.x - 46.5f, centre.y });
    EXPECT_GT(six.red(), 0.95);
    EXPECT_LT(nine.red(), 0.8);
    EXPECT_GT(nine.blue(), 0.8);
}

TEST_F(TrainingHeader, ATapBringsItsColumnForwardAndMovesTheMarkerUnderIt)
{
    auto screen = openPlanWithHeader();
    auto& column = *screen->columns()[0];
    column.setAlpha(0.5);
    ctx.tap(*screen->badges()[0]);
    EXPECT_EQ(column.alpha(), 1);
    const auto marker = screen->triangle()->frame();
    EXPECT_NEAR(marker.midX(), column.frame().midX(), 0.01);
    EXPECT_EQ(marker.maxY(), 135);
}

TEST_F(TrainingHeader, TheLoaderSendsTheChildAndTodayAndTheGradeOnlyWhenStored)
{
    auto screen = openPlanWithHeader();
    service().clearRequests();
    screen->getRequstDateFromSever();
    settle();
    sf::UserDefaults::standard().setObject(Value::dictionary({ { "grade", "5" } }), "student_info");
    screen->getRequstDateFromSever();
    settle();

    auto sent = requestsOf("training");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["student_id"].string(), "31");
    EXPECT_EQ(sent[0]["date"].string(), PreHelper::getCurrentDateWithType(1));
    EXPECT_FALSE(sent[0].contains("grade"));
    EXPECT_EQ(sent[1]["grade"].string(), "5");
    // The plan reply has no rate: the ring is emptied, nothing breaks.
    EXPECT_TRUE(screen->requstDateDic.isDictionary());
    EXPECT_FLOAT_EQ(screen->badges()[0]->drwaRoundView->eneAng(), 0);
}

TEST_F(TrainingHeader, TheRightItemOpensOneGuideOverTheWholeWindow)
{
    auto screen = openPlanWithHeader();
    // No bar item calls it on this screen: the action is called as its bar item would.
    screen->rightItemAciton();
    auto guide = screen->guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->view()->superview(), window.get());
    EXPECT_EQ(guide->SupViewCon.lock(), screen);
    EXPECT_GT(guide->itemsTextArr().count(), 0u);

    ASSERT_TRUE(ctx.tap("close"));
    screen->rightItemAciton();
    EXPECT_EQ(screen->guide(), guide);
    EXPECT_EQ(guide->view()->superview(), window.get());
    ASSERT_TRUE(ctx.tap("close"));
}

TEST_F(TrainingHeader, ThePlanListsRefreshTemplateCountsPagesAndSendsNothing)
{
    auto screen = openPlanWithHeader();
    auto& list = *screen->planView();
    service().clearRequests();
    list.addRefreshViews(*list.ZXTableView);
    advance(1);
    EXPECT_EQ(list.pageNum(), 1);
    list.loadData();
    list.loadData();
    list.loadData();
    EXPECT_EQ(list.pageNum(), 3);
    EXPECT_EQ(list.ZXTableView->refreshFooter()->state(), sf::UIRefreshState::NoMoreData);
    settle();
    EXPECT_TRUE(service().requests().empty());
}

} // namespace
