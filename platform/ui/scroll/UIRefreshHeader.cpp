/*
 * Runs a pull-to-refresh header above a scroll view's content through Idle, Pulling and
 * Refreshing. While the user drags, scrollViewDidScroll compares the pull distance with height to
 * switch between Idle and Pulling. Releasing in Pulling calls beginRefreshing, which grows the top
 * inset, slides the header into view and runs the block after slideDuration on a one-shot timer.
 * endRefreshing stamps the update time, returns to Idle and removes exactly the inset tracked in
 * m_insetAdded. Each state change rewrites both labels and redraws an arrow or an animated
 * spinner.
 */
#include "ui/scroll/UIRefreshHeader.h"

#include <cmath>
#include <ctime>
#include <numbers>

#include "ui/graphics/CGContext.h"
#include "ui/scroll/UIScrollView.h"

namespace sf {

namespace {

// Used by both labels and by the arrow stroke.
const UIColor kTextColor { 90.0 / 255, 90.0 / 255, 90.0 / 255, 1 };

std::shared_ptr<UILabel> makeLabel(const UIFont& font)
{
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(kTextColor);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

} // namespace

UIRefreshHeader::UIRefreshHeader()
    : m_stateLabel(makeLabel(UIFont::boldSystemFontOfSize(14)))
    , m_timeLabel(makeLabel(UIFont::systemFontOfSize(14)))
{
    // Default titles; any state without one shows an empty state label.
    m_titles[UIRefreshState::Idle] = "下拉可以刷新";
    m_titles[UIRefreshState::Pulling] = "松开立即刷新";
    m_titles[UIRefreshState::Refreshing] = "正在刷新数据中...";
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_stateLabel);
    addSubview(m_timeLabel);
    // Fills both labels at once, so the time label shows the no-record text until the first
    // refresh ends.
    updateTexts();
}

std::shared_ptr<UIRefreshHeader> UIRefreshHeader::headerWithRefreshingBlock(std::function<void()> block)
{
    auto header = std::make_shared<UIRefreshHeader>();
    header->setRefreshingBlock(std::move(block));
    return header;
}

UIScrollView* UIRefreshHeader::scrollView() const
{
    // Null unless the superview is a scroll view. In that case beginRefreshing and endRefreshing
    // change only the state and the timers.
    return dynamic_cast<UIScrollView*>(superview());
}

void UIRefreshHeader::setTitle(const std::string& title, UIRefreshState state)
{
    m_titles[state] = title;
    // Both labels are rewritten, so a new title for the current state shows at once.
    updateTexts();
}

std::string UIRefreshHeader::titleForState(UIRefreshState state) const
{
    auto it = m_titles.find(state);
    return it == m_titles.end() ? std::string {} : it->second;
}

std::string UIRefreshHeader::lastUpdatedText(std::optional<WallClock::time_point> time, WallClock::time_point now)
{
    // Before any refresh has ended there is no time, so a fixed text is returned.
    if (!time)
        return "最后更新：无记录";
    auto local = [](WallClock::time_point point) {
        std::time_t t = WallClock::to_time_t(point);
        std::tm parts {};
        // localtime_r, the POSIX reentrant form, fills parts instead of a shared static buffer.
        localtime_r(&t, &parts);
        return parts;
    };
    std::tm then = local(*time);
    std::tm today = local(now);
    const char* format = "%Y-%m-%d %H:%M";
    // The same year and day of year gives the time-only form; the same year alone drops the year;
    // anything else gives the full date. A December 31 stamp seen on January 1 gets the full form,
    // because the years differ.
    if (then.tm_year == today.tm_year && then.tm_yday == today.tm_yday)
        format = "今天 %H:%M";
    else if (then.tm_year == today.tm_year)
        format = "%m-%d %H:%M";
    // 64 bytes hold any of the three numeric formats with room to spare.
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &then);
    return std::string("最后更新：") + buffer;
}

