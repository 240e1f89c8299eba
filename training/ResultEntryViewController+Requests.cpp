// The grade table, the commit and the last-entered-value cache of the result-entry screens.
#include "training/ResultEntryViewController.h"

#include "CommonProject/Src/Helper/ServiceReply.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationController.h"

void ResultEntryViewController::getRequestDataFromSerever()
{
    // The grade table is chosen by item, sex and grade, all set by the opener before the push.
    sf::Value parameters = sf::Value::dictionary({
        { "item_id", item_idPar },
        { "sex", mySexpar },
        { "grade", gradePar },
    });
    // The block holds the screen until the reply; see ServiceReply.h.
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "get_oil_table", parameters, sf::Value(),
        [self](const sf::Value& reply) { self->oilTableReplied(reply); });
}

void ResultEntryViewController::oilTableReplied(const sf::Value& reply)
{
    // The table is loaded whatever "result" says.
    auto r = ServiceReply::received(reply);
    // When the reply has no usable result, the dial and the value stay as they were.
    if (r.showMissingResult())
        return;
    // The model loads the table together with this child's cached last value for the item. It
    // returns where the needle should point.
    auto needle = m_model.loadTable(r.result(), getSportDate(item_idPar));
    bigDashBoardView->setRangArr(m_model.rangArr());
    bigDashBoardView->setRangColorArr(m_model.rangColorArr());
    bigDashBoardView->setShowVuleArr(m_model.showVuleArr());
    bigDashBoardView->setLevelArr(m_model.levelArr());
    // The new ranges, colours, labels and levels take effect only once the dial redraws.
    bigDashBoardView->setNeedsDisplay();
    showValue();
    applyNeedle(needle);
    // tableLoaded runs last, after the dial, the value and the needle are set, so a subclass sees
    // the loaded state.
    tableLoaded();
}

void ResultEntryViewController::loadLastSportDate()
{
    auto needle = m_model.loadLastSportDate(getSportDate(item_idPar));
    showValue();
    applyNeedle(needle);
}

void ResultEntryViewController::commitBtnAcion()
{
    // "ds" is the date field's text: today, makeUpTime, or the date picked from the panel.
    sf::Value parameters = sf::Value::dictionary({
        { "item", item_idPar },
        { "score", m_model.scoreText() },
        { "grade", gradePar },
        { "sex", mySexpar },
        { "ds", dateField->text() },
    });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "record_training_item", parameters, sf::Value(),
        [self](const sf::Value& reply) { self->commitReplied(reply); });
}

void ResultEntryViewController::commitReplied(const sf::Value& reply)
{
    auto r = ServiceReply::received(reply);
    if (r.showMissingResult())
        return;
    // What a reply means, and whether to cache, post reloads or close, is decided by each
    // subclass's committed.
    committed(r.code(), r.message());
}

void ResultEntryViewController::postReloads()
{
    auto& center = sf::NotificationCenter::defaultCenter();
    center.post("reload_index");
    center.post("training");
}

void ResultEntryViewController::storeAndClose()
{
    // The value is cached before the pop, so the next opening of the same item can read it through
    // getSportDate.
    saveSportDate(item_idPar, m_model.cachedTextAfterCommit());
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

namespace {

// The child and the item joined without a separator: the child 31 with the item 12 and the
// child 311 with the item 2 share one entry, as values stored by earlier versions expect.
std::string cacheKey(const std::string& itemId)
{
    return sf::UserDefaults::standard().objectForKey("student_id").description() + itemId;
}

} // namespace

void ResultEntryViewController::saveSportDate(const std::string& itemId, const sf::Value& text)
{
    const std::string key = cacheKey(itemId);
    // A none value clears the child's entry for the item instead of storing it.
    if (text.isNone())
        sf::UserDefaults::standard().removeObjectForKey(key);
    else
        sf::UserDefaults::standard().setObject(text, key);
}

sf::Value ResultEntryViewController::getSportDate(const std::string& itemId)
{
    return sf::UserDefaults::standard().objectForKey(cacheKey(itemId));
}
