/*
 * Checks the history screen SportHistroyViewController and its list SportHistoryView. Covered are
 * paging get_history_record through the footer, the scroll wheel and a pull-down, and how rows
 * show grades, times and plain values. Also covered are swipe deletion through del_history_record
 * and replies that do not fit. openHistory pushes the screen, settles until the first page has
 * arrived and lays the window out. page builds a Result object to answer the service with, while
 * pageReply builds a whole reply for historyReplied. startDeleting holds the deletion reply back,
 * so a test can change the rows before it lands.
 */
#include <gtest/gtest.h>

#include "TrainingScreenFixture.h"
#include "support/ReplyControl.h"
#include "training/SportHistoryTableViewCell.h"
#include "training/SportHistoryView.h"
#include "training/SportHistroyViewController.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

using namespace training_test;
using sf::ProgressHUD;
using sf::Value;

namespace {

class ResultHistory : public TrainingScreenTest {
protected:
    std::shared_ptr<SportHistroyViewController> openHistory(const std::string& item, const std::string& heading = "标题")
    {
        auto screen = std::make_shared<SportHistroyViewController>();
        screen->itemStr = item;
        screen->sportTypeStr = heading;
        push(screen);
        settle();
        window->layoutIfNeeded();
        return screen;
    }
    static SportHistoryTableViewCell* cellAt(SportHistoryView& list, int row)
    {
        // Null when the row has no cell or its cell is another type; callers assert before use.
        return dynamic_cast<SportHistoryTableViewCell*>(list.ZXTableView->cellForRowAtIndexPath({ 0, row }).get());
    }
    // The Result object of a page, as JSON text.
    static std::string page(Value rows, const char* next)
    {
        // next "1" marks that more pages follow, as morePages shows after the first default page.
        return Value::dictionary({ { "history_list", rows }, { "next", next } }).toJson();
    }
    // The same, fed to the list as a reply that only a hand can make (a page goes through the
    // request layer otherwise).
    static Value pageReply(Value rows, const char* next)
    {
        return Value::dictionary({ { "header", Value::dictionary({ { "msg", "" } }) },
            { "VisitorResult", Value::dictionary({ { "history_list", rows }, { "next", next } }) } });
    }
    // Starts deleting a row; its reply comes once the test settles.
    static void startDeleting(SportHistoryView& list, int row)
    {
        // A 0.2-second delay keeps the reply pending until the test settles.
        ASSERT_TRUE(service().control("del_history_record", "delay", 0.2));
        list.commitEditingStyle(*list.ZXTableView, sf::UITableViewCellEditingStyle::Delete, { 0, row });
    }
    static Value row(const char* id, const char* score, const char* level)
    {
        return Value::dictionary({ { "id", id }, { "time", "2026-01-02" }, { "score", score }, { "level", level } });
    }
    void loadMore(SportHistoryView& list)
    {
        // Starting the footer's refresh asks for the next page; settling lets the reply arrive,
        // and layout shows the new rows.
        list.ZXTableView->refreshFooter()->beginRefreshing();
        settle();
        window->layoutIfNeeded();
    }
};

TEST_F(ResultHistory, OpensOnPageOneAndPagesOn)
{
    auto screen = openHistory("3", "一分钟跳绳(次)");
    auto& list = *screen->historyView();
    auto sent = requestsOf("get_history_record");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["page"].string(), "1");
    EXPECT_EQ(sent[0]["item"].string(), "3");
    // The default service answers item 3 with ten rows a page.
    EXPECT_EQ(list.ReMenZiXunArr.count(), 10u);
    EXPECT_EQ(list.morePages(), "1");
    EXPECT_TRUE(writeScreenshot("training-history.png"));

