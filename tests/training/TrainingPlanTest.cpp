#include <gtest/gtest.h>

#include "TrainingScreenFixture.h"
#include "support/ReplyControl.h"
#include "training/PersonIPlanView.h"
#include "training/SportRecodViewController.h"
#include "training/SportRecod_WHViewController.h"
#include "training/TrainingViewController.h"
#include "training/personlPlanCell1.h"

using namespace training_test;
using sf::Value;

namespace {

class TrainingPlan : public TrainingScreenTest {
protected:
    void SetUp() override
    {
        TrainingScreenTest::SetUp();
        AppStudentRecord::current().appStudentDic = Value::dictionary({ { "sex", "1" }, { "grade", "3" }, { "student_id", "31" } });
    }
    std::shared_ptr<TrainingViewController> openPlan()
    {
        auto screen = std::make_shared<TrainingViewController>();
        push(screen);
        return screen;
    }
    static personlPlanCell1* cellAt(TrainingViewController& screen, int section, int row)
    {
        return dynamic_cast<personlPlanCell1*>(screen.planView()->ZXTableView->cellForRowAtIndexPath({ section, row }).get());
    }
    static Value reply(Value result)
    {
        Value r = Value::dictionary({ { "header", Value::dictionary({ { "msg", "" } }) } });
        if (!result.isNone())
            r.set("VisitorResult", result);
        return r;
    }
};

TEST_F(TrainingPlan, FirstShowFetchesTwiceAndListsBothSections)
{
    auto screen = openPlan();
    auto sent = requestsOf("training");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["grade"].string(), "3");
    auto& table = *screen->planView()->ZXTableView;
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(table.numberOfRowsInSection(1), 7);
    auto* first = cellAt(*screen, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sportInfoLb->text(), "一分钟跳绳");
    EXPECT_EQ(first->countLb->text(), "记录28次");
    EXPECT_FALSE(first->countLb->isHidden());
    EXPECT_EQ(first->requirementLb->text(), "作业要求：每天跳绳3组，每组1分钟");
    auto* other = cellAt(*screen, 1, 0);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->countLb->isHidden());
    EXPECT_EQ(other->sportInfoLb->frame().origin.y, 0);
    EXPECT_TRUE(writeScreenshot("training-plan.png"));
}

TEST_F(TrainingPlan, TheWheelScrollsTheLongPlanToItsEndAndBack)
{
    auto screen = openPlan();
    auto& table = *screen->planView()->ZXTableView;
    const sf::CGPoint middle = ctx.centreOf(table);
    const double end = table.maximumContentOffset().y;
    ASSERT_GT(end, 0);
    struct Case {
        double dy;
        double offset;
    };
    // One notch, then past the end (it bounces back), then back to the top.
    const Case cases[] = { { 40, 40 }, { 5000, end }, { -5000, 0 } };
    for (const Case& c : cases) {
        ASSERT_TRUE(ctx.turnWheel(middle, { 0, c.dy })) << c.dy;
        advance(1);
        EXPECT_DOUBLE_EQ(table.contentOffset().y, c.offset) << c.dy;
    }
}

TEST_F(TrainingPlan, TapsOpenTheRightEntryWithTheSelectedChild)
{
    openPlan();
    ASSERT_TRUE(ctx.tap("一分钟跳绳"));
    settle();
    finishAnimations();
    auto* graded = ctx.topScreen<SportRecodViewController>();
    ASSERT_TRUE(graded);
    EXPECT_EQ(graded->item_idPar, "3");
    EXPECT_EQ(graded->mySexpar, "1");
    EXPECT_EQ(graded->gradePar, "3");
    EXPECT_TRUE(graded->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);
    finishAnimations();
    // The plan fetches again on appearing; a reload under a finger drops the touch.
    settle();

    ASSERT_TRUE(ctx.tap("身高"));
    settle();
    finishAnimations();
    auto* height = ctx.topScreen<SportRecod_WHViewController>();
    ASSERT_TRUE(height);
    EXPECT_EQ(height->item_idPar, "2");
}

TEST_F(TrainingPlan, RecordedResultRaisesThePlansCount)
{
    auto plan = openPlan();
    ASSERT_TRUE(ctx.tap("平板支撑"));
    settle();
    finishAnimations();
    auto* entry = ctx.topScreen<SportRecodViewController>();
    ASSERT_TRUE(entry);
    ctx.tap(*entry->plusButton());
    ASSERT_TRUE(ctx.tap("提  交"));
    settle();
    finishAnimations();
    settle();
    EXPECT_EQ(topScreen(), plan.get());
    auto* row = cellAt(*plan, 0, 2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->countLb->text(), "记录9次");
}

