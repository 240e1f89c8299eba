/*
 * Builds the growth tab's view tree inside one page scroll view: the teal header, the column bar,
 * four stacked column views (one shown at a time), and a record menu fixed on the controller's own
 * view. The charts are built from sample ticks and rows. viewDidLoad builds everything in order,
 * fetches "index", and subscribes to the reload and avatar notifications. Column views sit at y
 * 240, right under the 180-point header and the 60-point bar, and the page's content size follows
 * the shown column.
 */
#include "growth/GrowUpViewController.h"

#include <algorithm>

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "growth/ReportView.h"
#include "training/SportLogView.h"
#include "ui/graphics/UIScreen.h"

namespace {

constexpr sf::CGFloat kHeaderHeight = 180;
constexpr sf::CGFloat kBarHeight = 60;
// kColumnY is kHeaderHeight plus kBarHeight, so the column views start where the bar ends. A chart
// column therefore ends at 240 + 323 = 563.
constexpr sf::CGFloat kColumnY = 240;
constexpr sf::CGFloat kChartHeight = 323;
constexpr int kPageTag = 100;
// Column button tags are kColumnTagBase plus the column index; btAciton subtracts the base to find
// the view to show.
constexpr int kColumnTagBase = 100;
constexpr int kContentTag = 1000;
constexpr int kRecordHeightTag = 100;
constexpr int kRecordWeightTag = 200;

// One record menu for every growth tab: the latest one that builds its view owns it.
std::weak_ptr<sf::UIImageView> s_recordView;

// A centred white label in the system font at the given size.
std::shared_ptr<sf::UILabel> whiteLabel(const sf::CGRect& frame, const std::string& text, sf::CGFloat fontSize)
{
    auto label = std::make_shared<sf::UILabel>(frame);
    label->setText(text);
    label->setTextColor(sf::UIColor::whiteColor());
    label->setTextAlignment(sf::NSTextAlignment::Center);
    label->setFont(sf::UIFont::systemFontOfSize(fontSize));
    return label;
}

// Sample ticks and rows the charts start with; only a reply is ever drawn.
sf::Value sampleTicks()
{
    return sf::Value::array({ "100", "110", "120" });
}

sf::Value sampleRows()
{
    return sf::Value::array({ sf::Value::dictionary({ { "ds", "" }, { "avg", "-1" }, { "score", "-1" } }) });
}

} // namespace

GrowUpViewController::GrowUpViewController() = default;

sf::CGFloat GrowUpViewController::screenWidth() const
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

sf::CGFloat GrowUpViewController::pageHeight() const
{
    // The screen height less 64 and 49 points; on a 667-point screen that is 554.
    return sf::UIScreen::mainScreen().bounds().size.height - 64 - 49;
}

std::shared_ptr<sf::UIImageView> GrowUpViewController::recordMenu()
{
    // Empty once the menu view has been released, since only a weak reference is held.
    return s_recordView.lock();
}

void GrowUpViewController::viewDidLoad()
{
    // Both lists are emptied before the build methods below append to them.
    m_columnViewArr.clear();
    showlbArr.clear();

    setTitle("");
    tabBarItem()->setTitle("成长记录");
    UIViewControllerPreHelper::customNavigationBarRightItemWithImage(*this, sf::UIImage::imageNamed("icon_record"),
        &GrowUpViewController::rightItemAciton);

    m_bgScrollView = std::make_shared<sf::UIScrollView>(sf::CGRect { 0, 0, screenWidth(), pageHeight() });
    m_bgScrollView->setTag(kPageTag);
    m_bgScrollView->setDelegate(sf::sharedFrom(this));
    view()->addSubview(m_bgScrollView);

    // The header must exist before its labels are added. The column views are appended in the
    // order height, weight, log, report, which is the order the button tags index into.
    creatInfoShowView();
    creatColumnView();
    creatHeightView();
    creatWeightView();
    creatSportLogView();
    creatReportView();
    creatRecordView();

    // The height chart starts visible; the other columns start hidden.
    heightView->setHidden(false);
    // In front of the content views: the underline reaches below the bar.
    m_bgScrollView->addSubview(m_columnbgview);
    view()->setBackgroundColor(sf::UIColor::whiteColor());

    getRequstDateFromSever();

    auto self = sf::sharedFrom(this);
    auto& center = sf::NotificationCenter::defaultCenter();
    // Each observer receives the controller as a reference. "reload_index" rebuilds the page, and
    // "RELOADAVATERIMAGEVIEW" replaces the avatar.
    center.addObserver<GrowUpViewController>(self, "reload_index",
        [](GrowUpViewController& screen, const sf::Notification& note) { screen.updatePageDate(note); });
    center.addObserver<GrowUpViewController>(self, "RELOADAVATERIMAGEVIEW",
        [](GrowUpViewController& screen, const sf::Notification& note) { screen.updateAvaerImage(note); });
}

