/*
 * Lays out, draws and hit-tests the litehtml document built by the loading code. layoutSubviews
 * renders only after a width change or a relayout request. With scalesPageToFit on, it picks
 * m_scale so that a wider page shrinks to fit. Drawing applies that scale, and taps divide by it.
 */
#include "ui/web/UIWebView.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>
#include <litehtml/litehtml.h>

#include "foundation/HttpClient.h"
#include "ui/gestures/UITapGestureRecognizer.h"
#include "ui/graphics/CGContext.h"
#include "ui/web/HtmlContainer.h"

namespace sf {

UIWebView::UIWebView()
{
    setUp();
}

UIWebView::UIWebView(const CGRect& frame)
    : UIScrollView(frame)
{
    setUp();
}

UIWebView::~UIWebView()
{
    // Their callbacks hold only weak references, so any that still run find no view.
    for (auto id : m_transfers)
        HttpClient::shared().cancel(id);
}

void UIWebView::setUp()
{
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    setAlwaysBounceVertical(true);
    m_container = std::make_unique<HtmlContainer>();
}

std::weak_ptr<UIWebView> UIWebView::weakSelf()
{
    return sharedFrom(this);
}

void UIWebView::setScalesPageToFit(bool scales)
{
    if (m_scalesPageToFit == scales)
        return;
    m_scalesPageToFit = scales;
    relayout();
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const
{
    std::string trimmed = script;
    while (!trimmed.empty() && (trimmed.back() == ';' || trimmed.back() == ' '))
        trimmed.pop_back();
    while (!trimmed.empty() && trimmed.front() == ' ')
        trimmed.erase(trimmed.begin());
    // Only document.title, give or take spaces and trailing semicolons, gets an answer.
    return trimmed == "document.title" ? m_title : std::string();
}

CGFloat UIWebView::pageHeight() const
{
    return m_document ? m_document->height() * m_scale : 0;
}

void UIWebView::relayout()
{
    m_needsRender = true;
    setNeedsLayout();
    setNeedsDisplay();
}

void UIWebView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    // Added once, on the first layout; touches still reach the view because cancelsTouchesInView
    // is off.
    if (!m_tapInstalled) {
        m_tapInstalled = true;
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->setCancelsTouchesInView(false);
        tap->addTarget(this, &UIWebView::handleTap);
        addGestureRecognizer(tap);
    }
    const CGFloat width = bounds().size.width;
    if (!m_document || width <= 0 || (!m_needsRender && width == m_laidOutWidth))
        return;
    m_needsRender = false;
    m_laidOutWidth = width;
    m_container->setViewportSize(bounds().size);
    // litehtml lays out in whole pixels, so the width is floored and kept at least 1.
    const int layoutWidth = std::max(1, static_cast<int>(std::floor(width)));
    m_document->render(layoutWidth);
    m_scale = 1;
    if (m_scalesPageToFit && m_document->width() > layoutWidth)
        m_scale = static_cast<CGFloat>(layoutWidth) / m_document->width();
    setContentSize({ width, std::max<CGFloat>(m_document->height() * m_scale, 0) });
    setNeedsDisplay();
}

void UIWebView::drawRect(CGContext& context, const CGRect& rect)
{
    if (!m_document)
        return;
    context.saveGState();
    context.scale(m_scale, m_scale);
    // The dirty rect is mapped into document units, rounded outward with one unit spare.
    litehtml::position clip(static_cast<int>(std::floor(rect.origin.x / m_scale)),
        static_cast<int>(std::floor(rect.origin.y / m_scale)),
        static_cast<int>(std::ceil(rect.size.width / m_scale)) + 1,
        static_cast<int>(std::ceil(rect.size.height / m_scale)) + 1);
    m_document->draw(reinterpret_cast<litehtml::uint_ptr>(context.cairo()), 0, 0, &clip);
    context.restoreGState();
}

void UIWebView::handleTap(UITapGestureRecognizer* tap)
{
    if (tap && tap->state() == UIGestureRecognizerState::Ended)
        followLinkAtPoint(tap->locationInView(this));
}

void UIWebView::followLinkAtPoint(CGPoint point)
{
    if (!m_document)
        return;
    // Content coordinates divided by the scale give document coordinates; client y is measured
    // from the visible top.
    const int x = static_cast<int>(point.x / m_scale);
    const int y = static_cast<int>(point.y / m_scale);
    const int clientX = x, clientY = static_cast<int>((point.y - bounds().origin.y) / m_scale);
    litehtml::position::vector boxes;
    // A press and release at one point is what litehtml takes as a click.
    m_document->on_lbutton_down(x, y, clientX, clientY, boxes);
    m_document->on_lbutton_up(x, y, clientX, clientY, boxes);
    setNeedsDisplay();
}

std::string UIWebView::contentDescription() const
{
    // Falls back to the page address when the page set no title.
    return m_title.empty() ? m_request.url : m_title;
}

} // namespace sf
