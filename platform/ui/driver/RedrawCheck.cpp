/*
 * Checks that incremental redraws match a full redraw of the same view tree. frame keeps one
 * renderer that draws only what was marked since the last call, replacing it when the root's size
 * changes. verify renders the whole tree into a fresh renderer, compares both surfaces, and
 * describes the differing area together with the innermost visible views there. After a mismatch
 * it restarts the incremental picture from a full render.
 */
#include "ui/driver/RedrawCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ui/driver/SurfaceDiff.h"
#include "ui/view/UIRenderer.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// Caps how many views a report names; the rest are only counted.
constexpr std::size_t kViewsNamed = 4;

std::string describe(const CGRect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "{%g, %g, %g, %g}", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// The innermost shown views whose frames meet `area` (root coordinates), in drawing order.
void viewsAt(const UIView& view, const UIView& root, const CGRect& area, std::vector<const UIView*>& found)
{
    // A hidden or almost transparent view is skipped together with its subviews.
    if (view.isHidden() || view.alpha() < 0.01)
        return;
    CGRect frame = view.convertRectToView(view.bounds(), &root);
    if (frame.intersection(area).isEmpty())
        return;
    std::size_t before = found.size();
    for (const auto& subview : view.subviews())
        viewsAt(*subview, root, area, found);
    // A view is listed only when none of its subviews were, so each branch reports its deepest
    // matching views.
    if (found.size() == before)
        found.push_back(&view);
}

} // namespace

bool RedrawCheck::requestedByEnvironment()
{
    const char* value = std::getenv("SCHOOLFIT_VERIFY_REDRAW");
    return value && *value && std::string_view(value) != "0";
}

RedrawCheck::RedrawCheck(CGFloat scale)
    : m_scale(scale)
{
}

RedrawCheck::~RedrawCheck() = default;

void RedrawCheck::frame(UIView& root)
{
    CGSize size = root.bounds().size;
    // A size change would leave the old surface the wrong size, so a new renderer is made.
    if (!m_partial || m_partial->size() != size)
        m_partial = std::make_unique<UIRenderer>(size, m_scale);
    m_partial->renderIfNeeded(root);
}

std::string RedrawCheck::verify(UIView& root)
{
    frame(root);
    UIRenderer full(m_partial->size(), m_scale);
    full.render(root);
    SurfaceDiff diff = SurfaceDiff::between(m_partial->surface(), full.surface());
    if (diff.differing == 0)
        return {};
    CGFloat s = m_partial->scale();
    // Converts inclusive pixel bounds into points: at scale 2, minX 10 and maxX 19 give x 5 and
    // width (19 - 10 + 1) / 2 = 5.
    CGRect area { diff.minX / s, diff.minY / s, (diff.maxX - diff.minX + 1) / s, (diff.maxY - diff.minY + 1) / s };
    std::vector<const UIView*> views;
    viewsAt(root, root, area, views);
    std::string text = "stale pixels after partial redraws: " + std::to_string(diff.differing) + " differ in "
        + describe(area) + ", under";
    for (std::size_t i = 0; i < views.size() && i < kViewsNamed; ++i)
        text += " " + views[i]->className() + " " + describe(views[i]->convertRectToView(views[i]->bounds(), &root));
    if (views.size() > kViewsNamed)
        text += " and " + std::to_string(views.size() - kViewsNamed) + " more";
    if (const char* folder = std::getenv("SCHOOLFIT_VERIFY_REDRAW_SAVE"); folder && *folder) {
        // m_failures rises only when drawings are saved, giving each saved pair its own file
        // names.
        std::string stem = std::string(folder) + "/redraw-" + std::to_string(++m_failures);
        m_partial->writePNG(stem + "-partial.png");
        full.writePNG(stem + "-full.png");
        text += " (drawings in " + stem + "-*.png)";
    }
    // The next check starts from the true picture, so one fault is reported once.
    m_partial = std::make_unique<UIRenderer>(m_partial->size(), m_scale);
    m_partial->renderIfNeeded(root);
    return text;
}

} // namespace sf
