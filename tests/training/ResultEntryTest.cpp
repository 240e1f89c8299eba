/*
 * Checks the result entry screens SportRecodViewController and SportRecod_WHViewController.
 * Covered are loading the grade table, stepping the value with plus and minus, the repeat timers a
 * held button runs, committing a result and the replies to it, the date panel and the history
 * link. open fills the fields the screens read and pushes the screen, which sends get_oil_table at
 * once. The fake service records requests for requestsOf and is steered through control,
 * answerWith and answerAsked. commitAnswered taps the commit button with one reply prepared;
 * openWithTable answers only one screen's table request.
 */
#include <optional>

#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "TrainingScreenFixture.h"
#include "support/ReplyControl.h"
#include "training/SportHistroyViewController.h"
#include "training/SportRecodViewController.h"
#include "training/SportRecod_WHViewController.h"
#include "ui/scroll/UIScrollView.h"

using namespace training_test;
using sf::ProgressHUD;
using sf::Value;

namespace {

class ResultEntry : public TrainingScreenTest {
protected:
    template <typename Screen>
    std::shared_ptr<Screen> open(const std::string& item, bool picker = true, const std::string& day = {})
    {
        auto screen = std::make_shared<Screen>();
        // These are set before push because the table request sent while opening carries the item,
        // sex and grade.
        screen->item_idPar = item;
        screen->mySexpar = "1";
        screen->gradePar = "3";
        screen->isShowPickerBt = picker;
        // With an empty day the date field shows today; a given day is shown and sent instead.
        screen->makeUpTime = day;
        screen->setHidesBottomBarWhenPushed(true);
        push(screen);
        return screen;
    }
    // The Result object of an accepted reply, as JSON text.
    static std::string result(int code, const std::string& msg)
    {
        // Code and message both travel as strings.
        return nlohmann::json { { "result", std::to_string(code) }, { "msg", msg } }.dump();
    }
    // The commit answered with the Result object; none: refused in the header, without one.
    void commitAnswered(const std::optional<std::string>& data)
    {
        answerAsked(service(), "record_training_item", data, [this] { ASSERT_TRUE(ctx.tap("提  交")); });
    }
    // Opens an entry screen whose grade table is answered with the data.
    template <typename Screen>
    std::shared_ptr<Screen> openWithTable(const std::string& item, const std::string& table)
    {
        // The prepared answer covers the table request made by open. Normal replies resume
        // afterwards, so later screens load the default table.
        EXPECT_TRUE(answerWith(service(), "get_oil_table", table));
        auto screen = open<Screen>(item);
        EXPECT_TRUE(service().control("get_oil_table", "normal"));
        return screen;
    }
};

TEST_F(ResultEntry, GradedTableArrivesAndSignalsTheListsToFetch)
{
    auto reloads = PostCounter::observe("reload_index");
    auto plans = PostCounter::observe("training");
    auto screen = open<SportRecodViewController>("3");
    auto sent = requestsOf("get_oil_table");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["item_id"].string(), "3");
    EXPECT_EQ(sent[0]["sex"].string(), "1");
    EXPECT_EQ(sent[0]["grade"].string(), "3");
    EXPECT_EQ(screen->valueField()->text(), "60.0");
    // The default table gives five bands and a start value of 60.0, and loading it posts
    // reload_index and training once each.
    EXPECT_EQ(screen->bigDashBoardView->rangArr().count(), 5u);
    EXPECT_EQ(reloads->posts, 1);
    EXPECT_EQ(plans->posts, 1);
    // Today's date is in the type-1 format, and the calendar button exists because picker defaults
    // to true.
    EXPECT_EQ(screen->dateTextField()->text(), PreHelper::getCurrentDateWithType(1));
    EXPECT_TRUE(screen->getDataPickerBt);
    EXPECT_TRUE(writeScreenshot("training-entry-graded.png"));
}

TEST_F(ResultEntry, HeightTableKeepsFirstScaleTextAndSendsNoSignals)
{
    auto reloads = PostCounter::observe("reload_index");
    auto screen = open<SportRecod_WHViewController>("2");
    // The height table's first scale text is shown unchanged, with no decimal added, and one plus
    // step adds 0.1.
    EXPECT_EQ(screen->valueField()->text(), "100");
    EXPECT_EQ(reloads->posts, 0);
    ctx.tap(*screen->plusButton());
    EXPECT_EQ(screen->valueField()->text(), "100.1");
}

