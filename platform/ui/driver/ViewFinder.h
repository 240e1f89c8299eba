#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/graphics/Geometry.h"

namespace sf {

class UIView;

// Finds views the way a person looks for them on screen: by the words they show, or by the
// name of the image they show (buttons and pictures without words).
class ViewFinder {
public:
    explicit ViewFinder(std::shared_ptr<UIView> root)
        : m_root(std::move(root))
    {
    }

    struct Match {
        std::shared_ptr<UIView> view;
        // Where to touch it, in the root's coordinates: the centre of its visible part.
        CGPoint point;
    };

    // The frontmost (last drawn) visible view showing the text, or an image of that name, where
    // a touch at its centre reaches it or, through it, a view drawn beneath it (a label over a
    // button). It counts as covered only where a view drawn above it takes the touch. When none
    // qualifies, error says why.
    std::optional<Match> findTouchable(const std::string& text, std::string& error) const;

    // Every view in drawing order, the root first.
    std::vector<std::shared_ptr<UIView>> viewsInDrawingOrder() const;
    // The part of the view that shows within the root: clipped by clipping ancestors and
    // the root's bounds; nothing when it or an ancestor is hidden, transparent or outside.
    std::optional<CGRect> visibleRect(const UIView& view) const;
    // True when a touch at the point (root coordinates) reaches the view, something inside it,
    // or an ancestor of it.
    bool isTouchableAt(const UIView& view, CGPoint point) const;

    // The texts a view shows: a label's text, a button's title, a field's text and placeholder.
    static std::vector<std::string> textsOf(const UIView& view);
    // The asset names of the images a view shows: an image view's image, a button's image and
    // background image.
    static std::vector<std::string> imageNamesOf(const UIView& view);

private:
    std::shared_ptr<UIView> m_root;
};

} // namespace sf
