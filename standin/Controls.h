#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace standin {

// Test controls beside the protocol: per-command faults, and the log of received requests.
// Shared between request threads.
class Controls {
public:
    enum class Mode { Normal, Delay, Status500, NotJson, WrongType };

    struct Fault {
        Mode mode { Mode::Normal };
        double seconds { 0 };
    };

    static std::optional<Mode> parseMode(const std::string& text);

    void setFault(const std::string& command, Fault fault);
    Fault faultFor(const std::string& command) const;
    void clearFaults();

    // One received request: the command and its parameters as received.
    void log(const std::string& command, nlohmann::json params);
    nlohmann::json requests() const;
    void clearRequests();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
    nlohmann::json m_requests = nlohmann::json::array();
};

} // namespace standin
