/*
 * Edits and saves a child's student number. studentNumberField builds the field from
 * childInfoDic's "student_num" and seeds studentNum. Each edit recomputes studentNum from the
 * delegate callback. saveSutdentNum posts "mod_student_number" with the child's id and that
 * pending text. An accepted reply posts "me" and pops back.
 */
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "accounts/ChildViewController.h"
#include "foundation/NotificationCenter.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/ProgressHUD.h"

std::shared_ptr<sf::UITextField> ChildViewController::studentNumberField()
{
    const sf::CGFloat width = sf::UIScreen::mainScreen().bounds().size.width;
    auto field = std::make_shared<sf::UITextField>(sf::CGRect { 100, 0, width - 110, 55 });
    // The field becomes its own delegate target here, so every keystroke passes through
    // shouldChangeCharactersInRange.
    field->setText(childInfoDic["student_num"].description());
    field->setTextColor(sf::UIColor::blackColor());
    field->setDelegate(sf::sharedFrom(this));
    // studentNum is seeded so a save with no edits sends the number already shown.
    studentNum = field->text();
    return field;
}

bool ChildViewController::shouldChangeCharactersInRange(sf::UITextField& field, sf::NSRange range, const std::string& replacement)
{
    // The text as it will be once this change is made.
    const std::string& text = field.text();
    // Both range ends are turned into byte offsets before splicing, e.g. "12345" with range {1,2}
    // and replacement "9" gives "1" + "9" + "45" = "1945".
    std::size_t from = sf::UIKeyInput::byteOffset(text, range.location);
    std::size_t to = sf::UIKeyInput::byteOffset(text, range.location + range.length);
    studentNum = text.substr(0, from) + replacement + text.substr(to);
    // The change is always allowed, so studentNum and the field's text stay in step.
    return true;
}

void ChildViewController::saveSutdentNum()
{
    sf::Value parameters = sf::Value::dictionary({
        { "change_student_id", childInfoDic["student_id"].description() },
        { "student_number", studentNum },
    });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "mod_student_number", parameters, sf::Value(), [self](const sf::Value& reply) { self->studentNumberReplied(reply); });
}

void ChildViewController::studentNumberReplied(const sf::Value& reply)
{
    if (!ServiceReply::received(reply).showOutcome())
        return;
    // "me" is posted before the pop, so observers refresh while this screen is still on the stack.
    sf::NotificationCenter::defaultCenter().post("me");
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