void UIRefreshHeader::updateTexts()
{
    m_stateLabel->setText(titleForState(m_state));
    // The clock is read on each update, so "today" is judged at the moment the state changes.
    m_timeLabel->setText(lastUpdatedText(m_lastUpdated, WallClock::now()));
    setNeedsDisplay();
}

void UIRefreshHeader::setState(UIRefreshState state)
{
    // A repeated state returns early, so the spinner timer is not restarted.
    if (m_state == state)
        return;
    m_state = state;
    // Entering Refreshing starts the spinner timer; every other state stops and drops it.
    if (state == UIRefreshState::Refreshing)
        startSpinnerTimer();
    else if (m_spinnerTimer) {
        m_spinnerTimer->invalidate();
        m_spinnerTimer.reset();
    }
    updateTexts();
}

void UIRefreshHeader::startSpinnerTimer()
{
    auto weak = weakFrom(this);
    // Twelve ticks a second, one for each spinner spoke. The weak capture makes ticks after the
    // header is destroyed do nothing.
    m_spinnerTimer = Timer::scheduled(1.0 / 12, true, [weak](Timer&) {
        if (auto self = weak.lock())
            self->setNeedsDisplay();
    });
}

void UIRefreshHeader::beginRefreshing()
{
    // Starting is allowed from Idle or Pulling; only a refresh already running is ignored.
    if (m_state == UIRefreshState::Refreshing)
        return;
    setState(UIRefreshState::Refreshing);
    if (UIScrollView* scroll = scrollView()) {
        UIEdgeInsets inset = scroll->contentInset();
        // Adds only the part not yet added. If m_insetAdded already equals height, the inset does
        // not grow again.
        inset.top += height - m_insetAdded;
        m_insetAdded = height;
        // The inset is set first, so -inset.top below is the new resting offset the view should
        // slide to.
        scroll->setContentInset(inset);
        // When the finger let go the scroll view settles by itself; otherwise slide the header in.
        if (!scroll->isDragging() && scroll->contentOffset().y > -inset.top)
            scroll->setContentOffset({ scroll->contentOffset().x, -inset.top }, true);
    }
    // The block runs once the header is in view, never inside the caller's own set-up.
    auto weak = weakFrom(this);
    // The callback checks isRefreshing, so a refresh ended before slideDuration passes never runs
    // its block.
    m_blockTimer = Timer::scheduled(slideDuration, false, [weak](Timer&) {
        auto self = weak.lock();
        if (self && self->isRefreshing() && self->m_refreshingBlock) {
            // Copied before the call, so the block may replace m_refreshingBlock while it runs.
            auto block = self->m_refreshingBlock;
            block();
        }
    });
}

void UIRefreshHeader::endRefreshing()
{
    if (m_state != UIRefreshState::Refreshing)
        return;
    // Stamped before setState, because updateTexts inside it reads m_lastUpdated for the time
    // label.
    m_lastUpdated = WallClock::now();
    setState(UIRefreshState::Idle);
    if (UIScrollView* scroll = scrollView(); scroll && m_insetAdded != 0) {
        UIEdgeInsets inset = scroll->contentInset();
        // Removes exactly what beginRefreshing added and leaves other parts of the top inset
        // untouched.
        inset.top -= m_insetAdded;
        m_insetAdded = 0;
        scroll->setContentInset(inset);
        if (!scroll->isDragging()) {
            // Once the inset shrinks, the offset may lie above the new top. The view animates to
            // the nearest allowed offset only when that differs, and is left alone while a finger
            // still drags it.
            CGPoint target = scroll->clampedContentOffset(scroll->contentOffset());
            if (target != scroll->contentOffset())
                scroll->setContentOffset(target, true);
        }
    }
}

