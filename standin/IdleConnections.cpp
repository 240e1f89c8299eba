#include "standin/IdleConnections.h"

#include <sys/socket.h>

namespace standin {

namespace {

// Bytes of a request have arrived; a client that has gone has none.
bool hasBytesWaiting(socket_t socket)
{
    char byte = 0;
    return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

} // namespace

IdleConnections::Ticket IdleConnections::enter(socket_t socket)
{
    std::lock_guard lock(m_mutex);
    Ticket ticket = m_next++;
    m_waiting.emplace(ticket, socket);
    return ticket;
}

bool IdleConnections::leave(Ticket ticket)
{
    std::lock_guard lock(m_mutex);
    return m_waiting.erase(ticket) == 1;
}

bool IdleConnections::closeOldest()
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (hasBytesWaiting(it->second))
            continue;
        // Only its own thread closes the socket, after leave(), so it is still this one.
        ::shutdown(it->second, SHUT_RDWR);
        m_waiting.erase(it);
        return true;
    }
    return false;
}

} // namespace standin
