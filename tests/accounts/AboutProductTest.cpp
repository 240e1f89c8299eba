/*
 * Tests the contact page, reached from the add-child screen: the fixture shows the refusal alert
 * over add-child, and each test presses its "联系客服" button and inspects the screen then on top. The
 * tests check the two contact rows and their value labels, the cell builder's handling of rows
 * from 2 on, the scrolling layout, that tapping a row selects and opens nothing, and that the
 * green bar tint stays on the page's own bar until closing returns to the form. The shared contact
 * QQ setting is saved in SetUp and restored in TearDown, so a test that sets it leaves nothing
 * behind.
 */
#include "AccountsScreenFixture.h"

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/AboutProductViewController.h"

namespace accounts_test {
namespace {

// The contact page opened the only way the app opens it: from the add-child screen's refusal alert.
class AboutProduct : public AccountsScreenTest {
protected:
    void SetUp() override
    {
        AccountsScreenTest::SetUp();
        // Settings is process-wide, so its value is saved here and put back in TearDown.
        m_savedQQ = Settings::current().contactQQ;
        addChild = presentAddChild(false);
        // The alert has add-child as its delegate, so pressing the button runs through add-child's
        // own handler, as in the app.
        auto alert = std::make_shared<sf::UIAlertView>("找不到该学生", "", addChild, "联系客服",
            std::vector<std::string> { "重新输入" });
        alert->show();
    }
    void TearDown() override
    {
        Settings::current().contactQQ = m_savedQQ;
        addChild.reset();
        AccountsScreenTest::TearDown();
    }

    // Returns null when the top screen is not the contact page; each caller asserts on the result.
    AboutProductViewController* openContactPage()
    {
        EXPECT_TRUE(sf::AlertCenter::shared().pressButton("联系客服"));
        finishAnimations();
        return ctx.topScreen<AboutProductViewController>();
    }

    std::shared_ptr<AddChildViewController> addChild;

private:
    std::string m_savedQQ;
};

TEST_F(AboutProduct, TwoContactRowsWithTitlesImagesAndValues)
{
    // A fixed QQ number makes the first row's value label known.
    Settings::current().contactQQ = "80012345";
    auto* page = openContactPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "联系我们");
    auto& table = *page->myTableView;
    ASSERT_EQ(table.numberOfSections(), 1);
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    struct Row {
        const char* title;
        std::string value;
        const char* image;
        const char* identifier;
    };
    // Reuse identifiers follow "Cell0d<row>d" for each row.
    const Row rows[] = {
        { "QQ", "80012345", "qq", "Cell0d0d" },
        { "微信公众号", "radovazazedi", "wechat", "Cell0d1d" },
    };
    for (int i = 0; i < 2; ++i) {
        auto cell = table.cellForRowAtIndexPath({ 0, i });
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->textLabel()->text(), rows[i].title);
        ASSERT_TRUE(cell->imageView()->image());
        EXPECT_EQ(cell->imageView()->image()->name(), rows[i].image);
        EXPECT_EQ(cell->reuseIdentifier(), rows[i].identifier);
        EXPECT_EQ(cell->selectionStyle(), sf::UITableViewCellSelectionStyle::None);
        EXPECT_EQ(table.rectForRowAtIndexPath({ 0, i }).size.height, 60);
        // Each row has its own right-aligned value label.
        const auto* value = ctx.within(*cell).findAs<sf::UILabel>(rows[i].value);
        ASSERT_TRUE(value) << rows[i].value;
        // On a 375-point screen the label starts at 375 − 130 = 245 and is 120 wide, so it ends 10
        // points from the right edge, 18 points below the cell's top.
        EXPECT_EQ(value->frame(), sf::CGRect(375 - 130, 18, 120, 20));
        EXPECT_EQ(value->textAlignment(), sf::NSTextAlignment::Right);
    }
    // webUrl points at the value label of the cell built most recently. After rows 0 and 1 are
    // built, it holds row 1's text.
    EXPECT_EQ(page->webUrl->text(), "radovazazedi") << "the value label of the row made last";
}

