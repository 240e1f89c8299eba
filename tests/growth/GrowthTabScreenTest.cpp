// The growth tab hosted in the window: the selected child, the columns, the record menu,
// "reload_index" and the page's scrolling rules.
#include <memory>
#include <optional>
#include <string>

#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "foundation/NotificationCenter.h"
#include "growth/GrowUpViewController.h"
#include "growth/GrowthScreenFixture.h"
#include "growth/ReportView.h"
#include "support/PhotoFolder.h"
#include "support/ReplyControl.h"
#include "training/SportLogView.h"
#include "training/SportRecod_WHViewController.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/overlays/AlertCenter.h"

using sf::Value;

// Each test starts with the growth tab hosted in a navigation controller and settled, so the
// requests sent on load and on appearing have already been answered.
class GrowthTabScreen : public GrowthScreenTest {
protected:
    void SetUp() override
    {
        GrowthScreenTest::SetUp();
        screen = std::make_shared<GrowUpViewController>();
        host(screen);
        settleAll();
    }
    void TearDown() override
    {
        screen.reset();
        GrowthScreenTest::TearDown();
    }

    // Returns the index of the only visible column view, -1 if none is visible, or -2 as soon as a
    // second visible one is found.
    int shownColumn() const
    {
        int shown = -1;
        for (std::size_t i = 0; i < screen->columnViews().size(); ++i)
            if (!screen->columnViews()[i]->isHidden())
                shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    // The screen fetches "index" again and the service answers with the Result object (JSON
    // text); none: the service refuses the request in the header.
    void answerIndex(const std::optional<std::string>& data)
    {
        // Layout is forced after the answer so that frame checks see the result.
        answerAsked(service(), "index", data, [this] { screen->getRequstDateFromSever(); });
        window->layoutIfNeeded();
    }

    std::shared_ptr<GrowUpViewController> screen;
};

TEST_F(GrowthTabScreen, IndexSettlesTheSelectedChild)
{
    // The stored ids, the current child record and the shown texts all come from the index reply
    // for child 31 set up by the fixture.
    EXPECT_EQ(requestsNamed("index").size(), 2u) << "on load and on appearing";
    EXPECT_EQ(sf::UserDefaults::standard().stringForKey("student_id"), "31");
    EXPECT_EQ(sf::UserDefaults::standard().stringForKey("grade"), "3");
    const Value child = AppStudentRecord::current().appStudentDic;
    EXPECT_EQ(child["student_name"].string(), "李小明");
    EXPECT_EQ(child["sex"].string(), "1");
    EXPECT_EQ(screen->title(), "李小明");
    EXPECT_EQ(screen->tabBarItem()->title(), "成长记录");
    ASSERT_EQ(screen->showlbArr.size(), 3u);
    // Height, weight and BMI are each shown with one decimal.
    EXPECT_EQ(screen->showlbArr[0]->text(), "134.0");
    EXPECT_EQ(screen->showlbArr[1]->text(), "29.6");
    EXPECT_EQ(screen->showlbArr[2]->text(), "16.5");
    EXPECT_EQ(screen->bmiTypeLabel()->text(), "正常");

    // Appearing again sends it once.
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    settle();
    EXPECT_EQ(requestsNamed("index").size(), 3u);
}

TEST_F(GrowthTabScreen, RepliesWithoutAChildChangeNothing)
{
    const sf::CGFloat tagWidth = screen->bmiTypeLabel()->frame().size.width;
    // Result objects; none: refused in the header.
    const std::optional<std::string> replies[] = {
        R"({"result":"-1","msg":"请先登录"})",
        R"({"result":"0","student_info":"x"})",
        std::nullopt,
    };
    // A refusal in result, a student_info that is not a dictionary, and a refusal in the header
    // must each leave the stored child, the shown values and the hidden HUD as they were.
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.value_or("refused"));
        answerIndex(reply);
        EXPECT_EQ(sf::UserDefaults::standard().stringForKey("student_id"), "31");
        EXPECT_EQ(AppStudentRecord::current().appStudentDic["student_name"].string(), "李小明");
        EXPECT_EQ(screen->showlbArr[0]->text(), "134.0");
        EXPECT_FALSE(hud().isVisible()) << "index shows no message";
    }

    // A four-character class keeps the tag as wide as it was built.
    Value info = AppStudentRecord::current().appStudentDic.shallowCopy();
    info.set("bmi_type", "严重偏瘦");
    answerIndex(Value::dictionary({ { "result", "0" }, { "student_info", info } }).toJson());
    EXPECT_EQ(screen->bmiTypeLabel()->text(), "严重偏瘦");
    // The tag keeps its built width, which is a two-character sample text at system size 12 plus
    // 6, and is not resized for the longer four-character class.
    EXPECT_DOUBLE_EQ(screen->bmiTypeLabel()->frame().size.width, tagWidth);
    const sf::CGFloat d = PreHelper::CalculationLbHeightSizefor("健康", sf::UIFont::systemFontOfSize(12), 375).width;
    EXPECT_DOUBLE_EQ(tagWidth, d + 6);
}

