#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include <httplib.h>

namespace standin {

// The connections waiting for a request of which nothing has arrived yet, oldest first. When
// the waiting slots run out, the oldest of them is closed to make room for a new client, so a
// flood of silent connections cannot lock others out. A connection whose request has begun to
// arrive is never closed here.
class IdleConnections {
public:
    using Ticket = std::uint64_t;

    // The connection starts waiting; its thread keeps the socket open until leave().
    Ticket enter(socket_t socket);
    // Its wait has ended; false when it was closed to make room meanwhile.
    bool leave(Ticket ticket);
    // Shuts the oldest connection that has sent nothing, which wakes its thread; false when
    // every waiting connection has bytes on the way.
    bool closeOldest();

private:
    std::mutex m_mutex;
    std::map<Ticket, socket_t> m_waiting;
    Ticket m_next { 0 };
};

} // namespace standin
