/*
 * Classifies a swipe-delete reply through ServiceReply, shows a status only for a missing result
 * or a refusal, and reports whether the delete was accepted.
 */
#include "accounts/AccountTables.h"

#include "CommonProject/Src/Helper/ServiceReply.h"
#include "ui/overlays/ProgressHUD.h"

bool removalAccepted(const sf::Value& reply)
{
    auto received = ServiceReply::received(reply);
    const std::string shown = !received.hasResult() ? received.headerMessage()
        : received.refused()                        ? received.message()
                                                    : std::string();
    if (!shown.empty())
        sf::ProgressHUD::showInfoWithStatus(shown);
    return received.accepted();
}
