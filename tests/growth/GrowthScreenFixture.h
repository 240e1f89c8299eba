#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/UserDefaults.h"
#include "support/ScreenTest.h"
#include "support/ServiceRequests.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/overlays/ProgressHUD.h"

// Screens hosted in a navigation controller, signed in as the demo parent (child 31), talking
// to the stand-in service.
class GrowthScreenTest : public ServiceScreenTest {
protected:
    void SetUp() override
    {
        ServiceScreenTest::SetUp();
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
    }
    void TearDown() override
    {
        navigation.reset();
        ServiceScreenTest::TearDown();
    }

    void host(const std::shared_ptr<sf::UIViewController>& screen)
    {
        navigation = std::make_shared<sf::UINavigationController>(screen);
        show(navigation);
    }

    // Replies delivered, animations and pushes finished, layout done.
    void settleAll()
    {
        settle();
        advance(1);
        window->layoutIfNeeded();
    }

    // The parameters of the requests of a command the service received, oldest first.
    static std::vector<nlohmann::json> requestsNamed(const std::string& command)
    {
        return ::requestsNamed(service().requests(), command);
    }

    static const sf::ProgressHUD& hud() { return sf::ProgressHUD::shared(); }

    std::shared_ptr<sf::UINavigationController> navigation;
};
