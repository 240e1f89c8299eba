#pragma once

#include <cstddef>
#include <shared_mutex>
#include <string>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "standin/Command.h"
#include "standin/Connections.h"
#include "standin/Controls.h"
#include "standin/Digest.h"
#include "standin/ImageLibrary.h"
#include "standin/Store.h"

namespace standin {

struct Received;
struct RequestBody;

struct ServiceOptions {
    // The request log keeps the last requestLogLength requests.
    std::size_t requestLogLength { Controls::kDefaultLogLength };
    double codeLifetimeSeconds { SentCodes::kDefaultLifetimeSeconds };
    double smsIntervalSeconds { SentCodes::kDefaultIntervalSeconds };
    std::size_t smsPerHour { SentCodes::kDefaultPerHour };
    ConnectionLimits connections {};
};

// The HTTP side: every command is "POST /<command>" answered in the reply envelope, the
// images by "GET /images/<name>.png", map tiles and reverse geocoding for the location
// helpers, and the test controls under "/__".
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
    void routes();
    void handlePost(const std::string& name, const httplib::Request& request, httplib::Response& response,
        const httplib::ContentReader& reader);
    void handleCommand(const std::string& command, RequestBody& body, httplib::Response& response);
    nlohmann::json runCommand(const std::string& command, Received& received);
    void handleControl(const RequestBody& body, httplib::Response& response);
    void handleSmsCode(const RequestBody& body, httplib::Response& response);
    void handleImage(const std::string& name, httplib::Response& response);
    void handleTile(const httplib::Request& request, httplib::Response& response);
    void handleGeocode(const httplib::Request& request, httplib::Response& response);
    void reset();

    // The header code and message that refuse a body before it is parsed, or 0.
    static std::pair<int, std::string> screen(const RequestBody& body);

    LimitedServer m_server;
    std::shared_mutex m_stateMutex; // commands that only read share it
    Store m_store;
    ImageLibrary m_images;
    Controls m_controls;
    CommandTable m_commands;
    Digest m_digest;
    std::string m_host { "127.0.0.1" };
    int m_port { 0 };
    std::string m_baseUrl;
};

} // namespace standin