TEST_F(GrowthTabScreen, ColumnsSwitchAndTheUnderlineFollows)
{
    EXPECT_EQ(shownColumn(), 0);
    const char* titles[] = { "体重", "运动日志", "成绩单", "身高" };
    const int expected[] = { 1, 2, 3, 0 };
    // Each tap shows exactly one column, the one at the same index in expected.
    for (int i = 0; i < 4; ++i) {
        ctx.tap(titles[i]);
        advance(1);
        EXPECT_EQ(shownColumn(), expected[i]) << titles[i];
        // The underline moves by a quarter of the 375-point width per column. Only the selected
        // column's button has the 43d8de title colour; the others are c2c2c2.
        EXPECT_DOUBLE_EQ(screen->underline()->frame().origin.x, expected[i] * 375.0 / 4);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(screen->columnButtons()[static_cast<std::size_t>(b)]->titleColorForState(sf::UIControlStateNormal),
                PreHelper::colorWithHexString(b == expected[i] ? "43d8de" : "c2c2c2"));
    }
}

TEST_F(GrowthTabScreen, ReloadIndexRebuildsOnTheKindLastRecorded)
{
    // The report column is selected first, and its view is kept so the test can show that the
    // reload replaces it.
    ctx.tap("成绩单");
    auto oldReport = screen->reportView();
    sf::NotificationCenter::defaultCenter().post("reload_index");
    settleAll();
    EXPECT_EQ(shownColumn(), 0) << "before any menu choice: height";
    EXPECT_NE(screen->reportView(), oldReport);
    EXPECT_EQ(screen->columnViews().size(), 4u);

    // The menu opens the weight entry with the child's sex and grade.
    ctx.tap("icon_record");
    // recordMenu is reached through the class, not through the screen instance.
    auto menu = GrowUpViewController::recordMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isHidden());
    ctx.tap("记录体重");
    settleAll();
    EXPECT_TRUE(menu->isHidden());
    auto* entry = ctx.topScreen<SportRecod_WHViewController>();
    ASSERT_TRUE(entry);
    // The entry receives item id "7" plus the sex "1" and grade "3" of the child the index reply
    // settled.
    EXPECT_EQ(entry->item_idPar, "7");
    EXPECT_EQ(entry->mySexpar, "1");
    EXPECT_EQ(entry->gradePar, "3");
    EXPECT_TRUE(entry->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);
    settleAll();

    sf::NotificationCenter::defaultCenter().post("reload_index");
    settleAll();
    EXPECT_EQ(shownColumn(), 1) << "the weight column, as last recorded";
    // The first reload after recording weight shows column 1. get_report is counted across the
    // initial load and the two reloads, three requests in all.
    EXPECT_EQ(requestsNamed("get_report").size(), 3u) << "each rebuild loads the card again";
}

TEST_F(GrowthTabScreen, PageColourAndReportCardFollowTheScroll)
{
    auto page = screen->page();
    const sf::UIColor teal = PreHelper::colorWithHexString("43d8de");
    // The page background is teal while the vertical offset is below 10, including when pulled
    // down past the top, and white from 10 on.
    page->setContentOffset({ 0, -20 });
    EXPECT_EQ(page->backgroundColor(), teal);
    page->setContentOffset({ 0, 9 });
    EXPECT_EQ(page->backgroundColor(), teal);
    page->setContentOffset({ 0, 10 });
    EXPECT_EQ(page->backgroundColor(), sf::UIColor::whiteColor());

    page->setContentOffset({ 0, 0 });
    const sf::CGFloat atZero = screen->reportView()->frame().size.height;
    // Scrolling down by 30 makes the report view and its table 30 points taller.
    page->setContentOffset({ 0, 30 });
    EXPECT_DOUBLE_EQ(screen->reportView()->frame().size.height, atZero + 30);
    EXPECT_DOUBLE_EQ(screen->reportView()->ZXTableView->frame().size.height, atZero + 30);
}

