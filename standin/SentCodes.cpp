/*
 * Keeps two records per phone: the last code sent, with its send time and wrong tries, and the
 * times it asked for codes in the past hour. check() judges a code against the first, and mayAsk()
 * rations fresh codes by the second.
 */
#include "standin/SentCodes.h"

namespace standin {

void SentCodes::remember(const std::string& phone, const std::string& code, Clock::time_point now)
{
    // Overwriting the entry drops any older code and zeroes its wrong tries, so a fresh code
    // restarts both its lifetime and its tries.
    m_sent[phone] = { code, now, 0 };
}

SentCodes::Check SentCodes::check(const std::string& phone, const std::string& code, Clock::time_point now)
{
    if (code.empty())
        return Check::Missing;
    auto found = m_sent.find(phone);
    if (found == m_sent.end())
        return Check::Wrong;
    Sent& sent = found->second;
    if (sent.wrongTries >= kMaxWrongTries || now - sent.sentAt >= m_lifetime)
        return Check::Spent;
    if (code != sent.code) {
        ++sent.wrongTries;
        return Check::Wrong;
    }
    return Check::Accepted;
}

void SentCodes::setAskLimits(double intervalSeconds, std::size_t perHour)
{
    m_interval = std::chrono::duration<double>(intervalSeconds);
    m_perHour = perHour;
}

bool SentCodes::mayAsk(const std::string& phone, Clock::time_point now)
{
    auto& asked = m_asked[phone];
    // Asks an hour old or older fall off the front; the deque is in time order because each ask is
    // pushed at the back.
    while (!asked.empty() && now - asked.front() >= std::chrono::hours(1))
        asked.pop_front();
    if (asked.size() >= m_perHour || (!asked.empty() && now - asked.back() < m_interval))
        return false;
    asked.push_back(now);
    return true;
}

void SentCodes::clear()
{
    m_sent.clear();
    m_asked.clear();
}

} // namespace standin
