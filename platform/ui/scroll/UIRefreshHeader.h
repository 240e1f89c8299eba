#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/RunLoop.h"
#include "ui/controls/UILabel.h"
#include "ui/view/UIView.h"

namespace sf {

class UIScrollView;

enum class UIRefreshState { Idle,
    Pulling,
    Refreshing,
    NoMoreData };

// The pull-down refresh control above a scroll view's content. Pulling further than its
// height and letting go starts refreshing: the content stays pushed down by the header's
// height and the refreshing block runs once the header has slid into view. Install it with
// UIScrollView::setRefreshHeader. The block is held here; capture the owner weakly.
class UIRefreshHeader : public UIView {
public:
    using WallClock = std::chrono::system_clock;

    UIRefreshHeader();
    static std::shared_ptr<UIRefreshHeader> headerWithRefreshingBlock(std::function<void()> block);

    void setRefreshingBlock(std::function<void()> block) { m_refreshingBlock = std::move(block); }
    UIRefreshState state() const { return m_state; }
    bool isRefreshing() const { return m_state == UIRefreshState::Refreshing; }
    void beginRefreshing();
    void endRefreshing();

    // The texts shown per state; the defaults are the Chinese texts of the platform's control.
    void setTitle(const std::string& title, UIRefreshState state);
    std::string titleForState(UIRefreshState state) const;
    const UILabel& stateLabel() const { return *m_stateLabel; }
    const UILabel& lastUpdatedTimeLabel() const { return *m_timeLabel; }
    std::optional<WallClock::time_point> lastUpdatedTime() const { return m_lastUpdated; }
    // "最后更新：今天 14:05", "最后更新：03-01 09:30", "最后更新：2025-12-31 23:59" or "最后更新：无记录".
    static std::string lastUpdatedText(std::optional<WallClock::time_point> time, WallClock::time_point now);

    static constexpr CGFloat height = 54;
    static constexpr double slideDuration = 0.25;

    // Called by the scroll view it sits in.
    void scrollViewDidScroll(UIScrollView& scrollView);
    void scrollViewDidEndDragging(UIScrollView& scrollView);
    void scrollViewContentSizeDidChange(UIScrollView& scrollView);

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIRefreshHeader"; }
    std::string contentDescription() const override { return m_stateLabel->text(); }

    // Draws the spinning activity mark centred at a point; shared with the footer.
    static void drawSpinner(CGContext& context, CGPoint center, double time);

private:
    void setState(UIRefreshState state);
    UIScrollView* scrollView() const;
    void updateTexts();
    void startSpinnerTimer();

    UIRefreshState m_state { UIRefreshState::Idle };
    std::function<void()> m_refreshingBlock;
    std::map<UIRefreshState, std::string> m_titles;
    std::optional<WallClock::time_point> m_lastUpdated;
    std::shared_ptr<UILabel> m_stateLabel;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<Timer> m_spinnerTimer;
    std::shared_ptr<Timer> m_blockTimer;
    CGFloat m_insetAdded { 0 };
};

} // namespace sf
