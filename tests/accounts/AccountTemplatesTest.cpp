// What the account screens carry from their shared templates and nothing in the app calls:
// the form actions, the pull-to-refresh template and the parent profile's own "me" request.
#include <functional>

#include "accounts/AccountsScreenFixture.h"
#include "accounts/ChildViewController.h"
#include "accounts/ParentAuxiliaryAccountViewController.h"
#include "accounts/ParentViewController.h"
#include "accounts/SettingViewController.h"
#include "network/PreHelper+ParameterBlock.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

namespace accounts_test {
namespace {

// student_id "31" matches the value SetUp stores under "student_id".
std::shared_ptr<ChildViewController> makeChild()
{
    auto child = std::make_shared<ChildViewController>();
    child->isMajor = true;
    child->childInfoDic = sf::Value::dictionary({ { "student_id", "31" }, { "student_name", "小明" },
        { "student_sex", "1" }, { "student_school", "实验小学" } });
    return child;
}

std::shared_ptr<ParentViewController> makeParent()
{
    auto parent = std::make_shared<ParentViewController>();
    parent->phoneStr = "14700002580";
    parent->nameStr = "李建国";
    parent->roleStr = "爸爸";
    return parent;
}

// One screen that carries a template, and how to reach its table and its template members.
struct TemplateScreen {
    const char* name;
    std::function<std::shared_ptr<sf::UIViewController>()> make;
    std::function<sf::UITableView&(sf::UIViewController&)> table;
    std::function<ListRefreshTemplate&(sf::UIViewController&)> refresh;
};

// A reference dynamic_cast throws std::bad_cast on a type mismatch, so a wrong table entry fails
// at once rather than giving null.
template <typename Screen>
Screen& as(sf::UIViewController& screen)
{
    return dynamic_cast<Screen&>(screen);
}

// In each entry, the two accessors cast to the same screen type that make builds.
const TemplateScreen kListScreens[] = {
    { "auxiliary accounts", [] { return std::make_shared<ParentAuxiliaryAccountViewController>(); },
        [](sf::UIViewController& s) -> sf::UITableView& { return *as<ParentAuxiliaryAccountViewController>(s).ZXTableView; },
        [](sf::UIViewController& s) -> ListRefreshTemplate& { return as<ParentAuxiliaryAccountViewController>(s); } },
    { "child profile", [] { return makeChild(); },
        [](sf::UIViewController& s) -> sf::UITableView& { return *as<ChildViewController>(s).ZXTableView; },
        [](sf::UIViewController& s) -> ListRefreshTemplate& { return as<ChildViewController>(s); } },
    { "parent profile", [] { return makeParent(); },
        [](sf::UIViewController& s) -> sf::UITableView& { return *as<ParentViewController>(s).ZXTableView; },
        [](sf::UIViewController& s) -> ListRefreshTemplate& { return as<ParentViewController>(s); } },
    { "settings", [] { return std::make_shared<SettingViewController>(); },
        [](sf::UIViewController& s) -> sf::UITableView& { return *as<SettingViewController>(s).ZXTableView; },
        [](sf::UIViewController& s) -> ListRefreshTemplate& { return as<SettingViewController>(s); } },
};

class AccountTemplates : public AccountsScreenTest {
protected:
    // Runs after the base SetUp, so uid "1001" replaces the fixture's parent "1003" for these
    // tests.
    void SetUp() override
    {
        AccountsScreenTest::SetUp();
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
    }
    void TearDown() override
    {
        // Only the child and parent screens have releaseLinks; it is called before the last shared
        // pointer is dropped.
        if (auto* child = dynamic_cast<ChildViewController*>(screen.get()))
            child->releaseLinks();
        if (auto* parent = dynamic_cast<ParentViewController*>(screen.get()))
            parent->releaseLinks();
        screen.reset();
        AccountsScreenTest::TearDown();
    }
    // Pushed over the opener, as the personal tab opens them; the first replies are in.
    void push(std::shared_ptr<sf::UIViewController> pushed)
    {
        // The screen is pushed without animation; settle lets the first replies arrive, and
        // clearRequests leaves each test with only the requests it causes.
        screen = std::move(pushed);
        opener->navigationController()->pushViewController(screen, false);
        window->layoutIfNeeded();
        ASSERT_TRUE(settle());
        finishAnimations();
        service().clearRequests();
    }
    // Every view in the window that is moving.
    std::vector<sf::UIView*> moving() const
    {
        // Collects every view that has an animation running; an empty result means nothing is
        // moving.
        std::vector<sf::UIView*> found;
        for (auto* view : ctx.all<sf::UIView>())
            if (view->hasAnimations())
                found.push_back(view);
        return found;
    }

