/*
 * Runs the parent profile screen. viewDidLoad builds the grouped table and the avatar view.
 * cellForRowAtIndexPath builds each section's row once through buildRow and keeps it in m_rows,
 * and buildRow records the name and role fields in m_textfieldArr. commitAciont checks those
 * fields and posts them to "mod_genearch_info"; on an accepted reply, saveReplied tells the
 * delegate and pops the screen. Tapping the avatar goes through GetPhotos, whose picked image
 * returns through retunGetImageData, and releaseLinks drops the delegate and GetPhotos.
 */
#include "accounts/ParentViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Forms.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "accounts/AccountTables.h"
#include "accounts/ProfileHeader.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/ProgressHUD.h"

void ParentViewController::viewDidLoad()
{
    setTitle("家长资料");
    view()->setBackgroundColor(AppColors::pageBackground());
    // Indexed by section; section 0 has an empty title because the avatar header fills that row.
    m_cellTitleArr = { "", "手机", "家长姓名", "孩子的" };
    // buildRow appends the name and role fields as their rows are first built.
    m_textfieldArr.clear();
    UIViewControllerPreHelper::customNavigationBarRightItemWithTitle(*this, "保存", &ParentViewController::commitAciont);

    auto self = sf::sharedFrom(this);
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The table starts 64 points above the view, and insetBelowBar's 64-point inset brings its
    // content back to just below the see-through bar.
    ZXTableView = makeGroupedTable({ 0, -64, screen.width, screen.height }, self);
    profile_header::insetBelowBar(*ZXTableView);
    view()->addSubview(ZXTableView);
    // The avatar must exist before section 0 is built, since buildRow moves it into the header
    // row.
    creatheaderImageView();
    // A tap anywhere on the view ends editing, which dismisses the keyboard.
    UIViewHelper::addGestureRecognizer(0, view(), &ParentViewController::tapAcion, self);
}

void ParentViewController::creatheaderImageView()
{
    // The guard means the avatar and its tap recognizer are made only once per screen.
    if (m_headImageView)
        return;
    m_headImageView = profile_header::makeAvatarView();
    auto self = sf::sharedFrom(this);
    UIViewHelper::addGestureRecognizer(0, m_headImageView, &ParentViewController::headerImageTapAciton, self);
}

bool ParentViewController::textFieldShouldReturn(sf::UITextField& textField)
{
    // The Done key dismisses the keyboard.
    textField.resignFirstResponder();
    return true;
}

void ParentViewController::tapAcion()
{
    view()->endEditing(true);
}

void ParentViewController::commitAciont()
{
    // The fields are widened to views for IsParametersNill. A non-null result is taken as the
    // field to shake, and its row (the superview) is what shakes.
    std::vector<std::shared_ptr<sf::UIView>> fields(m_textfieldArr.begin(), m_textfieldArr.end());
    m_needShakeView = PreHelper::IsParametersNill(fields);
    if (m_needShakeView) {
        if (auto* row = m_needShakeView->superview())
            PreHelper::shakeViewHorizontal(row->sharedView());
        return;
    }
    // Stops if the name and role rows have not both been built, so the indexing below stays in
    // range.
    if (m_textfieldArr.size() < 2)
        return;
    // The name is captured by value, so the delegate gets the name that was sent even if the field
    // changes while the request is in flight.
    const std::string name = m_textfieldArr[0]->text();
    sf::Value parameters = sf::Value::dictionary({ { "name", name }, { "role", m_textfieldArr[1]->text() } });
    auto self = sf::sharedFrom(this);
    // The callback holds the screen strongly until the reply arrives.
    NetworkService::postRequestWithURL(
        "mod_genearch_info", parameters, sf::Value(),
        [self, name](const sf::Value& reply) { self->saveReplied(reply, name); });
}

