/*
 * Locates views by what they show, for the script driver. The tree is flattened depth-first into
 * drawing order, each view's content is compared exactly with the text, and candidates are
 * filtered by visible area and by a hit-test at the centre of that area. Later views in drawing
 * order win, so the frontmost match is chosen.
 */
#include "ui/driver/ViewFinder.h"

#include "ui/driver/ViewContent.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// Below this a view counts as invisible, as it does for hit-testing.
constexpr CGFloat kMinimumAlpha = 0.01;

// Pre-order: a parent before its children, children in subview order, which is the order they are
// drawn.
void collect(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& out)
{
    out.push_back(view);
    for (const auto& child : view->subviews())
        collect(child, out);
}

// Absent and empty members are skipped, so an empty string never matches.
std::vector<std::string> presentMembers(std::initializer_list<const std::optional<std::string>*> members)
{
    std::vector<std::string> present;
    for (const auto* member : members) {
        if (*member && !(*member)->empty())
            present.push_back(**member);
    }
    return present;
}

// Compares whole strings, case included, against texts and image names alike; a label showing
// "Save all" does not match "Save".
bool shows(const UIView& view, const std::string& text)
{
    ViewContent content = ViewContent::of(view);
    for (const auto& candidate : presentMembers({ &content.text, &content.title, &content.placeholder,
             &content.imageName, &content.backgroundImageName })) {
        if (candidate == text)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> ViewFinder::textsOf(const UIView& view)
{
    ViewContent content = ViewContent::of(view);
    return presentMembers({ &content.text, &content.title, &content.placeholder });
}

std::vector<std::string> ViewFinder::imageNamesOf(const UIView& view)
{
    ViewContent content = ViewContent::of(view);
    return presentMembers({ &content.imageName, &content.backgroundImageName });
}

std::vector<std::shared_ptr<UIView>> ViewFinder::viewsInDrawingOrder() const
{
    std::vector<std::shared_ptr<UIView>> views;
    if (m_root)
        collect(m_root, views);
    return views;
}

std::optional<CGRect> ViewFinder::visibleRect(const UIView& view) const
{
    // A view outside the root's tree has no place on its screen.
    if (!m_root || (&view != m_root.get() && !view.isDescendantOfView(m_root.get())))
        return std::nullopt;
    CGRect visible = view.convertRectToView(view.bounds(), m_root.get()).standardized();
    // Walks from the view up to the root: being hidden or having near-zero alpha anywhere on the
    // way hides it, and each clipping ancestor cuts it down; the view's own clipping does not
    // shrink its own bounds.
    for (const UIView* current = &view; current; current = current->superview()) {
        if (current->isHidden() || current->alpha() <= kMinimumAlpha)
            return std::nullopt;
        if (current == m_root.get())
            break;
        if (current != &view && current->clipsToBounds())
            visible = visible.intersection(current->convertRectToView(current->bounds(), m_root.get()).standardized());
    }
    // The root's bounds at the origin are the screen, so anything scrolled or placed outside it is
    // cut off.
    visible = visible.intersection({ CGPointZero, m_root->bounds().size });
    if (visible.width() <= 0 || visible.height() <= 0)
        return std::nullopt;
    return visible;
}

bool ViewFinder::isTouchableAt(const UIView& view, CGPoint point) const
{
    if (!m_root)
        return false;
    UIView* hit = m_root->hitTest(point, nullptr);
    if (!hit)
        return false;
    return hit == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit);
}

std::optional<ViewFinder::Match> ViewFinder::findTouchable(const std::string& text, std::string& error) const
{
    // Frames must be current before they are compared.
    if (m_root)
        m_root->layoutIfNeeded();
    std::optional<Match> best;
    int hidden = 0;
    int covered = 0;
    auto views = viewsInDrawingOrder();
    // True when a comes before b in drawing order; a view not in the list gives false, so such a
    // hit counts as covering.
    auto drawnBefore = [&views](const UIView* a, const UIView* b) {
        for (const auto& view : views) {
            if (view.get() == a)
                return true;
            if (view.get() == b)
                return false;
        }
        return false;
    };
    for (const auto& view : views) {
        if (!shows(*view, text))
            continue;
        auto rect = visibleRect(*view);
        if (!rect) {
            ++hidden;
            continue;
        }
        CGPoint centre = rect->center();
        // A centre that hits another view is still accepted when that view is drawn beneath this
        // one, such as a button behind a label; only a view drawn later makes it covered.
        if (!isTouchableAt(*view, centre)) {
            UIView* hit = m_root->hitTest(centre, nullptr);
            if (!hit || !drawnBefore(hit, view.get())) {
                ++covered;
                continue;
            }
        }
        // Overwritten for each qualifying view, so the last in drawing order, the frontmost, is
        // kept.
        best = Match { view, centre };
    }
    if (!best) {
        error = "no visible, touchable view shows the text or image \"" + text + "\"";
        // The counts tell a text that exists but is out of sight from one that is covered, as in "
        // (1 hidden or off screen, 0 covered)".
        if (hidden || covered)
            error += " (" + std::to_string(hidden) + " hidden or off screen, " + std::to_string(covered) + " covered)";
    }
    return best;
}

} // namespace sf
