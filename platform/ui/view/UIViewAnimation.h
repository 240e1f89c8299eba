#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "foundation/RunLoop.h"
#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

namespace sf {

class UIView;

enum class UIViewAnimationOptions : unsigned {
    None = 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    CurveEaseInOut = 0,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
};

constexpr UIViewAnimationOptions operator|(UIViewAnimationOptions a, UIViewAnimationOptions b)
{
    return static_cast<UIViewAnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasOption(UIViewAnimationOptions set, UIViewAnimationOptions option)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) == static_cast<unsigned>(option);
}

enum class UIViewAnimationCurve { EaseInOut,
    EaseIn,
    EaseOut,
    Linear };

// The view properties that animate.
enum class AnimatedProperty { Frame,
    Alpha,
    Transform,
    BackgroundColor };
using AnimatedValue = std::variant<CGRect, CGFloat, CGAffineTransform, UIColor>;

// One call of an animation block: its timing and its completion. Each property it changed
// holds it; it fires its completion once, when the last of them ends or is removed.
class AnimationGroup : public std::enable_shared_from_this<AnimationGroup> {
public:
    using Completion = std::function<void(bool finished)>;

    AnimationGroup(double duration, double delay, UIViewAnimationOptions options, Completion completion);

    // The group whose animation block is running now, if any (innermost).
    static AnimationGroup* current();
    static void push(const std::shared_ptr<AnimationGroup>& group);
    static void pop();

    void setSpring(double dampingRatio, double initialVelocity);
    // Fractional counts are allowed; 0 means once. Infinity repeats for ever.
    void setRepeatCount(double count) { m_repeatCount = count; }
    void setAutoreverses(bool autoreverses) { m_autoreverse = autoreverses; }

    UIViewAnimationOptions options() const { return m_options; }
    double beginTime() const { return m_begin; }
    // From the start (after the delay) to the end of the last repeat.
    double activeDuration() const;
    double endTime() const { return m_begin + activeDuration(); }
    // The eased fraction from the from-value (0) to the to-value (1) at a clock reading.
    double progressAt(double now) const;

    // Called by views as they take and drop the group's property animations.
    void retainAnimation(const std::shared_ptr<UIView>& view);
    void animationRemoved(bool interrupted);
    // Starts the end timer once the block has run; a block that animated nothing completes at once.
    void commit();

private:
    double curveValue(double t) const;
    void finish(bool finished);

    double m_duration;
    double m_begin;
    UIViewAnimationOptions m_options;
    UIViewAnimationCurve m_curve { UIViewAnimationCurve::EaseInOut };
    double m_repeatCount { 0 };
    bool m_autoreverse { false };
    bool m_spring { false };
    double m_damping { 1 };
    double m_velocity { 0 };
    Completion m_completion;
    int m_live { 0 };
    bool m_interrupted { false };
    bool m_done { false };
    bool m_committed { false };
    std::vector<std::weak_ptr<UIView>> m_views;
    std::shared_ptr<Timer> m_timer;
};

// One property of one view on its way from one value to another.
struct PropertyAnimation {
    AnimatedProperty property;
    AnimatedValue from;
    AnimatedValue to;
    std::shared_ptr<AnimationGroup> group;
};

} // namespace sf
