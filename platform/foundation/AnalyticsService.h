#pragma once

#include <string>

namespace sf {

// The usage-analytics service. This build records what the app configured and sends
// nothing anywhere; the key is kept but never printed.
class AnalyticsService {
public:
    struct Configuration {
        bool started { false };
        std::string appKey;
        int reportPolicy { 0 };
        std::string channel;
        std::string appVersion;
        bool logEnabled { true };
    };

    static AnalyticsService& shared();

    void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channel);
    void setAppVersion(const std::string& version) { m_configuration.appVersion = version; }
    void setLogEnabled(bool enabled) { m_configuration.logEnabled = enabled; }
    const Configuration& configuration() const { return m_configuration; }
    void reset() { m_configuration = {}; }

private:
    Configuration m_configuration;
};

} // namespace sf
