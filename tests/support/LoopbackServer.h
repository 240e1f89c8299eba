#pragma once

#include <string>
#include <thread>

#include <httplib.h>

// An httplib server on a free port of the loopback address, answering from its own thread from
// start() until the object goes. Routes are set on server() before start().
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer()
    {
        if (!m_thread.joinable())
            return;
        m_server.stop();
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return m_server; }
    void start()
    {
        // One request per connection, so stopping never waits for an idle keep-alive.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing before the server runs, so a quick test could never join it.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
};
