// A partial frame under a view whose opaque background covers every damaged pixel skips what lies
// below it, and still leaves exactly the pixels of a full drawing.
#include <functional>
#include <memory>
#include <string>

#include "UITestSupport.h"
#include "support/SurfaceDiff.h"

#include "ui/view/CALayer.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {

TEST_F(UIFixture, AnOpaqueCoverHidesOnlyWhatItPaintsWholeOver)
{
    // Each case changes the look of the parent or the panel and names which view should be found
    // as the opaque cover of the marker's change.
    struct Case {
        const char* name;
        std::function<void(UIView& parent, UIView& panel)> look;
        const char* cover;
    };
    const Case cases[] = {
        { "square opaque panel", [](UIView&, UIView&) {}, "panel" },
        { "bordered parent over the panel", [](UIView& parent, UIView&) { parent.layer().setBorderWidth(4); }, "panel" },
        { "panel edge on half a pixel",
            [](UIView&, UIView& panel) {
                // A quarter-point origin leaves the panel's edge pixels partly covered, so the
                // panel is no longer an opaque cover of them.
                panel.setFrame({ 2.25, 2.25, 80, 80 });
                // Reaching out past the panel's edge pixels, so that its extent holds the change.
                panel.addSubview(std::make_shared<UIView>(CGRect { -2, -2, 4, 4 }));
            },
            "parent" },
        { "translucent panel colour", [](UIView&, UIView& panel) { panel.setBackgroundColor(UIColor(1, 1, 1, 0.5)); }, "parent" },
        { "rounded panel", [](UIView&, UIView& panel) { panel.layer().setCornerRadius(8); }, "parent" },
        { "translucent parent", [](UIView& parent, UIView&) { parent.setAlpha(0.6); }, "root" },
        { "panel past a clipping parent",
            [](UIView& parent, UIView& panel) {
                parent.setClipsToBounds(true);
                // At (−4, −4) the panel pokes past the parent's clipped edge.
                panel.setFrame({ -4, -4, 80, 80 });
                // The change now reaches past the parent's edge, where the panel is cut away.
                std::shared_ptr<UIView> marker = panel.subviews()[0];
                marker->removeFromSuperview();
                parent.superview()->addSubview(marker);
                // At (17, 17) with side 8 in root, the marker spans the parent's edge at 20, so
                // only root paints over all of it.
                marker->setFrame({ 17, 17, 8, 8 });
            },
            "root" },
        { "scaled panel", [](UIView&, UIView& panel) { panel.setTransform(CGAffineTransform::makeScale(0.9, 0.9)); }, "parent" },
    };
    for (const Case& c : cases) {
        auto root = std::make_shared<UIView>(CGRect { 0, 0, 160, 160 });
        root->setBackgroundColor(UIColor(0.9, 0.6, 0.2));
        auto parent = std::make_shared<UIView>(CGRect { 20, 20, 120, 120 });
        parent->setBackgroundColor(UIColor(0.2, 0.3, 0.8));
        auto panel = std::make_shared<UIView>(CGRect { 2, 2, 80, 80 });
        panel->setBackgroundColor(UIColor::whiteColor());
        auto marker = std::make_shared<UIView>(CGRect { 0, 0, 12, 12 });
        marker->setBackgroundColor(UIColor(0, 1, 0, 0.5));
        // Drawn after the panel, over the marker: it must still show.
        auto badge = std::make_shared<UIView>(CGRect { 6, 6, 14, 14 });
        badge->setBackgroundColor(UIColor(1, 0, 0, 0.5));
        root->addSubview(parent);
        parent->addSubview(panel);
        panel->addSubview(marker);
        // The badge is added to the parent after the panel, so it draws over the panel and the
        // marker whichever view is the cover.
        parent->addSubview(badge);
        c.look(*parent, *panel);

        UIRenderer window { { 160, 160 }, 2 };
        window.renderIfNeeded(*root);
        // Only the marker changes, so the second frame's damage is the marker's area, and
        // opaqueCover is asked which view paints opaquely over all of it.
        marker->setBackgroundColor(UIColor(0, 0, 1, 0.5));
        window.renderIfNeeded(*root);
        const UIView* cover = root->opaqueCover(window.lastDamage());
        // Maps the returned pointer to a name so a mismatch prints readably.
        EXPECT_EQ(cover == panel.get() ? "panel" : cover == parent.get() ? "parent"
                : cover == root.get()                                    ? "root"
                                                                         : "none",
            std::string(c.cover))
            << c.name;

        UIRenderer fresh { { 160, 160 }, 2 };
        // Reference frame with every view drawn; the partial frame must agree pixel for pixel
        // whatever cover was found.
        fresh.render(*root);
        SurfaceDiff diff = SurfaceDiff::between(window.surface(), fresh.surface());
        EXPECT_EQ(diff.differing, 0) << c.name << ": " << diff.where();
    }
}

} // namespace sf::test
