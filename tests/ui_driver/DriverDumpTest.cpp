/*
 * Checks the JSON that the driver's dump command writes. Each view gets its class, frame, tag,
 * visibility, alpha, colours as hex, text or title, control state, focus and whether it lies on
 * screen. The top level adds the alerts, the HUD, the titles of the frontmost navigation stack and
 * the selected tab. Each test arranges state on the DriverTest window, runs a script ending in
 * dump, parses the file and finds views with a depth-first search on one key's value. The
 * navigation tests combine tab, navigation and presented controllers in different ways to show
 * which stack counts as frontmost.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITabBarController.h"
#include "ui/controllers/UITabBarItem.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui_driver/DriverFixture.h"

using namespace sf;
using nlohmann::json;

namespace {

// The first node, depth first, whose member key holds value.
const json* find(const json& node, const char* key, const std::string& value)
{
    // A node must both hold the key and match the value; a node without the key is passed over,
    // and only its children are searched.
    if (node.contains(key) && node[key] == value)
        return &node;
    // Children are searched in the order they are listed, and the first match found is returned
    // without looking further.
    for (const auto& child : node["children"]) {
        if (auto* found = find(child, key, value))
            return found;
    }
    return nullptr;
}

// A bare controller with a title, which is what the dump lists in its navigation entry.
std::shared_ptr<UIViewController> titled(const std::string& title)
{
    auto controller = std::make_shared<UIViewController>();
    controller->setTitle(title);
    return controller;
}

} // namespace

TEST_F(DriverTest, DumpDescribesViewsAlertsAndOverlay)
{
    label->setTag(7);
    label->setTextColor(UIColor(1, 0, 0));
    // No handler: the alert only needs to be listed, not answered.
    AlertCenter::shared().present({ AlertRecord::Style::Alert, "温馨提示", "网络错误", { "知道了" }, nullptr });
    ProgressHUD::showInfoWithStatus("请输入手机号");
    ASSERT_TRUE(run("dump tree.json").ok);
    auto dump = json::parse(readOutput("tree.json"));

    const json& root = dump["window"];
    EXPECT_EQ(root["class"], "UIWindow");
    // The window covers the whole 375 by 667 point screen.
    EXPECT_EQ(root["frame"], json({ { "x", 0 }, { "y", 0 }, { "width", 375 }, { "height", 667 } }));

    const json* hello = find(root, "text", "Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ((*hello)["class"], "UILabel");
    // Frames are in points and match where the fixture placed the label, (20,80).
    EXPECT_EQ((*hello)["frame"]["x"], 20);
    EXPECT_EQ((*hello)["frame"]["y"], 80);
    EXPECT_EQ((*hello)["tag"], 7);
    EXPECT_EQ((*hello)["hidden"], false);
    EXPECT_EQ((*hello)["alpha"], 1);
    // Colours are written as six hex digits: red (1,0,0) gives FF0000.
    EXPECT_EQ((*hello)["textColor"], "FF0000");
    EXPECT_TRUE((*hello)["fontSize"].is_number());
    // The label has no background colour set, so its background is dumped as null.
    EXPECT_TRUE((*hello)["background"].is_null());
    EXPECT_TRUE((*hello)["children"].is_array());

    const json* press = find(root, "title", "Press");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ((*press)["class"], "UIButton");
    // The red background set on the button in the fixture appears as FF0000.
    EXPECT_EQ((*press)["background"], "FF0000");

    const json* ghost = find(root, "title", "Ghost");
    ASSERT_NE(ghost, nullptr);
    // Hidden views stay in the tree and are marked as hidden.
    EXPECT_EQ((*ghost)["hidden"], true);

    const json* name = find(root, "placeholder", "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ((*name)["class"], "UITextField");
    // The field is found by its placeholder; with nothing typed, its text is an empty string.
    EXPECT_EQ((*name)["text"], "");

    ASSERT_EQ(dump["alerts"].size(), 1u);
    EXPECT_EQ(dump["alerts"][0]["title"], "温馨提示");
    EXPECT_EQ(dump["alerts"][0]["message"], "网络错误");
    EXPECT_EQ(dump["alerts"][0]["buttons"], json({ "知道了" }));
    EXPECT_EQ(dump["hud"]["kind"], "info");
    EXPECT_EQ(dump["hud"]["message"], "请输入手机号");
    EXPECT_TRUE(dump["navigation"].is_array());
    // With no navigation or tab controller in the window, navigation is still an array and
    // selectedTab is null.
    EXPECT_TRUE(dump["selectedTab"].is_null());
}

TEST_F(DriverTest, DumpSurvivesTextsThatAreNotUtf8)
{
    // The byte 0xFF can never appear in valid UTF-8, yet the dump must still write JSON that
    // parses.
    label->setText("bad \xff\xfe bytes");
    ASSERT_TRUE(run("dump tree.json").ok);
    EXPECT_NO_THROW(json::parse(readOutput("tree.json")));
}

TEST_F(DriverTest, DumpNamesTheTopmostNavigationStackAndTheSelectedTab)
{
    auto growth = std::make_shared<UINavigationController>(titled("成长记录"));
    growth->setTabBarItem(std::make_shared<UITabBarItem>("成长", nullptr));
    auto me = std::make_shared<UINavigationController>(titled("我的"));
    me->setTabBarItem(std::make_shared<UITabBarItem>("我", nullptr));
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({ growth, me });
    // The whole shell sits in a navigation controller of its own, as the app's root does.
    auto shell = std::make_shared<UINavigationController>(tabs);
    // The tab controller sits inside an outer navigation controller, so the dump has to look past
    // the outer stack into the selected tab's own stack.
    window->setRootViewController(shell);
    // Index 1 selects me; after the push its stack holds its root and then the screen pushed onto
    // it.
    tabs->setSelectedIndex(1);
    me->pushViewController(titled("设置"), false);

    ASSERT_TRUE(run("dump tree.json").ok);
    auto dump = json::parse(readOutput("tree.json"));
    // navigation lists the titles of the frontmost stack from bottom to top.
    EXPECT_EQ(dump["navigation"], json({ "我的", "设置" }));
    EXPECT_EQ(dump["selectedTab"], "我");

    // A presented screen's own stack is the one in front.
    me->presentViewController(std::make_shared<UINavigationController>(titled("选择孩子")), false);
    // The script advances the clock by a second before dumping; only the presented navigation
    // controller's single screen is listed now.
    ASSERT_TRUE(run("wait 1\ndump tree.json").ok);
    dump = json::parse(readOutput("tree.json"));
    EXPECT_EQ(dump["navigation"], json({ "选择孩子" }));
}

TEST_F(DriverTest, DumpFindsAScreenPresentedFromOneShownByViewOnly)
{
    // The tab bar controller is no child of the root screen; only its view is added.
    auto me = std::make_shared<UINavigationController>(titled("我的"));
    me->setTabBarItem(std::make_shared<UITabBarItem>("我", nullptr));
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({ me });
    auto host = std::make_shared<UIViewController>();
    // Only the tab controller's view joins host's view, with no controller link between them, so
    // the dump must reach the tabs through the views.
    host->view()->addSubview(tabs->view());
    window->setRootViewController(std::make_shared<UINavigationController>(host));
    ASSERT_TRUE(run("wait 1\ndump tree.json").ok);
    EXPECT_EQ(json::parse(readOutput("tree.json"))["navigation"], json({ "我的" }));

    me->presentViewController(std::make_shared<UINavigationController>(titled("添加孩子")), false);
    ASSERT_TRUE(run("wait 1\ndump tree.json").ok);
    auto dump = json::parse(readOutput("tree.json"));
    EXPECT_EQ(dump["navigation"], json({ "添加孩子" }));
    // The selected tab is still reported while the presented stack is in front of it.
    EXPECT_EQ(dump["selectedTab"], "我");
}

TEST_F(DriverTest, DumpMarksFocusControlStatesAndWhatLiesOnScreen)
{
    // Press is selected, Off at (200,80) is disabled, and Outside starts at x 400, past the
    // window's 375-point width: one case for each state.
    button->setSelected(true);
    auto off = addButton("Off", { 200, 80, 100, 30 });
    off->setEnabled(false);
    auto outside = addButton("Outside", { 400, 80, 100, 30 });
    // Tapping Name gives the field focus and, as checked below, brings up the keyboard; the script
    // waits 0.3 before the dump.
    ASSERT_TRUE(run("tap Name\nwait 0.3\ndump typing.json").ok);
    auto typing = json::parse(readOutput("typing.json"));
    const json& root = typing["window"];

    const json* name = find(root, "placeholder", "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ((*name)["focused"], true);
    EXPECT_EQ((*name)["enabled"], true);
    EXPECT_EQ((*find(root, "title", "Press"))["selected"], true);
    EXPECT_EQ((*find(root, "title", "Press"))["enabled"], true);
    EXPECT_EQ((*find(root, "title", "Off"))["enabled"], false);
    EXPECT_EQ((*find(root, "title", "Off"))["selected"], false);
    // Only controls and fields carry enabled and focused; a label has neither key.
    EXPECT_FALSE((*find(root, "text", "Hello")).contains("enabled"));
    EXPECT_FALSE((*find(root, "text", "Hello")).contains("focused"));

    EXPECT_EQ((*find(root, "text", "Hello"))["onScreen"], true);
    // The hidden Ghost and Outside, whose frame starts beyond the window's right edge, both count
    // as off screen.
    EXPECT_EQ((*find(root, "title", "Ghost"))["onScreen"], false);
    EXPECT_EQ((*find(root, "title", "Outside"))["onScreen"], false);
    // The keyboard is a node in the window's own tree, found by its class.
    const json* keyboard = find(root, "class", "UIKeyboard");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ((*keyboard)["onScreen"], true);

    // Closing the keyboard parks it below the window, still in the tree, until it leaves.
    window->endEditing(true);
    // After endEditing the field loses focus; the keyboard stays in the tree and is not hidden,
    // but it is off screen.
    ASSERT_TRUE(run("dump parked.json").ok);
    auto parked = json::parse(readOutput("parked.json"));
    EXPECT_EQ((*find(parked["window"], "placeholder", "Name"))["focused"], false);
    keyboard = find(parked["window"], "class", "UIKeyboard");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ((*keyboard)["hidden"], false);
    EXPECT_EQ((*keyboard)["onScreen"], false);
}
