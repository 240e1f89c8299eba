#include "standin/Controls.h"

namespace standin {

std::optional<Controls::Mode> Controls::parseMode(const std::string& text)
{
    static const std::map<std::string, Mode> modes {
        { "normal", Mode::Normal },
        { "delay", Mode::Delay },
        { "status500", Mode::Status500 },
        { "notjson", Mode::NotJson },
        { "wrongtype", Mode::WrongType },
    };
    auto found = modes.find(text);
    if (found == modes.end())
        return std::nullopt;
    return found->second;
}

void Controls::setFault(const std::string& command, Fault fault)
{
    std::lock_guard lock(m_mutex);
    if (fault.mode == Mode::Normal)
        m_faults.erase(command);
    else
        m_faults[command] = fault;
}

Controls::Fault Controls::faultFor(const std::string& command) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_faults.find(command);
    return found == m_faults.end() ? Fault {} : found->second;
}

void Controls::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void Controls::log(const std::string& command, nlohmann::json params)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back({ { "command", command }, { "params", std::move(params) } });
}

nlohmann::json Controls::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void Controls::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests = nlohmann::json::array();
}

} // namespace standin
