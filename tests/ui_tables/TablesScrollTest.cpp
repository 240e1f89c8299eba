#include <algorithm>

#include "TablesSupport.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

namespace sf::test {

namespace {

class TablesScroll : public UIFixture {
protected:
    // Every test starts at offset 0 with a maximum of 1000 − 200 = 800. The source has no rows and
    // serves only as the delegate that records scroll callbacks.
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, 320, 480 });
        scroll = std::make_shared<UIScrollView>(CGRect { 0, 0, 320, 200 });
        scroll->setContentSize({ 320, 1000 });
        recorder = std::make_shared<ListSource>(std::vector<int> {});
        scroll->setDelegate(recorder);
        root->addSubview(scroll);
    }

    std::shared_ptr<UIView> root;
    std::shared_ptr<UIScrollView> scroll;
    std::shared_ptr<ListSource> recorder;
};

} // namespace

TEST_F(TablesScroll, DraggingFollowsTheFingerAndReportsToTheDelegate)
{
    ScreenContext(root).touch(UITouchPhase::Began, { 100, 150 });
    advance(0.1);
    ScreenContext(root).touch(UITouchPhase::Moved, { 100, 120 });
    advance(0.1);
    ScreenContext(root).touch(UITouchPhase::Moved, { 100, 90 });
    EXPECT_TRUE(scroll->isDragging());
    // The finger moved from 150 to 90, so the content followed it by 60.
    EXPECT_EQ(scroll->contentOffset().y, 60);
    advance(0.5); // the finger rests, so nothing carries on
    ScreenContext(root).touch(UITouchPhase::Moved, { 100, 90 });
    ScreenContext(root).touch(UITouchPhase::Ended, { 100, 90 });
    // Resting before lifting makes the release still, so the drag ends with no deceleration flag
    // in its end callback.
    EXPECT_EQ(recorder->scrollLog, (std::vector<std::string> { "willBegin", "endDrag" }));
    EXPECT_EQ(scroll->contentOffset().y, 60);
}

TEST_F(TablesScroll, FlickDeceleratesThenStopsInsideTheContent)
{
    // A 180-point upward flick; the delegate hears that deceleration follows.
    drag(root, { 100, 190 }, { 100, 10 }, 3, 0.06);
    EXPECT_EQ(recorder->scrollLog.back(), "endDrag decelerate");
    EXPECT_TRUE(scroll->isDecelerating());
    advance(1.0);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(recorder->scrollLog.back(), "endDecelerating");
    // Coasting carried the offset past the 180 points the finger moved, and it stopped no further
    // than the 800-point maximum.
    EXPECT_GT(scroll->contentOffset().y, 180);
    EXPECT_LE(scroll->contentOffset().y, 800);
}

TEST_F(TablesScroll, PullingPastTheTopRubberBandsAndSettlesBack)
{
    // Pulls 160 points down from the top.
    drag(root, { 100, 20 }, { 100, 180 }, 4, 0.4);
    EXPECT_LT(scroll->contentOffset().y, 0);
    EXPECT_GT(scroll->contentOffset().y, -160); // resists the finger
    advance(1.0);
    // After release the offset springs back to 0.
    EXPECT_EQ(scroll->contentOffset().y, 0);

    // With bouncing off, the same pull never leaves 0.
    scroll->setBounces(false);
    drag(root, { 100, 20 }, { 100, 180 }, 4, 0.4);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(TablesScroll, PagingSnapsToTheNextPageOnly)
{
    scroll->setPagingEnabled(true);
    // Four 320-point pages side by side, with no vertical room.
    scroll->setContentSize({ 320 * 4, 200 });
    // A 100-point drag to the left lands on page 1, at offset 320.
    drag(root, { 250, 100 }, { 150, 100 }, 4, 0.4);
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint { 320, 0 }));
    // A short drag falls back to the page it started on.
    drag(root, { 150, 100 }, { 190, 100 }, 4, 0.8);
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint { 320, 0 }));
    // A vertical drag does not move a strip that only scrolls sideways.
    drag(root, { 150, 150 }, { 150, 20 });
    advance(1.0);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint { 320, 0 }));
}

TEST_F(TablesScroll, AnimatedOffsetMovesOnTheClockAndReportsItsEnd)
{
    scroll->setContentOffset({ 0, 300 }, true);
    // The animated offset is still 0 right after the call and moves only as the clock advances.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_LT(scroll->contentOffset().y, 300);
    // By 0.45 seconds it has arrived, and only the animation's end was reported, with no drag
    // callbacks.
    advance(0.3);
    EXPECT_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(recorder->scrollLog, std::vector<std::string> { "endAnimation" });
    EXPECT_EQ(scroll->maximumContentOffset().y, 800);
}

