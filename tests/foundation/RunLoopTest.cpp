/*
 * Steps the main run loop on a manual clock to check timer order, release and invalidation,
 * deferred and cross-thread tasks, the wait before the next work, and the wake hook. It also
 * checks notification delivery when observers are released. Timers and tasks fire only inside
 * advance or runPending, so each test controls exactly when callbacks run.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "support/ManualClock.h"

using namespace sf;

namespace {

using ManualRunLoop = ManualClockTest;

// Counts deliveries and keeps the last "img" entry of userInfo.
struct Observer {
    int heard { 0 };
    std::string lastInfo;
};

} // namespace

TEST_F(ManualRunLoop, TimersFireInTimeOrderAsTheClockIsStepped)
{
    std::vector<std::string> fired;
    auto slow = Timer::scheduled(0.9, false, [&](Timer&) { fired.push_back("slow"); });
    auto fast = Timer::scheduled(0.25, true, [&](Timer&) { fired.push_back("fast"); });
    // By 0.6 s the 0.25 s timer has fired at 0.25 and 0.5. Advancing to 1.1 s adds firings at
    // 0.75, then the one-shot at 0.9, then 1.0, in time order.
    RunLoop::main().advance(0.6);
    EXPECT_EQ(fired, (std::vector<std::string> { "fast", "fast" }));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(fired, (std::vector<std::string> { "fast", "fast", "fast", "slow", "fast" }));
    EXPECT_FALSE(slow->isValid());
    fast->invalidate();
    RunLoop::main().advance(5);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(ManualRunLoop, ReleasedTimerNeverFires)
{
    int count = 0;
    // By 0.15 s the 0.1 s timer has fired once. Dropping its only reference stops it from firing
    // again.
    auto timer = Timer::scheduled(0.1, true, [&](Timer&) { ++count; });
    RunLoop::main().advance(0.15);
    timer.reset();
    RunLoop::main().advance(1);
    EXPECT_EQ(count, 1);
}

TEST_F(ManualRunLoop, RepeatingTimerMayInvalidateItself)
{
    int count = 0;
    auto timer = Timer::scheduled(1, true, [&](Timer& self) {
        if (++count == 3)
            self.invalidate();
    });
    // Ticks come at 1, 2 and 3 s, and invalidating inside the third call ends the timer for the
    // rest of the ten seconds.
    RunLoop::main().advance(10);
    EXPECT_EQ(count, 3);
}

// An owner that holds its timer while the timer's callback holds the owner: the pair must
// come apart when the timer ends, whether it ends itself, is invalidated, or the loop drops it.
TEST_F(ManualRunLoop, TimerEndingReleasesAnOwnerItsCallbackHolds)
{
    struct Owner {
        std::shared_ptr<sf::Timer> timer;
        int ticks { 0 };
    };
    enum class End { ItselfWhileFiring,
        Invalidated,
        LoopReset };
    for (End end : { End::ItselfWhileFiring, End::Invalidated, End::LoopReset }) {
        SCOPED_TRACE(static_cast<int>(end));
        std::weak_ptr<Owner> watched;
        {
            auto owner = std::make_shared<Owner>();
            watched = owner;
            // The callback captures owner while owner holds the timer, making a cycle. After 2.5 s
            // two ticks have run, and only the self-ending case has freed owner so far. The other
            // two cases must free it through invalidate or a loop reset.
            owner->timer = sf::Timer::scheduled(1.0, true, [owner, end](sf::Timer& timer) {
                if (++owner->ticks == 2 && end == End::ItselfWhileFiring) {
                    timer.invalidate();
                    owner->timer.reset();
                }
            });
        }
        sf::RunLoop::main().advance(2.5);
        ASSERT_EQ(watched.expired(), end == End::ItselfWhileFiring);
        // The locked pointer is a temporary, so owner stays alive until invalidate returns.
        if (end == End::Invalidated)
            watched.lock()->timer->invalidate();
        if (end == End::LoopReset)
            sf::RunLoop::main().reset();
        EXPECT_TRUE(watched.expired());
    }
}

TEST_F(ManualRunLoop, DeferredCallsRunOnceAtTheirTime)
{
    int count = 0;
    // One call scheduled 2 s ahead: it has not run at 1.9 s, runs once by 2.1 s, and never runs
    // again.
    RunLoop::main().dispatchAfter(2, [&] { ++count; });
    RunLoop::main().advance(1.9);
    EXPECT_EQ(count, 0);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(count, 1);
    RunLoop::main().advance(5);
    EXPECT_EQ(count, 1);
}

TEST_F(ManualRunLoop, TasksPostedFromOtherThreadsRunOnTheMainThread)
{
    std::thread::id ranOn;
    // The post comes from another thread. The task waits in the queue until runPending runs it on
    // the calling thread.
    std::thread worker([&] { RunLoop::main().post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    EXPECT_TRUE(RunLoop::main().hasPendingTasks());
    RunLoop::main().runPending();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Notifications, DeliveredWithUserInfoAndNeverToReleasedObservers)
{
    auto& center = NotificationCenter::defaultCenter();
    auto kept = std::make_shared<Observer>();
    auto released = std::make_shared<Observer>();
    std::weak_ptr<Observer> weakReleased = released;
    // Both observers register for the same name on the shared default centre.
    for (const auto& observer : { kept, released }) {
        center.addObserver<Observer>(observer, "reload_index", [](Observer& self, const Notification& note) {
            ++self.heard;
            self.lastInfo = note.userInfo["img"].string();
        });
    }
    center.post("reload_index", Value::dictionary({ { "img", "a.png" } }));
    EXPECT_EQ(kept->heard, 1);
    EXPECT_EQ(kept->lastInfo, "a.png");
    EXPECT_EQ(released->heard, 1);

    // Once an observer is freed it receives nothing and is dropped, leaving one observer for
    // reload_index. A post with no userInfo, or a post of another name, reaches only matching live
    // observers.
    released.reset();
    EXPECT_TRUE(weakReleased.expired());
    center.post("reload_index");
    center.post("other");
    EXPECT_EQ(kept->heard, 2);
    EXPECT_EQ(center.observerCount("reload_index"), 1u);
}

TEST(Notifications, ObserverReleasedByAnEarlierHandlerHearsNothing)
{
    auto& center = NotificationCenter::defaultCenter();
    auto second = std::make_shared<Observer>();
    auto first = std::make_shared<Observer>();
    // Relies on handlers running in registration order: first's handler frees second before
    // second's turn, and second's handler must not then run on a freed observer.
    center.addObserver<Observer>(first, "training", [&second](Observer& self, const Notification&) {
        ++self.heard;
        second.reset();
    });
    center.addObserver<Observer>(second, "training", [](Observer& self, const Notification&) { ++self.heard; });
    center.post("training");
    EXPECT_EQ(first->heard, 1);
    EXPECT_FALSE(second);
}

TEST_F(ManualRunLoop, AWaitingLoopSleepsUntilTheNextTimerOrForever)
{
    auto& loop = RunLoop::main();
    // A negative wait means sleep until an event. With a 0.5 s timer at 0.2 s the wait is 0.3, and
    // queued work makes it 0.
    EXPECT_LT(loop.secondsUntilWork(), 0) << "nothing scheduled: sleep until an event";
    auto timer = Timer::scheduled(0.5, false, [](Timer&) {});
    loop.advance(0.2);
    EXPECT_NEAR(loop.secondsUntilWork(), 0.3, 1e-9);
    loop.post([] {});
    EXPECT_EQ(loop.secondsUntilWork(), 0) << "queued work runs at once";
    loop.runPending();
    timer->invalidate();
    EXPECT_LT(loop.secondsUntilWork(), 0);
}

TEST_F(ManualRunLoop, PostsFromOtherThreadsCallTheWakeHook)
{
    auto& loop = RunLoop::main();
    std::atomic<int> wakes { 0 };
    // The hook runs once for a post from another thread, and setting an empty function removes it.
    loop.setWakeHook([&] { ++wakes; });
    bool ran = false;
    std::thread worker([&] { loop.post([&] { ran = true; }); });
    worker.join();
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(loop.secondsUntilWork(), 0);
    loop.runPending();
    EXPECT_TRUE(ran);
    loop.setWakeHook({});
    loop.post([] {});
    EXPECT_EQ(wakes.load(), 1) << "a removed hook is not called";
}
