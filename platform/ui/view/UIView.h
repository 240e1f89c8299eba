#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIResponder.h"
#include "ui/view/UIViewAnimation.h"
#include "ui/view/UIWheelEvent.h"

namespace sf {

class CGContext;
class DamageRegion;
struct PixelRect;
class SubtreeRaster;
class UIGestureRecognizer;
class UIWindow;

enum class UIViewContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
};

// Bits of autoresizingMask: how a view follows its superview's size changes.
enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1u << 0,
    UIViewAutoresizingFlexibleWidth = 1u << 1,
    UIViewAutoresizingFlexibleRightMargin = 1u << 2,
    UIViewAutoresizingFlexibleTopMargin = 1u << 3,
    UIViewAutoresizingFlexibleHeight = 1u << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1u << 5,
};

// A rectangle on screen that draws itself and its subviews and takes part in touch handling.
// Views live in shared_ptrs: make them with std::make_shared<T>() or std::make_shared<T>(frame)
// (subclasses inherit both constructors). A view holds its subviews strongly, in order from back to
// front; superview() is a back pointer that the parent clears.
class UIView : public UIResponder {
public:
    UIView();
    explicit UIView(const CGRect& frame);
    ~UIView() override;

    // Geometry. The frame is in the superview's coordinates and ignores the transform, which
    // applies about the centre. The bounds' origin shifts the content (scroll offset).
    CGRect frame() const { return m_frame; }
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return { m_boundsOrigin, m_frame.size }; }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return m_frame.center(); }
    void setCenter(CGPoint center);
    CGAffineTransform transform() const { return m_transform; }
    void setTransform(const CGAffineTransform& transform);

    UIColor backgroundColor() const { return m_backgroundColor; }
    virtual void setBackgroundColor(const UIColor& color);
    CGFloat alpha() const { return m_alpha; }
    void setAlpha(CGFloat alpha);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }
    UIViewContentMode contentMode() const { return m_contentMode; }
    void setContentMode(UIViewContentMode mode);
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool value) { m_autoresizesSubviews = value; }
    // The tint inherited from the nearest ancestor that set one, else the system blue.
    UIColor tintColor() const;
    void setTintColor(std::optional<UIColor> color);

    // Corner radius, border and clipping live on the layer, as on the platform.
    CALayer& layer() const { return *m_layer; }

    // Hierarchy.
    UIView* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;
    // Depth-first, this view first; nullptr when no view has the tag.
    UIView* viewWithTag(int tag);
    std::shared_ptr<UIView> sharedView() { return sharedFrom(this); }

    // The window the view is in, if any.
    UIWindow* window() const;
    // Hooks, called before and after the view changes superview or window.
    virtual void willMoveToSuperview(UIView* newSuperview) { }
    virtual void didMoveToSuperview() { }
    // The inherited tint changed: this view's own was set, or it moved under another ancestor.
    virtual void tintColorDidChange() { }
    virtual void willMoveToWindow(UIWindow* newWindow) { }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(UIView* subview) { }
    virtual void willRemoveSubview(UIView* subview) { }

    // The controller that owns this view as its root view: the next responder before the superview.
    // Held weakly; the controller layer sets it.
    void setViewController(const std::shared_ptr<UIResponder>& controller) { m_controller = controller; }
    UIResponder* viewController() const { return m_controller.lock().get(); }
    UIResponder* nextResponder() const override;
    // Resigns the first responder when it is this view or inside it; force ignores its refusal.
    bool endEditing(bool force);

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSubviews() { }
    virtual CGSize sizeThatFits(CGSize size) const { return m_frame.size; }
    void sizeToFit();

    // Drawing: only marks; one pass per frame finds what changed and draws just that part.
    // A view whose drawRect() output changed calls setNeedsDisplay(), or setNeedsDisplayInRect()
    // (content coordinates) when only that part changed, e.g. a caret or a moving pointer.
    // Nothing else marks by hand: frame, bounds, transform, alpha, hidden, tint, the layer's
    // looks and adding or removing views mark their old and new places themselves.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const CGRect& rect);
    bool needsDisplay() const { return m_needsDisplay; }
    // True when this view or something below it is marked, moved or animating.
    bool needsDisplayInTree() const;
    void clearNeedsDisplayInTree();
    // The invalidation pass, on the root of a tree drawn at the origin: adds to `damage` (root
    // points) where marked content lies and where changed views were and are now, records each
    // view's extent and clears the marks. Views still animating stay marked; returns whether any is.
    bool collectDamage(DamageRegion& damage, const CGRect& visible);
    // Measures every extent for one full drawing and leaves the marks to the next collectDamage(),
    // so that a screenshot drawn in between takes nothing from the window's next frame.
    void measureForFullDrawing(const CGRect& visible);
    // Which drawer takes the marks of this root's frames (compared, never used as a pointer).
    const void* frameDrawer() const { return m_frameDrawer; }
    void setFrameDrawer(const void* drawer) { m_frameDrawer = drawer; }
    // Where this view and everything below it drew at the last pass, in root points, before the
    // clips of its ancestors; empty when nothing.
    CGRect drawnExtent() const;
    // How many views the invalidation passes have entered so far; for tests that check that clean
    // subtrees are skipped.
    static long damageVisits() { return s_damageVisits; }
    // Draws the view's own content into its bounds; the base draws nothing.
    virtual void drawRect(CGContext& context, const CGRect& rect) { }
    // Where drawRect may paint (content coordinates), and what it is clipped to: the bounds,
    // unless a view deliberately draws beyond them.
    virtual CGRect contentDrawingRect() const { return bounds(); }
    // The whole walk: position, transform, clip, alpha, background, border, content, subviews.
    // With a damage region on the context, subtrees whose extent misses it are skipped.
    void drawHierarchy(CGContext& context);
    // The last view in drawing order whose opaque square background covers every damaged pixel
    // whole: nothing drawn before it shows there. Null when none does.
    const UIView* opaqueCover(const DamageRegion& damage) const;
    // How often a rasterized view's bitmap was drawn (layer().shouldRasterize()); for tests.
    int rasterDraws() const;

    // Coordinates.
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* view) const;

    // Touch targeting: skips hidden, nearly transparent and non-interactive views.
    virtual UIView* hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event) const;
    // A wheel or touchpad scroll over this view; the window offers it to the view under the
    // pointer, then to each superview, until one returns true.
    virtual bool wheelScrolled(const UIWheelEvent& event) { return false; }

    // Gesture recognizers belong to the view they are added to.
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return m_recognizers; }

    // Animations. The block's property changes take their final (model) values at once and
    // draw as moving from the old ones; the completion runs on the run loop with true at
    // the end, or false when the animation was replaced or removed first.
    static void animateWithDuration(double duration, std::function<void()> animations,
        std::function<void(bool)> completion = {});
    static void animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
        std::function<void()> animations, std::function<void(bool)> completion = {});
    static void animateWithDuration(double duration, double delay, double dampingRatio, double velocity,
        UIViewAnimationOptions options, std::function<void()> animations,
        std::function<void(bool)> completion = {});
    // Inside an animation block: the repeat count (fractional allowed) and autoreverse.
    static void setAnimationRepeatCount(double count);
    static void setAnimationRepeatAutoreverses(bool autoreverses);
    // Changes made in the block are not animated.
    static void performWithoutAnimation(const std::function<void()>& changes);

    // What is drawn now: the model values, or the in-flight values of running animations.
    struct Presentation {
        CGRect frame;
        CGFloat alpha;
        CGAffineTransform transform;
        UIColor backgroundColor;
    };
    Presentation presentation() const;
    // While a frame is measured and drawn, presentations read one instant of the clock, so that
    // what is drawn matches what was measured. Nests; the renderer holds it around a frame.
    class FrameClock {
    public:
        FrameClock();
        ~FrameClock();
        FrameClock(const FrameClock&) = delete;
        FrameClock& operator=(const FrameClock&) = delete;
    };
    bool hasAnimations() const { return !m_animations.empty(); }
    bool isAnimating(AnimatedProperty property) const;
    // Removes every running animation; their groups complete with false.
    void removeAllAnimations();

    // For dumps and tests: the class name and a short description of the view's content.
    virtual std::string className() const { return "UIView"; }
    virtual std::string contentDescription() const { return {}; }

    // Used by a window subclass to report itself.
    virtual UIWindow* asWindow() { return nullptr; }