void UIRefreshHeader::scrollViewDidScroll(UIScrollView& scroll)
{
    // Nothing changes during a refresh or outside a drag, so momentum alone cannot arm a refresh.
    if (m_state == UIRefreshState::Refreshing || !scroll.isDragging())
        return;
    // The pull is measured from the resting offset, leaving out this header's own inset. With top
    // inset 64, nothing added and offset -120, pulled is 56. Pulling starts once pulled exceeds
    // height.
    CGFloat pulled = -scroll.contentOffset().y - (scroll.contentInset().top - m_insetAdded);
    if (m_state == UIRefreshState::Idle && pulled > height)
        setState(UIRefreshState::Pulling);
    else if (m_state == UIRefreshState::Pulling && pulled <= height)
        setState(UIRefreshState::Idle);
}

void UIRefreshHeader::scrollViewDidEndDragging(UIScrollView&)
{
    // Only a release past the threshold refreshes; a release in Idle does nothing.
    if (m_state == UIRefreshState::Pulling)
        beginRefreshing();
}

void UIRefreshHeader::scrollViewContentSizeDidChange(UIScrollView& scroll)
{
    // The header sits just above the content's origin, in the area a larger top inset reveals.
    setFrame({ 0, -height, scroll.bounds().width(), height });
}

void UIRefreshHeader::layoutSubviews()
{
    CGFloat w = bounds().width();
    // State text fills the top half of the header and the time text fills the bottom half.
    m_stateLabel->setFrame({ 0, 0, w, height / 2 });
    m_timeLabel->setFrame({ 0, height / 2, w, height / 2 });
}

void UIRefreshHeader::drawSpinner(CGContext& context, CGPoint center, double time)
{
    constexpr int spokes = 12;
    // lead is the darkest spoke and moves one spoke each twelfth of a second. At time 2.25 it is
    // floor(27) % 12 = 3.
    int lead = static_cast<int>(std::floor(time * spokes)) % spokes;
    context.saveGState();
    context.setLineWidth(2);
    context.setLineCap(CGLineCap::Round);
    for (int i = 0; i < spokes; ++i) {
        double angle = 2 * std::numbers::pi * i / spokes;
        // age counts spokes behind the lead, wrapping around. With lead 3, spoke 5 has age 10 and
        // alpha 1 - 0.7 = 0.3; the lead itself has alpha 1.
        int age = (lead - i + spokes) % spokes;
        context.setStrokeColor(UIColor::grayColor().colorWithAlphaComponent(1.0 - age * 0.07));
        context.beginPath();
        // Each spoke runs from radius 5 to radius 9 around the centre.
        context.moveTo({ center.x + 5 * std::cos(angle), center.y + 5 * std::sin(angle) });
        context.addLineTo({ center.x + 9 * std::cos(angle), center.y + 9 * std::sin(angle) });
        context.strokePath();
    }
    // Restoring keeps this width, cap and colour out of the caller's later drawing, such as the
    // footer's.
    context.restoreGState();
}

void UIRefreshHeader::drawRect(CGContext& context, const CGRect& rect)
{
    // 100 points left of centre, beside the centred labels, the same spot the footer uses for its
    // spinner.
    CGPoint mark { bounds().midX() - 100, bounds().midY() };
    if (m_state == UIRefreshState::Refreshing) {
        drawSpinner(context, mark, RunLoop::main().now());
        return;
    }
    // An arrow that points down while idle and up once letting go would refresh.
    CGFloat dir = m_state == UIRefreshState::Pulling ? -1 : 1;
    context.setStrokeColor(kTextColor);
    context.setLineWidth(2);
    context.setLineCap(CGLineCap::Round);
    context.beginPath();
    // dir flips the arrow. With dir 1 the shaft runs from 12 above the mark to 12 below, and the
    // head at the bottom points down.
    context.moveTo({ mark.x, mark.y - 12 * dir });
    context.addLineTo({ mark.x, mark.y + 12 * dir });
    context.moveTo({ mark.x - 6, mark.y + 6 * dir });
    context.addLineTo({ mark.x, mark.y + 12 * dir });
    context.addLineTo({ mark.x + 6, mark.y + 6 * dir });
    context.strokePath();
}

} // namespace sf
