/*
 * Keeps one process-wide flag with a mutex and condition variable. close() lowers the flag, open()
 * raises it and wakes every waiter, and wait() blocks until it is raised.
 */
#include "foundation/FirstFrameGate.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace sf {

namespace {

struct Gate {
    // Starts open, so wait() returns at once unless close() ran first.
    std::atomic<bool> open { true };
    std::mutex mutex;
    std::condition_variable opened;
};

Gate& gate()
{
    // Never destroyed: workers may still wait on it while the process ends.
    static auto* shared = new Gate;
    return *shared;
}

} // namespace

void FirstFrameGate::close()
{
    std::lock_guard lock(gate().mutex);
    gate().open = false;
}

void FirstFrameGate::open()
{
    Gate& g = gate();
    if (g.open.load(std::memory_order_acquire))
        return;
    {
        std::lock_guard lock(g.mutex);
        // Set under the mutex, so a waiter between its predicate check and its sleep cannot miss
        // the wake.
        g.open = true;
    }
    g.opened.notify_all();
}

bool FirstFrameGate::isOpen()
{
    return gate().open.load(std::memory_order_acquire);
}

void FirstFrameGate::wait()
{
    Gate& g = gate();
    if (g.open.load(std::memory_order_acquire))
        return;
    std::unique_lock lock(g.mutex);
    g.opened.wait(lock, [&g] { return g.open.load(); });
}

} // namespace sf