    std::shared_ptr<sf::UIViewController> screen;
};

TEST_F(AccountTemplates, ChildSubmitShakesItsFirstEmptyFieldAndSendsNothing)
{
    auto child = makeChild();
    push(child);
    // The header row's field shows only its placeholder: it is the first empty one.
    auto* header = ctx.findAs<sf::UITextField>("孩子的学号");
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->text().empty());
    ASSERT_TRUE(ctx.findAs<sf::UITextField>("小明"));

    // Submitting with the header field empty makes that field the one to shake; the filled name
    // field stays still.
    child->commitAciont();
    ASSERT_TRUE(child->needShakeView());
    EXPECT_EQ(child->needShakeView().get(), header);
    EXPECT_TRUE(header->hasAnimations());
    EXPECT_FALSE(ctx.findAs<sf::UITextField>("小明")->hasAnimations());
    finishAnimations();
    // Once the animations finish, the transform is back to identity.
    EXPECT_TRUE(header->transform().isIdentity()) << "the shake ends where it began";
    ASSERT_TRUE(settle());
    // Nothing is sent while a field is empty.
    EXPECT_TRUE(service().requests().empty());
}

TEST_F(AccountTemplates, AuxiliaryListSubmitFindsNoFieldAndMovesNothing)
{
    auto list = std::make_shared<ParentAuxiliaryAccountViewController>();
    push(list);
    list->commitAciont();
    // The list has no field to shake, so needShakeView is null and no view animates.
    EXPECT_FALSE(list->needShakeView());
    EXPECT_TRUE(moving().empty());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(service().requests().empty());
    EXPECT_EQ(ctx.topScreen<ParentAuxiliaryAccountViewController>(), list.get());
}

// Cancelling dismisses what the screen was presented in; saving an image keeps nothing.
TEST_F(AccountTemplates, CancelDismissesThePresentedScreenAndSaveImageChangesNothing)
{
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<sf::UIViewController>()>>> screens {
        { "auxiliary accounts", [] { return std::make_shared<ParentAuxiliaryAccountViewController>(); } },
        { "child profile", [] { return makeChild(); } },
        { "parent profile", [] { return makeParent(); } },
    };
    const auto image = sf::UIImage::imageNamed("fm10_user");
    for (const auto& [name, make] : screens) {
        SCOPED_TRACE(name);
        screen = make();
        // Each screen is presented inside its own navigation controller, which is what cancelling
        // dismisses.
        opener->presentViewController(std::make_shared<sf::UINavigationController>(screen), true);
        finishAnimations();
        ASSERT_TRUE(settle());
        service().clearRequests();
        // The reference cast throws if a screen does not carry the form-actions template.
        auto& actions = dynamic_cast<FormActionsTemplate&>(*screen);

        // Saving an image keeps the screen on top and sends no request.
        actions.saveImage(image);
        EXPECT_EQ(ctx.topScreen<sf::UIViewController>(), screen.get());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(service().requests().empty());

        actions.cacanlBtnAcion();
        finishAnimations();
        EXPECT_EQ(presentedByOpener(), nullptr);
        EXPECT_EQ(ctx.topScreen<sf::UIViewController>(), opener.get());
        // The cleanup runs inside the loop because screen is reused by the next entry.
        if (auto* child = dynamic_cast<ChildViewController*>(screen.get()))
            child->releaseLinks();
        if (auto* parent = dynamic_cast<ParentViewController*>(screen.get()))
            parent->releaseLinks();
        screen.reset();
    }
}

TEST_F(AccountTemplates, CancelOnAPushedScreenLeavesItInPlace)
{
    auto parent = makeParent();
    push(parent);
    // Pushed rather than presented, the screen stays on top after cancelling.
    parent->cacanlBtnAcion();
    finishAnimations();
    EXPECT_EQ(ctx.topScreen<ParentViewController>(), parent.get());
}

// The list screens' pull-to-refresh template: on every screen that carries it, never installed,
// and working on the screen's own table once installed.
TEST_F(AccountTemplates, RefreshTemplateIsCarriedButNeverInstalled)
{
    for (const auto& entry : kListScreens) {
        SCOPED_TRACE(entry.name);
        push(entry.make());
        auto& table = entry.table(*screen);
        // Neither the header nor the footer is installed when the screen opens.
        EXPECT_EQ(table.refreshHeader(), nullptr);
        EXPECT_EQ(table.refreshFooter(), nullptr);

        auto& refresh = entry.refresh(*screen);
        refresh.addRefreshViews(table);
        ASSERT_TRUE(table.refreshHeader());
        ASSERT_TRUE(table.refreshFooter());
        // A one-step advance lets the header start refreshing, which sets pageNum to 1.
        advance(1);
        EXPECT_EQ(refresh.pageNum(), 1) << "the header starts at once";
        // Three loads in a row leave pageNum at 3 and the footer at NoMoreData; the test pins both
        // outcomes.
        refresh.loadData();
        refresh.loadData();
        refresh.loadData();
        EXPECT_EQ(refresh.pageNum(), 3);
        EXPECT_EQ(table.refreshFooter()->state(), sf::UIRefreshState::NoMoreData);
        // EndRefresh is static and acts on the table it is given, returning its header to Idle.
        ListRefreshTemplate::EndRefresh(table);
        EXPECT_EQ(table.refreshHeader()->state(), sf::UIRefreshState::Idle);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(service().requests().empty()) << "the template fetches nothing";

        // Popping before cleanup lets the next entry push over the opener again.
        opener->navigationController()->popViewControllerAnimated(false);
        if (auto* child = dynamic_cast<ChildViewController*>(screen.get()))
            child->releaseLinks();
        if (auto* parent = dynamic_cast<ParentViewController*>(screen.get()))
            parent->releaseLinks();
        screen.reset();
    }
}

TEST_F(AccountTemplates, ParentProfileSendsMeWithTheBlockAloneAndOnlyDismissesTheSpinner)
{
    auto parent = makeParent();
    push(parent);
    window->layoutIfNeeded();
    // Two fields are expected; index 1 holds the role text, kept to compare after the reply.
    ASSERT_EQ(parent->textfieldArr().size(), 2u);
    const std::string roleBefore = parent->textfieldArr()[1]->text();

    parent->getRequstDateFromSever();
    // The spinner is checked before settle, while the request is still pending.
    EXPECT_TRUE(sf::ProgressHUD::shared().isVisible()) << "the request layer shows the spinner";
    ASSERT_TRUE(settle());
    finishAnimations();
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());

