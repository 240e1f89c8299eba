/*
 * Keeps one shared record; starting replaces the key and launch options but leaves the registered
 * types alone.
 */
#include "foundation/PushService.h"

namespace sf {

PushService& PushService::shared()
{
    static PushService service;
    return service;
}

void PushService::startWithAppkey(const std::string& appKey, const Value& launchOptions)
{
    m_configuration.started = true;
    m_configuration.appKey = appKey;
    m_configuration.launchOptions = launchOptions;
}

} // namespace sf