TEST_F(ResultEntry, TapStepsOnceAndHoldRepeatsUntilReleased)
{
    auto screen = open<SportRecodViewController>("3");
    ctx.tap(*screen->plusButton());
    // A tap is exactly one step and leaves no timer running.
    EXPECT_EQ(screen->valueField()->text(), "61.0");
    EXPECT_EQ(screen->runningRepeatTimers(), 0u);

    // Held past the scroll view's delay: nine timers for each tick after it, then the touch-up step.
    ctx.hold(*screen->plusButton(), sf::UIScrollView::kContentTouchDelay + 0.05);
    const float held = screen->valueModel().offsetVule();
    // 61 + 9 * 4 = 97 is the least value accepted after the hold.
    EXPECT_GE(held, 61 + 9 * 4);
    EXPECT_EQ(screen->runningRepeatTimers(), 0u);
    // Half a second with nothing held leaves the value alone, so the release stopped the repeat.
    advance(0.5);
    EXPECT_EQ(screen->valueModel().offsetVule(), held);

    ctx.hold(*screen->minusButton(), sf::UIScrollView::kContentTouchDelay + 0.02);
    // Minus repeats the same way and takes the value more than one step down.
    EXPECT_LT(screen->valueModel().offsetVule(), held - 1);
}

TEST_F(ResultEntry, AClickIsOneStepAndOnlyAHeldButtonRepeats)
{
    auto screen = open<SportRecod_WHViewController>("2");
    struct Case {
        const char* button;
        double heldSeconds; // 0 for a tap
        double steps; // tenths of a centimetre; 0 for "many"
    };
    // Holds of 0.05, 0.1 and 0.12 seconds each count as a single click. Only the 0.8-second hold
    // repeats, and it must add more than ten tenth-steps.
    const Case cases[] = {
        { "icon_plus_1", 0.05, 1 },
        { "icon_plus_1", 0.12, 1 },
        { "icon_plus_1", 0, 1 },
        { "icon_reduce_1", 0.1, -1 },
        { "icon_plus_1", 0.8, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " held " + std::to_string(c.heldSeconds));
        const double before = std::stod(screen->valueField()->text());
        // Buttons are found by image name; the result is asserted, so a missing button fails the
        // case.
        ASSERT_TRUE(c.heldSeconds > 0 ? ctx.hold(c.button, c.heldSeconds) : ctx.tap(c.button));
        const double after = std::stod(screen->valueField()->text());
        if (c.steps != 0)
            EXPECT_NEAR(after - before, c.steps * 0.1, 1e-6);
        else
            EXPECT_GT(after - before, 10 * 0.1);
        // Whether the step came from a click or a repeat, no timer outlives the touch.
        EXPECT_EQ(screen->runningRepeatTimers(), 0u);
    }
}

TEST_F(ResultEntry, BothButtonsHeldStopTheRepeat)
{
    auto screen = open<SportRecodViewController>("3");
    // Highlighting stands in for a press: plus starts its nine repeat timers.
    screen->plusButton()->setHighlighted(true);
    EXPECT_EQ(screen->runningRepeatTimers(), 9u);
    // With both buttons pressed the repeat stops altogether.
    screen->minusButton()->setHighlighted(true);
    EXPECT_EQ(screen->runningRepeatTimers(), 0u);
    // Releasing one of them does not restart the other.
    screen->minusButton()->setHighlighted(false);
    EXPECT_EQ(screen->runningRepeatTimers(), 0u);
    const float value = screen->valueModel().offsetVule();
    advance(0.2);
    EXPECT_EQ(screen->valueModel().offsetVule(), value);
    screen->plusButton()->setHighlighted(false);
}

TEST_F(ResultEntry, LeavingTheScreenStopsTheRepeatAndReleasesIt)
{
    std::weak_ptr<SportRecodViewController> weak;
    {
        auto screen = open<SportRecodViewController>("3");
        // The weak pointer watches the screen without keeping it alive.
        weak = screen;
        screen->plusButton()->setHighlighted(true);
        EXPECT_EQ(screen->runningRepeatTimers(), 9u);
        navigation->popViewControllerAnimated(false);
        // Popping stops the repeat at once, even though plus is still highlighted.
        EXPECT_EQ(screen->runningRepeatTimers(), 0u);
    }
    finishAnimations();
    // Once the local owner is gone and the pop animation ends, nothing owns the screen, so the
    // repeat held no owning reference to it.
    EXPECT_TRUE(weak.expired());
}

