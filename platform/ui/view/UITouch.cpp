/*
 * Keeps a touch's latest and previous points in root-view coordinates and converts either to
 * another view only when asked, through the weakly held root.
 */
#include "ui/view/UITouch.h"

#include "ui/view/UIView.h"

namespace sf {

UITouch::UITouch(const std::shared_ptr<UIView>& root, CGPoint location, double timestamp)
    : m_root(root)
    , m_location(location)
    , m_previous(location)
    , m_timestamp(timestamp)
{
}

void UITouch::update(UITouchPhase phase, CGPoint location, double timestamp)
{
    // Before the first update both points equal the start location.
    m_previous = m_location;
    m_location = location;
    m_phase = phase;
    m_timestamp = timestamp;
}

CGPoint UITouch::convert(CGPoint rootPoint, const UIView* view) const
{
    auto root = m_root.lock();
    // A gone root or a null view returns the root point as is.
    if (!root || !view)
        return rootPoint;
    return root->convertPointToView(rootPoint, view);
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    return convert(m_location, view);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    return convert(m_previous, view);
}

} // namespace sf
