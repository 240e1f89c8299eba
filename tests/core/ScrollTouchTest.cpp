/*
 * Checks that a touch landing on a table view still reaches the view controller whose view holds
 * it, with began recorded before ended.
 */
#include <gtest/gtest.h>

#include "support/ScreenContext.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"

using namespace sf;

namespace {

// A screen that records the touches reaching it.
class TouchRecordingScreen : public UIViewController {
public:
    // Touch phases, in the order the controller receives them.
    std::vector<std::string> events;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override { events.push_back("began"); }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override { events.push_back("ended"); }
};

} // namespace

TEST(ScrollViewTouches, ATouchInATableReachesTheScreenBehindIt)
{
    auto screen = std::make_shared<TouchRecordingScreen>();
    auto root = screen->view();
    root->setFrame({ 0, 0, 375, 667 });
    // The table covers the whole root view, so the tap at 100,100 lands on the table first.
    auto table = std::make_shared<UITableView>(CGRect { 0, 0, 375, 667 }, UITableViewStyle::Plain);
    root->addSubview(table);

    ScreenContext(root).tapAt({ 100, 100 });
    EXPECT_EQ(screen->events, (std::vector<std::string> { "began", "ended" }));
}
