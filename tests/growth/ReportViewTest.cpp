// The report card: paging with the arrows, what a page shows, and replies without a page.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "growth/GrowthScreenFixture.h"
#include "growth/ReportRows/ReportTableViewCell.h"
#include "growth/ReportView.h"
#include "support/ReplyControl.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

using sf::Value;

class ReportCard : public GrowthScreenTest {
protected:
    void SetUp() override
    {
        GrowthScreenTest::SetUp();
        screen = std::make_shared<sf::UIViewController>();
        host(screen);
        report = ReportView::initWithFrame({ 0, 0, 375, 400 });
        screen->view()->addSubview(report);
    }

    std::vector<std::string> pagesAsked()
    {
        std::vector<std::string> pages;
        for (const auto& request : requestsNamed("get_report"))
            pages.push_back(request.value("page", ""));
        return pages;
    }

    // The card loads its page again and the service answers with the Result object (JSON text);
    // none: the service refuses the request in the header.
    void answerPage(const std::optional<std::string>& data)
    {
        answerAsked(service(), "get_report", data, [this] { report->loadData(); });
        window->layoutIfNeeded();
    }

    std::shared_ptr<sf::UIViewController> screen;
    std::shared_ptr<ReportView> report;
};

TEST_F(ReportCard, PagesWithTheArrows)
{
    EXPECT_FALSE(report->leftBt->isHidden()) << "both arrows show until the first reply";
    EXPECT_FALSE(report->rightBt->isHidden());
    settleAll();
    EXPECT_TRUE(report->leftBt->isHidden());
    EXPECT_FALSE(report->rightBt->isHidden());
    EXPECT_EQ(report->requstDateDic["title"].string(), "最近训练成绩");
    EXPECT_EQ(report->ZXTableView->numberOfRowsInSection(0), static_cast<int>(report->ReMenZiXunArr.count()));
    auto cell = std::dynamic_pointer_cast<ReportTableViewCell>(report->ZXTableView->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(cell) << "rows are result row cells";
    EXPECT_DOUBLE_EQ(cell->frame().size.height, 56);

    ctx.tap(*report->rightBt);
    settleAll();
    EXPECT_FALSE(report->leftBt->isHidden());
    EXPECT_FALSE(report->rightBt->isHidden());
    EXPECT_EQ(report->requstDateDic["title"].string(), "2026年春季学期体质测试");
    ctx.tap(*report->rightBt);
    settleAll();
    EXPECT_TRUE(report->rightBt->isHidden()) << "the last page";
    // Each fetch's spinner holds touches until its reply.
    ctx.tap(*report->leftBt);
    settleAll();
    ctx.tap(*report->leftBt);
    settleAll();
    EXPECT_TRUE(report->leftBt->isHidden());
    auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(pages.begin(), pages.begin() + 3), (std::vector<std::string> { "1", "2", "3" }));
    // Pages 2 and 1, one per tap.
    EXPECT_EQ(std::multiset<std::string>(pages.begin() + 3, pages.end()), (std::multiset<std::string> { "2", "1" }));
}

TEST_F(ReportCard, LeftArrowBeforeTheFirstReplyAsksForPageZero)
{
    // A fresh card whose first reply surely comes after the tap.
    settleAll();
    service().clearRequests();
    service().control("get_report", "delay", 0.3);
    report->removeFromSuperview();
    report = ReportView::initWithFrame({ 0, 0, 375, 400 });
    screen->view()->addSubview(report);
    // The spinner is shared: another reply takes it away while this card's first is on its way.
    ASSERT_EQ(hud().kind(), sf::ProgressHUD::Kind::Spinner);
    sf::ProgressHUD::dismiss();
    ctx.tap(*report->leftBt);
    settleAll();
    auto pages = pagesAsked();
    EXPECT_EQ(std::multiset<std::string>(pages.begin(), pages.end()), (std::multiset<std::string> { "1", "0" }));
    EXPECT_FALSE(report->leftBt->isHidden()) << "the counter is 0, not 1";
}

TEST_F(ReportCard, RepliesWithoutAPageEmptyTheCard)
{
    settleAll();
    // Result objects; none: refused in the header.
    const std::optional<std::string> replies[] = {
        R"({"result":"0","next":"1"})",
        R"({"result":"0","report":"x","next":"2"})",
        std::nullopt,
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.value_or("refused"));
        answerPage(reply);
        EXPECT_EQ(report->ReMenZiXunArr.count(), 0u);
        EXPECT_EQ(report->requstDateDic.count(), 0u);
        EXPECT_FALSE(hud().isVisible()) << "the card shows no message";
    }
    EXPECT_TRUE(report->rightBt->isHidden());
    // A reply with "next" 1 and an empty page shows only its header and the right arrow.
    answerPage(R"({"report":{"title":"空","report":[]},"next":"1"})");
    EXPECT_FALSE(report->rightBt->isHidden());
    EXPECT_EQ(report->ZXTableView->numberOfRowsInSection(0), 0);
}

TEST_F(ReportCard, APullDownAsksForPageZeroAndTheFooterForTheCounterAsItIs)
{
    settleAll();
    report->addRefreshViews(*report->ZXTableView);
    settleAll();
    advance(1);
    ASSERT_EQ(pagesAsked().size(), 2u);
    EXPECT_EQ(pagesAsked().back(), "0");
    EXPECT_EQ(report->pageNum, 0);

    ReportView::EndRefresh(*report->ZXTableView);
    EXPECT_EQ(report->ZXTableView->refreshHeader()->state(), sf::UIRefreshState::Idle);
    EXPECT_EQ(report->ZXTableView->refreshFooter()->state(), sf::UIRefreshState::Idle);
}
