/*
 * Drives the add-child form through the shared accounts-screen fixture. Each test presents the
 * form with presentAddChild, fills row 0 (the registration number) and row 1 (the name), taps
 * submit, then lets the reply and the animations run out with settle and finishAnimations. Results
 * are read from shared singletons (the progress overlay, the alert center, user defaults) and from
 * the sign-in and refetch counters. Sent requests are read from bindRequests. Those singletons
 * outlive a case, so the loops reset the service, alerts and overlay, and close the presented
 * screen, before the next case. The firstChild flag chooses the path: a first child leads to a
 * sign-in, and a later child leads to a refetch through the counter passed in.
 */
#include "AccountsScreenFixture.h"

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/AboutProductViewController.h"

using sf::Value;

namespace accounts_test {
namespace {

// Fixture that adds only a shake probe to the shared accounts-screen test.
class AddChild : public AccountsScreenTest {
protected:
    // A field counts as shaking while its transform is off identity. A null field never shakes, so
    // a missing row fails the expectation instead of crashing.
    static bool isShaking(sf::UITextField* target) { return target && !target->transform().isIdentity(); }
};

TEST_F(AddChild, EmptyFieldShakesRegistrationNumberFirstAndNothingIsSent)
{
    // Each case fills both rows and names the row expected to shake. The other row must stay
    // still.
    struct Case {
        const char* number;
        const char* name;
        int shakenRow;
    };
    // With both rows empty only row 0 shakes, so the number is checked before the name. Row 1
    // shakes only once the number is filled.
    const Case cases[] = {
        { "", "", 0 },
        { "", kBindableName, 0 },
        { kBindableNumber, "", 1 },
    };
    // One screen serves every case, so each case overwrites both rows with retype rather than
    // appending to them.
    auto screen = presentAddChild(false);
    for (const auto& c : cases) {
        ctx.retype(*field(*screen, 0), c.number);
        ctx.retype(*field(*screen, 1), c.name);
        tapSubmit(*screen);
        EXPECT_TRUE(isShaking(field(*screen, c.shakenRow))) << c.number << "/" << c.name;
        // 1 - shakenRow picks the other row: 0 gives 1, and 1 gives 0.
        EXPECT_FALSE(isShaking(field(*screen, 1 - c.shakenRow))) << c.number << "/" << c.name;
        // No overlay and no alert appear: the empty field stops the submit before any request
        // starts.
        EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
        EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
        // The shake is ended here so its transform cannot carry into the next case's isShaking
        // check.
        finishAnimations();
        EXPECT_EQ(field(*screen, 0)->text(), c.number) << "texts are kept";
    }
    // settle lets any pending request finish, so an empty bindRequests shows that none of the
    // three taps sent anything.
    settle();
    EXPECT_TRUE(bindRequests().empty());
}

TEST_F(AddChild, SendsTheFieldsAsTypedWithTheModesType)
{
    struct Case {
        bool firstChild;
        const char* number;
        const char* name;
        const char* type;
    };
    // The type field follows the mode: the first-child form sends -1, and a later child sends 0.
    const Case cases[] = {
        { true, kBindableNumber, kBindableName, "-1" },
        { false, kBindableNumber, kBindableName, "0" },
        // Spaces count as filled and go out untrimmed.
        { false, "   ", " 赵 ", "0" },
    };
    for (const auto& c : cases) {
        // Reset and clear per case, so bindRequests holds only this case's request and the
        // previous case's delay control is dropped.
        service().reset();
        service().clearRequests();
        // The reply waits, so the spinner is seen on its way: a tap runs what has arrived.
        service().control("bind_student", "delay", 0.3);
        // A fresh screen per case, because the mode flag is given when the screen is presented.
        auto screen = presentAddChild(c.firstChild);
        type(*screen, 0, c.number);
        type(*screen, 1, c.name);
        tapSubmit(*screen);
        EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
        ASSERT_TRUE(settle());
        auto sent = bindRequests();
        ASSERT_EQ(sent.size(), 1u) << c.type;
        EXPECT_EQ(sent[0]["bind_student_id"].string(), c.number);
        EXPECT_EQ(sent[0]["student_name"].string(), c.name);
        EXPECT_EQ(sent[0]["type"].string(), c.type);
        // uid is the signed-in parent's, not a value typed into the form.
        EXPECT_EQ(sent[0]["uid"].string(), kParentUid);
        EXPECT_FALSE(sf::UIResponder::currentFirstResponder()) << "submitting ends editing";
        // Whatever happened, close the screen for the next case.
        sf::AlertCenter::shared().reset();
        sf::ProgressHUD::dismiss();
        // A later child's success closes the screen by itself (see
        // LaterSuccessRefetchesOnceAndCloses), so dismissal here is conditional.
        if (presentedByOpener())
            opener->dismissViewControllerAnimated(false);
    }
}

TEST_F(AddChild, FirstChildSuccessSignsInAndWritesTheStoredChildBack)
{
    // Two stored values, no value at all and a prior child id, to show that success leaves either
    // one unchanged.
    const Value storedCases[] = { Value(), Value("52") };
    for (const Value& stored : storedCases) {
        service().reset();
        // Seeded before presenting, so the check after the reply compares against this exact
        // value.
        sf::UserDefaults::standard().setObject(stored, "student_id");
        // A new observer per case, so posts counts only this case's sign-ins.
        auto signIns = SignInCounter::observe();
        auto screen = presentAddChild(true);
        type(*screen, 0, kBindableNumber);
        type(*screen, 1, kBindableName);
        tapSubmit(*screen);
        ASSERT_TRUE(settle());
        EXPECT_EQ(signIns->posts, 1) << stored.description();
        // The reply's own child id is not taken: the growth tab stores it later.
        Value after = sf::UserDefaults::standard().objectForKey("student_id");
        // Comparing presence and description together separates a missing key from a stored but
        // different value.
        EXPECT_EQ(after.isNone(), stored.isNone());
        EXPECT_EQ(after.description(), stored.description());
        EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
        // The root switch replaces the window's content; the screen stays up until then.
        finishAnimations();
        EXPECT_NE(presentedByOpener(), nullptr);
        // Closed by hand so the next case presents into an empty opener.
        opener->dismissViewControllerAnimated(false);
    }
}

TEST_F(AddChild, FirstChildRefusalShowsOnlyAnInfoOverlay)
{
    auto signIns = SignInCounter::observe();
    auto screen = presentAddChild(true);
    type(*screen, 0, kRefusedNumber);
    type(*screen, 1, "孙小雨");
    tapSubmit(*screen);
    ASSERT_TRUE(settle());
    // The refusal appears as an Info overlay carrying the service's message.
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Info);
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "该学生已被其他家长绑定");
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert()) << "no way to the contact page from the login road";
    EXPECT_EQ(signIns->posts, 0);
    // A refusal stores no child id.
    EXPECT_TRUE(sf::UserDefaults::standard().objectForKey("student_id").isNone());
    finishAnimations();
    // The form stays presented with nothing stacked above it, and the typed number is kept for
    // another try.
    EXPECT_EQ(presentedByOpener()->presentedViewController(), nullptr);
    EXPECT_EQ(field(*screen, 0)->text(), kRefusedNumber);
}

