#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controllers/UIViewController.h"
#include "ui/driver/KeyboardRouter.h"
#include "ui/graphics/Geometry.h"
#include "ui/scroll/UITableView.h"
#include "ui/view/UITouch.h"
#include "ui/view/UIView.h"

// Drives a window (or any root view) in a test as a person would, through the headless
// driver's parts: views are found by the words or the image they show, touched with the
// touch synthesizer, typed at through the keyboard router, and time passes only on the run
// loop's manual clock. Lookups by name search under the reference view set with setRef(), the
// whole root when none is set. A failed lookup fails the running test with the finder's reason.
class ScreenContext {
public:
    using Key = sf::KeyboardRouter::Key;

    explicit ScreenContext(std::shared_ptr<sf::UIView> root = nullptr);

    void setRoot(std::shared_ptr<sf::UIView> root);
    const std::shared_ptr<sf::UIView>& root() const { return m_root; }
    // Narrows lookups to one part of the screen, e.g. one cell or the alert overlay; the
    // view must outlive its use as the reference.
    void setRef(const sf::UIView* ref) { m_ref = ref; }
    // A context over the same root whose lookups stay inside the view.
    ScreenContext within(const sf::UIView& ref) const
    {
        ScreenContext inner(m_root);
        inner.setRef(&ref);
        return inner;
    }

    // The frontmost view under the reference that a touch at its centre reaches and that shows
    // the text or an image of that name; null when none.
    std::shared_ptr<sf::UIView> find(const std::string& name) const;
    // Every view under the reference that shows the text or image, in drawing order.
    std::vector<std::shared_ptr<sf::UIView>> showing(const std::string& name) const;
    // The frontmost view of a class that shows the name, hidden, covered or off screen ones
    // included (a button rather than the title label inside it).
    template <typename View>
    View* findAs(const std::string& name) const
    {
        View* found = nullptr;
        for (const auto& view : showing(name))
            if (auto* typed = dynamic_cast<View*>(view.get()))
                found = typed;
        return found;
    }
    // Every view of a class under the reference, in drawing order.
    template <typename View>
    std::vector<View*> all() const
    {
        std::vector<View*> found;
        for (const auto& view : viewsUnderRef())
            if (auto* typed = dynamic_cast<View*>(view.get()))
                found.push_back(typed);
        return found;
    }
    // The screen a person sees: the top of the frontmost presented navigation stack.
    template <typename Screen>
    Screen* topScreen() const
    {
        return dynamic_cast<Screen*>(topController());
    }
    template <typename View>
    View* first() const
    {
        auto found = all<View>();
        return found.empty() ? nullptr : found.front();
    }

    // Touches.
    bool tap(const std::string& name);
    void tap(const sf::UIView& view);
    void tapAt(sf::CGPoint point);
    // A finger on a table's row, at the middle of the row.
    void tapRow(const sf::UITableView& table, const sf::NSIndexPath& path);
    bool hold(const std::string& name, double seconds);
    void hold(const sf::UIView& view, double seconds);
    // A finger drawn across the row (table cell) that shows the name, right to left.
    bool swipeLeft(const std::string& name);
    void drag(sf::CGPoint from, sf::CGVector delta, int steps = 10);
    // A finger down, moved in steps spread over the seconds, lifted at the end.
    void drag(sf::CGPoint from, sf::CGPoint to, int steps, double seconds);
    // One finger phase at a point of the root, for gestures the calls above do not make.
    void touch(sf::UITouchPhase phase, sf::CGPoint point);
    // One phase of several fingers at once (a pinch), at points of the root.
    void touches(sf::UITouchPhase phase, const std::vector<sf::CGPoint>& points);
    // One step of the mouse wheel (location in root coordinates); false when no view took it.
    bool wheel(const sf::UIWheelEvent& event);
    // The wheel turned by a distance as a person turns it: notch by notch, a frame apart, then
    // left to rest (as the driver's "wheel" line does); false when no view took any notch.
    bool turnWheel(sf::CGPoint at, sf::CGVector delta);

    // Keys, as the desktop keyboard sends them to the focused input.
    bool type(const std::string& text);
    bool key(Key key);
    // Taps the input showing the name (its text or placeholder), then types.
    bool typeInto(const std::string& name, const std::string& text);
    // Taps the input, erases what it holds with End and the backspace key, then types the text.
    bool retype(const sf::UIView& input, const std::string& text);

    // Time: the manual clock moves, then the redraw watch of the running test looks.
    static void advance(double seconds);
    // Runs the loop in real time until every request delivered its reply.
    static bool settle(double seconds = 20);
    // Runs the loop in real time until the condition holds or the seconds pass.
    static bool runUntil(const std::function<bool()>& condition, double seconds);

    // Checks by name (under the reference).
    bool isShown(const std::string& name) const { return find(name) != nullptr; }
    bool isOnScreen(const std::string& name) const;
    bool isOnScreen(const sf::UIView& view) const;
    // The first text the named view shows: a field's typed text before its placeholder.
    std::string textOf(const std::string& name) const;
    bool isEnabled(const std::string& name) const;
    bool isSelected(const std::string& name) const;

    // The centre of a view's visible part (its centre when none shows), in root coordinates.
    sf::CGPoint centreOf(const sf::UIView& view) const;

private:
    sf::UIViewController* topController() const;
    std::vector<std::shared_ptr<sf::UIView>> viewsUnderRef() const;
    std::shared_ptr<sf::UIView> findTouchable(const std::string& name, std::string& error) const;
    std::shared_ptr<sf::UIView> require(const std::string& name) const;

    std::shared_ptr<sf::UIView> m_root;
    const sf::UIView* m_ref { nullptr };
};
