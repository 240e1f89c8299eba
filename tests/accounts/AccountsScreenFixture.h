#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "accounts/AddChildViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "support/ScreenTest.h"
#include "support/ServiceRequests.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/input/UITextField.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"

namespace accounts_test {

// Counts the personal tab's refetch requests.
struct RefetchCounter : AddChildViewControllerDelegate {
    int calls { 0 };
    void updataData() override { ++calls; }
};

// Counts "LOGINSUCESS" posts while alive.
struct SignInCounter {
    int posts { 0 };
    static std::shared_ptr<SignInCounter> observe()
    {
        auto counter = std::make_shared<SignInCounter>();
        sf::NotificationCenter::defaultCenter().addObserver<SignInCounter>(
            counter, "LOGINSUCESS", [](SignInCounter& self, const sf::Notification&) { ++self.posts; });
        return counter;
    }
};

// The account screens presented by a root screen (the opener), talking to the stand-in
// service as parent 1003, who has no child yet.
class AccountsScreenTest : public ServiceScreenTest {
protected:
    static constexpr const char* kParentUid = "1003";
    static constexpr const char* kBindableNumber = "G110102201402020051";
    static constexpr const char* kBindableName = "赵一鸣";
    // Bound to another family: the service refuses it.
    static constexpr const char* kRefusedNumber = "G110105201603030041";
    static inline const sf::UIColor kGlobalBarTint = PreHelper::colorWithHexString("43d8de");

    void SetUp() override
    {
        ServiceScreenTest::SetUp();
        sf::UserDefaults::standard().setObject(kParentUid, "uid");
        opener = std::make_shared<sf::UIViewController>();
        auto openerNav = std::make_shared<sf::UINavigationController>(opener);
        openerNav->setNavigationBarHidden(true);
        show(openerNav);
    }
    void TearDown() override
    {
        opener.reset();
        ServiceScreenTest::TearDown();
    }

    // Opens the add-child screen as its openers do: the root of a new navigation controller,
    // presented animated.
    std::shared_ptr<AddChildViewController> presentAddChild(bool firstChild,
        std::shared_ptr<AddChildViewControllerDelegate> delegate = nullptr)
    {
        auto screen = std::make_shared<AddChildViewController>();
        screen->isfristAddChild = firstChild;
        screen->delegate = std::move(delegate);
        opener->presentViewController(std::make_shared<sf::UINavigationController>(screen), true);
        finishAnimations();
        window->layoutIfNeeded();
        return screen;
    }

    // The text field shown in a form row.
    sf::UITextField* field(AddChildViewController& screen, int row) const
    {
        auto cell = screen.ZXTableView->cellForRowAtIndexPath({ 0, row });
        return cell ? ctx.within(*cell).first<sf::UITextField>() : nullptr;
    }
    // A finger on the row's field, then the text from the keyboard.
    void type(AddChildViewController& screen, int row, const std::string& text)
    {
        auto* target = field(screen, row);
        ASSERT_TRUE(target);
        ctx.tap(*target);
        ASSERT_TRUE(ctx.type(text));
    }
    sf::UIButton* submitButton(AddChildViewController& screen) const
    {
        auto footer = screen.ZXTableView->footerViewForSection(0);
        return footer ? ctx.within(*footer).first<sf::UIButton>() : nullptr;
    }
    void tapSubmit(AddChildViewController& screen)
    {
        auto* button = submitButton(screen);
        ASSERT_TRUE(button);
        ctx.tap(*button);
    }

    // The "bind_student" requests the service received, oldest first.
    static std::vector<sf::Value> bindRequests() { return requestValuesNamed(service().requests(), "bind_student"); }

    // The screen presented by the opener, if any.
    sf::UIViewController* presentedByOpener() const { return opener->presentedViewController(); }

    std::shared_ptr<sf::UIViewController> opener;
};

} // namespace accounts_test