    const auto sent = requestValuesNamed(service().requests(), "me");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(service().requests().size(), 1u);
    // Only the parameter block and its digest: the same keys as a request with no parameters.
    const sf::Value blockAlone = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), sf::Value());
    std::vector<std::string> sentKeys, blockKeys;
    for (const auto& [key, value] : *sent[0].dictionaryStorage())
        sentKeys.push_back(key);
    for (const auto& [key, value] : *blockAlone.dictionaryStorage())
        blockKeys.push_back(key);
    EXPECT_EQ(sentKeys, blockKeys);
    // The uid sent is the one SetUp stored.
    EXPECT_EQ(sent[0]["uid"].description(), "1001");

    // The reply changes nothing on the screen.
    EXPECT_EQ(ctx.topScreen<ParentViewController>(), parent.get());
    EXPECT_EQ(parent->textfieldArr()[1]->text(), roleBefore);
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());

    // The navigation delegate's call is empty.
    parent->willShowViewController(*opener->navigationController(), *parent, true);
    EXPECT_EQ(ctx.topScreen<ParentViewController>(), parent.get());
}

TEST_F(AccountTemplates, ParentProfilesMeFailureShowsTheAlertAndDismissesTheSpinner)
{
    auto parent = makeParent();
    push(parent);
    // The service is told to fail the "me" request with a server error.
    ASSERT_TRUE(service().control("me", "status500"));
    parent->getRequstDateFromSever();
    ASSERT_TRUE(settle());
    finishAnimations();
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
    // Exactly one alert is shown, with the "温馨提示" title.
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].title, "温馨提示");
}

} // namespace
} // namespace accounts_test