protected:
    // Resizes subviews per their autoresizing masks when this view's size changed.
    void resizeSubviews(CGSize oldSize);

private:
    friend class AnimationGroup;
    friend class CALayer;

    void notifyWindowChange(UIWindow* oldWindow, UIWindow* newWindow, bool before);
    void notifyTintChange();
    void markAncestorsDirty();
    // The view's placement or look as a whole changed: its old and new extents are drawn again.
    void setNeedsDisplayOfSubtree();
    // Removal: the root of the tree redraws where the view was.
    void damageWhereDrawn();
    // Background, content, sublayers, subviews and border, in the view's box coordinates.
    // `own`: false above the context's opaque cover, where only the subviews after the path to it draw.
    void drawContents(CGContext& context, const CGRect& box, const UIColor& background, bool own = true);
    // `pending`: the move the ancestors still owe this view's extents.
    const UIView* findOpaqueCover(const PixelRect& need, double scale, CGPoint boxOrigin, const Presentation& shown,
        CGVector pending) const;
    // Marks a rectangle in the root's points for the next pass, whatever lies there.
    void setNeedsDisplayInRootRect(const CGRect& rect);
    struct DamagePass;
    // Offers this view's scroll to the pass as a pixel move; false when it must be drawn whole.
    bool offerScrollMove(DamagePass& pass, const CGAffineTransform& boxToRoot, const CGRect& area) const;
    // Views drawn above a moved area moved with it: they are drawn again where they were copied to.
    void damageViewsAboveMove(DamageRegion& damage) const;
    bool collectDamage(DamagePass& pass, const CGAffineTransform& toRoot, const CGRect& clip, bool walkAll,
        bool covered);
    // Whether nothing in this subtree changed, so that its extents only move with a scroll above.
    bool movesWhole() const;
    // Moves this view's extents now and those below it when a walk reaches them.
    void offsetExtents(CGVector by);
    // Passes the pending move on to the subviews.
    void settleExtents();
    // The move the ancestors still owe this view's extents.
    CGVector pendingShift() const;
    // Where this view drew at the last pass, cut by the clipping views above it.
    CGRect shownDrawnExtent() const;
    // Animation bookkeeping for a property about to change from `from` to `to`.
    void animateProperty(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to);
    void interruptAnimation(AnimatedProperty property);
    void dropAnimationsOf(const AnimationGroup* group);
    void markAncestorsNeedLayout();
    AnimatedValue presentationValue(AnimatedProperty property, const AnimatedValue& model) const;

    CGRect m_frame;
    CGPoint m_boundsOrigin;
    CGAffineTransform m_transform;
    UIColor m_backgroundColor { UIColor::clearColor() };
    CGFloat m_alpha { 1 };
    bool m_hidden { false };
    bool m_opaque { false };
    int m_tag { 0 };
    bool m_userInteractionEnabled { true };
    UIViewContentMode m_contentMode { UIViewContentMode::ScaleToFill };
    unsigned m_autoresizingMask { UIViewAutoresizingNone };
    bool m_autoresizesSubviews { true };
    std::optional<UIColor> m_tintColor;
    std::shared_ptr<CALayer> m_layer;

    UIView* m_superview { nullptr };
    std::vector<std::shared_ptr<UIView>> m_subviews;
    std::weak_ptr<UIResponder> m_controller;
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_recognizers;
    std::vector<PropertyAnimation> m_animations;

    bool m_needsLayout { true };
    // This view or one below it needs layout.
    bool m_subtreeNeedsLayout { true };
    bool m_needsDisplay { true };
    bool m_subtreeNeedsDisplay { true };
    // Set until the first pass and whenever the whole subtree must be placed again.
    bool m_subtreeChanged { true };
    CGRect m_dirtyRect;
    // Extents are in root points and ignore the clips of the ancestors (a walk cuts them), so that a
    // scroll above only moves them. Where this view and everything below it draws, valid once
    // measured since the last change, and where it drew at the last frame.
    CGRect m_extent;
    bool m_extentValid { false };
    CGRect m_drawnExtent;
    // A move of every extent below this view that no walk has passed on yet.
    CGVector m_childShift;
    const void* m_frameDrawer { nullptr };
    // On a root only: where removed views were.
    std::vector<CGRect> m_pendingDamage;
    std::unique_ptr<SubtreeRaster> m_raster;
    // The bounds origin's change since the last pass, when nothing else moved.
    CGVector m_scrolledBy;
    bool m_scrollPending { false };
    // The bounds origin the subviews were last measured at, and that of the last frame.
    CGPoint m_measuredOrigin;
    CGPoint m_drawnOrigin;

    static inline long s_damageVisits { 0 };
};

using UIViewPtr = std::shared_ptr<UIView>;

} // namespace sf
