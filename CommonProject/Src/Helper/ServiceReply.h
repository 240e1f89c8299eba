#pragma once

#include <string>

#include "foundation/Value.h"

// The common first steps of every reply handler: dismiss the spinner, find the Result object
// ("VisitorResult"), read its "result" code and "msg". A handler states only where it deviates.
//
// Replies and closed screens: a request's blocks hold the screen that sent it (a shared_ptr
// captured by the block) until the reply arrives, so a reply never reaches a released object.
// It may reach a screen that is no longer shown; handlers then only update that screen's own
// views and state, which is harmless.
class ServiceReply {
public:
    // Dismisses the spinner.
    static ServiceReply received(const sf::Value& reply);
    // Reads the reply without touching the spinner.
    explicit ServiceReply(const sf::Value& reply);

    const sf::Value& reply() const { return m_reply; }
    // The Result object, or none when the reply has none.
    const sf::Value& result() const { return m_result; }
    bool hasResult() const { return m_result.isDictionary(); }
    // "result" read as an integer (texts give their leading number; missing gives 0, so test
    // hasResult() first where that matters).
    long long code() const;
    bool accepted() const { return hasResult() && code() == 0; }
    bool refused() const { return hasResult() && code() == -1; }
    // The Result object's "msg" (or another member), as text.
    std::string message(std::string_view key = "msg") const;
    // The header's "msg", shown when there is no Result object.
    std::string headerMessage() const;

    enum class AcceptedMessage { Shown,
        Hidden };

    // No Result object: shows the header's "msg" as an error and answers true, so the caller
    // stops there.
    bool showMissingResult() const;
    // The usual outcome overlays: no Result object shows the header's "msg" as an error;
    // -1 shows the member the screen names as info, or "msg" when that is empty; 0 shows a non-empty
    // "msg" as info unless the screen hides it. True for 0, so the caller goes on with its own
    // follow-up.
    bool showOutcome(AcceptedMessage accepted = AcceptedMessage::Shown, std::string_view refusalKey = "msg") const;

private:
    sf::Value m_reply;
    sf::Value m_result;
};