TEST_F(ResultEntry, ClicksOnCommitWhileTheSpinnerTurnsSendOneResult)
{
    auto screen = open<SportRecodViewController>("3");
    // Delaying the reply by half a second keeps the first commit pending while the later taps
    // land.
    ASSERT_TRUE(service().control("record_training_item", "delay", 0.5));
    auto commit = ctx.find("提  交");
    ASSERT_TRUE(commit);
    // The spinner lets touches through: every tap lands on the button.
    for (int i = 0; i < 3; ++i)
        ctx.tap(*commit);
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Spinner);
    settle();
    // Only the first tap sends a request; taps made while it is pending send none.
    EXPECT_EQ(requestsOf("record_training_item").size(), 1u);
    // The success message outlives the replies that follow the commit.
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Info);
}

TEST_F(ResultEntry, CommitRecordsTheResultAndClosesWithCache)
{
    auto reloads = PostCounter::observe("reload_index");
    auto screen = open<SportRecodViewController>("3");
    // One plus step takes the start value from 60.0 to 61.0, which is the score the commit sends.
    ctx.tap(*screen->plusButton());
    // The counter is read after opening, so the post from loading the table is left out.
    const int before = reloads->posts;
    ASSERT_TRUE(ctx.tap("提  交"));
    settle();
    finishAnimations();
    auto sent = requestsOf("record_training_item");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["score"].string(), "61.0");
    EXPECT_EQ(sent[0]["item"].string(), "3");
    EXPECT_EQ(sent[0]["ds"].string(), PreHelper::getCurrentDateWithType(1));
    EXPECT_EQ(reloads->posts, before + 1);
    // On success the screen pops back to the opener.
    EXPECT_EQ(topScreen(), opener.get());
    // The committed value is cached under "313" for item 3, and the next entry screen for that
    // item starts from it.
    EXPECT_EQ(sf::UserDefaults::standard().objectForKey("313").string(), "61.0");

    // The next entry starts from the cached value.
    auto again = open<SportRecodViewController>("3");
    EXPECT_EQ(again->valueField()->text(), "61.0");
}

TEST_F(ResultEntry, MakeUpEntrySendsItsDayAndHasNoCalendarButton)
{
    // A picker flag of false with a day set makes a make-up entry.
    auto screen = open<SportRecod_WHViewController>("7", false, "2026-01-05");
    EXPECT_EQ(screen->dateTextField()->text(), "2026-01-05");
    EXPECT_FALSE(screen->getDataPickerBt);
    EXPECT_FALSE(screen->dateTextField()->rightView());
    ctx.tap("提  交");
    settle();
    auto sent = requestsOf("record_training_item");
    ASSERT_EQ(sent.size(), 1u);
    // The given day goes out as ds in place of today.
    EXPECT_EQ(sent[0]["ds"].string(), "2026-01-05");
}

TEST_F(ResultEntry, DatePanelPutsTheChosenDayIntoTheField)
{
    auto screen = open<SportRecodViewController>("12");
    ctx.tap(*screen->getDataPickerBt);
    finishAnimations();
    const double H = sf::UIScreen::mainScreen().bounds().size.height;
    // The panel slides up until its top is 310 above the screen's bottom, and "完成" slides it back
    // to just below the screen.
    EXPECT_EQ(screen->datePanel()->frame().origin.y, H - 310);
    EXPECT_TRUE(writeScreenshot("training-entry-panel.png"));
    ASSERT_TRUE(ctx.tap("完成"));
    finishAnimations();
    EXPECT_EQ(screen->datePanel()->frame().origin.y, H);
    // The field then holds a ten-character date.
    EXPECT_EQ(screen->dateTextField()->text().size(), 10u);
}

TEST_F(ResultEntry, HistoryItemOpensTheItemsHistory)
{
    auto screen = open<SportRecodViewController>("3");
    // Tapping "历史纪录" pushes the history screen and hands it this item and its heading.
    ASSERT_TRUE(ctx.tap("历史纪录"));
    settle();
    finishAnimations();
    ASSERT_TRUE(screen->historyScreen());
    EXPECT_EQ(topScreen(), screen->historyScreen().get());
    EXPECT_EQ(screen->historyScreen()->itemStr, "3");
    EXPECT_EQ(screen->historyScreen()->sportTypeStr, "一分钟跳绳(次)");
}

// One commit reply and its expected outcome: which screen sends it, the Result object, whether the
// screen closes, whether reload_index and training are posted, and which overlay shows.
struct CommitCase {
    const char* name;
    bool heightScreen;
    std::optional<std::string> result; // none: no Result object
    bool closes;
    bool signals;
    ProgressHUD::Kind overlay;
};

