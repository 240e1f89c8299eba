// Property animations: AnimationGroup and the animation members of UIView.
#include "ui/view/UIViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/view/UIView.h"

namespace sf {

namespace {
// frozenDepth counts the FrameClock objects now alive; frozenTime is the clock reading taken by
// the outermost one, so nested clocks share a single instant.
int frozenDepth = 0;
double frozenTime = 0;

// The clock presentations read: one instant while a frame is measured and drawn.
double frameTime()
{
    // While any FrameClock lives, every presentation in the frame reads the same time, so views
    // drawn later in the frame do not run ahead of views drawn earlier.
    return frozenDepth > 0 ? frozenTime : RunLoop::main().now();
}
} // namespace

namespace {

// Holds the groups whose animation blocks are running, innermost last. A null entry pushed by
// performWithoutAnimation hides any outer group, so setters inside it do not animate.
std::vector<std::shared_ptr<AnimationGroup>>& groupStack()
{
    static std::vector<std::shared_ptr<AnimationGroup>> stack;
    return stack;
}

// The x(s) and y(s) of a cubic Bezier from (0,0) to (1,1).
double bezier(double p1, double p2, double s)
{
    double u = 1 - s;
    // Bernstein form with end points 0 and 1, so the P0 term drops out and only the two control
    // values p1 and p2 appear.
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

// Bisects for the parameter s whose x(s) equals t, stopping after 40 steps or within 1e-7, then
// returns y at that s. For EaseInOut at t = 0.5, x(0.5) = 0.1575 + 0.2175 + 0.125 = 0.5, so it
// stops at once and returns y = 0.375 + 0.125 = 0.5.
double solveCurve(double x1, double y1, double x2, double y2, double t)
{
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) {
        double x = bezier(x1, x2, s);
        if (std::fabs(x - t) < 1e-7)
            break;
        if (x < t)
            lo = s;
        else
            hi = s;
        s = (lo + hi) / 2;
    }
    return bezier(y1, y2, s);
}

} // namespace

// Negative durations and delays are clamped to 0. m_begin is an absolute clock reading, so the
// delay is counted from construction, not from commit.
AnimationGroup::AnimationGroup(double duration, double delay, UIViewAnimationOptions options, Completion completion)
    : m_duration(std::max(0.0, duration))
    , m_begin(RunLoop::main().now() + std::max(0.0, delay))
    , m_options(options)
    , m_completion(std::move(completion))
{
    // Bits 16 and 17 of the options pick the curve. For example, CurveEaseOut = 2 << 16 gives 2,
    // which selects EaseOut. A value of 0 means CurveEaseInOut, so EaseInOut is the default.
    switch ((static_cast<unsigned>(options) >> 16) & 3u) {
    case 1:
        m_curve = UIViewAnimationCurve::EaseIn;
        break;
    case 2:
        m_curve = UIViewAnimationCurve::EaseOut;
        break;
    case 3:
        m_curve = UIViewAnimationCurve::Linear;
        break;
    default:
        m_curve = UIViewAnimationCurve::EaseInOut;
        break;
    }
    // Repeat means repeat for ever; setAnimationRepeatCount inside the block can still replace
    // this count.
    if (hasOption(options, UIViewAnimationOptions::Repeat))
        m_repeatCount = std::numeric_limits<double>::infinity();
    m_autoreverse = hasOption(options, UIViewAnimationOptions::Autoreverse);
}

// Returns null both when no block is running and inside performWithoutAnimation.
AnimationGroup* AnimationGroup::current()
{
    auto& stack = groupStack();
    return stack.empty() ? nullptr : stack.back().get();
}

void AnimationGroup::push(const std::shared_ptr<AnimationGroup>& group)
{
    groupStack().push_back(group);
}

void AnimationGroup::pop()
{
    if (!groupStack().empty())
        groupStack().pop_back();
}

void AnimationGroup::setSpring(double dampingRatio, double initialVelocity)
{
    m_spring = true;
    // The floor keeps the damping above zero, because progressAt divides by it to get omega.
    m_damping = std::max(0.01, dampingRatio);
    m_velocity = initialVelocity;
}

double AnimationGroup::activeDuration() const
{
    // A count of 0 or below plays one cycle. For example, a duration of 0.5 with a count of 2.5
    // and autoreverse lasts 0.5 × 2.5 × 2 = 2.5 s. An infinite count stays infinite.
    double cycles = m_repeatCount > 0 ? m_repeatCount : 1;
    if (std::isinf(cycles))
        return cycles;
    return m_duration * cycles * (m_autoreverse ? 2 : 1);
}

double AnimationGroup::curveValue(double t) const
{
    switch (m_curve) {
    case UIViewAnimationCurve::Linear:
        return t;
    case UIViewAnimationCurve::EaseIn:
        return solveCurve(0.42, 0, 1, 1, t);
    case UIViewAnimationCurve::EaseOut:
        return solveCurve(0, 0, 0.58, 1, t);
    case UIViewAnimationCurve::EaseInOut:
        return solveCurve(0.42, 0, 0.58, 1, t);
    }
    return t;
}

double AnimationGroup::progressAt(double now) const
{
    // During the delay the result is 0, so the from-value shows. A zero duration jumps straight to
    // 1.
    if (now <= m_begin || m_duration <= 0)
        return now <= m_begin && m_duration > 0 ? 0 : 1;
    double elapsed = now - m_begin;
    if (elapsed >= activeDuration())
        return 1;
    if (m_spring) {
        // A damped spring from 0 to 1 that settles (to 0.1%) over the duration.
        double omega = 6.9 / (m_damping * m_duration);
        double v = m_velocity;
        // Damping below 1 takes the oscillating branch; at 1 or above, the critically damped form
        // is used. The initial velocity v enters both. The spring ignores the curve, the repeats
        // and autoreverse within the active duration.
        if (m_damping < 1) {
            double wd = omega * std::sqrt(1 - m_damping * m_damping);
            return 1 - std::exp(-m_damping * omega * elapsed) * (std::cos(wd * elapsed) + (m_damping * omega - v) / wd * std::sin(wd * elapsed));
        }
        return 1 - std::exp(-omega * elapsed) * (1 + (omega - v) * elapsed);
    }
    // With autoreverse the second half of each cycle is mirrored. For example, with duration 1 and
    // elapsed 1.3, local is 1.3, which becomes 2 − 1.3 = 0.7, giving curveValue(0.7).
    double cycle = m_autoreverse ? 2 * m_duration : m_duration;
    double local = std::fmod(elapsed, cycle);
    if (m_autoreverse && local > m_duration)
        local = cycle - local;
    return curveValue(std::clamp(local / m_duration, 0.0, 1.0));
}

void AnimationGroup::retainAnimation(const std::shared_ptr<UIView>& view)
{
    // m_live counts every property animation, while m_views lists each view only once, held
    // weakly.
    ++m_live;
    for (auto& weak : m_views) {
        if (weak.lock() == view)
            return;
    }
    m_views.push_back(view);
}

void AnimationGroup::animationRemoved(bool interrupted)
{
    // The interrupted flag sticks, so a single interruption makes the completion report false.
    if (interrupted)
        m_interrupted = true;
    if (m_live > 0)
        --m_live;
    // Before commit, animations replaced inside the block only count down. The completion is moved
    // out so that it can run only once.
    if (m_live == 0 && m_committed && !m_done) {
        // Completions run from the loop, never inside the setter that interrupted them.
        m_done = true;
        if (m_timer)
            m_timer->invalidate();
        auto completion = std::move(m_completion);
        bool finished = !m_interrupted;
        if (completion)
            RunLoop::main().dispatchAfter(0, [completion, finished] { completion(finished); });
    }
}

void AnimationGroup::commit()
{
    m_committed = true;
    // A block that animated nothing still completes with true, on a later turn of the loop.
    if (m_live == 0) {
        m_done = true;
        if (auto completion = std::move(m_completion))
            RunLoop::main().dispatchAfter(0, [completion] { completion(true); });
        return;
    }
    double end = endTime();
    // An endless group gets no timer; it ends only when its animations are removed.
    if (std::isinf(end))
        return;
    // The timer holds the group weakly. The group's lifetime comes from the PropertyAnimation
    // entries that share it.
    std::weak_ptr<AnimationGroup> weak = shared_from_this();
    m_timer = Timer::scheduled(std::max(0.0, end - RunLoop::main().now()), false, [weak](Timer&) {
        if (auto group = weak.lock())
            group->finish(true);
    });
}

void AnimationGroup::finish(bool finished)
{
    if (m_done)
        return;
    // self keeps the group alive while the views erase their entries, which may hold the last
    // owning references.
    auto self = shared_from_this();
    m_done = true;
    auto views = std::move(m_views);
    for (auto& weak : views) {
        // dropAnimationsOf does not call animationRemoved, so m_live is left as it is. Here the
        // completion runs directly from the timer callback.
        if (auto view = weak.lock())
            view->dropAnimationsOf(this);
    }
    if (auto completion = std::move(m_completion))
        completion(finished && !m_interrupted);
}

// UIView's side

void UIView::animateWithDuration(double duration, std::function<void()> animations, std::function<void(bool)> completion)
{
    animateWithDuration(duration, 0, UIViewAnimationOptions::None, std::move(animations), std::move(completion));
}

void UIView::animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
    std::function<void()> animations, std::function<void(bool)> completion)
{
    auto group = std::make_shared<AnimationGroup>(duration, delay, options, std::move(completion));
    // The group is pushed before the block runs so that property setters inside it find the group.
    // commit comes after pop, so replacing an animation mid-block cannot fire the completion
    // early.
    AnimationGroup::push(group);
    if (animations)
        animations();
    AnimationGroup::pop();
    group->commit();
}

