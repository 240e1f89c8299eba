#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "app/HeadlessAppFixture.h"
#include "support/ServiceRequests.h"
#include "ui/graphics/UIScreen.h"

using sf::Value;

namespace {

// The plus button shows only an image: it is touched by its place on the 375 x 667 screen
// (below the 64-point bars, at (W/2 + 25, D + 95) with D = W - 30, 80 points square).
std::string tapPlus()
{
    const double W = 375, D = W - 30;
    return "tap-at " + std::to_string(static_cast<int>(W / 2 + 25 + 40)) + " "
        + std::to_string(static_cast<int>(64 + D + 95 + 40)) + "\n";
}

} // namespace

class TrainingRoad : public HeadlessApp {
protected:
    static std::string shot(const std::string& name) { return std::string(SCHOOLFIT_BINARY_DIR) + "/" + name; }
};

TEST_F(TrainingRoad, RecordAResultThenPageAndDeleteTheHistory)
{
    const std::string signIn = "settle\ntap 请输入手机号码\ntype 14700002580\ntap 请输入验证码\ntype 807193\ntap 登 录\nsettle\n";
    const std::string today = PreHelper::getCurrentDateWithType(1);
    std::string script = signIn
        + "tap 训练计划\nsettle\nwait 1\nscreenshot " + shot("road-plan.png") + "\ndump " + path("plan.json") + "\n"
        + "tap 平板支撑\nsettle\nwait 1\n" + tapPlus() + tapPlus() + "screenshot " + shot("road-entry.png") + "\n"
        + "tap 提  交\nsettle\nwait 1\nsettle\ndump " + path("plan-after.json") + "\n"
        + "tap 一分钟跳绳\nsettle\nwait 1\ntap 历史纪录\nwait 1\nsettle\nwait 1\nsettle\n"
        + "dump " + path("history-1.json") + "\n"
        + "tap 点击或上拉加载更多\nsettle\nwait 1\ndump " + path("history-2.json") + "\n"
        + "swipe-left " + today + "\nwait 1\ntap 删除\nsettle\nwait 1\n"
        + "screenshot " + shot("road-history.png") + "\ndump " + path("history-deleted.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    EXPECT_FALSE(findInWindow(dump("plan.json"), "记录8次").isNone()) << output();
    auto requests = service().requests();
    auto recorded = requestsNamed(requests, "record_training_item");
    ASSERT_EQ(recorded.size(), 1u) << output();
    EXPECT_EQ(recorded[0].value("item", ""), "9");
    EXPECT_EQ(recorded[0].value("ds", ""), today);
    EXPECT_NE(recorded[0].value("score", ""), "0.0");
    // The plan fetched again after the commit and counts the new result.
    EXPECT_FALSE(findInWindow(dump("plan-after.json"), "记录9次").isNone());

    auto pages = requestsNamed(requests, "get_history_record");
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].value("page", ""), "1");
    EXPECT_EQ(pages[0].value("item", ""), "3");
    EXPECT_EQ(pages[1].value("page", ""), "2");
    EXPECT_FALSE(findInWindow(dump("history-2.json"), "点击或上拉加载更多").isNone());

    auto deleted = requestsNamed(requests, "del_history_record");
    ASSERT_EQ(deleted.size(), 1u) << output();
    EXPECT_EQ(deleted[0].value("ds", ""), today);
    EXPECT_EQ(deleted[0].value("item", ""), "3");
    EXPECT_TRUE(findInWindow(dump("history-deleted.json"), today).isNone());
    EXPECT_FALSE(findInWindow(dump("history-1.json"), today).isNone());
}
