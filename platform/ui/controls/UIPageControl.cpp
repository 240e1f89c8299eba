/*
 * Keeps a page count and a current page that the setters hold within range, and marks the view for
 * redrawing only when a value actually changes. drawRect centres a row as wide as
 * sizeForNumberOfPages reports and fills the current dot in its own colour. A touch that ends
 * inside the bounds steps one page toward the touched half, then sends ValueChanged.
 */
#include "ui/controls/UIPageControl.h"

#include <algorithm>

#include "ui/graphics/CGContext.h"

namespace sf {

void UIPageControl::setNumberOfPages(int pages)
{
    pages = std::max(0, pages);
    if (m_pages == pages)
        return;
    m_pages = pages;
    // With 0 pages the upper bound is max(0, -1) = 0, so the current page falls back to 0 rather
    // than going negative.
    m_current = std::clamp(m_current, 0, std::max(0, pages - 1));
    setNeedsDisplay();
}

void UIPageControl::setCurrentPage(int page)
{
    page = std::clamp(page, 0, std::max(0, m_pages - 1));
    if (m_current == page)
        return;
    m_current = page;
    setNeedsDisplay();
}

void UIPageControl::setHidesForSinglePage(bool hides)
{
    if (m_hidesForSinglePage == hides)
        return;
    m_hidesForSinglePage = hides;
    setNeedsDisplay();
}

void UIPageControl::setPageIndicatorTintColor(const UIColor& color)
{
    if (m_dotColor == color)
        return;
    m_dotColor = color;
    setNeedsDisplay();
}

void UIPageControl::setCurrentPageIndicatorTintColor(const UIColor& color)
{
    if (m_currentColor == color)
        return;
    m_currentColor = color;
    setNeedsDisplay();
}

CGSize UIPageControl::sizeForNumberOfPages(int pages)
{
    if (pages <= 0)
        return { 0, 37 };
    // Spacing sits only between dots: 3 pages give 3 * 7 + 2 * 9 = 39 points wide, and the height
    // is a fixed 37 whatever the count.
    return { pages * dotSize + (pages - 1) * dotSpacing, 37 };
}

void UIPageControl::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    // Read before the base handler runs, so the check sees the tracking state the touch ended
    // with.
    bool wasTracking = isTracking();
    UIControl::touchesEnded(touches, event);
    if (!wasTracking || touches.empty() || m_pages <= 1)
        return;
    CGPoint p = touches.front()->locationInView(this);
    if (!bounds().contains(p))
        return;
    // Left of the middle goes back a page: on page 0 the target is -1, and the touch is dropped
    // without sending an event.
    int target = p.x < bounds().midX() ? m_current - 1 : m_current + 1;
    if (target < 0 || target >= m_pages)
        return;
    setCurrentPage(target);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIPageControl::drawRect(CGContext& context, const CGRect&)
{
    if (m_pages <= 0 || (m_hidesForSinglePage && m_pages == 1))
        return;
    CGRect b = bounds();
    CGSize size = sizeForNumberOfPages(m_pages);
    // Centres the row: bounds 100 wide with 3 pages give x = 50 - 19.5 = 30.5, and dot i starts at
    // 30.5 + i * 16.
    CGFloat x = b.midX() - size.width / 2;
    CGFloat y = b.midY() - dotSize / 2;
    for (int i = 0; i < m_pages; ++i) {
        context.setFillColor(i == m_current ? m_currentColor : m_dotColor);
        context.fillEllipseInRect({ x + i * (dotSize + dotSpacing), y, dotSize, dotSize });
    }
}

std::string UIPageControl::contentDescription() const
{
    return std::to_string(m_current + 1) + "/" + std::to_string(m_pages);
}

} // namespace sf
