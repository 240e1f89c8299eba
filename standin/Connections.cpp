/*
 * Supplies the cpp-httplib pieces the service runs on. LimitedServer replaces the per-connection
 * loop: each request must first take one of a capped number of waiting slots. A connection waiting
 * idle registers with IdleConnections, so the oldest silent one can be closed to make room. A
 * DeadlineStream holds each request to one deadline for all its reads. GrowingThreadPool runs each
 * connection as a task and starts threads only when no idle one can take it. closeAfterReply sets
 * a thread-local flag that the loop reads after each reply.
 */
#include "standin/Connections.h"

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

namespace {

using Clock = std::chrono::steady_clock;

// Thread-local because each connection runs on its own thread; it is reset before each request and
// read after it.
thread_local bool t_closeAfterReply = false;

// The connection's socket with one read buffer for its life and a deadline for reading.
class DeadlineStream : public httplib::Stream {
public:
    explicit DeadlineStream(socket_t socket)
        : m_socket(socket)
    {
    }

    void setDeadline(Clock::time_point deadline) { m_deadline = deadline; }

    bool hasBuffered() const { return m_begin < m_end; }

    // Whether bytes arrive within the time (or are buffered already).
    bool waitReadable(std::chrono::milliseconds time) const
    {
        if (hasBuffered())
            return true;
        pollfd entry { m_socket, POLLIN, 0 };
        return ::poll(&entry, 1, static_cast<int>(time.count())) > 0;
    }

    bool is_readable() const override
    {
        // Time left until the request's deadline. Once it has passed, poll waits zero
        // milliseconds, so only bytes already arrived count.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        return waitReadable(std::max(left, std::chrono::milliseconds(0)));
    }

    bool is_writable() const override
    {
        pollfd entry { m_socket, POLLOUT, 0 };
        // True unless poll itself fails; a full send buffer does not make it false.
        return ::poll(&entry, 1, 0) >= 0;
    }

    ssize_t read(char* out, size_t size) override
    {
        // Refills only when the buffer is empty; bytes left over are handed out first and carry
        // into the next request.
        if (m_begin == m_end) {
            if (!is_readable())
                return -1;
            ssize_t got = ::recv(m_socket, m_buffer, sizeof m_buffer, 0);
            // 0 (the peer closed) or an error is passed straight to the caller.
            if (got <= 0)
                return got;
            m_begin = 0;
            m_end = static_cast<std::size_t>(got);
        }
        std::size_t count = std::min(size, m_end - m_begin);
        std::memcpy(out, m_buffer + m_begin, count);
        m_begin += count;
        return static_cast<ssize_t>(count);
    }

    // The socket's send time-out bounds each write.
    ssize_t write(const char* data, size_t size) override
    {
        return ::send(m_socket, data, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return m_socket; }

private:
    void address(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const
    {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        // When the query fails or the address is not IPv4, ip is set empty and port keeps its old
        // value.
        char text[INET_ADDRSTRLEN] = {};
        if (query(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET) {
            ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
            port = ntohs(address.sin_port);
        }
        ip = text;
    }

    socket_t m_socket;
    Clock::time_point m_deadline {};
    char m_buffer[16 * 1024];
    std::size_t m_begin { 0 };
    std::size_t m_end { 0 };
};

} // namespace

GrowingThreadPool::GrowingThreadPool(std::size_t maxThreads)
    : m_maxThreads(maxThreads)
{
}

GrowingThreadPool::~GrowingThreadPool()
{
    shutdown();
}

void GrowingThreadPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // A new thread starts only when queued tasks outnumber idle threads and the cap allows;
        // otherwise the task waits in the queue.
        if (m_idle < m_tasks.size() && m_threads.size() < m_maxThreads)
            m_threads.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

void GrowingThreadPool::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
}

void GrowingThreadPool::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            // m_idle counts the threads blocked here; enqueue reads it under the same mutex.
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            --m_idle;
            // After stopping, queued tasks are still run; a thread ends only when stopping and the
            // queue is empty.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

LimitedServer::LimitedServer(ConnectionLimits limits)
    : m_limits(limits)
{
}

void LimitedServer::closeAfterReply()
{
    t_closeAfterReply = true;
}

void LimitedServer::widenBacklog()
{
    if (svr_sock_ != INVALID_SOCKET)
        ::listen(svr_sock_, SOMAXCONN);
}

bool LimitedServer::takeWaitingSlot()
{
    // The counter is raised first. Below maxWaiting the slot is had; otherwise it is had only if
    // an idle connection is closed to make room. When neither holds, the raise is undone.
    if (m_waiting.fetch_add(1) < m_limits.maxWaiting || m_idle.closeOldest())
        return true;
    --m_waiting;
    return false;
}

bool LimitedServer::process_and_close_socket(socket_t socket)
{
    int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto writeTime = std::chrono::duration_cast<std::chrono::microseconds>(m_limits.writeTime);
    // Splits writeTime into seconds and microseconds: 5000 ms becomes {5, 0}.
    timeval sendLimit { static_cast<time_t>(writeTime.count() / 1000000), static_cast<suseconds_t>(writeTime.count() % 1000000) };
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);

    DeadlineStream stream(socket);
    // Ends after the per-connection request count, or once the listening socket is gone.
    for (std::size_t served = 0; served < m_limits.requestsPerConnection && svr_sock_ != INVALID_SOCKET; ++served) {
        if (!takeWaitingSlot())
            break;
        // Bytes left over from the previous read mean the next request has already begun, so the
        // idle wait is skipped.
        bool begun = stream.hasBuffered();
        if (!begun) {
            // Silent until its request begins, and so the first to go when room is needed.
            auto ticket = m_idle.enter(socket);
            begun = stream.waitReadable(m_limits.idleTime);
            // leave returning false means the connection was closed to make room while idle, so it
            // counts as not begun even if bytes arrived.
            begun = m_idle.leave(ticket) && begun;
        }
        if (!begun) {
            // Gives back the slot taken above before leaving.
            --m_waiting;
            break;
        }
        stream.setDeadline(Clock::now() + m_limits.requestTime);
        t_closeAfterReply = false;
        bool closed = false;
        // The last request allowed on the connection is told that the connection closes after it.
        bool ok = process_request(stream, served + 1 == m_limits.requestsPerConnection, closed, nullptr);
        // The slot is held from the wait through the whole request, and given back only after
        // processing.
        --m_waiting;
        if (!ok || closed || t_closeAfterReply)
            break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    // The socket is always shut down and closed here, whatever ended the loop.
    return true;
}

} // namespace standin
