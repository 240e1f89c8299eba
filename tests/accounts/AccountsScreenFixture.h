#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/PreHelper.h"
#include "accounts/AddChildViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/RedrawWatch.h"
#include "support/ScreenHosting.h"
#include "support/ServiceRequests.h"
#include "support/ServiceTest.h"
#include "ui/AlertCenter.h"
#include "ui/OverlayHost.h"
#include "ui/ProgressHUD.h"
#include "ui/UIKeyboard.h"
#include "ui/UINavigationBar.h"
#include "ui/UINavigationController.h"
#include "ui/UIRenderer.h"
#include "ui/UIScreen.h"
#include "ui/UITouchDispatcher.h"
#include "ui/UIWindow.h"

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

// A shown window with the app's bar look whose root screen (the opener) presents the account
// screens, talking to the stand-in service as parent 1003, who has no child yet. The clock is
// manual: replies arrive through settle(), animations move only by advance().
class AccountsScreenTest : public ServiceTest {
protected:
    static constexpr const char* kParentUid = "1003";
    static constexpr const char* kBindableNumber = "G110102201402020051";
    static constexpr const char* kBindableName = "赵一鸣";
    // Bound to another family: the service refuses it.
    static constexpr const char* kRefusedNumber = "G110105201603030041";
    static inline const sf::UIColor kGlobalBarTint = PreHelper::colorWithHexString("43d8de");

    void SetUp() override
    {
        ServiceTest::SetUp();
        sf::RunLoop::main().useManualClock(true);
        resetShared();
        screen_hosting::applyAppBarLook();
        sf::UserDefaults::standard().setObject(kParentUid, "uid");

        window = screen_hosting::makeAppWindow();
        redraw = std::make_unique<RedrawWatch>(window);
        opener = std::make_shared<sf::UIViewController>();
        auto openerNav = std::make_shared<sf::UINavigationController>(opener);
        openerNav->setNavigationBarHidden(true);
        window->setRootViewController(openerNav);
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        resetShared();
        if (redraw)
            redraw->expectNoStalePixels();
        redraw.reset();
        window.reset();
        opener.reset();
        screen_hosting::clearAppLook();
        ServiceTest::TearDown();
        sf::RunLoop::main().useManualClock(false);
    }

    static void resetShared() { screen_hosting::reset(); }

    static void advance(double seconds)
    {
        sf::RunLoop::main().advance(seconds);
        RedrawWatch::expectNoStalePixelsNow();
    }
    // Long enough for a presentation, a dismissal or a shake to finish.
    static void finishAnimations() { advance(1.0); }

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
    static sf::UITextField* field(AddChildViewController& screen, int row)
    {
        auto cell = screen.ZXTableView->cellForRowAtIndexPath({ 0, row });
        if (!cell)
            return nullptr;
        for (const auto& sub : cell->contentView().subviews())
            if (auto* textField = dynamic_cast<sf::UITextField*>(sub.get()))
                return textField;
        return nullptr;
    }
    // Focuses the row's field and types the text.
    static void type(AddChildViewController& screen, int row, const std::string& text)
    {
        auto* target = field(screen, row);
        ASSERT_TRUE(target);
        target->becomeFirstResponder();
        target->insertText(text);
    }
    static sf::UIButton* submitButton(AddChildViewController& screen)
    {
        auto footer = screen.ZXTableView->footerViewForSection(0);
        if (!footer)
            return nullptr;
        for (const auto& sub : footer->subviews())
            if (auto* button = dynamic_cast<sf::UIButton*>(sub.get()))
                return button;
        return nullptr;
    }
    // A finger on the submit button, through the window.
    void tapSubmit(AddChildViewController& screen)
    {
        window->layoutIfNeeded();
        auto* button = submitButton(screen);
        ASSERT_TRUE(button);
        tap(button->convertPointToView(button->bounds().center(), window.get()));
    }
    void tap(sf::CGPoint point)
    {
        window->sendTouch(sf::UITouchPhase::Began, point);
        window->sendTouch(sf::UITouchPhase::Ended, point);
    }

    // The "bind_student" requests the service received, oldest first.
    static std::vector<sf::Value> bindRequests() { return requestValuesNamed(service().requests(), "bind_student"); }

    // The screen presented by the opener, if any.
    sf::UIViewController* presentedByOpener() const { return opener->presentedViewController(); }

    bool writeScreenshot(const std::string& name)
    {
        lastRender = std::make_unique<sf::UIRenderer>(sf::UIScreen::mainScreen().bounds().size, 2);
        return screen_hosting::writeScreenshot(*window, *lastRender, name);
    }

    std::shared_ptr<sf::UIWindow> window;
    // The window's partial frames, compared with full redraws at every advance and at the end.
    std::unique_ptr<RedrawWatch> redraw;
    std::shared_ptr<sf::UIViewController> opener;
    // The last screenshot, for colour probes.
    std::unique_ptr<sf::UIRenderer> lastRender;
};

} // namespace accounts_test
