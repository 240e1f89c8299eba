/*
 * A navigation controller holding a white root view controller (opener) is shown on a
 * LocalScreenTest screen for each widget test, and both are released before the base teardown.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "support/ScreenTest.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/overlays/AlertCenter.h"

namespace widgets_test {

// A root screen in a navigation controller, without a service.
class WidgetsTest : public LocalScreenTest {
protected:
    void SetUp() override
    {
        LocalScreenTest::SetUp();
        opener = std::make_shared<sf::UIViewController>();
        opener->view()->setBackgroundColor(sf::UIColor::whiteColor());
        navigation = std::make_shared<sf::UINavigationController>(opener);
        show(navigation);
    }
    void TearDown() override
    {
        // Released here, before LocalScreenTest tears down the screen that shows them.
        navigation.reset();
        opener.reset();
        LocalScreenTest::TearDown();
    }

    std::shared_ptr<sf::UIViewController> opener;
    std::shared_ptr<sf::UINavigationController> navigation;
};

} // namespace widgets_test
