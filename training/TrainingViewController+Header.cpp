/*
 * Builds and fills the training tab's completion header. creatUpColorView lays out a coloured band
 * with one column per plan area, each holding a ring badge, a rate label and a tap recognizer,
 * plus a triangle pointer below them. tapViewAciton highlights the tapped column and moves the
 * triangle under it. getRequstDateFromSever posts "training" with the student id and the current
 * date, and trainingReplied stores the result and calls UpdateUI. UpdateUI puts "item_list" into
 * the plan view and the rate into every label and badge. rightItemAciton creates the guide once
 * and lays its view over the key window.
 */
#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "training/ChartView.h"
#include "training/MotionGuidanceViewController.h"
#include "training/PersonIPlanView.h"
#include "training/TrainingViewController.h"
#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/UIImage.h"

namespace {

// Layout of the band: the badge is 100 points high at y 10, the rate label runs from y 110 with
// height 135 − 100 − 10 − 9 = 16, and the 9-point triangle sits on the bottom edge.
constexpr sf::CGFloat kBandHeight = 135;
constexpr sf::CGFloat kBadgeSize = 100;
constexpr sf::CGFloat kTriangleWidth = 20;
constexpr sf::CGFloat kTriangleHeight = 9;

// Parses one character as a number through Value's text conversion.
double digitValue(char c)
{
    return sf::Value(std::string(1, c)).doubleValue();
}

} // namespace

void TrainingViewController::creatUpColorView()
{
    const sf::CGFloat width = sf::UIScreen::mainScreen().bounds().size.width;
    m_upColorView = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, width, kBandHeight });
    m_upColorView->setBackgroundColor(AppColors::accent());
    // One plan area, as the service names none yet.
    const std::vector<std::string> names { "" };
    // With a single name, the one column fills the full width.
    const sf::CGFloat columnWidth = width / static_cast<sf::CGFloat>(names.size());
    auto self = sf::sharedFrom(this);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto column = std::make_shared<sf::UIView>(sf::CGRect { columnWidth * static_cast<sf::CGFloat>(i), 0, columnWidth, kBandHeight });
        column->setTag(static_cast<int>(i));
        // The badge is centred in its column. With a 375-point column, x = (375 − 100) / 2 =
        // 137.5.
        auto badge = std::make_shared<ChartView>(sf::CGRect { (columnWidth - kBadgeSize) / 2, 10, kBadgeSize, kBadgeSize });
        column->addSubview(badge);
        auto rate = std::make_shared<sf::UILabel>(sf::CGRect { 0, 10 + kBadgeSize, columnWidth, kBandHeight - kBadgeSize - 10 - kTriangleHeight });
        rate->setFont(sf::UIFont::systemFontOfSize(15));
        rate->setTextColor(sf::UIColor::whiteColor());
        rate->setTextAlignment(sf::NSTextAlignment::Center);
        column->addSubview(rate);
        // Each column gets its own recognizer, and all of them go to tapViewAciton, which finds
        // the column from the recognizer's view.
        auto tap = std::make_shared<sf::UITapGestureRecognizer>();
        tap->addTarget(self, &TrainingViewController::tapViewAciton);
        column->addGestureRecognizer(tap);
        m_upColorView->addSubview(column);
        m_columns.push_back(column);
        m_badges.push_back(badge);
        m_rateLabels.push_back(rate);
    }
    // The triangle starts centred under the first column, resting on the band's bottom edge.
    m_triangle = std::make_shared<sf::UIImageView>(sf::CGRect { (columnWidth - kTriangleWidth) / 2, kBandHeight - kTriangleHeight,
        kTriangleWidth, kTriangleHeight });
    m_triangle->setImage(sf::UIImage::imageNamed("sanjiao"));
    m_upColorView->addSubview(m_triangle);
    view()->addSubview(m_upColorView);
}

void TrainingViewController::tapViewAciton(sf::UITapGestureRecognizer* recognizer)
{
    sf::UIView* tapped = recognizer->view();
    for (const auto& column : m_columns)
        column->setAlpha(column.get() == tapped ? 1 : 0.5);
    if (tapped && m_triangle) {
        sf::CGRect frame = m_triangle->frame();
        // The triangle is centred on the tapped column. For a column spanning 0 to 375, midX is
        // 187.5, so x becomes 177.5.
        frame.origin.x = tapped->frame().midX() - frame.size.width / 2;
        m_triangle->setFrame(frame);
    }
}

void TrainingViewController::getRequstDateFromSever()
{
    auto& defaults = sf::UserDefaults::standard();
    sf::Value parameters = sf::Value::dictionary({
        { "student_id", defaults.objectForKey("student_id").description() },
        { "date", PreHelper::getCurrentDateWithType(1) },
    });
    // Nothing writes "student_info", so the grade is usually absent and then left out.
    if (sf::Value grade = defaults.objectForKey("student_info")["grade"]; grade && !grade.isNull())
        parameters.set("grade", grade.description());
    auto self = sf::sharedFrom(this);
    // The captured shared pointer keeps the controller alive until the reply arrives.
    NetworkService::postRequestWithURL(
        "training", parameters, sf::Value(), [self](const sf::Value& reply) { self->trainingReplied(reply); });
}

void TrainingViewController::trainingReplied(const sf::Value& reply)
{
    auto outcome = ServiceReply::received(reply);
    // When this reports true, nothing is stored and the header keeps its earlier values.
    if (outcome.showMissingResult())
        return;
    requstDateDic = outcome.result();
    UpdateUI();
}

float TrainingViewController::ringAngleForRate(const std::string& rate)
{
    if (rate.empty())
        return 0;
    // For example, "2/5" takes '2' over '5', giving 2 / 5 × 360 = 144 degrees.
    double done = digitValue(rate.front());
    double total = digitValue(rate.back());
    // A rate without a whole in its last place draws no arc rather than dividing by zero.
    if (total <= 0)
        return 0;
    return static_cast<float>(done / total * 360);
}

void TrainingViewController::UpdateUI()
{
    if (m_planView) {
        // Replaces the plan view's list and reloads its table. This is skipped when there is no
        // plan view.
        m_planView->dataArr = requstDateDic["item_list"];
        m_planView->ZXTableView->reloadData();
    }
    // Every column shows the same rate text, and every badge gets the same angle from it.
    std::string rate = requstDateDic["rate"].description();
    for (const auto& label : m_rateLabels)
        label->setText(rate);
    for (const auto& badge : m_badges) {
        badge->drwaRoundView->setEneAng(ringAngleForRate(rate));
        badge->drwaRoundView->setNeedsDisplay();
    }
}

void TrainingViewController::rightItemAciton()
{
    // The guide is made once and reused, so later calls add the same view to the window again.
    if (!m_guide) {
        m_guide = std::make_shared<MotionGuidanceViewController>();
        m_guide->SupViewCon = sharedController();
    }
    // The guide is laid over the key window rather than pushed. Without a key window, nothing is
    // shown.
    if (auto window = sf::UIApplication::sharedApplication().keyWindowPtr())
        window->addSubview(m_guide->view());
}