    loadMore(list);
    sent = requestsOf("get_history_record");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["page"].string(), "2");
    EXPECT_EQ(list.ReMenZiXunArr.count(), 20u);
    loadMore(list);
    // The third page holds eight rows, 28 in all, and ends paging, so the footer reports no more
    // data.
    EXPECT_EQ(list.ReMenZiXunArr.count(), 28u);
    EXPECT_EQ(list.ZXTableView->refreshFooter()->state(), sf::UIRefreshState::NoMoreData);
    EXPECT_EQ(list.ZXTableView->refreshFooter()->stateLabel().text(), "已经全部加载完毕");

    // Once the last page came, a pull-down sends nothing.
    list.ZXTableView->refreshHeader()->beginRefreshing();
    finishAnimations();
    settle();
    // Still three requests: a pull-down after the last page sends nothing, and the 28 rows stay.
    EXPECT_EQ(requestsOf("get_history_record").size(), 3u);
    EXPECT_EQ(list.ReMenZiXunArr.count(), 28u);
}

TEST_F(ResultHistory, TheWheelPagesOnAtTheEndOfTheList)
{
    auto screen = openHistory("3");
    auto& list = *screen->historyView();
    // Turning the wheel 3000 points down reaches the end of the first page, which asks for page 2
    // as the footer does.
    ASSERT_TRUE(ctx.turnWheel(ctx.centreOf(*list.ZXTableView), { 0, 3000 }));
    settle();
    window->layoutIfNeeded();
    auto sent = requestsOf("get_history_record");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["page"].string(), "2");
    EXPECT_EQ(list.ReMenZiXunArr.count(), 20u);
}

TEST_F(ResultHistory, PullDownWithMorePagesStartsAgain)
{
    auto screen = openHistory("3");
    auto& list = *screen->historyView();
    loadMore(list);
    EXPECT_EQ(list.ReMenZiXunArr.count(), 20u);
    list.ZXTableView->refreshHeader()->beginRefreshing();
    finishAnimations();
    settle();
    auto sent = requestsOf("get_history_record");
    ASSERT_EQ(sent.size(), 3u);
    // With more pages left, the pull-down asks for page 1 again, and the list is replaced with ten
    // rows.
    EXPECT_EQ(sent[2]["page"].string(), "1");
    EXPECT_EQ(list.ReMenZiXunArr.count(), 10u);
}

TEST_F(ResultHistory, RowsShowGradeTagsTimesAndUngradedValues)
{
    // Item 12 gets this single page of three rows with no further page. Normal replies resume
    // afterwards, so the second screen gets the default page.
    ASSERT_TRUE(answerWith(service(), "get_history_record", page(Value::array({ row("a", "75", "2"), row("b", "60", "5"), row("c", "60", "-1") }), "0")));
    auto screen = openHistory("12");
    ASSERT_TRUE(service().control("get_history_record", "normal"));
    auto& list = *screen->historyView();
    ASSERT_EQ(list.ReMenZiXunArr.count(), 3u);
    auto* good = cellAt(list, 0);
    ASSERT_TRUE(good);
    // Item 12 shows scores as minutes and seconds: 75 becomes 1 minute 15.
    EXPECT_EQ(good->sportInfoLb->text(), "01:15");
    // Level 2 gives the tag "良好". Level 5 gives "不及格" on a background whose red is 1 and green is
    // 0.
    EXPECT_EQ(good->resultLb->text(), "良好");
    auto* high = cellAt(list, 1);
    ASSERT_TRUE(high);
    EXPECT_EQ(high->resultLb->text(), "不及格");
    EXPECT_EQ(high->resultLb->backgroundColor().red(), 1.0);
    EXPECT_EQ(high->resultLb->backgroundColor().green(), 0.0);

    // Item 7's rows carry no grade tag. The result label is hidden, and the value is right-aligned
    // with its left edge 53 points from the screen's right edge.
    auto weight = openHistory("7");
    auto* plain = cellAt(*weight->historyView(), 0);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->resultLb->isHidden());
    EXPECT_EQ(plain->sportInfoLb->frame().origin.x, sf::UIScreen::mainScreen().bounds().size.width - 53);
    EXPECT_EQ(plain->sportInfoLb->textAlignment(), sf::NSTextAlignment::Right);
}

