/*
 * Moves a load-more footer through Idle, Refreshing and NoMoreData. The hosting scroll view calls
 * the scroll hooks. Entering adds the footer's height to the bottom inset and places the footer
 * under the content. Drag and scroll events decide when to call beginRefreshing, which switches to
 * Refreshing and runs the refreshing block synchronously. While refreshing, a repeating timer
 * redraws a spinner. The caller finishes with endRefreshing or endRefreshingWithNoMoreData, and
 * the label follows the state through the titles map.
 */
#include "ui/scroll/UIRefreshFooter.h"

#include "ui/gestures/UITapGestureRecognizer.h"
#include "ui/graphics/CGContext.h"
#include "ui/scroll/UIScrollView.h"

namespace sf {

UIRefreshFooter::UIRefreshFooter()
    : m_stateLabel(std::make_shared<UILabel>())
{
    // Default titles exist only for the three states the footer uses, so titleForState returns an
    // empty string for any other state.
    m_titles[UIRefreshState::Idle] = "点击或上拉加载更多";
    m_titles[UIRefreshState::Refreshing] = "正在加载更多的数据...";
    m_titles[UIRefreshState::NoMoreData] = "已经全部加载完毕";
    m_stateLabel->setFont(UIFont::boldSystemFontOfSize(14));
    // A grey of 90/255 on each channel, the same as the header's text colour.
    m_stateLabel->setTextColor({ 90.0 / 255, 90.0 / 255, 90.0 / 255, 1 });
    m_stateLabel->setTextAlignment(NSTextAlignment::Center);
    m_stateLabel->setText(titleForState(m_state));
    addSubview(m_stateLabel);
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The recognizer belongs to this view, so it never outlives the pointer it holds.
    auto tap = std::make_shared<UITapGestureRecognizer>();
    // A tap starts a load only from Idle; see tapped.
    tap->addAction([this](UIGestureRecognizer&) { tapped(); });
    addGestureRecognizer(tap);
}

std::shared_ptr<UIRefreshFooter> UIRefreshFooter::footerWithRefreshingBlock(std::function<void()> block)
{
    auto footer = std::make_shared<UIRefreshFooter>();
    footer->setRefreshingBlock(std::move(block));
    return footer;
}

UIScrollView* UIRefreshFooter::scrollView() const
{
    // Null when the footer has no superview or the superview is not a scroll view.
    return dynamic_cast<UIScrollView*>(superview());
}

void UIRefreshFooter::setTitle(const std::string& title, UIRefreshState state)
{
    m_titles[state] = title;
    // The label always shows the current state's title, so changing another state's title shows
    // only once that state is entered.
    m_stateLabel->setText(titleForState(m_state));
}

std::string UIRefreshFooter::titleForState(UIRefreshState state) const
{
    auto it = m_titles.find(state);
    return it == m_titles.end() ? std::string {} : it->second;
}

void UIRefreshFooter::setState(UIRefreshState state)
{
    // A repeated state returns early, so the timer is not restarted and the label is not reset.
    if (m_state == state)
        return;
    m_state = state;
    m_stateLabel->setText(titleForState(state));
    if (state == UIRefreshState::Refreshing) {
        auto weak = weakFrom(this);
        // Twelve redraws a second, one for each spinner spoke. The weak capture makes any tick
        // after the footer is destroyed do nothing.
        m_spinnerTimer = Timer::scheduled(1.0 / 12, true, [weak](Timer&) {
            if (auto self = weak.lock())
                self->setNeedsDisplay();
        });
    } else if (m_spinnerTimer) {
        // Leaving Refreshing stops and drops the timer, so no more redraws are scheduled.
        m_spinnerTimer->invalidate();
        m_spinnerTimer.reset();
    }
    setNeedsDisplay();
}

void UIRefreshFooter::beginRefreshing()
{
    // Works only from Idle. A second call while loading, or any call after no-more-data, does
    // nothing.
    if (m_state != UIRefreshState::Idle)
        return;
    // Marked before the block runs, so scroll events later in the same drag cannot start a second
    // load.
    m_triggeredThisDrag = true;
    setState(UIRefreshState::Refreshing);
    if (m_refreshingBlock) {
        auto block = m_refreshingBlock; // the block may replace itself
        block();
    }
}

void UIRefreshFooter::endRefreshing()
{
    if (m_state == UIRefreshState::Refreshing)
        setState(UIRefreshState::Idle);
}

void UIRefreshFooter::endRefreshingWithNoMoreData()
{
    // Unconditional, so it also applies from Idle. Only resetNoMoreData leaves this state, since
    // the other paths require Idle or Refreshing.
    setState(UIRefreshState::NoMoreData);
}

void UIRefreshFooter::resetNoMoreData()
{
    if (m_state == UIRefreshState::NoMoreData)
        setState(UIRefreshState::Idle);
}

void UIRefreshFooter::tapped()
{
    if (m_state == UIRefreshState::Idle)
        beginRefreshing();
}

void UIRefreshFooter::didEnterScrollView(UIScrollView& scroll)
{
    UIEdgeInsets inset = scroll.contentInset();
    // Reserves room under the content so the footer can scroll fully into view.
    // willLeaveScrollView takes the same height back, so the two calls must be paired.
    inset.bottom += height;
    scroll.setContentInset(inset);
    scrollViewContentSizeDidChange(scroll);
}

void UIRefreshFooter::willLeaveScrollView(UIScrollView& scroll)
{
    UIEdgeInsets inset = scroll.contentInset();
    inset.bottom -= height;
    scroll.setContentInset(inset);
}

void UIRefreshFooter::scrollViewContentSizeDidChange(UIScrollView& scroll)
{
    // Places the footer right below the content. With content 800 high in a 320-wide view, the
    // frame is (0, 800, 320, 44).
    setFrame({ 0, scroll.contentSize().height, scroll.bounds().width(), height });
}

void UIRefreshFooter::scrollViewWillBeginDragging(UIScrollView&)
{
    // A new drag may trigger a load again.
    m_triggeredThisDrag = false;
}

void UIRefreshFooter::scrollViewDidScroll(UIScrollView& scroll)
{
    // Loads start only from Idle, and only once per drag.
    if (m_state != UIRefreshState::Idle || m_triggeredThisDrag)
        return;
    // Programmatic scrolling is ignored; only finger motion or its momentum counts.
    if (!scroll.isDragging() && !scroll.isDecelerating())
        return;
    CGFloat visible = scroll.bounds().height();
    UIEdgeInsets inset = scroll.contentInset();
    // Only content taller than the view loads on scrolling; shorter content loads on a pull-up.
    if (inset.top + scroll.contentSize().height <= visible)
        return;
    // Fires when the bottom of the viewport reaches the footer's bottom edge. With content 800,
    // bottom inset 44 and a 500-high view, offset 344 gives 844 ≥ 844.
    if (scroll.contentOffset().y + visible >= scroll.contentSize().height + inset.bottom)
        beginRefreshing();
}

void UIRefreshFooter::scrollViewDidEndDragging(UIScrollView& scroll)
{
    if (m_state != UIRefreshState::Idle || m_triggeredThisDrag)
        return;
    UIEdgeInsets inset = scroll.contentInset();
    // Tall content is handled by scrollViewDidScroll; this path is for content that does not fill
    // the view.
    if (inset.top + scroll.contentSize().height > scroll.bounds().height())
        return;
    // Any upward pull past the resting offset counts on release. With top inset 64, an offset of
    // -60 triggers, because -60 > -64.
    if (scroll.contentOffset().y > -inset.top)
        beginRefreshing();
}

void UIRefreshFooter::layoutSubviews()
{
    // The label fills the footer, so its centred text is centred across the full width.
    m_stateLabel->setFrame(bounds());
}

void UIRefreshFooter::drawRect(CGContext& context, const CGRect& rect)
{
    // Only the refreshing state draws anything. The spinner sits 100 points left of centre, beside
    // the text, and its phase comes from the run loop's clock.
    if (m_state == UIRefreshState::Refreshing)
        UIRefreshHeader::drawSpinner(context, { bounds().midX() - 100, bounds().midY() }, RunLoop::main().now());
}

} // namespace sf