TEST_F(TrainingPlan, MalformedRepliesEmptyTheList)
{
    auto screen = openPlan();
    auto& list = *screen->planView();
    // Fed by hand: the request layer turns replies of these shapes into its failure alert.
    const Value replies[] = {
        reply(Value()),
        reply(Value::dictionary({ { "used_list", "" }, { "unused_list", "" } })),
        reply(Value::dictionary({ { "used_list", Value::dictionary() }, { "unused_list", 5 } })),
        reply(Value::dictionary({ { "used_list", Value::array({ Value("x"), Value::dictionary() }) } })),
    };
    for (const auto& r : replies) {
        list.trainingReplied(r);
        window->layoutIfNeeded();
        EXPECT_EQ(list.unusedList().count(), 0u);
        EXPECT_EQ(list.ZXTableView->numberOfRowsInSection(1), 0);
    }
    // An empty plan keeps its heading and a 10-point footer.
    EXPECT_EQ(list.heightForFooterInSection(*list.ZXTableView, 0).value_or(0), 0.01);
    ASSERT_TRUE(answerWith(service(), "training", R"({"used_list":[]})"));
    sf::NotificationCenter::defaultCenter().post("training");
    settle();
    EXPECT_EQ(list.heightForFooterInSection(*list.ZXTableView, 0).value_or(0), 10);
}

TEST_F(TrainingPlan, RepliesOfTheWrongShapeShowTheFailureAlertAndKeepThePlan)
{
    auto screen = openPlan();
    auto& list = *screen->planView();
    auto& table = *list.ZXTableView;
    ASSERT_EQ(table.numberOfRowsInSection(0), 4);
    ASSERT_EQ(table.numberOfRowsInSection(1), 7);
    const Value shown = list.requstDateDic;
    const char* const cases[] = {
        R"({"result":0,"used_list":null,"unused_list":[]})",
        R"({"result":0,"used_list":"3","unused_list":[]})",
        R"({"result":0,"used_list":[],"unused_list":{"item_id":"7"}})",
        R"({"result":0,"used_list":[null],"unused_list":[]})",
        R"({"result":0,"used_list":[{"item_id":null,"hint":"h","count":"1"}]})",
        R"({"result":0,"used_list":[{"item_id":{"id":"3"},"count":"1"}]})",
        R"({"result":0,"used_list":[{"item_id":"3","hint":["h"],"count":"1"}]})",
        R"({"result":0,"used_list":[{"item_id":"3","count":"many"}]})",
        R"({"result":0,"unused_list":[{"hint":"h"}]})",
        R"({"result":0,"used_list":[],"used_title":["本周"]})",
        R"([{"result":0,"used_list":[]}])",
    };
    for (const char* data : cases) {
        SCOPED_TRACE(data);
        refetchUnreadable(service(), "training", data);
        window->layoutIfNeeded();
        EXPECT_TRUE(list.requstDateDic.isSameObject(shown)) << "nothing kept from the reply";
        EXPECT_EQ(table.numberOfRowsInSection(0), 4);
        EXPECT_EQ(table.numberOfRowsInSection(1), 7);
        EXPECT_TRUE(ctx.isShown("一分钟跳绳"));
    }

    // Well-typed empty lists still empty the plan.
    ASSERT_TRUE(answerWith(service(), "training", R"({"result":0,"used_list":[],"unused_list":[],"used_title":"本周"})"));
    sf::NotificationCenter::defaultCenter().post("training");
    settle();
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
}

TEST_F(TrainingPlan, ItemMissingFromCatalogueOpensGeneralEntry)
{
    auto screen = openPlan();
    auto& list = *screen->planView();
    // Fed by hand: the request layer refuses an id that is not a number.
    list.trainingReplied(reply(Value::dictionary({ { "used_list", Value::array({ Value::dictionary({ { "item_id", "abc" }, { "count", "0" } }) }) } })));
    window->layoutIfNeeded();
    auto* row = cellAt(*screen, 0, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sportInfoLb->text(), "");
    EXPECT_EQ(row->countLb->text(), "未记录");
    ctx.tap(*row);
    settle();
    finishAnimations();
    auto* entry = ctx.topScreen<SportRecodViewController>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->item_idPar, "0");
}

TEST_F(TrainingPlan, ReleasedListReceivesNoNotification)
{
    std::weak_ptr<PersonIPlanView> weak;
    {
        auto screen = std::make_shared<TrainingViewController>();
        screen->loadViewIfNeeded();
        weak = screen->planView();
        settle();
    }
    EXPECT_TRUE(weak.expired());
    service().clearRequests();
    sf::NotificationCenter::defaultCenter().post("training");
    settle();
    EXPECT_TRUE(requestsOf("training").empty());
}

} // namespace