void GrowUpViewController::viewWillAppear(bool animated)
{
    sf::UIViewController::viewWillAppear(animated);
    // Each appearance refetches "index".
    getRequstDateFromSever();
}

void GrowUpViewController::creatInfoShowView()
{
    const sf::CGFloat w = screenWidth();
    m_infoBgView = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, w, kHeaderHeight });
    m_infoBgView->setBackgroundColor(AppColors::accent());
    m_infoBgView->setUserInteractionEnabled(true);
    m_bgScrollView->addSubview(m_infoBgView);

    // A round avatar 90 points across, centred in the header 15 points from its top, with radius
    // 45 and an 8-point border.
    userImageView = std::make_shared<sf::UIImageView>(sf::CGRect { (w - 90) / 2, 15, 90, 90 });
    userImageView->layer().setCornerRadius(45);
    userImageView->setClipsToBounds(true);
    userImageView->layer().setBorderWidth(8);
    userImageView->layer().setBorderColor(PreHelper::colorWithHexString("21bbc2"));
    userImageView->setImage(sf::UIImage::imageNamed("fm10_user"));
    m_infoBgView->addSubview(userImageView);

    setDatatoShowLb();
}

void GrowUpViewController::setDatatoShowLb()
{
    const sf::CGFloat w = screenWidth();
    // The header is split into three equal columns; on a 375-point screen c is 125.
    const sf::CGFloat c = w / 3;
    for (std::size_t i = 0; i < 2; ++i)
        m_infoBgView->addSubview(whiteLabel({ static_cast<sf::CGFloat>(i) * c, 153, c, 16 }, m_typeLbArr[i], 12));

    const sf::CGFloat d = PreHelper::CalculationLbHeightSizefor("健康", sf::UIFont::systemFontOfSize(12), w).width;
    // The BMI label and its type tag share the third column. The label is d wide, measured from
    // "健康" at 12 points; the tag is d + 6 wide and sits 5 points to the label's right.
    m_mbiLb = whiteLabel({ 2 * c + (c - d - (d + 6)) / 2, 153, d, 16 }, m_typeLbArr[2], 12);
    m_infoBgView->addSubview(m_mbiLb);
    m_mbiTypeLb = whiteLabel({ m_mbiLb->frame().origin.x + d + 5, 153, d + 6, 16 }, "健康", 12);
    m_mbiTypeLb->setBackgroundColor(PreHelper::colorWithHexString("1faab1"));
    m_mbiTypeLb->layer().setCornerRadius(3);
    m_mbiTypeLb->setClipsToBounds(true);
    m_infoBgView->addSubview(m_mbiTypeLb);

    // Value labels start at "0" and are stored in the order height, weight, BMI, which
    // updateShowLbText fills.
    for (std::size_t i = 0; i < 3; ++i) {
        auto value = whiteLabel({ static_cast<sf::CGFloat>(i) * c, 129, c, 20 }, "0", 20);
        m_infoBgView->addSubview(value);
        showlbArr.push_back(value);
    }
}

void GrowUpViewController::creatColumnView()
{
    const sf::CGFloat w = screenWidth();
    m_columnbgview = std::make_shared<sf::UIView>(sf::CGRect { 0, kHeaderHeight, w, kBarHeight });
    m_columnbgview->setBackgroundColor(sf::UIColor::whiteColor());
    m_bgScrollView->addSubview(m_columnbgview);

    m_columnBtArr.clear();
    // Each title gets a quarter of the width, so the bar holds four buttons. Only the first starts
    // in the accent colour.
    for (std::size_t i = 0; i < m_columnArr.size(); ++i) {
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::System);
        button->setFrame({ static_cast<sf::CGFloat>(i) * w / 4, 0, w / 4, kBarHeight });
        button->setTag(kColumnTagBase + static_cast<int>(i));
        button->setTitle(m_columnArr[i], sf::UIControlStateNormal);
        button->titleLabel().setFont(sf::UIFont::systemFontOfSize(15));
        button->setTitleColor(i == 0 ? AppColors::accent() : AppColors::hint(), sf::UIControlStateNormal);
        button->addTarget(this, &GrowUpViewController::btAciton, sf::UIControlEventTouchUpInside);
        m_columnbgview->addSubview(button);
        m_columnBtArr.push_back(button);
    }
    // This needs at least two titles. These two buttons are the height and weight columns that the
    // record menu reopens.
    m_columnFristBt = m_columnBtArr[0];
    m_columnSecendBt = m_columnBtArr[1];

    auto line = std::make_shared<sf::UIView>(sf::CGRect { 0, 59.5, w, 0.5 });
    line->setBackgroundColor(AppColors::hint());
    m_columnbgview->addSubview(line);

    // The underline runs from y 57 to 62, past the end of the 60-point bar.
    m_selectTagView = std::make_shared<sf::UIView>(sf::CGRect { 0, 57, w / 4, 5 });
    m_selectTagView->setBackgroundColor(AppColors::accent());
    m_selectTagView->layer().setCornerRadius(3);
    m_selectTagView->setClipsToBounds(true);
    m_columnbgview->addSubview(m_selectTagView);
}