void UIView::animateWithDuration(double duration, double delay, double dampingRatio, double velocity,
    UIViewAnimationOptions options, std::function<void()> animations,
    std::function<void(bool)> completion)
{
    auto group = std::make_shared<AnimationGroup>(duration, delay, options, std::move(completion));
    // The spring is set before the block, but it is only read when progressAt runs.
    group->setSpring(dampingRatio, velocity);
    AnimationGroup::push(group);
    if (animations)
        animations();
    AnimationGroup::pop();
    group->commit();
}

void UIView::setAnimationRepeatCount(double count)
{
    // Outside a block this does nothing. Inside a block it changes the timing of the whole group,
    // including properties already set.
    if (auto* group = AnimationGroup::current())
        group->setRepeatCount(count);
}

void UIView::setAnimationRepeatAutoreverses(bool autoreverses)
{
    if (auto* group = AnimationGroup::current())
        group->setAutoreverses(autoreverses);
}

void UIView::performWithoutAnimation(const std::function<void()>& changes)
{
    AnimationGroup::push(nullptr);
    if (changes)
        changes();
    AnimationGroup::pop();
}

void UIView::animateProperty(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to)
{
    AnimationGroup* group = AnimationGroup::current();
    // Without an owning pointer to this view, or outside a block, the change is applied at once
    // and any running animation of the property is interrupted.
    auto self = weakFrom(this).lock();
    if (!group || !self) {
        interruptAnimation(property);
        return;
    }
    for (auto& animation : m_animations) {
        if (animation.property == property && animation.group.get() == group) {
            animation.to = to; // set twice in one block: one animation to the last value
            return;
        }
    }
    AnimatedValue start = from;
    // The current presentation is read before interruptAnimation, because it comes from the very
    // animation that is about to be removed.
    if (hasOption(group->options(), UIViewAnimationOptions::BeginFromCurrentState))
        start = presentationValue(property, from);
    interruptAnimation(property);
    m_animations.push_back({ property, start, to, group->shared_from_this() });
    group->retainAnimation(self);
    setNeedsDisplay();
}

