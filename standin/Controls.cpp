/*
 * Holds per-command faults and a bounded log of received requests, both guarded by one mutex so
 * request threads can share them. setFault keeps a command's fault only while its mode is not
 * Normal, and mirrors "is any fault set" into an atomic flag that anyFault reads without taking
 * the lock. log trims oversized parameters to a text before locking, then appends to a deque that
 * drops its oldest entry once full. requests renders that log, oldest first, as a JSON array.
 */
#include "standin/Controls.h"

namespace standin {

Controls::Controls(std::size_t logLength)
    : m_logLength(logLength)
{
}

// Only these exact words match, case included; any other text gives nothing.
std::optional<Controls::Mode> Controls::parseMode(const std::string& text)
{
    static const std::map<std::string, Mode> modes {
        { "normal", Mode::Normal },
        { "delay", Mode::Delay },
        { "status500", Mode::Status500 },
        { "notjson", Mode::NotJson },
        { "wrongtype", Mode::WrongType },
        { "reply", Mode::Reply },
    };
    auto found = modes.find(text);
    if (found == modes.end())
        return std::nullopt;
    return found->second;
}

void Controls::setFault(const std::string& command, Fault fault)
{
    std::lock_guard lock(m_mutex);
    // Normal means "no fault", so it removes the entry instead of storing it; the map only ever
    // holds active faults, which is what lets m_anyFault follow from its emptiness.
    if (fault.mode == Mode::Normal)
        m_faults.erase(command);
    else
        m_faults[command] = fault;
    m_anyFault = !m_faults.empty();
}

Controls::Fault Controls::faultFor(const std::string& command) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_faults.find(command);
    // A command with no entry gets a default Fault: Normal, zero seconds, empty body.
    return found == m_faults.end() ? Fault {} : found->second;
}

void Controls::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_anyFault = false;
}

void Controls::log(const std::string& command, std::shared_ptr<const nlohmann::json> params, int code,
    std::size_t sourceBytes)
{
    // Parsing and writing back can grow a text about fivefold at most ("1e9" is written
    // 1000000000.0), so a short source needs no measuring.
    if (sourceBytes > kMaxLoggedBytes / 5 || params->is_string()) {
        // With kMaxLoggedBytes at 4096, sources up to 819 bytes skip this. The dump replaces
        // invalid UTF-8 instead of throwing. Over the limit, the parameters become a JSON string
        // holding the first bytes.
        std::string text = params->is_string() ? params->get<std::string>()
                                               : params->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > kMaxLoggedBytes)
            params = std::make_shared<const nlohmann::json>(cut(text, kMaxLoggedBytes));
    }
    Entry entry { command, code, std::move(params) };
    // The entry that falls out of the log is freed after the lock is let go.
    Entry dropped;
    std::lock_guard lock(m_mutex);
    // A zero log length keeps nothing; the built entry is freed on return.
    if (m_logLength == 0)
        return;
    // When full, the oldest is evicted before the push, so with 500 the 501st request pushes out
    // the first.
    if (m_requests.size() >= m_logLength) {
        dropped = std::move(m_requests.front());
        m_requests.pop_front();
    }
    m_requests.push_back(std::move(entry));
}

nlohmann::json Controls::requests() const
{
    std::lock_guard lock(m_mutex);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : m_requests)
        list.push_back({ { "command", entry.command }, { "code", entry.code }, { "params", *entry.params } });
    return list;
}

void Controls::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// Backs off while text[end] is a UTF-8 continuation byte (10xxxxxx): "aé" is 61 C3 A9, so a cut to
// 2 sees A9, steps back to 1 and gives "a".
std::string Controls::cut(const std::string& text, std::size_t bytes)
{
    // Text within the limit is returned whole, which also keeps text[end] inside the string below.
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    // Back off continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace standin
