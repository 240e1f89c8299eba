#include "foundation/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace sf {

namespace {
// Deferred calls own their timer until it has fired.
std::vector<std::shared_ptr<Timer>>& deferredTimers()
{
    static std::vector<std::shared_ptr<Timer>> timers;
    return timers;
}
} // namespace

RunLoop::RunLoop()
    : m_thread(std::this_thread::get_id())
    , m_start(std::chrono::steady_clock::now())
{
}

RunLoop& RunLoop::main()
{
    // Never destroyed: worker threads (image decoding, HTTP transfers) may still post to it while
    // the process exits.
    static auto* loop = new RunLoop;
    return *loop;
}

double RunLoop::now() const
{
    if (m_manual)
        return m_manualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void RunLoop::useManualClock(bool manual)
{
    if (manual == m_manual)
        return;
    double reading = now();
    m_manual = manual;
    if (manual) {
        m_manualNow = reading;
    } else {
        m_start = std::chrono::steady_clock::now()
            - std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(reading));
    }
}

void RunLoop::advance(double seconds)
{
    if (!m_manual || m_advancing) {
        runPending();
        return;
    }
    m_advancing = true;
    double target = m_manualNow + std::max(0.0, seconds);
    runQueue();
    for (;;) {
        auto timer = nextDueTimer(target);
        if (!timer)
            break;
        m_manualNow = std::max(m_manualNow, timer->m_fireTime);
        fireDueTimers();
        runQueue();
    }
    m_manualNow = target;
    fireDueTimers();
    runQueue();
    m_advancing = false;
    if (m_activityHook)
        m_activityHook();
}

void RunLoop::post(std::function<void()> task)
{
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        hook = m_wakeHook;
    }
    m_wake.notify_all();
    if (hook)
        (*hook)();
}

void RunLoop::setWakeHook(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_wakeHook = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

double RunLoop::secondsUntilWork() const
{
    if (hasPendingTasks())
        return 0;
    return secondsUntilNextTimer();
}

void RunLoop::dispatchAfter(double seconds, std::function<void()> task)
{
    auto timer = Timer::scheduled(seconds, false, [task = std::move(task)](Timer& self) {
        auto& owned = deferredTimers();
        auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& t) { return t.get() == &self; });
        std::shared_ptr<Timer> keepAlive;
        if (it != owned.end()) {
            keepAlive = *it;
            owned.erase(it);
        }
        task();
    });
    deferredTimers().push_back(std::move(timer));
}

bool RunLoop::runQueue()
{
    bool ran = false;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty())
                break;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        task();
        ran = true;
    }
    return ran;
}

std::shared_ptr<Timer> RunLoop::nextDueTimer(double at)
{
    std::shared_ptr<Timer> best;
    for (const auto& weak : m_timers) {
        auto timer = weak.lock();
        // Sums of steps land a rounding error short of a fire time; that still counts as due.
        if (!timer || !timer->m_valid || timer->m_fireTime > at + 1e-9)
            continue;
        if (!best || timer->m_fireTime < best->m_fireTime)
            best = timer;
    }
    return best;
}

bool RunLoop::fireDueTimers()
{
    bool fired = false;
    double current = now();
    // Fire in time order; a callback may schedule or invalidate timers.
    for (int guard = 0; guard < 100000; ++guard) {
        auto timer = nextDueTimer(current);
        if (!timer)
            break;
        if (timer->m_repeats) {
            double next = timer->m_fireTime + timer->m_interval;
            // A repeating timer that fell far behind skips the missed beats.
            if (next <= current)
                next = current + timer->m_interval;
            timer->m_fireTime = next;
        } else {
            timer->m_valid = false;
        }
        timer->runCallback();
        fired = true;
    }
    std::erase_if(m_timers, [](const auto& weak) {
        auto timer = weak.lock();
        return !timer || !timer->m_valid;
    });
    return fired;
}

bool RunLoop::runPending()
{
    bool ran = false;
    for (int round = 0; round < 1000; ++round) {
        bool any = runQueue();
        any = fireDueTimers() || any;
        if (!any)
            break;
        ran = true;
    }
    if (ran && m_activityHook)
        m_activityHook();
    return ran;
}

void RunLoop::waitForWork(double maxSeconds)
{
    double wait = maxSeconds;
    if (!m_manual) {
        double untilTimer = secondsUntilNextTimer();
        if (untilTimer >= 0)
            wait = std::min(wait, untilTimer);
    }
    if (wait <= 0)
        return;
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::duration<double>(wait), [this] { return !m_queue.empty(); });
}

double RunLoop::secondsUntilNextTimer() const
{
    double best = -1;
    double current = now();
    for (const auto& weak : m_timers) {
        auto timer = weak.lock();
        if (!timer || !timer->m_valid)
            continue;
        double until = std::max(0.0, timer->m_fireTime - current);
        if (best < 0 || until < best)
            best = until;
    }
    return best;
}

bool RunLoop::hasPendingTasks() const
{
    std::lock_guard lock(m_mutex);
    return !m_queue.empty();
}

std::size_t RunLoop::scheduledTimerCount() const
{
    return static_cast<std::size_t>(std::count_if(m_timers.begin(), m_timers.end(), [](const auto& weak) {
        auto timer = weak.lock();
        return timer && timer->m_valid;
    }));
}

void RunLoop::reset()
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
    }
    // A dropped timer lets go of its callback, which may hold the timer's owner.
    for (const auto& weak : m_timers)
        if (auto timer = weak.lock())
            timer->invalidate();
    m_timers.clear();
    deferredTimers().clear();
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer)
{
    m_timers.push_back(timer);
    m_wake.notify_all();
}

Timer::Timer(double interval, bool repeats, Callback callback)
    : m_interval(std::isfinite(interval) ? std::max(interval, 0.0) : 0.0)
    , m_repeats(repeats)
    , m_callback(std::move(callback))
{
    // A repeating timer needs a positive period, or it would fire forever in one step.
    if (m_repeats && m_interval < 0.0001)
        m_interval = 0.0001;
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback)
{
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(callback)));
    auto& loop = RunLoop::main();
    timer->m_fireTime = loop.now() + timer->m_interval;
    loop.schedule(timer);
    return timer;
}

void Timer::invalidate()
{
    m_valid = false;
    // The callback often holds whoever owns the timer; letting it go breaks that cycle. A
    // callback that invalidates its own timer is released once it returns.
    if (!m_firing)
        releaseCallback();
}

void Timer::fire()
{
    if (!m_valid)
        return;
    if (!m_repeats)
        m_valid = false;
    runCallback();
}

void Timer::runCallback()
{
    auto keepAlive = shared_from_this();
    m_firing = true;
    m_callback(*this);
    m_firing = false;
    if (!m_valid)
        releaseCallback();
}

void Timer::releaseCallback()
{
    // What the callback holds may own this timer: keep it alive and leave the member empty
    // before the captures are destroyed.
    auto keepAlive = weak_from_this().lock();
    Callback released = std::move(m_callback);
    m_callback = nullptr;
}

} // namespace sf