TEST_F(AddChild, LaterSuccessRefetchesOnceAndCloses)
{
    auto refetch = std::make_shared<RefetchCounter>();
    auto signIns = SignInCounter::observe();
    // A weak pointer observes the screen without keeping it alive, so its expiry later shows that
    // the closed form was released.
    std::weak_ptr<AddChildViewController> weakScreen;
    {
        // The strong pointer lives only inside this block; after it ends, only the presenting
        // chain holds the screen.
        auto screen = presentAddChild(false, refetch);
        weakScreen = screen;
        type(*screen, 0, kBindableNumber);
        type(*screen, 1, kBindableName);
        tapSubmit(*screen);
    }
    ASSERT_TRUE(settle());
    // Success gives exactly one refetch and no sign-in, since sign-in belongs to the first-child
    // path.
    EXPECT_EQ(refetch->calls, 1);
    EXPECT_EQ(signIns->posts, 0);
    finishAnimations();
    EXPECT_EQ(presentedByOpener(), nullptr);
    EXPECT_TRUE(weakScreen.expired()) << "the closed screen is released";
    // Checked again after the closing animations, so a second refetch during dismissal would show
    // up here.
    EXPECT_EQ(refetch->calls, 1);
}

TEST_F(AddChild, LaterRefusalOffersRetypingOrTheContactPage)
{
    auto refetch = std::make_shared<RefetchCounter>();
    auto screen = presentAddChild(false, refetch);
    type(*screen, 0, kRefusedNumber);
    type(*screen, 1, "孙小雨");

    tapSubmit(*screen);
    ASSERT_TRUE(settle());
    const auto* alert = sf::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "找不到该学生");
    EXPECT_EQ(alert->message, "该学生已被其他家长绑定");
    // Two buttons in this order: the contact page first, retyping second.
    EXPECT_EQ(alert->buttons, (std::vector<std::string> { "联系客服", "重新输入" }));
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());

    // Retyping only dismisses the alert. The form stays up with both texts, ready to resubmit.
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("重新输入"));
    finishAnimations();
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
    auto* addChildNav = presentedByOpener();
    ASSERT_NE(addChildNav, nullptr);
    EXPECT_EQ(addChildNav->presentedViewController(), nullptr);
    EXPECT_EQ(field(*screen, 0)->text(), kRefusedNumber);
    EXPECT_EQ(field(*screen, 1)->text(), "孙小雨");

    // A second submit of the same texts gets the same refusal, and this time it is answered with
    // the contact button.
    tapSubmit(*screen);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("联系客服"));
    finishAnimations();
    // The contact page is presented on top of the add-child navigation, not in place of it.
    auto* contactNav = addChildNav->presentedViewController();
    ASSERT_TRUE(contactNav);
    EXPECT_TRUE(ctx.topScreen<AboutProductViewController>());
    EXPECT_EQ(window->topViewController(), contactNav);
    EXPECT_EQ(refetch->calls, 0);
    // Two bind requests, one per submit, and no refetch because neither bind succeeded.
    EXPECT_EQ(bindRequests().size(), 2u);
}

