#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/RunLoop.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UIRefreshHeader.h"
#include "ui/view/UIView.h"

namespace sf {

class UIScrollView;

// The load-more control below a scroll view's content. It starts refreshing when the content
// is scrolled so far that the footer shows in full, or when it is tapped; after
// endRefreshingWithNoMoreData it shows its last text and triggers nothing until
// resetNoMoreData. Install it with UIScrollView::setRefreshFooter.
class UIRefreshFooter : public UIView {
public:
    UIRefreshFooter();
    static std::shared_ptr<UIRefreshFooter> footerWithRefreshingBlock(std::function<void()> block);

    void setRefreshingBlock(std::function<void()> block) { m_refreshingBlock = std::move(block); }
    UIRefreshState state() const { return m_state; }
    bool isRefreshing() const { return m_state == UIRefreshState::Refreshing; }
    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    void setTitle(const std::string& title, UIRefreshState state);
    std::string titleForState(UIRefreshState state) const;
    const UILabel& stateLabel() const { return *m_stateLabel; }

    static constexpr CGFloat height = 44;

    // Called by the scroll view it sits in.
    void didEnterScrollView(UIScrollView& scrollView);
    void willLeaveScrollView(UIScrollView& scrollView);
    void scrollViewWillBeginDragging(UIScrollView& scrollView);
    void scrollViewDidScroll(UIScrollView& scrollView);
    void scrollViewDidEndDragging(UIScrollView& scrollView);
    void scrollViewContentSizeDidChange(UIScrollView& scrollView);

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIRefreshFooter"; }
    std::string contentDescription() const override { return m_stateLabel->text(); }

private:
    void setState(UIRefreshState state);
    UIScrollView* scrollView() const;
    void tapped();

    UIRefreshState m_state { UIRefreshState::Idle };
    std::function<void()> m_refreshingBlock;
    std::map<UIRefreshState, std::string> m_titles;
    std::shared_ptr<UILabel> m_stateLabel;
    std::shared_ptr<Timer> m_spinnerTimer;
    // Loads at most once per drag, so a finger resting at the bottom does not page on and on.
    bool m_triggeredThisDrag { false };
};

} // namespace sf
