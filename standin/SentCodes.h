#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

namespace standin {

// The sign-in codes "sms" sent, one per phone: the last one counts, for a limited time and a
// limited number of wrong tries. A phone may ask for a fresh code once an interval and a few
// times an hour, so that guessing costs hours rather than minutes.
class SentCodes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMaxWrongTries = 5;
    static constexpr double kDefaultLifetimeSeconds = 600;
    static constexpr double kDefaultIntervalSeconds = 60;
    static constexpr std::size_t kDefaultPerHour = 5;

    enum class Check {
        Accepted,
        Missing, // no code given
        Wrong, // not the last code sent, or none was sent
        Spent, // too old, or too many wrong tries
    };

    void setLifetime(double seconds) { m_lifetime = std::chrono::duration<double>(seconds); }
    void setAskLimits(double intervalSeconds, std::size_t perHour);
    // Whether the phone may be sent a fresh code now; counts the ask when it may.
    bool mayAsk(const std::string& phone, Clock::time_point now = Clock::now());
    void remember(const std::string& phone, const std::string& code, Clock::time_point now = Clock::now());
    Check check(const std::string& phone, const std::string& code, Clock::time_point now = Clock::now());
    void clear();

private:
    struct Sent {
        std::string code;
        Clock::time_point sentAt;
        int wrongTries { 0 };
    };

    std::map<std::string, Sent> m_sent;
    std::map<std::string, std::deque<Clock::time_point>> m_asked; // each phone's asks in the last hour
    std::chrono::duration<double> m_lifetime { kDefaultLifetimeSeconds };
    std::chrono::duration<double> m_interval { kDefaultIntervalSeconds };
    std::size_t m_perHour { kDefaultPerHour };
};

} // namespace standin