TEST_F(TablesScroll, InnerScrollViewTakesItsOwnDirection)
{
    // A strip over the top 100 points of the outer view, 960 points wide, so it scrolls only
    // sideways.
    auto strip = std::make_shared<UIScrollView>(CGRect { 0, 0, 320, 100 });
    strip->setContentSize({ 960, 100 });
    scroll->addSubview(strip);
    // A leftward drag on the strip moves the strip and leaves the outer view at 0.
    drag(root, { 250, 50 }, { 100, 50 });
    EXPECT_GT(strip->contentOffset().x, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // A vertical drag that starts on the strip at y 90 goes to the outer view instead.
    drag(root, { 100, 90 }, { 100, 20 });
    EXPECT_GT(scroll->contentOffset().y, 0);
}

TEST_F(TablesScroll, LastUpdatedTextByAge)
{
    using Clock = UIRefreshHeader::WallClock;
    // Builds a fixed "now" from local calendar fields; tm_isdst -1 lets mktime work out daylight
    // saving itself.
    std::tm parts {};
    parts.tm_year = 2026 - 1900;
    parts.tm_mon = 11;
    parts.tm_mday = 12;
    parts.tm_hour = 14;
    parts.tm_min = 5;
    parts.tm_isdst = -1;
    auto now = Clock::from_time_t(std::mktime(&parts));
    using std::chrono::hours;
    // No time gives the no-record text. Two hours back on the same day shows "today" plus the
    // clock time, three days back shows month, day and time, and a year back adds the year.
    EXPECT_EQ(UIRefreshHeader::lastUpdatedText(std::nullopt, now), "最后更新：无记录");
    EXPECT_EQ(UIRefreshHeader::lastUpdatedText(now - hours(2), now), "最后更新：今天 12:05");
    EXPECT_EQ(UIRefreshHeader::lastUpdatedText(now - hours(24 * 3), now), "最后更新：12-09 14:05");
    EXPECT_EQ(UIRefreshHeader::lastUpdatedText(now - hours(24 * 365), now), "最后更新：2025-12-12 14:05");
}

TEST_F(TablesScroll, HeaderTextsFollowThePullAndTheBlockRunsAfterItSlidesIn)
{
    int refreshes = 0;
    auto header = UIRefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    scroll->setRefreshHeader(header);
    // The header sits just above the content, at minus its own height.
    EXPECT_EQ(header->frame(), (CGRect { 0, -UIRefreshHeader::height, 320, UIRefreshHeader::height }));
    EXPECT_EQ(header->stateLabel().text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdatedTimeLabel().text(), "最后更新：无记录");

    ScreenContext(root).touch(UITouchPhase::Began, { 100, 10 });
    // Moves the finger from y 10 to 250 in 20-point steps, 0.05 seconds apart, far enough that the
    // state text switches to the release text.
    for (int y = 30; y <= 250; y += 20) {
        advance(0.05);
        ScreenContext(root).touch(UITouchPhase::Moved, { 100, static_cast<CGFloat>(y) });
    }
    EXPECT_EQ(header->stateLabel().text(), "松开立即刷新");
    // Releasing starts refreshing, and the top inset grows by the header height to hold the header
    // in view. The block waits until the slide-in has run.
    ScreenContext(root).touch(UITouchPhase::Ended, { 100, 250 });
    EXPECT_EQ(header->stateLabel().text(), "正在刷新数据中...");
    EXPECT_EQ(scroll->contentInset().top, UIRefreshHeader::height);
    EXPECT_EQ(refreshes, 0);
    advance(UIRefreshHeader::slideDuration + 0.1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(scroll->contentOffset().y, -UIRefreshHeader::height);

    // Ending resets the state text, stamps the update time as today and removes the inset; the
    // offset then returns to 0 on the clock.
    header->endRefreshing();
    EXPECT_EQ(header->stateLabel().text(), "下拉可以刷新");
    EXPECT_TRUE(header->lastUpdatedTimeLabel().text().starts_with("最后更新：今天 "));
    EXPECT_EQ(scroll->contentInset().top, 0);
    advance(0.5);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(TablesScroll, BeginRefreshingInCodeDefersTheBlockAndEndingTwiceIsHarmless)
{
    int refreshes = 0;
    auto header = UIRefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    scroll->setRefreshHeader(header);
    header->beginRefreshing();
    // A second begin while already refreshing does not queue a second run.
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 0); // whoever started it can finish its own set-up first
    advance(0.3);
    EXPECT_EQ(refreshes, 1);
    header->endRefreshing();
    // A second end finds nothing left to undo.
    header->endRefreshing();
    EXPECT_EQ(scroll->contentInset().top, 0);
    scroll.reset(); // a released header never calls back
    header.reset();
    advance(1);
}

TEST_F(TablesScroll, FooterLoadsAtTheBottomOncePerDragAndStopsWhenNoMoreData)
{
    int loads = 0;
    auto footer = UIRefreshFooter::footerWithRefreshingBlock([&] { ++loads; });
    scroll->setRefreshFooter(footer);
    // The footer sits at the content's end, at y 1000, and the bottom inset makes room for it.
    EXPECT_EQ(footer->frame(), (CGRect { 0, 1000, 320, UIRefreshFooter::height }));
    EXPECT_EQ(scroll->contentInset().bottom, UIRefreshFooter::height);
    EXPECT_EQ(footer->stateLabel().text(), "点击或上拉加载更多");

    // From offset 700, an upward drag reaches the bottom and starts exactly one load.
    scroll->setContentOffset({ 0, 700 });
    drag(root, { 100, 190 }, { 100, 10 }, 6, 0.6);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(footer->stateLabel().text(), "正在加载更多的数据...");
    footer->endRefreshing();
    // Ending and waiting starts nothing new without another drag.
    advance(1);
    EXPECT_EQ(loads, 1);

    // In the no-more-data state, neither a drag to the bottom nor a tap on the footer starts a
    // load.
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel().text(), "已经全部加载完毕");
    drag(root, { 100, 190 }, { 100, 10 }, 6, 0.6);
    // The footer's content y of 1020, moved to the screen by subtracting the offset.
    tap(root, { 160, 1000 + 20 - scroll->contentOffset().y });
    EXPECT_EQ(loads, 1);

    // Reset restores the idle text. A tap on the footer, converted to root coordinates and checked
    // to lie within the 200 visible points, then loads again.
    footer->resetNoMoreData();
    EXPECT_EQ(footer->stateLabel().text(), "点击或上拉加载更多");
    advance(1);
    CGPoint onFooter = footer->convertPointToView({ 160, 22 }, root.get());
    ASSERT_LT(onFooter.y, 200);
    tap(root, onFooter);
    EXPECT_EQ(loads, 2);
}

} // namespace sf::test