TEST_F(AddChild, ReplyWithoutResultOrTransportFailureKeepsTheForm)
{
    struct Case {
        const char* what;
        sf::ProgressHUD::Kind overlay;
        const char* overlayText;
        const char* alertTitle;
    };
    // A reply carrying only a header code and message shows an Error overlay and no alert. An HTTP
    // 500 shows an alert and no overlay.
    const Case cases[] = {
        // A wrong digest: the service answers with a header code and message only.
        { "refused digest", sf::ProgressHUD::Kind::Error, "签名错误", nullptr },
        { "status500", sf::ProgressHUD::Kind::None, "", "温馨提示" },
    };
    // The real digest key is saved because the wrong-digest case overwrites it in the shared
    // Settings.
    const std::string digestKey = Settings::current().digestKey;
    for (const auto& c : cases) {
        sf::AlertCenter::shared().reset();
        sf::ProgressHUD::dismiss();
        // The case name chooses the fault: a 500 injected at the service, or requests signed with
        // a wrong key.
        if (std::string(c.what) == "status500")
            service().control("bind_student", "status500", 0);
        else
            Settings::current().digestKey = "not-the-key";
        auto refetch = std::make_shared<RefetchCounter>();
        auto screen = presentAddChild(false, refetch);
        type(*screen, 0, kBindableNumber);
        type(*screen, 1, kBindableName);
        tapSubmit(*screen);
        const bool settled = settle();
        // Restored before the ASSERT, because a failing ASSERT returns from the test and would
        // leave the wrong key for later tests.
        Settings::current().digestKey = digestKey;
        ASSERT_TRUE(settled) << c.what;
        EXPECT_EQ(sf::ProgressHUD::shared().kind(), c.overlay) << c.what;
        EXPECT_EQ(sf::ProgressHUD::shared().message(), c.overlayText) << c.what;
        if (c.alertTitle) {
            ASSERT_TRUE(sf::AlertCenter::shared().top()) << c.what;
            EXPECT_EQ(sf::AlertCenter::shared().top()->title, c.alertTitle);
        } else {
            EXPECT_FALSE(sf::AlertCenter::shared().hasAlert()) << c.what;
        }
        EXPECT_EQ(refetch->calls, 0) << c.what;
        finishAnimations();
        EXPECT_NE(presentedByOpener(), nullptr) << c.what;
        // The form stays up with its name intact, so the user can submit again.
        EXPECT_EQ(field(*screen, 1)->text(), kBindableName) << c.what;
        opener->dismissViewControllerAnimated(false);
    }
}

TEST_F(AddChild, CancelClosesWithoutStoringOrSending)
{
    // Cancel must behave the same in both modes.
    for (bool firstChild : { true, false }) {
        auto refetch = std::make_shared<RefetchCounter>();
        std::weak_ptr<AddChildViewController> weakScreen;
        {
            auto screen = presentAddChild(firstChild, refetch);
            weakScreen = screen;
            type(*screen, 0, kBindableNumber);
            // The cancel control is the left bar item. The tap goes to the bar's left view, where
            // a finger would land.
            auto item = screen->navigationItem().leftBarButtonItem();
            ASSERT_TRUE(item);
            EXPECT_EQ(item->title(), "取消");
            auto* nav = screen->navigationController();
            ASSERT_TRUE(nav && nav->navigationBar().leftView());
            ctx.tap(*nav->navigationBar().leftView());
        }
        finishAnimations();
        EXPECT_EQ(presentedByOpener(), nullptr) << firstChild;
        EXPECT_TRUE(weakScreen.expired()) << firstChild;
        EXPECT_EQ(refetch->calls, 0);
    }
    // After both cancels nothing was sent, and student_id is still unset in either mode.
    settle();
    EXPECT_TRUE(bindRequests().empty());
    EXPECT_TRUE(sf::UserDefaults::standard().objectForKey("student_id").isNone());
}