void GrowUpViewController::addColumnView(const std::shared_ptr<sf::UIView>& view)
{
    // Every column view gets tag 1000, starts hidden, and takes the next index in m_columnViewArr.
    view->setTag(kContentTag);
    view->setHidden(true);
    m_bgScrollView->addSubview(view);
    m_columnViewArr.push_back(view);
}

void GrowUpViewController::creatHeightView()
{
    const sf::CGRect frame { 0, kColumnY, screenWidth(), kChartHeight };
    heightView = HeightView::initWithFrame(frame, sampleTicks(), sampleRows());
    heightView->setBackgroundColor(sf::UIColor::whiteColor());
    addColumnView(heightView);
    // The first content size reaches the chart's bottom at 563 points; updatePageContentSize
    // recomputes it on each column change.
    m_bgScrollView->setContentSize({ screenWidth(), frame.maxY() });
}

void GrowUpViewController::updatePageContentSize()
{
    // The page grows taller only when the training log is shown and ends lower; a log ending at
    // 800 makes the content 800 high.
    sf::CGFloat height = kColumnY + kChartHeight;
    if (m_sportLogView && !m_sportLogView->isHidden())
        height = std::max(height, m_sportLogView->frame().maxY());
    m_bgScrollView->setContentSize({ screenWidth(), height });
}

void GrowUpViewController::creatWeightView()
{
    weightView = WeightView::initWithFrame({ 0, kColumnY, screenWidth(), kChartHeight }, sampleTicks(), sampleRows());
    weightView->setBackgroundColor(sf::UIColor::whiteColor());
    addColumnView(weightView);
}

void GrowUpViewController::creatSportLogView()
{
    m_sportLogView = SportLogView::initWithFrame({ 0, kColumnY, screenWidth(), kChartHeight });
    addColumnView(m_sportLogView);
    m_sportLogView->setSupViewCon(sharedController());
    std::weak_ptr<GrowUpViewController> weakSelf = sf::sharedFrom(this);
    // The log's height callback holds the controller weakly, so the view does not keep it alive.
    // The callback resizes the page when the log changes height.
    m_sportLogView->heightDidChange = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updatePageContentSize();
    };
}

void GrowUpViewController::creatReportView()
{
    // The report fills the page from the bar down, the same height scrollViewDidScroll gives it at
    // offset 0.
    m_reportView = ReportView::initWithFrame({ 0, kColumnY, screenWidth(), pageHeight() - kColumnY });
    addColumnView(m_reportView);
}

void GrowUpViewController::creatRecordView()
{
    // The menu is added to the controller's own view, not the page, so it does not move when the
    // page scrolls.
    auto menu = std::make_shared<sf::UIImageView>(sf::CGRect { screenWidth() - 90, 0, 72, 75 });
    menu->setImage(sf::UIImage::imageNamed("Record"));
    menu->setBackgroundColor(sf::UIColor::clearColor());
    menu->setUserInteractionEnabled(true);
    menu->setHidden(true);
    const std::pair<const char*, int> entries[] = { { "记录身高", kRecordHeightTag }, { "记录体重", kRecordWeightTag } };
    sf::CGFloat y = 8;
    // The first button sits at y 8 and the second at 40, each 35 points tall, with a separator
    // line at y 41.
    for (const auto& [title, tag] : entries) {
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::System);
        button->setFrame({ 0, y, 72, 35 });
        button->setTag(tag);
        button->setTitle(title, sf::UIControlStateNormal);
        button->setTitleColor(sf::UIColor::whiteColor(), sf::UIControlStateNormal);
        button->titleLabel().setFont(sf::UIFont::systemFontOfSize(12));
        button->addTarget(this, &GrowUpViewController::recordBtAciton, sf::UIControlEventTouchUpInside);
        menu->addSubview(button);
        y = 40;
    }
    auto separator = std::make_shared<sf::UIView>(sf::CGRect { 0, 41, 72, 0.5 });
    separator->setBackgroundColor(PreHelper::colorWithHexString("46bcbc"));
    menu->addSubview(separator);
    view()->addSubview(menu);
    // Replacing the shared weak reference hands the menu to this tab; recordMenu no longer reaches
    // an earlier tab's menu.
    s_recordView = menu;
}
