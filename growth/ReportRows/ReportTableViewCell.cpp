/*
 * Builds the report row cell and fills it for one of three kinds of row. The constructor lays out
 * all six views once, using the main screen's width rather than the cell's. Later code moves a
 * view only by editing the frame it was given there. fillReportRow, fillDoneRow and fillMakeUpRow
 * each set texts, hide or shift views for their kind of row, and start the icon download through
 * loadIcon. None of them shows a hidden view again, so a view that one fill hides stays hidden for
 * that cell.
 */
#include "growth/ReportRows/ReportTableViewCell.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "growth/ReportRows/GradeTable.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"

namespace {

// Width shared by the grade tag and the score field above it; fillReportRow centres the score over
// the tag using the tag's frame width, which is this value.
constexpr sf::CGFloat kTagWidth = 43;

// A row whose item the catalogue lacks shows no name at all rather than empty brackets.
std::string nameWithUnit(const sf::Value& info)
{
    if (!info.isDictionary())
        return {};
    // For name "Run" and unit "m" this gives "Run(m)", with no space before the bracket.
    return info["name"].description() + "(" + info["unit"].description() + ")";
}

} // namespace

ReportTableViewCell::ReportTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    // Every subview exists from construction, so each fill method uses its members without checks.
    build();
}

std::shared_ptr<ReportTableViewCell> ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle style,
    const std::string& reuseIdentifier)
{
    return std::make_shared<ReportTableViewCell>(style, reuseIdentifier);
}

// The views go into the content view, so that a touch on a label reaches the cell.
void ReportTableViewCell::build()
{
    // Frames come from the main screen's width, not the cell's bounds, so the right-hand views are
    // placed against the screen edge.
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;

    sportimageview = std::make_shared<sf::UIImageView>(sf::CGRect { 5, 5, 40, 40 });
    sportimageview->setImage(sf::UIImage::imageNamed("选择-white.png"));
    contentView().addSubview(sportimageview);

    sportInfoLb = std::make_shared<sf::UILabel>(sf::CGRect { 50, 0, W / 2, 50 });
    sportInfoLb->setFont(sf::UIFont::systemFontOfSize(13));
    sportInfoLb->setTextColor(AppColors::text());
    contentView().addSubview(sportInfoLb);

    sportDataLb = std::make_shared<sf::UILabel>(sf::CGRect { W - 110, 0, 110, 50 });
    sportDataLb->setFont(sf::UIFont::systemFontOfSize(13));
    sportDataLb->setTextColor(AppColors::text());
    contentView().addSubview(sportDataLb);

    // The grade tag sits low on the right, 10 points in from the edge and under the score. Its red
    // background and fixed text stay until a fill method or GradeTable::applyLevel changes them.
    resultLb = std::make_shared<sf::UILabel>(sf::CGRect { W - 53, 27, kTagWidth, 15 });
    resultLb->setFont(sf::UIFont::systemFontOfSize(11));
    resultLb->setTextColor(sf::UIColor::whiteColor());
    resultLb->setTextAlignment(sf::NSTextAlignment::Center);
    resultLb->layer().setCornerRadius(7);
    resultLb->setClipsToBounds(true);
    resultLb->setBackgroundColor(sf::UIColor::redColor());
    resultLb->setText("不及格");
    contentView().addSubview(resultLb);

    // The score is a text field only for its right view. Interaction is off so it cannot be edited
    // or focused, and the small suffix label always shows after the number.
    screLb = std::make_shared<sf::UITextField>(sf::CGRect { W - 53, 5, kTagWidth, 15 });
    screLb->setFont(sf::UIFont::systemFontOfSize(13));
    screLb->setTextColor(AppColors::text());
    screLb->setTextAlignment(sf::NSTextAlignment::Center);
    screLb->setUserInteractionEnabled(false);
    auto suffix = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, 8, 8 });
    auto suffixLabel = std::make_shared<sf::UILabel>(sf::CGRect { 0, -2, 8, 8 });
    suffixLabel->setTextAlignment(sf::NSTextAlignment::Center);
    suffixLabel->setFont(sf::UIFont::systemFontOfSize(8));
    suffixLabel->setTextColor(AppColors::text());
    suffixLabel->setText("分");
    suffix->addSubview(suffixLabel);
    screLb->setRightView(suffix);
    screLb->setRightViewMode(sf::UITextFieldViewMode::Always);
    contentView().addSubview(screLb);

    // A one-point separator on the last line of the 50-point layout, inset 13 points on each side.
    lineView = std::make_shared<sf::UIView>(sf::CGRect { 13, 49, W - 26, 1 });
    lineView->setBackgroundColor(AppColors::separator());
    contentView().addSubview(lineView);
}

