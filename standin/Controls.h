#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace standin {

// Test controls beside the protocol: per-command faults, and the log of received requests.
// Shared between request threads.
class Controls {
public:
    enum class Mode { Normal,
        Delay,
        Status500,
        NotJson,
        WrongType,
        Reply };

    struct Fault {
        Mode mode { Mode::Normal };
        double seconds { 0 };
        // Reply: the whole body to answer with.
        std::string body {};
    };

    // A logged body whose compact JSON is longer than this is kept as its first bytes, as text.
    static constexpr std::size_t kMaxLoggedBytes = 4096;
    static constexpr std::size_t kDefaultLogLength = 500;

    explicit Controls(std::size_t logLength = kDefaultLogLength);

    static std::optional<Mode> parseMode(const std::string& text);

    void setFault(const std::string& command, Fault fault);
    Fault faultFor(const std::string& command) const;
    bool anyFault() const { return m_anyFault.load(std::memory_order_relaxed); }
    void clearFaults();

    // One received request: the command, its parameters as received (cut to kMaxLoggedBytes)
    // and the header code the checks gave it. Only the last logLength requests are kept.
    // sourceBytes: the length of the text the parameters were read from; parameters from a
    // short text are kept as they are, without measuring their compact JSON.
    void log(const std::string& command, std::shared_ptr<const nlohmann::json> params, int code, std::size_t sourceBytes);
    nlohmann::json requests() const;
    void clearRequests();

    // The first bytes of a text, cut at a character boundary.
    static std::string cut(const std::string& text, std::size_t bytes);

private:
    mutable std::mutex m_mutex;
    struct Entry {
        std::string command;
        int code { 0 };
        std::shared_ptr<const nlohmann::json> params;
    };

    std::map<std::string, Fault> m_faults;
    std::atomic<bool> m_anyFault { false };
    std::deque<Entry> m_requests;
    std::size_t m_logLength;
};

} // namespace standin
