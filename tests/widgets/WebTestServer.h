#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

// A local web server for web-view tests: fixed bodies by path, served from its own thread.
// It remembers the paths asked for.
class WebTestServer {
public:
    struct Body {
        std::string contentType;
        std::string data;
        int status { 200 };
    };

    explicit WebTestServer(std::map<std::string, Body> bodies)
        : m_bodies(std::move(bodies))
    {
        m_server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_asked.push_back(request.path);
            }
            auto found = m_bodies.find(request.path);
            if (found == m_bodies.end()) {
                response.status = 404;
                return;
            }
            response.status = found->second.status;
            response.set_content(found->second.data, found->second.contentType);
        });
        // One request per connection, so stopping never waits for an idle keep-alive.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing before the server runs, so a quick test could never join it.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~WebTestServer()
    {
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<std::string> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    std::map<std::string, Body> m_bodies;
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_asked;
};