void ReportTableViewCell::loadIcon(const sf::Value& info)
{
    // The callback holds only a weak reference, so a cell freed before the download ends is not
    // kept alive, and the image is then dropped.
    auto icon = sportimageview;
    sf::setImageWithURL(icon, info["nb_icon"].description(), nullptr,
        [weakIcon = std::weak_ptr<sf::UIImageView>(icon)](std::shared_ptr<sf::UIImage> image) {
            if (auto view = weakIcon.lock())
                view->setImage(std::move(image));
        });
}

void ReportTableViewCell::fillReportRow(const sf::Value& row, const sf::Value& info)
{
    // Without a catalogue entry the name label is left empty.
    sportInfoLb->setText(nameWithUnit(info));
    sportDataLb->setText(row["record"].description());
    loadIcon(info);

    const sf::Value score = row["score"];
    // A blank score hides both the score and the tag and skips grading, leaving only the icon,
    // name and record.
    if (PreHelper::isBlankString(score)) {
        screLb->setHidden(true);
        resultLb->setHidden(true);
        return;
    }

    // The score sits centred above the tag, 10 points wider than its text.
    screLb->setText(score.description());
    screLb->setTextAlignment(sf::NSTextAlignment::Center);
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    // Example: if the text measures 14 points wide, width is 24 and x moves right by (43 - 24) / 2
    // = 9.5. This starts from the frame build gave, at the tag's x of W - 53, so both centres land
    // at W - 31.5.
    const sf::CGFloat width = PreHelper::CalculationLbHeightSizefor(score.description(), sf::UIFont::systemFontOfSize(13), W).width + 10;
    sf::CGRect frame = screLb->frame();
    frame.origin.x += (resultLb->frame().size.width - width) / 2;
    frame.size.width = width;
    screLb->setFrame(frame);

    const sf::Value itemId = info["item_id"];
    // The tag's look comes from the row's level, with the item's body-mass flag passed along.
    GradeTable::applyLevel(*resultLb, row["level"], GradeTable::isBodyMassItem(itemId));
    const std::string id = itemId.description();
    // Tested after applyLevel, so hiding an ungraded item's tag and score wins over whatever
    // applyLevel set.
    if (GradeTable::isUngradedItem(id)) {
        resultLb->setHidden(true);
        screLb->setHidden(true);
    }
    // Time items replace the plain record text set earlier with PreHelper::handerData's form of
    // the same record.
    if (GradeTable::isTimeItem(id))
        sportDataLb->setText(PreHelper::handerData(row["record"]));
}

void ReportTableViewCell::fillDoneRow(const sf::Value& row, const sf::Value& info)
{
    // A done row has no separator and no score field; its right-hand value is the row's "score".
    lineView->setHidden(true);
    screLb->setHidden(true);
    sportDataLb->setText(row["score"].description());
    sportInfoLb->setText(info["name"].description());
    loadIcon(info);
    // Moves the tag down from y 27 to 18, which puts its 15-point height near the middle of the
    // 50-point row (18 + 7.5 = 25.5).
    sf::CGRect tag = resultLb->frame();
    tag.origin.y = 18;
    resultLb->setFrame(tag);
    // Graded here without the body-mass flag.
    GradeTable::applyLevel(*resultLb, row["level"]);

    const std::string id = info["item_id"].description();
    // Ungraded items lose the tag after applyLevel has set it; time items get their score
    // reformatted below.
    if (GradeTable::isUngradedItem(id))
        resultLb->setHidden(true);
    if (GradeTable::isTimeItem(id))
        sportDataLb->setText(PreHelper::handerData(row["score"]));
}

void ReportTableViewCell::fillMakeUpRow(const sf::Value& info)
{
    lineView->setHidden(true);
    screLb->setHidden(true);
    // A make-up row has no record or grade. The data label becomes an accent-coloured action text
    // that starts 60 points from the screen edge, and the disclosure indicator marks the row as
    // leading on.
    sportDataLb->setText("补录");
    sportDataLb->setTextColor(AppColors::accent());
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    sf::CGRect record = sportDataLb->frame();
    record.origin.x = W - 60;
    sportDataLb->setFrame(record);
    sportInfoLb->setText(info["name"].description());
    resultLb->setHidden(true);
    loadIcon(info);
    setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);
}
