#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "standin/Command.h"
#include "standin/Controls.h"
#include "standin/Digest.h"
#include "standin/ImageLibrary.h"
#include "standin/Store.h"

namespace standin {

struct ServiceOptions {
    // The request log keeps the last requestLogLength requests.
    std::size_t requestLogLength { Controls::kDefaultLogLength };
    double codeLifetimeSeconds { SentCodes::kDefaultLifetimeSeconds };
};

// The HTTP side: every command is "POST /<command>" answered in the reply envelope, the
// images by "GET /images/<name>.png", and the test controls under "/__".
class Service {
public:
    Service(nlohmann::json fixture, std::string digestKey, ServiceOptions options = {});

    // Binds to the host and port (0 picks a free one); returns the port, or -1. A port that
    // another program listens on is refused, not shared.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when serving failed.
    bool run();
    void stop();
    std::string baseUrl() const;

private:
    struct Received;

    void routes();
    void handleCommand(const std::string& command, const httplib::Request& request, httplib::Response& response);
    nlohmann::json runCommand(const std::string& command, Received& received);
    void handleControl(const httplib::Request& request, httplib::Response& response);
    void handleSmsCode(const httplib::Request& request, httplib::Response& response);
    void handleImage(const std::string& name, httplib::Response& response);
    void reset();

    static Received receive(const httplib::Request& request);
    // The header code and message that refuse a body before it is parsed, or 0.
    static std::pair<int, std::string> screen(const httplib::Request& request);
    static std::string envelope(int code, const std::string& msg, const nlohmann::json* data);

    httplib::Server m_server;
    std::mutex m_stateMutex;
    Store m_store;
    ImageLibrary m_images;
    Controls m_controls;
    CommandTable m_commands;
    Digest m_digest;
    std::string m_host { "127.0.0.1" };
    int m_port { 0 };
};

} // namespace standin
