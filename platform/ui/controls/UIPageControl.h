#pragma once

#include "ui/controls/UIControl.h"

namespace sf {

// A row of dots, one per page, the current one highlighted. A tap on the left or right half
// moves one page and sends ValueChanged.
class UIPageControl : public UIControl {
public:
    using UIControl::UIControl;

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped to the pages.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    UIColor pageIndicatorTintColor() const { return m_dotColor; }
    void setPageIndicatorTintColor(const UIColor& color);
    UIColor currentPageIndicatorTintColor() const { return m_currentColor; }
    void setCurrentPageIndicatorTintColor(const UIColor& color);

    static CGSize sizeForNumberOfPages(int pages);
    CGSize sizeThatFits(CGSize size) const override { return sizeForNumberOfPages(m_pages); }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIPageControl"; }
    std::string contentDescription() const override;

    static constexpr CGFloat dotSize = 7;
    static constexpr CGFloat dotSpacing = 9;

private:
    int m_pages { 0 };
    int m_current { 0 };
    bool m_hidesForSinglePage { false };
    UIColor m_dotColor { UIColor::colorWithWhite(1, 0.35) };
    UIColor m_currentColor { UIColor::whiteColor() };
};

} // namespace sf
