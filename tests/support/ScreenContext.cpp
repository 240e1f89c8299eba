/*
 * Drives a screen under test from its root view the way a person would. It finds views by the text
 * or image name they show, taps, holds, drags, swipes, scrolls the wheel and types, then reads
 * back texts and control states. Lookups lay out the root first and, when m_ref is set, keep only
 * that view and its descendants. Input steps lay out before sending, and the keyboard, wheel and
 * multi-touch steps run pending run-loop work afterwards. advance moves the run loop's clock and
 * lets the running test's RedrawWatch check frames, while settle and runUntil wait in real time
 * for requests or a condition.
 */
#include "support/ScreenContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "support/RedrawWatch.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/controllers/UIWindow.h"
#include "ui/controls/UIControl.h"
#include "ui/driver/TouchSynthesizer.h"
#include "ui/driver/ViewContent.h"
#include "ui/driver/ViewFinder.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/scroll/UITableViewCell.h"

namespace {

constexpr sf::CGFloat kSwipeMargin = 10;
constexpr int kSwipeSteps = 10;

// A view matches when one of its texts or image names equals the name exactly.
bool shows(const sf::UIView& view, const std::string& name)
{
    auto texts = sf::ViewFinder::textsOf(view);
    auto images = sf::ViewFinder::imageNamesOf(view);
    return std::find(texts.begin(), texts.end(), name) != texts.end()
        || std::find(images.begin(), images.end(), name) != images.end();
}

// Climbs to the nearest table-view cell, so a swipe spans the whole row and not just the matched
// label. A view outside any cell stands for its own row.
const sf::UIView& rowOf(const sf::UIView& view)
{
    for (const sf::UIView* current = &view; current; current = current->superview()) {
        if (dynamic_cast<const sf::UITableViewCell*>(current))
            return *current;
    }
    return view;
}

} // namespace

ScreenContext::ScreenContext(std::shared_ptr<sf::UIView> root)
    : m_root(std::move(root))
{
}

void ScreenContext::setRoot(std::shared_ptr<sf::UIView> root)
{
    m_root = std::move(root);
    // A reference view from the old root would limit searches to views no longer shown, so it is
    // cleared.
    m_ref = nullptr;
}

sf::UIViewController* ScreenContext::topController() const
{
    // Null when the root is not a window or has no controller. A navigation controller on top is
    // looked through to the controller it shows.
    sf::UIWindow* window = m_root ? m_root->asWindow() : nullptr;
    sf::UIViewController* top = window ? window->topViewController() : nullptr;
    if (auto* navigation = dynamic_cast<sf::UINavigationController*>(top))
        return navigation->topViewController();
    return top;
}

std::vector<std::shared_ptr<sf::UIView>> ScreenContext::viewsUnderRef() const
{
    if (!m_root)
        return {};
    m_root->layoutIfNeeded();
    auto views = sf::ViewFinder(m_root).viewsInDrawingOrder();
    if (m_ref) {
        std::erase_if(views, [&](const auto& view) { return view.get() != m_ref && !view->isDescendantOfView(m_ref); });
    }
    return views;
}

// Keeps the last match in drawing order that is visible and takes touches at its visible centre.
// The other matches are counted as hidden or covered, and the class of whatever a hit test finds
// at the centre of the last covered one is named in the error.
std::shared_ptr<sf::UIView> ScreenContext::findTouchable(const std::string& name, std::string& error) const
{
    sf::ViewFinder finder(m_root);
    std::shared_ptr<sf::UIView> best;
    int hidden = 0;
    int covered = 0;
    std::string coveredBy;
    for (const auto& view : viewsUnderRef()) {
        if (!shows(*view, name))
            continue;
        auto rect = finder.visibleRect(*view);
        if (!rect) {
            ++hidden;
        } else if (!finder.isTouchableAt(*view, rect->center())) {
            ++covered;
            if (sf::UIView* hit = m_root->hitTest(rect->center(), nullptr))
                coveredBy = hit->className();
        } else {
            best = view;
        }
    }
    // error is written only when nothing qualifies and is otherwise left untouched.
    if (!best) {
        error = "no visible, touchable view shows \"" + name + "\" (" + std::to_string(hidden) + " hidden or off screen, "
            + std::to_string(covered) + " covered" + (coveredBy.empty() ? "" : " by a " + coveredBy) + ")";
    }
    return best;
}

std::shared_ptr<sf::UIView> ScreenContext::find(const std::string& name) const
{
    std::string ignored;
    return findTouchable(name, ignored);
}

