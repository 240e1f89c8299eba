// One day's progress: the summary, the done and not-done sections, and make-up entry.
#include <memory>

#include "../growth/GrowthScreenFixture.h"
#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "support/ReplyControl.h"
#include "support/ScreenshotProbe.h"
#include "training/SportProgressViewController.h"
#include "training/SportRecodViewController.h"
#include "training/SportRecod_WHViewController.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableViewCell.h"

using sf::Value;

class DayProgress : public GrowthScreenTest {
protected:
    void SetUp() override
    {
        GrowthScreenTest::SetUp();
        AppStudentRecord::current().appStudentDic = Value::dictionary({ { "sex", "2" }, { "grade", "4" } });
        auto root = std::make_shared<sf::UIViewController>();
        host(root);
        day = std::make_shared<SportProgressViewController>();
        day->currDayStr = "2026-12-01";
        day->rateStr = "10/12";
        navigation->pushViewController(day, false);
        settleAll();
    }

    // The Result object of a day with these items and scores, as JSON text.
    static std::string items(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        Value list = Value::array();
        for (const auto& [item, score] : rows)
            list.append(Value::dictionary({ { "item_id", item }, { "score", score }, { "level", "1" } }));
        return Value::dictionary({ { "result", "0" }, { "item_list", list } }).toJson();
    }
    // The day fetches again and the service answers with the Result object.
    void answerDay(const std::string& data)
    {
        answerAsked(service(), "get_oneday_detail", data, [this] { day->getRequstDateFromSever(); });
        window->layoutIfNeeded();
    }

    std::shared_ptr<SportProgressViewController> day;
};

TEST_F(DayProgress, SummaryAndSections)
{
    auto asked = requestsNamed("get_oneday_detail");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].value("ds", ""), "2026-12-01");
    EXPECT_EQ(day->title(), "运动记录");

    answerDay(items({ { "3", "120" }, { "12", "75" } }));
    EXPECT_EQ(day->ZXTableView->numberOfSections(), 2);
    answerDay(items({ { "3", "" }, { "12", "75" } }));
    EXPECT_EQ(day->ZXTableView->numberOfSections(), 3);
    EXPECT_EQ(day->rendArr.count(), 1u);
    EXPECT_EQ(day->unRendArr.count(), 1u);
    EXPECT_FALSE(hud().isVisible()) << "the day shows no message on success";

    // Only the first character of the rate is teal.
    auto summary = day->ZXTableView->cellForRowAtIndexPath({ 0, 0 });
    ASSERT_TRUE(summary);
    auto* rate = ctx.within(*summary).findAs<sf::UILabel>("10/12");
    ASSERT_TRUE(rate);
    ASSERT_EQ(rate->attributedText().runs().size(), 1u);
    EXPECT_EQ(rate->attributedText().runs()[0].range, sf::NSMakeRange(0, 1));
    EXPECT_EQ(rate->attributedText().runs()[0].color, PreHelper::colorWithHexString("43d8de"));

    // A refusal keeps the lists.
    answerDay(R"({"result":"-1","msg":"日期格式不正确"})");
    EXPECT_EQ(hud().message(), "日期格式不正确");
    EXPECT_EQ(day->unRendArr.count(), 1u);
}

// The headings stay where this screen puts them, not where the table puts its own titles.
TEST_F(DayProgress, SectionHeadingsStartSixteenPointsIn)
{
    answerDay(items({ { "3", "" }, { "12", "75" } }));
    window->layoutIfNeeded();
    sf::UIRenderer renderer(window->bounds().size, 2);
    renderer.render(*window);
    const ScreenshotProbe shot([&renderer](sf::CGPoint point) { return renderer.colorAt(point); }, 2);
    const struct {
        int section;
        const char* heading;
    } cases[] = { { 1, "已经完成项目" }, { 2, "未完成项目" } };
    for (const auto& c : cases) {
        auto header = day->ZXTableView->headerViewForSection(c.section);
        ASSERT_TRUE(header) << c.heading;
        auto* label = ctx.within(*header).findAs<sf::UILabel>(c.heading);
        ASSERT_TRUE(label && label->text() == c.heading) << c.heading;
        const sf::CGRect frame = label->convertRectToView(label->bounds(), window.get());
        EXPECT_EQ(frame.minX(), 16) << c.heading;
        auto ink = shot.inkBounds({ 0, frame.minY(), 60, frame.height() },
            [](const sf::UIColor& color) { return color.red() < 0.85 && std::abs(color.red() - color.blue()) < 0.08; });
        ASSERT_TRUE(ink) << c.heading;
        EXPECT_GE(ink->minX(), 16) << c.heading;
        EXPECT_LT(ink->minX(), 18.5) << c.heading;
    }
}

TEST_F(DayProgress, MakeUpOpensTheEntryForTheItemAndDay)
{
    struct Case {
        const char* item;
        bool heightAndWeight;
    };
    for (const Case& c : { Case { "7", true }, Case { "9", false } }) {
        answerDay(items({ { c.item, "" } }));
        ctx.tapRow(*day->ZXTableView, { 2, 0 });
        settleAll();
        auto* entry = ctx.topScreen<ResultEntryViewController>();
        ASSERT_TRUE(entry) << c.item;
        EXPECT_EQ(ctx.topScreen<SportRecod_WHViewController>() != nullptr, c.heightAndWeight) << c.item;
        EXPECT_EQ(entry->item_idPar, c.item);
        EXPECT_EQ(entry->makeUpTime, "2026-12-01");
        EXPECT_FALSE(entry->isShowPickerBt);
        EXPECT_EQ(entry->mySexpar, "2");
        EXPECT_EQ(entry->gradePar, "4");
        navigation->popViewControllerAnimated(false);
        settleAll();
    }
    // Returning fetches the day again with the same day.
    auto asked = requestsNamed("get_oneday_detail");
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked.back().value("ds", ""), "2026-12-01");

    // The summary and done rows only deselect.
    answerDay(items({ { "3", "120" } }));
    const std::size_t depth = navigation->viewControllers().size();
    ctx.tapRow(*day->ZXTableView, { 0, 0 });
    ctx.tapRow(*day->ZXTableView, { 1, 0 });
    settleAll();
    EXPECT_EQ(navigation->viewControllers().size(), depth);
}
