/*
 * Keeps one process-wide service; starting it only records the key, report policy and channel it
 * is given and marks it started.
 */
#include "foundation/AnalyticsService.h"

namespace sf {

AnalyticsService& AnalyticsService::shared()
{
    static AnalyticsService service;
    return service;
}

void AnalyticsService::startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channel)
{
    m_configuration.started = true;
    m_configuration.appKey = appKey;
    m_configuration.reportPolicy = reportPolicy;
    m_configuration.channel = channel;
}

} // namespace sf