void UIView::interruptAnimation(AnimatedProperty property)
{
    // A view holds at most one animation per property, because animateProperty removes the old one
    // before adding a new one.
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& a) { return a.property == property; });
    if (it == m_animations.end())
        return;
    // The group is copied first because erasing the entry may drop the last reference to it.
    auto group = it->group;
    m_animations.erase(it);
    group->animationRemoved(true);
}

void UIView::removeAllAnimations()
{
    // The list is emptied before any group is told, so the view shows no animations while the
    // groups are notified.
    auto animations = std::move(m_animations);
    m_animations.clear();
    for (auto& animation : animations)
        animation.group->animationRemoved(true);
    setNeedsDisplayOfSubtree();
}

void UIView::dropAnimationsOf(const AnimationGroup* group)
{
    // No animationRemoved call is made, because only the group's own finish calls this method.
    auto removed = std::erase_if(m_animations, [&](auto& a) { return a.group.get() == group; });
    if (removed)
        setNeedsDisplayOfSubtree();
}

bool UIView::isAnimating(AnimatedProperty property) const
{
    return std::any_of(m_animations.begin(), m_animations.end(), [&](auto& a) { return a.property == property; });
}

AnimatedValue UIView::presentationValue(AnimatedProperty property, const AnimatedValue& model) const
{
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& a) { return a.property == property; });
    if (it == m_animations.end())
        return model;
    double now = frameTime();
    // Once the group's end time has passed, the model value shows. An endless group never reaches
    // this point.
    if (now >= it->group->endTime())
        return model;
    double t = it->group->progressAt(now);
    switch (property) {
    case AnimatedProperty::Frame:
        // std::get throws if a stored from or to value is not of the property's type, so callers
        // must pass values of the matching type.
        return lerp(std::get<CGRect>(it->from), std::get<CGRect>(it->to), t);
    case AnimatedProperty::Alpha:
        return lerp(std::get<CGFloat>(it->from), std::get<CGFloat>(it->to), t);
    case AnimatedProperty::Transform:
        return lerp(std::get<CGAffineTransform>(it->from), std::get<CGAffineTransform>(it->to), t);
    case AnimatedProperty::BackgroundColor:
        return std::get<UIColor>(it->from).interpolate(std::get<UIColor>(it->to), t);
    }
    return model;
}

UIView::FrameClock::FrameClock()
{
    // Only the outermost clock reads the loop's time; nested clocks reuse it.
    if (frozenDepth++ == 0)
        frozenTime = RunLoop::main().now();
}

UIView::FrameClock::~FrameClock()
{
    --frozenDepth;
}

UIView::Presentation UIView::presentation() const
{
    // Without animations the model values are returned as they are, with no clock read.
    if (m_animations.empty())
        return { m_frame, m_alpha, m_transform, m_backgroundColor };
    return {
        std::get<CGRect>(presentationValue(AnimatedProperty::Frame, m_frame)),
        std::get<CGFloat>(presentationValue(AnimatedProperty::Alpha, m_alpha)),
        std::get<CGAffineTransform>(presentationValue(AnimatedProperty::Transform, m_transform)),
        std::get<UIColor>(presentationValue(AnimatedProperty::BackgroundColor, m_backgroundColor)),
    };
}

} // namespace sf
