#pragma once

#include <string>

#include "foundation/Value.h"

namespace sf {

// The kinds of remote notification an app registers for, as bits.
namespace PushNotificationType {
constexpr int Badge = 1 << 0;
constexpr int Sound = 1 << 1;
constexpr int Alert = 1 << 2;
} // namespace PushNotificationType

// The push service. This platform has no push channel: this build records how the app
// started it and what it registered for, and nothing is sent or received. The key is kept
// but never printed.
class PushService {
public:
    struct Configuration {
        bool started { false };
        std::string appKey;
        Value launchOptions;
        int registeredTypes { 0 };
    };

    static PushService& shared();

    void startWithAppkey(const std::string& appKey, const Value& launchOptions);
    void registerForRemoteNotificationTypes(int types) { m_configuration.registeredTypes = types; }
    const Configuration& configuration() const { return m_configuration; }
    void reset() { m_configuration = {}; }

private:
    Configuration m_configuration;
};

} // namespace sf
