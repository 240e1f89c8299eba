// The growth tab's data and actions: "index", the two notifications, columns, record menu, page scrolling.
#include "growth/GrowUpViewController.h"

#include <algorithm>

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "foundation/UserDefaults.h"
#include "growth/ReportView.h"
#include "network/NetworkService.h"
#include "training/SportLogView.h"
#include "training/SportRecod_WHViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/scroll/UITableView.h"

void GrowUpViewController::getRequstDateFromSever()
{
    // The reply block holds a shared pointer to the controller, so the controller stays alive as
    // long as the block does.
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "index", sf::Value::dictionary(), sf::Value(), [self](const sf::Value& reply) { self->indexReplied(reply); });
}

void GrowUpViewController::indexReplied(const sf::Value& reply)
{
    // The list load reads its members without testing the result; no message is ever shown.
    auto r = ServiceReply::received(reply);
    // Without a student_info dictionary the reply is ignored, and the previous data and header
    // stay as they were.
    const sf::Value info = r.result()["student_info"];
    if (!info.isDictionary())
        return;
    requstDateDic = r.result().shallowCopy();
    auto& defaults = sf::UserDefaults::standard();
    // The student's id and grade go to the standard user defaults for the rest of the app.
    defaults.setObject(info["student_id"], "student_id");
    defaults.setObject(info["grade"], "grade");
    updateShowLbText();
}

void GrowUpViewController::updateShowLbText()
{
    const sf::Value info = requstDateDic["student_info"];
    // A missing student_info resets the info to an empty dictionary. A copy is also published to
    // AppStudentRecord.
    sudentInfoDic = info.isDictionary() ? info.shallowCopy() : sf::Value::dictionary();
    AppStudentRecord::current().appStudentDic = sudentInfoDic.shallowCopy();

    setTitle(sudentInfoDic["student_name"].description());
    tabBarItem()->setTitle("成长记录");
    const char* const members[] = { "height", "weight", "bmi" };
    // Labels and members are paired by index, up to the shorter of the two lists.
    for (std::size_t i = 0; i < showlbArr.size() && i < std::size(members); ++i)
        showlbArr[i]->setText(sudentInfoDic[members[i]].description());

    const sf::Value img = sudentInfoDic["img"];
    if (!PreHelper::isBlankString(img)) {
        std::weak_ptr<sf::UIImageView> avatar = userImageView;
        // The load callback holds the image view only weakly, so a view released in the meantime
        // is not set.
        sf::setImageWithURL(userImageView, img.description(), nullptr, [avatar](std::shared_ptr<sf::UIImage> image) {
            if (auto view = avatar.lock())
                view->setImage(std::move(image));
        });
    }
    // The tag keeps the width it was built with.
    m_mbiTypeLb->setText(sudentInfoDic["bmi_type"].description());
}

void GrowUpViewController::updatePageDate(const sf::Notification&)
{
    // Refetches, then throws away and rebuilds all four column views. They are recreated in the
    // order height, weight, training log, report, so each one's index again matches its column
    // button's tag minus 100.
    getRequstDateFromSever();
    for (const auto& view : m_columnViewArr)
        view->removeFromSuperview();
    m_columnViewArr.clear();
    heightView.reset();
    weightView.reset();
    m_sportLogView.reset();
    m_reportView.reset();

    creatHeightView();
    creatWeightView();
    creatSportLogView();
    creatReportView();
    heightView->setHidden(false);
    // Reopens the column last chosen from the record menu, or the first column if none was chosen.
    if (!m_recodSportTyeBt)
        m_recodSportTyeBt = m_columnFristBt;
    btAciton(m_recodSportTyeBt.get());
}

void GrowUpViewController::updateAvaerImage(const sf::Notification& note)
{
    // The new avatar comes as image bytes.
    const sf::Value img = note.userInfo["img"];
    if (!img.isData())
        return;
    if (auto image = sf::UIImage::imageWithData(img.data().bytes))
        userImageView->setImage(std::move(image));
}

void GrowUpViewController::btAciton(sf::UIButton* sender)
{
    if (!sender)
        return;
    for (const auto& button : m_columnBtArr)
        button->setTitleColor(AppColors::hint(), sf::UIControlStateNormal);
    sender->setTitleColor(AppColors::accent(), sf::UIControlStateNormal);
    PreHelper::MoveToCurrBtAmin(m_selectTagView, sender->frame().origin.x, "H");

    // Tag 102, for instance, gives 2, so only the third column view stays visible.
    const int shown = sender->tag() - 100;
    for (std::size_t i = 0; i < m_columnViewArr.size(); ++i)
        m_columnViewArr[i]->setHidden(static_cast<int>(i) != shown);
    // The bar is added again after the column views, as in viewDidLoad, so the underline stays in
    // front of rebuilt content.
    m_bgScrollView->addSubview(m_columnbgview);
    updatePageContentSize();
}

void GrowUpViewController::hideRecordMenu()
{
    if (auto menu = recordMenu(); menu && !menu->isHidden())
        menu->setHidden(true);
}

void GrowUpViewController::rightItemAciton()
{
    if (auto menu = recordMenu())
        menu->setHidden(!menu->isHidden());
}

void GrowUpViewController::recordBtAciton(sf::UIButton* sender)
{
    if (!sender)
        return;
    // Tag 100 is the height entry, item "2"; any other tag is weight, item "7". The matching
    // column button is remembered, so the next reload opens that column.
    const bool height = sender->tag() == 100;
    m_recodSportTyeBt = height ? m_columnFristBt : m_columnSecendBt;
    hideRecordMenu();
    openResultEntry(height ? "2" : "7");
}

void GrowUpViewController::scrollViewWillBeginDragging(sf::UIScrollView&)
{
    hideRecordMenu();
}

void GrowUpViewController::touchesBegan(const sf::UITouchSet& touches, sf::UIEvent* event)
{
    hideRecordMenu();
    sf::UIViewController::touchesBegan(touches, event);
}

void GrowUpViewController::scrollViewDidScroll(sf::UIScrollView& scrollView)
{
    const sf::CGFloat offset = scrollView.contentOffset().y;
    // The page background is the accent colour only while the offset is under 10 points.
    scrollView.setBackgroundColor(offset < 10 ? AppColors::accent() : sf::UIColor::whiteColor());
    if (scrollView.tag() != 100 || !m_reportView)
        return;
    // The card reaches the bottom of the visible page as the page scrolls.
    sf::CGRect frame = m_reportView->frame();
    // The report's height is the page height minus the 180-point header and the 60-point bar, plus
    // the offset, and never below 0. With a 554-point page and offset 100, that gives 414.
    frame = { 0, frame.origin.y, screenWidth(), std::max<sf::CGFloat>(0, pageHeight() - 180 - 60 + offset) };
    m_reportView->setFrame(frame);
    if (m_reportView->ZXTableView)
        m_reportView->ZXTableView->setFrame({ 0, 0, frame.size.width, frame.size.height });
}

void GrowUpViewController::openResultEntry(const std::string& item)
{
    auto entry = std::make_shared<SportRecod_WHViewController>();
    // The entry screen is kept in m_sportRecodViewCon and receives the student's sex and grade. It
    // is pushed only when this screen sits inside a navigation controller.
    m_sportRecodViewCon = entry;
    entry->mySexpar = sudentInfoDic["sex"].description();
    entry->gradePar = sudentInfoDic["grade"].description();
    entry->setHidesBottomBarWhenPushed(true);
    entry->item_idPar = item;
    if (auto* navigation = navigationController())
        navigation->pushViewController(entry, true);
}
