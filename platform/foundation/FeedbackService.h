#pragma once

#include <string>

namespace sf {

// The in-app feedback service. This build records the key it was given and sends nothing
// anywhere; the key is kept but never printed.
class FeedbackService {
public:
    struct Configuration {
        bool configured { false };
        std::string appKey;
    };

    static FeedbackService& shared();

    void setAppkey(const std::string& appKey);
    const Configuration& configuration() const { return m_configuration; }
    void reset() { m_configuration = {}; }

private:
    Configuration m_configuration;
};

} // namespace sf
