#pragma once

#include <chrono>
#include <map>
#include <string>

namespace standin {

// The sign-in codes "sms" sent, one per phone: the last one counts, for a limited time and a
// limited number of wrong tries.
class SentCodes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMaxWrongTries = 5;
    static constexpr double kDefaultLifetimeSeconds = 600;

    enum class Check {
        Accepted,
        Missing, // no code given
        Wrong, // not the last code sent, or none was sent
        Spent, // too old, or too many wrong tries
    };

    void setLifetime(double seconds) { m_lifetime = std::chrono::duration<double>(seconds); }
    void remember(const std::string& phone, const std::string& code, Clock::time_point now = Clock::now());
    Check check(const std::string& phone, const std::string& code, Clock::time_point now = Clock::now());
    void clear() { m_sent.clear(); }

private:
    struct Sent {
        std::string code;
        Clock::time_point sentAt;
        int wrongTries { 0 };
    };

    std::map<std::string, Sent> m_sent;
    std::chrono::duration<double> m_lifetime { kDefaultLifetimeSeconds };
};

} // namespace standin