// A row made again (a reload) must show, and submit, what was typed.
TEST_F(AddChild, RemadeRowsKeepTheirTypedText)
{
    auto screen = presentAddChild(false);
    type(*screen, 0, kBindableNumber);
    type(*screen, 1, kBindableName);
    // Reloading rebuilds the rows, so the fields are looked up again afterwards rather than
    // reused.
    screen->ZXTableView->reloadData();
    // Layout puts the reloaded rows on screen so field() can find them.
    window->layoutIfNeeded();
    ASSERT_TRUE(field(*screen, 0));
    EXPECT_EQ(field(*screen, 0)->text(), kBindableNumber);
    EXPECT_EQ(field(*screen, 1)->text(), kBindableName);
    tapSubmit(*screen);
    ASSERT_TRUE(settle());
    auto sent = bindRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["bind_student_id"].string(), kBindableNumber);
    EXPECT_EQ(sent[0]["student_name"].string(), kBindableName);
}

TEST_F(AddChild, FormLayoutAndScreenshot)
{
    auto screen = presentAddChild(true);
    auto& table = *screen->ZXTableView;
    EXPECT_EQ(screen->title(), "添加孩子");
    EXPECT_EQ(table.style(), sf::UITableViewStyle::Grouped);
    // The table fills the 667-point window below the 64-point top bar; the colour checks below use
    // the same 64 offset.
    EXPECT_EQ(table.frame(), sf::CGRect(0, 0, 375, 667 - 64));
    // Rows are 50 high after a 30-point section header: row 0 at 30, row 1 at 80.
    EXPECT_EQ(table.rectForRowAtIndexPath({ 0, 0 }), sf::CGRect(0, 30, 375, 50));
    EXPECT_EQ(table.rectForRowAtIndexPath({ 0, 1 }), sf::CGRect(0, 80, 375, 50));
    // The 130-high footer holds the submit button 40 points down and 10 in from each side.
    EXPECT_EQ(table.rectForFooterInSection(0).size.height, 130);
    EXPECT_EQ(field(*screen, 0)->placeholder(), "孩子的学籍号");
    EXPECT_EQ(field(*screen, 1)->placeholder(), "孩子姓名");
    EXPECT_EQ(field(*screen, 0)->frame(), sf::CGRect(10, 0, 355, 50));
    auto* submit = submitButton(*screen);
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->frame(), sf::CGRect(10, 40, 355, 50));
    EXPECT_EQ(submit->currentTitle(), "提  交");
    EXPECT_TRUE(submit->clipsToBounds());

    // Tapping beside a field selects the row only for a moment.
    ctx.tapAt(table.convertPointToView({ 5, 55 }, window.get()));
    EXPECT_FALSE(table.indexPathForSelectedRow());

    type(*screen, 0, kBindableNumber);
    // Editing is ended so the caret and keyboard are gone before the screenshot.
    screen->view()->endEditing(true);
    finishAnimations();
    ASSERT_TRUE(writeScreenshot("accounts_add_child.png"));
    // The bar, the grey page behind the white rows, and the button, in window points.
    auto near = [](const sf::UIColor& a, const sf::UIColor& b) {
        return std::abs(a.red() - b.red()) < 0.02 && std::abs(a.green() - b.green()) < 0.02 && std::abs(a.blue() - b.blue()) < 0.02;
    };
    // y 40 falls in the bar, 64+15 in the grey header above the rows, and 64+55 inside row 0.
    EXPECT_TRUE(near(lastRender->colorAt({ 300, 40 }), kGlobalBarTint));
    EXPECT_TRUE(near(lastRender->colorAt({ 300, 64 + 15 }), PreHelper::colorWithHexString("f8f8f8")));
    EXPECT_TRUE(near(lastRender->colorAt({ 300, 64 + 55 }), sf::UIColor::whiteColor()));
    // The button's top is at 64+130+40: the bar, then header plus two rows (30+100), then the
    // footer offset. Adding 25 lands in the middle of the 50-high button.
    EXPECT_TRUE(near(lastRender->colorAt({ 30, 64 + 130 + 40 + 25 }), PreHelper::colorWithHexString("43d8de")));
    // Half a point inside the top-left corner shows the page colour, because the corner is rounded
    // and clipped.
    EXPECT_TRUE(near(lastRender->colorAt({ 10.5, 64 + 130 + 40 + 0.5 }), PreHelper::colorWithHexString("f8f8f8")))
        << "rounded corner";
}

} // namespace
} // namespace accounts_test
