#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/UserDefaults.h"
#include "support/ServiceTest.h"

using sf::Value;

namespace {

Value readJson(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return Value::parseJson(text.str());
}

} // namespace

class HeadlessApp : public ServiceTest {
protected:
    // Runs the app binary on a script against this test's data directory and service.
    int runScript(const std::string& script)
    {
        std::string scriptPath = dataDir() + "/script.txt";
        std::ofstream(scriptPath) << script;
        std::string command = std::string("'") + SCHOOLFIT_APP_PATH + "' --data-dir '" + dataDir() + "' --service '"
            + service().baseUrl() + "' --headless --script '" + scriptPath + "' > '" + dataDir() + "/out.txt' 2>&1";
        return std::system(command.c_str());
    }
};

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

    Value first = readJson(shell);
    EXPECT_EQ(first["selectedTab"].string(), "成长记录");
    EXPECT_EQ(first["alerts"].count(), 0u) << first["alerts"].toJson();
    EXPECT_EQ(readJson(tab)["selectedTab"].string(), "训练计划");
    Value last = readJson(login);
    EXPECT_TRUE(last["selectedTab"].isNull() || last["selectedTab"].isNone());
    EXPECT_EQ(last["navigation"].toJson(), R"(["登录"])");
    // The catalogue was downloaded on the way.
    EXPECT_TRUE(std::ifstream(dataDir() + "/Documents/get_sport_item_resource").good());
}

TEST_F(HeadlessApp, AFailingCommandStopsTheScriptWithItsLine)
{
    EXPECT_NE(runScript("settle\ntap 没有这个按钮\nquit\n"), 0);
    std::ifstream out(dataDir() + "/out.txt");
    std::stringstream text;
    text << out.rdbuf();
    EXPECT_NE(text.str().find("line 2"), std::string::npos) << text.str();
}