TEST_F(GrowthTabScreen, NewAvatarImageReplacesTheHeaderImage)
{
    // A 4 by 4 image is encoded to PNG and posted under the avatar notification, and the header
    // image must decode to that same size.
    auto image = sf::UIImage::imageWithSize({ 4, 4 }, 1, [](sf::CGContext&) {});
    auto bytes = image->pngData();
    sf::NotificationCenter::defaultCenter().post("RELOADAVATERIMAGEVIEW",
        Value::dictionary({ { "img", sf::Data { bytes } } }));
    ASSERT_TRUE(screen->userImageView->image());
    EXPECT_EQ(screen->userImageView->image()->size(), (sf::CGSize { 4, 4 }));
}

TEST_F(GrowthTabScreen, ChartScrollsSidewaysInsideThePage)
{
    auto chart = screen->heightView;
    ASSERT_TRUE(chart && chart->curveView);
    ASSERT_GT(chart->curveView->contentSize().width, chart->curveView->frame().size.width) << "the fixture's rows overflow";
    // The drag starts 80 points right of the plot's centre, in window coordinates, and moves 160
    // points left.
    const sf::CGPoint plot = chart->curveView->convertPointToView(chart->curveView->bounds().center(), window.get());
    ctx.drag({ plot.x + 80, plot.y }, { -160, 0 });
    advance(2);
    EXPECT_GT(chart->curveView->contentOffset().x, 60);
    EXPECT_DOUBLE_EQ(chart->bottomScr->contentOffset().x, chart->curveView->contentOffset().x);
    // The page itself does not move sideways.
    EXPECT_DOUBLE_EQ(screen->page()->contentOffset().x, 0);
}

TEST_F(GrowthTabScreen, PageReachesTheEndOfATallCalendar)
{
    // With the height column shown, the page content is 563 high. The 42 answered days make six
    // calendar rows of 7.
    EXPECT_DOUBLE_EQ(screen->page()->contentSize().height, 563);
    Value grid = Value::array();
    for (int i = 0; i < 42; ++i)
        grid.append(Value::dictionary({ { "day", "2016-07-01" }, { "rate_finish", "0" }, { "rate_total", "4" } }));
    ASSERT_TRUE(answerWith(service(), "get_calendar", Value::dictionary({ { "result", "0" }, { "calendar", grid }, { "date", "2016年7月" } }).toJson()));
    // The calendar is fetched while its column is hidden, so the page height does not change yet.
    screen->sportLogView()->getRequstDateFromSever("", "");
    settle();
    EXPECT_DOUBLE_EQ(screen->page()->contentSize().height, 563) << "the calendar is not shown";
    ctx.tap("运动日志");
    // With the log column shown, the height is 240 + 90.5 + six rows of 44 + 10. Switching back to
    // height restores 563.
    EXPECT_DOUBLE_EQ(screen->page()->contentSize().height, 240 + 90.5 + 6 * 44 + 10);
    ctx.tap("身高");
    EXPECT_DOUBLE_EQ(screen->page()->contentSize().height, 563);
}

TEST_F(GrowthTabScreen, TheUnreachedAvatarPathShowsTheScaledPickAndUploadsNothing)
{
    // Puts one 640 by 320 photo in the data folder for the picker to offer.
    writePhoto(dataDir(), "a.png", 640, 320);

    // Cancelling the picker changes nothing.
    screen->changeAvatarAction();
    // pressButton chooses the album option on the alert that changeAvatarAction shows.
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("从相册选取"));
    advance(1);
    auto* picker = ctx.topScreen<sf::UIImagePickerController>();
    ASSERT_TRUE(picker);
    screen->imagePickerControllerDidCancel(*picker);
    advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_TRUE(screen->updateImageDate().empty());

    screen->changeAvatarAction();
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("从相册选取"));
    advance(1);
    picker = ctx.topScreen<sf::UIImagePickerController>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->pickImageAtIndex(0));
    // Checked at once: coming back on screen fetches "index", whose avatar then replaces it.
    ASSERT_TRUE(screen->userImageView->image());
    // The picked 640-wide photo is shown at width 320.
    EXPECT_DOUBLE_EQ(screen->userImageView->image()->size().width, 320);
    EXPECT_FALSE(screen->updateImageDate().empty());
    settleAll();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // After the pick and the settle, no upload_img request has been received.
    EXPECT_TRUE(requestsNamed("upload_img").empty());
}