void ParentViewController::saveReplied(const sf::Value& reply, const std::string& sentName)
{
    // The delegate is told and the screen is popped only when showOutcome returns true.
    if (!ServiceReply::received(reply).showOutcome())
        return;
    if (delegate)
        delegate->updataParentName(sentName);
    // Pops only when the screen is on a navigation stack.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ParentViewController::getRequstDateFromSever()
{
    NetworkService::postRequestWithURL(
        "me", sf::Value(), sf::Value(), [](const sf::Value&) { NetworkService::dismissSpinner(); });
}

void ParentViewController::willShowViewController(sf::UINavigationController&, sf::UIViewController&, bool) { }

void ParentViewController::headerImageTapAciton()
{
    // GetPhotos is made on the first tap and then reused; it keeps this screen as both its
    // delegate and its presenting controller.
    if (!m_getPhotos) {
        m_getPhotos = std::make_shared<GetPhotos>();
        m_getPhotos->supViewCon = sharedController();
        m_getPhotos->delegate = sf::sharedFrom(this);
    }
    m_getPhotos->changeAvatarAction("1", std::nullopt);
}

void ParentViewController::retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>&)
{
    // The picked image is shown at once and passed to the delegate; the raw bytes are not used.
    m_headImageView->setImage(image);
    if (delegate)
        delegate->updataAvaterImage(image);
}

void ParentViewController::releaseLinks()
{
    // The delegate is dropped first, then GetPhotos is told to drop its own links before it is
    // released.
    delegate.reset();
    if (m_getPhotos)
        m_getPhotos->releaseLinks();
    m_getPhotos.reset();
}

std::shared_ptr<sf::UITableViewCell> ParentViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // A section outside 0 to 3 gets a fresh blank cell instead of indexing past m_rows.
    if (indexPath.section < 0 || indexPath.section >= kSectionCount)
        return std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    auto& row = m_rows[static_cast<std::size_t>(indexPath.section)];
    // A section's row is built only the first time it is asked for. Later calls return the same
    // cell, so typed text and the registered fields persist.
    if (!row) {
        dropReusedCell(tableView);
        row = buildRow(indexPath.section);
    }
    return row;
}

std::shared_ptr<sf::UITableViewCell> ParentViewController::buildRow(int section)
{
    // Every row is a Default cell with a field 111 points right of its title, spanning the full
    // 55-point row height.
    auto cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    cell->textLabel()->setTextColor(AppColors::fieldText());
    auto field = profile_header::makeRowField();
    field->setReturnKeyType(sf::UIReturnKeyType::Done);
    field->setClearButtonMode(sf::UITextFieldViewMode::WhileEditing);
    field->setDelegate(sf::sharedFrom(this));
    cell->addSubview(field);

    switch (section) {
    case 0:
        field->setPlaceholder("孩子的学号");
        // Loads imageUrl into the avatar, with the "fm10_user" image as a placeholder, before
        // addHeader moves the avatar into this cell.
        sf::setImageWithURL(m_headImageView, imageUrl, sf::UIImage::imageNamed("fm10_user"));
        profile_header::addHeader(*cell, m_headImageView);
        break;
    case 1:
        field->setPlaceholder("孩子姓名");
        // Read-only; shows phoneStr when it is set.
        field->setUserInteractionEnabled(false);
        if (!phoneStr.empty()) {
            field->setText(phoneStr);
            field->setTextColor(AppColors::fieldText());
        }
        break;
    case 2:
        field->setUserInteractionEnabled(false);
        // Read-only name field, appended before the role field when the rows are built in order.
        m_textfieldArr.push_back(field);
        if (!nameStr.empty()) {
            field->setText(nameStr);
            field->setTextColor(AppColors::fieldText());
        }
        break;
    case 3:
        // The role is the one editable field, with text drawn in black.
        m_textfieldArr.push_back(field);
        if (!roleStr.empty()) {
            field->setText(roleStr);
            field->setTextColor(sf::UIColor::blackColor());
        }
        break;
    default:
        break;
    }
    // Here the section is 0 to 3, within the four titles set in viewDidLoad.
    cell->textLabel()->setText(m_cellTitleArr[static_cast<std::size_t>(section)]);
    return cell;
}
