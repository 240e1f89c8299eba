#include <fstream>

#include "app/HeadlessAppFixture.h"
#include "foundation/UserDefaults.h"

using sf::Value;

TEST_F(HeadlessApp, StoredChildOpensTheTabShellAndExitLoginReturnsToTheLoginScreen)
{
    sf::UserDefaults::standard().setObject("20001", "student_id");
    ASSERT_TRUE(sf::UserDefaults::standard().synchronize());
    std::string shell = dataDir() + "/shell.json";
    std::string login = dataDir() + "/login.json";
    std::string tab = dataDir() + "/tab.json";
    ASSERT_EQ(runScript("settle\ndump " + shell + "\ntap 训练计划\ndump " + tab + "\npost ExitLogin\ndump " + login
                        + "\nscreenshot " + dataDir() + "/login.png\nquit\n"),
              0);

    Value first = dump("shell.json");
    EXPECT_EQ(first["selectedTab"].string(), "成长记录");
    EXPECT_EQ(first["alerts"].count(), 0u) << first["alerts"].toJson();
    EXPECT_EQ(dump("tab.json")["selectedTab"].string(), "训练计划");
    Value last = dump("login.json");
    EXPECT_TRUE(last["selectedTab"].isNull() || last["selectedTab"].isNone());
    EXPECT_FALSE(findInWindow(last, "登 录").isNone());
    // The catalogue was downloaded on the way.
    EXPECT_TRUE(std::ifstream(dataDir() + "/Documents/get_sport_item_resource").good());
}

TEST_F(HeadlessApp, AFailingCommandStopsTheScriptWithItsLine)
{
    EXPECT_NE(runScript("settle\ntap 没有这个按钮\nquit\n"), 0);
    EXPECT_NE(output().find("line 2"), std::string::npos) << output();
}