TEST_F(ResultEntry, CommitReplyBranches)
{
    // The height screen closes only on code 0. The other screen closes on any Result object, even
    // a refusal. Only code 0 posts. With no Result object neither screen closes and an error
    // shows. Code 0 with an empty message and code 3 show no overlay.
    const CommitCase cases[] = {
        { "WH accepted", true, result(0, "提交成功"), true, true, ProgressHUD::Kind::Info },
        { "WH accepted, empty msg", true, result(0, ""), true, true, ProgressHUD::Kind::None },
        { "WH refused", true, result(-1, "不能记录"), false, false, ProgressHUD::Kind::Info },
        { "WH other", true, result(3, "x"), false, false, ProgressHUD::Kind::None },
        { "WH no result", true, std::nullopt, false, false, ProgressHUD::Kind::Error },
        { "SR accepted", false, result(0, "提交成功"), true, true, ProgressHUD::Kind::Info },
        { "SR refused", false, result(-1, "不能记录"), true, false, ProgressHUD::Kind::Info },
        { "SR other", false, result(3, "x"), true, false, ProgressHUD::Kind::None },
        { "SR no result", false, std::nullopt, false, false, ProgressHUD::Kind::Error },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cache keys are cleared, so the cache check below sees only this commit.
        sf::UserDefaults::standard().removeObjectForKey("312");
        sf::UserDefaults::standard().removeObjectForKey("313");
        std::shared_ptr<ResultEntryViewController> screen;
        if (c.heightScreen)
            screen = open<SportRecod_WHViewController>("2");
        else
            screen = open<SportRecodViewController>("3");
        const std::string key = c.heightScreen ? "312" : "313";
        // Five seconds let any message from the previous case run out.
        advance(5);
        // Counting starts after the table has loaded, so only the commit's posts are counted.
        auto reloads = PostCounter::observe("reload_index");
        auto plans = PostCounter::observe("training");
        commitAnswered(c.result);
        EXPECT_EQ(ProgressHUD::shared().kind(), c.overlay);
        finishAnimations();
        EXPECT_EQ(topScreen() == opener.get(), c.closes);
        // A cached value exists exactly when the screen closed.
        EXPECT_EQ(sf::UserDefaults::standard().objectForKey(key).isNone(), !c.closes);
        EXPECT_EQ(reloads->posts, c.signals ? 1 : 0);
        EXPECT_EQ(plans->posts, c.signals ? 1 : 0);
        if (!c.closes)
            navigation->popToRootViewControllerAnimated(false);
        finishAnimations();
    }
}

TEST_F(ResultEntry, OverlayOfEachCommitReply)
{
    open<SportRecod_WHViewController>("2");
    commitAnswered(result(-1, "不能记录"));
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Info);
    // The refusal's own message is shown.
    EXPECT_EQ(ProgressHUD::shared().message(), "不能记录");
    // Dismissing takes only a spinner away; a message goes when its time has run.
    advance(5);
    commitAnswered(std::nullopt);
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Error);
    // A reply refused in its header shows the signature's message as an error.
    EXPECT_EQ(ProgressHUD::shared().message(), RefusedSignature::kMessage);
    advance(5);
    commitAnswered(result(3, "x"));
    // A code that neither accepts nor refuses shows no overlay.
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::None);
}

TEST_F(ResultEntry, MalformedTablesNeverReachTheNeedleAsNonFinite)
{
    // An empty table is no data at all; the last one has a Result object with no table in it.
    const char* const tables[] = {
        R"({"delta":"1","oil_list":[{"record":"50","angle":"100"}]})",
        R"({"delta":"0","oil_list":[{"record":"50"},{"record":"50"}]})",
        R"({"oil_list":""})",
        R"({"oil_list":["x",null]})",
        R"({"result":"0"})",
    };
    // Each screen below starts with 55 cached for its item.
    sf::UserDefaults::standard().setObject("55", "313");
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        auto screen = openWithTable<SportRecodViewController>("3", table);
        // Three rounds of plus and minus move the value both ways across the table before the
        // needle angle is read.
        for (int i = 0; i < 3; ++i) {
            ctx.tap(*screen->plusButton());
            ctx.tap(*screen->minusButton());
        }
        EXPECT_TRUE(std::isfinite(screen->bigDashBoardView->angle()));
    }
    sf::UserDefaults::standard().setObject("55", "312");
    // One scale entry, an empty scale, and a scale that is an empty string with a delta.
    const char* const heightTables[] = {
        R"({"scale":["100"]})",
        R"({"scale":[]})",
        R"({"scale":"","delta":"1"})",
    };
    for (const char* table : heightTables) {
        SCOPED_TRACE(table);
        auto height = openWithTable<SportRecod_WHViewController>("2", table);
        for (int i = 0; i < 3; ++i) {
            ctx.tap(*height->plusButton());
            ctx.tap(*height->minusButton());
        }
        EXPECT_TRUE(std::isfinite(height->bigDashBoardView->angle()));
    }
}

} // namespace
