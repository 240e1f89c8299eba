#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackServer.h"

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
        m_http.server().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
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
        m_http.start();
    }

    std::string url(const std::string& path) const { return m_http.url(path); }
    std::vector<std::string> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    std::map<std::string, Body> m_bodies;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_asked;
    // Last, so it stops before the members its handler reads go.
    LoopbackServer m_http;
};