// Unlike find, keeps hidden and covered matches as well, in drawing order.
std::vector<std::shared_ptr<sf::UIView>> ScreenContext::showing(const std::string& name) const
{
    auto views = viewsUnderRef();
    std::erase_if(views, [&](const auto& view) { return !shows(*view, name); });
    return views;
}

// A miss adds a non-fatal failure and returns null, so callers must check the result.
std::shared_ptr<sf::UIView> ScreenContext::require(const std::string& name) const
{
    std::string error;
    auto view = findTouchable(name, error);
    if (!view)
        ADD_FAILURE() << error;
    return view;
}

// A view with no visible rect, for example one scrolled off, falls back to its bounds centre in
// root coordinates, which may not land on it.
sf::CGPoint ScreenContext::centreOf(const sf::UIView& view) const
{
    m_root->layoutIfNeeded();
    if (auto rect = sf::ViewFinder(m_root).visibleRect(view))
        return rect->center();
    return view.convertPointToView(view.bounds().center(), m_root.get());
}

bool ScreenContext::tap(const std::string& name)
{
    auto view = require(name);
    if (view)
        tap(*view);
    return view != nullptr;
}

void ScreenContext::tap(const sf::UIView& view)
{
    tapAt(centreOf(view));
}

void ScreenContext::tapAt(sf::CGPoint point)
{
    m_root->layoutIfNeeded();
    sf::TouchSynthesizer(m_root).tap(point);
}

// Taps a row by index path, for rows with nothing to match by name, converting the row's rect from
// table to root coordinates.
void ScreenContext::tapRow(const sf::UITableView& table, const sf::NSIndexPath& path)
{
    m_root->layoutIfNeeded();
    tapAt(table.convertPointToView(table.rectForRowAtIndexPath(path).center(), m_root.get()));
}

bool ScreenContext::hold(const std::string& name, double seconds)
{
    auto view = require(name);
    if (view)
        hold(*view, seconds);
    return view != nullptr;
}

void ScreenContext::hold(const sf::UIView& view, double seconds)
{
    sf::TouchSynthesizer(m_root).hold(centreOf(view), seconds);
    // A hold lets time pass, so the redraw watch, if the test has one, checks the frames drawn
    // meanwhile.
    RedrawWatch::expectNoStalePixelsNow();
}

bool ScreenContext::swipeLeft(const std::string& name)
{
    auto view = require(name);
    if (!view)
        return false;
    auto rect = sf::ViewFinder(m_root).visibleRect(rowOf(*view));
    if (!rect) {
        ADD_FAILURE() << "the row showing \"" << name << "\" is not visible";
        return false;
    }
    // Drags from kSwipeMargin inside the row's right edge to kSwipeMargin inside its left edge.
    // For example, a 320-point row starts at maxX - 10 and moves 300 points left. The floor of 1
    // keeps a row narrower than twice the margin moving at all.
    sf::CGFloat distance = std::max<sf::CGFloat>(rect->width() - 2 * kSwipeMargin, 1);
    drag({ rect->maxX() - kSwipeMargin, rect->midY() }, { -distance, 0 }, kSwipeSteps);
    return true;
}

void ScreenContext::drag(sf::CGPoint from, sf::CGVector delta, int steps)
{
    m_root->layoutIfNeeded();
    sf::TouchSynthesizer(m_root).drag(from, delta, steps);
}

