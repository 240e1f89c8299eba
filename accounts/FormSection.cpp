/*
 * Builds the parts of the one-section forms, all sized from the main screen's width.
 * makeBlankFormHeader returns a light strip holding an empty centred label. makeSubmitFooter
 * returns a footer with a full-width accent submit button. FormFields makes each row's text field
 * on first request and keeps it. A cell made again for a row therefore shows the same field, with
 * its text intact.
 */
#include "accounts/FormSection.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "accounts/AccentButton.h"
#include "accounts/AccountTables.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"

namespace {

sf::CGFloat screenWidth()
{
    // The width is read on every call, not cached, so each piece follows the screen's current
    // bounds.
    return sf::UIScreen::mainScreen().bounds().size.width;
}

} // namespace

std::shared_ptr<sf::UIView> makeBlankFormHeader(sf::CGFloat height)
{
    const sf::CGRect frame { 0, 0, screenWidth(), height };
    const sf::UIColor background = AppColors::lightBackground();
    auto header = std::make_shared<sf::UIView>(frame);
    header->setBackgroundColor(background);
    auto label = std::make_shared<sf::UILabel>(frame);
    label->setTextAlignment(sf::NSTextAlignment::Center);
    label->setFont(sf::UIFont::systemFontOfSize(13));
    label->setBackgroundColor(background);
    header->addSubview(label);
    return header;
}

SubmitFooter makeSubmitFooter(sf::CGFloat height)
{
    const sf::CGFloat width = screenWidth();
    SubmitFooter footer;
    footer.view = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, width, height });
    footer.view->setBackgroundColor(AppColors::lightBackground());
    // The button is inset 10 points on each side: on a 375-point screen it is 355 wide, starting
    // at x 10.
    footer.submit = makeAccentButton({ 10, 40, width - 20, 50 }, "提  交", 5);
    footer.view->addSubview(footer.submit);
    return footer;
}

FormFields::FormFields(std::vector<std::string> placeholders, sf::CGFloat rowHeight)
    : m_placeholders(std::move(placeholders))
    , m_rowHeight(rowHeight)
    , m_fields(m_placeholders.size())
{
}

const std::shared_ptr<sf::UITextField>& FormFields::field(int row)
{
    // at() throws std::out_of_range for a row outside the placeholders; cellForRow checks the
    // range before it calls this.
    auto& field = m_fields.at(static_cast<std::size_t>(row));
    if (!field) {
        field = std::make_shared<sf::UITextField>(sf::CGRect { 10, 0, screenWidth() - 20, m_rowHeight });
        field->setKeyboardType(sf::UIKeyboardType::Default);
        field->setPlaceholder(m_placeholders[static_cast<std::size_t>(row)]);
    }
    return field;
}

std::shared_ptr<sf::UITableViewCell> FormFields::cellForRow(sf::UITableView& tableView, int row)
{
    dropReusedCell(tableView);
    auto cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    // A row out of range gets an empty cell rather than a field.
    if (row < 0 || row >= count())
        return cell;
    const auto& shown = field(row);
    // A view has only one superview, so the kept field is detached from its old cell before it
    // moves into the new one.
    shown->removeFromSuperview();
    cell->contentView().addSubview(shown);
    return cell;
}
