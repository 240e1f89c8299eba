#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sf {

class Timer;

// The main thread's run loop: a task queue that any thread may post to, timers, and the
// one clock that timers and animations read. The clock is either real (seconds since the
// loop was made) or manual, in which case it only moves when advance() steps it, firing
// every timer that falls due on the way, in time order.
class RunLoop {
public:
    static RunLoop& main();

    // Seconds on the loop's clock.
    double now() const;

    // Switches to a manual clock that starts at the current reading and moves only by advance().
    void useManualClock(bool manual);
    bool hasManualClock() const { return m_manual; }
    // Steps the manual clock by the given seconds, running due timers at their own times
    // and the queue after each. With a real clock it only runs what is due.
    void advance(double seconds);

    // Thread-safe: queues a task to run on the main thread.
    void post(std::function<void()> task);
    // Runs a task once after a delay on the loop's clock (main thread only).
    void dispatchAfter(double seconds, std::function<void()> task);

    // Runs queued tasks and due timers until nothing more is ready. Main thread only.
    // Returns true when anything ran.
    bool runPending();
    // Blocks until a task is posted, a timer is due (real clock) or the real time runs out.
    void waitForWork(double maxSeconds);
    // Seconds until the next timer is due on the loop's clock, or a negative number when none is.
    double secondsUntilNextTimer() const;
    // How long a waiting loop may sleep: 0 with tasks queued, else until the next timer; negative
    // when nothing is scheduled (sleep until an event or a post).
    double secondsUntilWork() const;
    // Called by post() on the posting thread after the task is queued, so that a loop blocked in
    // another library's wait (a window's event queue) wakes up. Must be thread-safe and quick.
    void setWakeHook(std::function<void()> hook);

    bool hasPendingTasks() const;
    std::size_t scheduledTimerCount() const;
    bool isMainThread() const { return std::this_thread::get_id() == m_thread; }

    // Called whenever the loop ran something, so a window can redraw. One hook, owned by the caller.
    void setActivityHook(std::function<void()> hook) { m_activityHook = std::move(hook); }

    // Drops all queued tasks and timers (between tests).
    void reset();

private:
    friend class Timer;
    RunLoop();

    void schedule(const std::shared_ptr<Timer>& timer);
    bool runQueue();
    bool fireDueTimers();
    std::shared_ptr<Timer> nextDueTimer(double at);

    std::thread::id m_thread;
    std::chrono::steady_clock::time_point m_start;
    bool m_manual { false };
    double m_manualNow { 0 };
    bool m_advancing { false };

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::weak_ptr<Timer>> m_timers;
    std::function<void()> m_activityHook;
    std::shared_ptr<const std::function<void()>> m_wakeHook;
};

// A one-shot or repeating timer on the main run loop. The loop holds it weakly: whoever
// keeps the returned pointer owns it, and a timer that is released or invalidated never
// fires again.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);
    ~Timer() = default;

    void invalidate();
    bool isValid() const { return m_valid; }
    double interval() const { return m_interval; }
    double fireTime() const { return m_fireTime; }
    // Fires now, as if due; a one-shot timer is then invalid.
    void fire();

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, Callback callback);

    double m_interval;
    bool m_repeats;
    Callback m_callback;
    double m_fireTime { 0 };
    bool m_valid { true };
    bool m_firing { false };
};

} // namespace sf
