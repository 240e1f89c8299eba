#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "support/ScreenTest.h"
#include "support/ServiceRequests.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"

namespace training_test {

// Counts the posts of one notification while alive.
struct PostCounter {
    int posts { 0 };
    static std::shared_ptr<PostCounter> observe(const std::string& name)
    {
        auto counter = std::make_shared<PostCounter>();
        sf::NotificationCenter::defaultCenter().addObserver<PostCounter>(
            counter, name, [](PostCounter& self, const sf::Notification&) { ++self.posts; });
        return counter;
    }
};

// The training screens in a root navigation controller, signed in as parent 1001 with the
// child 31 selected and the catalogue cached.
class TrainingScreenTest : public ServiceScreenTest {
protected:
    void SetUp() override
    {
        ServiceScreenTest::SetUp();
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
        sf::UserDefaults::standard().setObject("3", "grade");
        cacheCatalogue();
        opener = std::make_shared<sf::UIViewController>();
        navigation = std::make_shared<sf::UINavigationController>(opener);
        show(navigation);
    }
    void TearDown() override
    {
        navigation.reset();
        opener.reset();
        ServiceScreenTest::TearDown();
    }

    static void cacheCatalogue()
    {
        NetworkService::postRequestWithURL(
            "get_sport_item_resource", sf::Value(), sf::Value(),
            [](const sf::Value& reply) { PreHelper::ChangeDicToDateAndSave(reply["VisitorResult"], "get_sport_item_resource"); },
            [] {});
        settle();
    }

    void push(const std::shared_ptr<sf::UIViewController>& screen)
    {
        navigation->pushViewController(screen, true);
        settle();
        finishAnimations();
        window->layoutIfNeeded();
    }

    sf::UIViewController* topScreen() const { return navigation->topViewController(); }

    // The requests of one command the service received, oldest first.
    static std::vector<sf::Value> requestsOf(const std::string& command)
    {
        return requestValuesNamed(service().requests(), command);
    }

    std::shared_ptr<sf::UIViewController> opener;
    std::shared_ptr<sf::UINavigationController> navigation;
};

} // namespace training_test