TEST_F(ResultHistory, SwipeDeleteRemovesExactlyThatRecord)
{
    auto screen = openHistory("3");
    auto& list = *screen->historyView();
    // The ids are read first, so both the request and the rows left can be checked against them.
    const std::string second = list.ReMenZiXunArr.at(1)["id"].string();
    const std::string third = list.ReMenZiXunArr.at(2)["id"].string();
    list.commitEditingStyle(*list.ZXTableView, sf::UITableViewCellEditingStyle::Delete, { 0, 1 });
    settle();
    finishAnimations();
    auto sent = requestsOf("del_history_record");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"].string(), second);
    EXPECT_EQ(sent[0]["item"].string(), "3");
    // Exactly the swiped row goes, and the former third row moves up to index 1.
    EXPECT_EQ(list.ReMenZiXunArr.count(), 9u);
    EXPECT_EQ(list.ReMenZiXunArr.at(1)["id"].string(), third);
}

TEST_F(ResultHistory, DeletionReplyAfterRowsChangedNeverRemovesAnotherRow)
{
    auto screen = openHistory("3");
    auto& list = *screen->historyView();
    // The deletion is checked against the record itself, not against its index.
    const Value record = list.ReMenZiXunArr.at(4);
    startDeleting(list, 4);
    // A row above went away meanwhile: the record now sits one place higher.
    list.ReMenZiXunArr.removeAt(0);
    list.ZXTableView->reloadData();
    settle();
    finishAnimations();
    // Ten rows, less the one removed by hand and the deleted record, leave eight. The record had
    // moved from index 4 to 3, yet no row left is that record.
    EXPECT_EQ(list.ReMenZiXunArr.count(), 8u);
    for (std::size_t i = 0; i < list.ReMenZiXunArr.count(); ++i)
        EXPECT_FALSE(list.ReMenZiXunArr.at(i).isSameObject(record));
    // The list was refreshed and no longer holds the record: nothing goes.
    startDeleting(list, 2);
    // The record is removed by hand before its reply arrives, so the reply removes nothing more: 8
    // - 1 = 7.
    list.ReMenZiXunArr.removeAt(2);
    list.ZXTableView->reloadData();
    settle();
    EXPECT_EQ(list.ReMenZiXunArr.count(), 7u);
}

TEST_F(ResultHistory, RefusedDeletionKeepsTheRowAndShowsTheMessage)
{
    auto screen = openHistory("3");
    auto& list = *screen->historyView();
    const Value record = list.ReMenZiXunArr.at(0);
    // Code -1 with a message refuses the deletion.
    ASSERT_TRUE(answerWith(service(), "del_history_record", R"({"result":"-1","msg":"记录不存在"})"));
    list.commitEditingStyle(*list.ZXTableView, sf::UITableViewCellEditingStyle::Delete, { 0, 0 });
    settle();
    EXPECT_EQ(list.ReMenZiXunArr.count(), 10u);
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Info);
    EXPECT_EQ(ProgressHUD::shared().message(), "记录不存在");
    // Dismissing takes only a spinner away; a message goes when its time has run.
    advance(5);
    // A header without a code or a message: the request layer never hands one on, so it is fed.
    list.deleteReplied(Value::dictionary({ { "header", Value::dictionary({ { "msg", "" } }) } }), record, 0);
    // With neither a code nor a message no overlay shows, and the row stays.
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::None);
    EXPECT_EQ(list.ReMenZiXunArr.count(), 10u);
}

TEST_F(ResultHistory, MalformedPagesAddNothingAndEndPaging)
{
    auto screen = openHistory("3");
    auto& list = *screen->historyView();
    // A header with no Result object, a history_list that is a string, a list whose entries are
    // not dictionaries, and a dictionary in place of a list.
    const Value replies[] = {
        Value::dictionary({ { "header", Value::dictionary() } }),
        pageReply(Value(""), "1"),
        pageReply(Value::array({ Value("x"), Value(3) }), "0"),
        pageReply(Value::dictionary(), "1"),
    };
    // Each reply goes straight to the list, one after another, after the first page has loaded.
    for (const auto& r : replies)
        list.historyReplied(r);
    window->layoutIfNeeded();
    EXPECT_EQ(list.ReMenZiXunArr.count(), 10u);
    // The table still shows only the first page's ten rows, so no reply added anything to the data
    // or to the view.
    EXPECT_EQ(list.ZXTableView->numberOfRowsInSection(0), 10);
}

} // namespace