// The builder's third case serves any row from 2 on; the table never asks for one.
TEST_F(AboutProduct, RowsFromTwoOnWouldShowTheSiteWhileTheTableKeepsTwo)
{
    auto* page = openContactPage();
    ASSERT_TRUE(page);
    auto& table = *page->myTableView;
    for (int row : { 2, 5 }) {
        // The page's cell builder is called directly, since the table itself asks only for rows 0
        // and 1.
        auto cell = page->cellForRowAtIndexPath(table, { 0, row });
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->textLabel()->text(), "官网") << row;
        ASSERT_TRUE(cell->imageView()->image()) << row;
        EXPECT_EQ(cell->imageView()->image()->name(), "website") << row;
        EXPECT_GT(cell->imageView()->image()->size().width, 0) << row;
        // For row 5 the identifier is "Cell0d5d".
        EXPECT_EQ(cell->reuseIdentifier(), "Cell0d" + std::to_string(row) + "d");
        const std::string site = page->webUrl->text();
        EXPECT_TRUE(site.starts_with("http://")) << site;
        // Each build moves webUrl to the label of the cell it just made.
        EXPECT_EQ(page->webUrl->superview(), cell.get()) << "the value label of this row";
    }
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_FALSE(ctx.isShown("官网"));
    // The WeChat row is still row 1's alone.
    EXPECT_EQ(page->cellForRowAtIndexPath(table, { 0, 1 })->textLabel()->text(), "微信公众号");
}

TEST_F(AboutProduct, PageScrollsOverSixHundredPointsWhileTheTableStaysStill)
{
    auto* page = openContactPage();
    ASSERT_TRUE(page);
    // The scroll view fills the 375×667 screen and has content 600 high. The table inside it has
    // scrolling turned off, so only the page moves.
    EXPECT_EQ(page->myScrollView->frame(), sf::CGRect(0, 0, 375, 667));
    EXPECT_EQ(page->myScrollView->contentSize(), (sf::CGSize { 375, 600 }));
    EXPECT_EQ(page->myTableView->frame(), sf::CGRect(0, 180, 375, 182));
    EXPECT_EQ(page->myTableView->superview(), page->myScrollView.get());
    EXPECT_FALSE(page->myTableView->isScrollEnabled());
    // The icon is centred: (375 − 86) / 2 = 144.5.
    EXPECT_EQ(page->ico->frame(), sf::CGRect((375 - 86) / 2.0, 30, 86, 129));
    ASSERT_TRUE(page->ico->image());
    EXPECT_EQ(page->ico->image()->name(), "pelmora");
}

TEST_F(AboutProduct, TappingARowOpensNothingAndLeavesNoSelection)
{
    auto* page = openContactPage();
    ASSERT_TRUE(page);
    auto& table = *page->myTableView;
    for (int row = 0; row < 2; ++row) {
        sf::CGRect rect = table.rectForRowAtIndexPath({ 0, row });
        // The row's centre is converted from table coordinates to window coordinates, which is
        // what ctx.tapAt expects.
        ctx.tapAt(table.convertPointToView(rect.center(), window.get()));
        finishAnimations();
        EXPECT_FALSE(table.indexPathForSelectedRow()) << row;
        EXPECT_EQ(page->presentedViewController(), nullptr) << row;
        EXPECT_FALSE(sf::AlertCenter::shared().hasAlert()) << row;
    }
}

TEST_F(AboutProduct, GreenBarOnlyOnItsOwnBarAndClosingReturnsToTheForm)
{
    // Only a weak pointer outlives the inner scope, so the test can check the page is freed after
    // closing without keeping it alive.
    std::weak_ptr<sf::UIViewController> weakPage;
    {
        auto* page = openContactPage();
        ASSERT_TRUE(page);
        weakPage = page->sharedController();
        auto* contactNav = page->navigationController();
        ASSERT_TRUE(contactNav);
        // The green applies to the page's own navigation bar only; the form's bar and the global
        // appearance keep kGlobalBarTint.
        EXPECT_EQ(contactNav->navigationBar().barTintColor(), PreHelper::colorWithHexString("32b257"));
        EXPECT_EQ(addChild->navigationController()->navigationBar().barTintColor(), kGlobalBarTint);
        EXPECT_EQ(sf::UINavigationBar::appearance().barTintColor, kGlobalBarTint);

        ASSERT_TRUE(writeScreenshot("accounts_contact_page.png"));
        ctx.tap(*contactNav->navigationBar().leftView());
    }
    finishAnimations();
    EXPECT_EQ(addChild->presentedViewController(), nullptr);
    // An expired pointer means nothing still holds the closed page.
    EXPECT_TRUE(weakPage.expired());
    EXPECT_EQ(window->topViewController(), presentedByOpener());
    EXPECT_EQ(addChild->navigationController()->navigationBar().barTintColor(), kGlobalBarTint);
}

} // namespace
} // namespace accounts_test