void ScreenContext::drag(sf::CGPoint from, sf::CGPoint to, int steps, double seconds)
{
    m_root->layoutIfNeeded();
    sf::TouchSynthesizer touches(m_root);
    touches.send(sf::UITouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        advance(seconds / steps);
        touches.send(sf::UITouchPhase::Moved, { from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
    }
    touches.send(sf::UITouchPhase::Ended, to);
}

void ScreenContext::touch(sf::UITouchPhase phase, sf::CGPoint point)
{
    m_root->layoutIfNeeded();
    sf::TouchSynthesizer(m_root).send(phase, point);
}

// Several touch points go straight to the dispatcher together, then queued work runs.
void ScreenContext::touches(sf::UITouchPhase phase, const std::vector<sf::CGPoint>& points)
{
    m_root->layoutIfNeeded();
    sf::UITouchDispatcher::shared().dispatch(m_root, phase, points);
    sf::RunLoop::main().runPending();
}

bool ScreenContext::wheel(const sf::UIWheelEvent& event)
{
    m_root->layoutIfNeeded();
    // The window's own routing: the deepest view first, then each superview, until one takes it.
    const bool taken = sf::dispatchWheel(m_root, event);
    sf::RunLoop::main().runPending();
    return taken;
}

bool ScreenContext::turnWheel(sf::CGPoint at, sf::CGVector delta)
{
    // Splits the delta into one event per notch of kNotchPoints along the larger axis, rounded up.
    // The floor of 1 still sends a single event when the delta is zero.
    const double notches = std::ceil(std::max(std::fabs(delta.dx), std::fabs(delta.dy)) / sf::UIWheelEvent::kNotchPoints);
    const int steps = std::max(1, static_cast<int>(notches));
    bool taken = false;
    for (int i = 0; i < steps; ++i) {
        if (i > 0)
            sf::RunLoop::main().advance(sf::TouchSynthesizer::kStepSeconds);
        // wheel() is called first, so every event is sent even after an earlier one was taken.
        taken = wheel({ at, delta.dx / steps, delta.dy / steps }) || taken;
    }
    // Waits out the scroll view's rest period, and the redraw check runs after it.
    advance(sf::UIScrollView::kWheelRestSeconds);
    return taken;
}

bool ScreenContext::type(const std::string& text)
{
    bool typed = sf::KeyboardRouter(m_root).typeText(text);
    sf::RunLoop::main().runPending();
    return typed;
}

bool ScreenContext::key(Key key)
{
    bool acted = sf::KeyboardRouter(m_root).press(key);
    sf::RunLoop::main().runPending();
    return acted;
}

bool ScreenContext::typeInto(const std::string& name, const std::string& text)
{
    // The tap gives the input focus; if nothing can be tapped, no text is typed.
    if (!tap(name))
        return false;
    bool typed = type(text);
    EXPECT_TRUE(typed) << "\"" << name << "\" took no text";
    return typed;
}

bool ScreenContext::retype(const sf::UIView& input, const std::string& text)
{
    tap(input);
    // A tap in a focused input puts the caret where it lands; erasing starts from the end.
    key(Key::End);
    auto held = [&] { return sf::ViewContent::of(input).text.value_or(""); };
    // Stops when a press takes nothing away (the caret at the start, or input held back).
    for (std::string left = held(); !left.empty();) {
        if (!key(Key::Backspace))
            break;
        std::string after = held();
        if (after == left)
            break;
        left = std::move(after);
    }
    // Empty text only clears the input, which counts as success.
    bool typed = text.empty() || type(text);
    EXPECT_TRUE(typed) << "the input took no text";
    return typed;
}

void ScreenContext::advance(double seconds)
{
    sf::RunLoop::main().advance(seconds);
    RedrawWatch::expectNoStalePixelsNow();
}

bool ScreenContext::settle(double seconds)
{
    // Waits in real time until no HTTP request is in flight, running loop work meanwhile, and
    // returns false on timeout.
    return runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, seconds);
}

// A condition already true returns at once, even with zero seconds. Checking again after
// runPending returns without sleeping when the last batch of work satisfied the condition.
// waitForWork sleeps up to 50 ms for new work.
bool ScreenContext::runUntil(const std::function<bool()>& condition, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto& loop = sf::RunLoop::main();
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        loop.runPending();
        if (condition())
            return true;
        loop.waitForWork(0.05);
    }
    return true;
}

bool ScreenContext::isOnScreen(const std::string& name) const
{
    auto views = showing(name);
    return std::any_of(views.begin(), views.end(), [&](const auto& view) { return isOnScreen(*view); });
}

bool ScreenContext::isOnScreen(const sf::UIView& view) const
{
    // False when there is no root.
    return m_root && sf::ViewFinder(m_root).visibleRect(view).has_value();
}

std::string ScreenContext::textOf(const std::string& name) const
{
    auto views = showing(name);
    if (views.empty()) {
        ADD_FAILURE() << "no view shows \"" << name << "\"";
        return {};
    }
    // Reads the last match in drawing order and returns its first text; a view that shows only an
    // image gives an empty string.
    auto texts = sf::ViewFinder::textsOf(*views.back());
    return texts.empty() ? std::string() : texts.front();
}

bool ScreenContext::isEnabled(const std::string& name) const
{
    auto* control = findAs<sf::UIControl>(name);
    // When findAs gives null, this adds a non-fatal failure and the method returns false.
    EXPECT_TRUE(control) << "no control shows \"" << name << "\"";
    return control && control->isEnabled();
}

bool ScreenContext::isSelected(const std::string& name) const
{
    auto* control = findAs<sf::UIControl>(name);
    EXPECT_TRUE(control) << "no control shows \"" << name << "\"";
    return control && control->isSelected();
}
