/*
 * Provides one process-wide feedback service and records its key, marking the configuration as
 * set.
 */
#include "foundation/FeedbackService.h"

namespace sf {

FeedbackService& FeedbackService::shared()
{
    static FeedbackService service;
    return service;
}

void FeedbackService::setAppkey(const std::string& appKey)
{
    m_configuration.configured = true;
    m_configuration.appKey = appKey;
}

} // namespace sf
