#include "standin/SentCodes.h"

namespace standin {

void SentCodes::remember(const std::string& phone, const std::string& code, Clock::time_point now)
{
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

} // namespace standin
