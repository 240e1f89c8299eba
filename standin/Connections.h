#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "standin/IdleConnections.h"

namespace standin {

// How long a client may take, and how many may wait at once.
struct ConnectionLimits {
    // From a request's first byte to its last.
    std::chrono::milliseconds requestTime { 5000 };
    // Between one reply and the next request on a kept-alive connection.
    std::chrono::milliseconds idleTime { 5000 };
    // For each write of a reply to make progress.
    std::chrono::milliseconds writeTime { 5000 };
    // Connections waiting for a request (idle, or sending one) at once. A new one beyond this
    // closes the oldest that has sent nothing yet, or is closed itself when all are sending.
    std::size_t maxWaiting { 192 };
    std::size_t requestsPerConnection { 1000 };
};

// Runs each connection on a thread of its own, adding threads up to a maximum, so that slow
// clients hold only their own threads.
class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t maxThreads);
    ~GrowingThreadPool() override;
    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    std::size_t m_idle { 0 };
    std::size_t m_maxThreads;
    bool m_stopping { false };
};

// An HTTP server whose connections have a time limit for each request as a whole (not only
// for each read, which a client dripping one byte at a time never runs into) and a cap on
// how many may wait for a request at once.
class LimitedServer : public httplib::Server {
public:
    explicit LimitedServer(ConnectionLimits limits = {});
    // Asks that the connection the current request came on be closed after its reply.
    static void closeAfterReply();
    // The listening socket's queue of connections not yet accepted.
    void widenBacklog();

private:
    bool process_and_close_socket(socket_t socket) override;
    // Takes a waiting slot, making room when they have run out; false when none could be had.
    bool takeWaitingSlot();

    ConnectionLimits m_limits;
    std::atomic<std::size_t> m_waiting { 0 };
    IdleConnections m_idle;
};

} // namespace standin
