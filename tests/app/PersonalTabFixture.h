#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessAppFixture.h"
#include "foundation/UserDefaults.h"
#include "network/PreHelper+ParameterBlock.h"

// The personal tab driven headless against the stand-in service, signed in from stored defaults.
class PersonalTab : public HeadlessApp {
protected:
    void SetUp() override
    {
        HeadlessApp::SetUp();
        // The app draws its own artwork into the screenshots.
        setenv("SCHOOLFIT_ASSETS", SCHOOLFIT_SOURCE_DIR "/assets", 1);
        std::filesystem::create_directories(shotDir());
    }

    // Stores a signed-in parent (the demo parent by default) for the next launch.
    static void signIn(const std::string& uid = "1001", const std::string& studentId = "31")
    {
        auto& defaults = sf::UserDefaults::standard();
        defaults.setObject(uid, "uid");
        defaults.setObject(studentId, "student_id");
        defaults.synchronize();
    }

    static std::string shotDir() { return std::string(SCHOOLFIT_BINARY_DIR) + "/personal_tab"; }
    static std::string shot(const std::string& name) { return "screenshot " + shotDir() + "/" + name + ".png\n"; }
    std::string dumpTo(const std::string& name) const { return "dump " + path(name) + "\n"; }

    // The params of every request of a command, oldest first.
    static std::vector<nlohmann::json> sent(const std::string& command)
    {
        std::vector<nlohmann::json> found;
        for (const auto& request : service().requests())
            if (request.value("command", "") == command)
                found.push_back(request["params"]);
        return found;
    }
    // The commands received, oldest first.
    static std::vector<std::string> commands()
    {
        std::vector<std::string> names;
        for (const auto& request : service().requests())
            names.push_back(request.value("command", ""));
        return names;
    }

    // The child row showing the name, and whether its default mark shows; none when absent.
    static sf::Value rowShowing(const sf::Value& node, const std::string& text, const std::string& rowClass)
    {
        if (node["class"].isString() && node["class"].string() == rowClass && !findView(node, text).isNone())
            return node;
        const sf::Value children = node["children"];
        for (std::size_t i = 0; i < children.count(); ++i) {
            sf::Value found = rowShowing(children[i], text, rowClass);
            if (!found.isNone())
                return found;
        }
        return {};
    }
    static bool markShown(const sf::Value& dumped, const std::string& childName)
    {
        sf::Value row = rowShowing(dumped["window"], childName, "ChildTableViewCell");
        return !row.isNone() && markShownIn(row);
    }
    static bool markShownIn(const sf::Value& node)
    {
        if (node["image"].isString() && node["image"].string().find("icon_chose") != std::string::npos)
            return !node["hidden"].boolValue();
        const sf::Value children = node["children"];
        for (std::size_t i = 0; i < children.count(); ++i)
            if (markShownIn(children[i]))
                return true;
        return false;
    }
    // A command signed as the app signs it, for the signed-in parent (and the stored child, if any).
    static nlohmann::json signedPost(const std::string& command, const std::string& studentId = {})
    {
        auto& defaults = sf::UserDefaults::standard();
        defaults.setObject("1001", "uid");
        if (studentId.empty())
            defaults.removeObjectForKey("student_id");
        else
            defaults.setObject(studentId, "student_id");
        sf::Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), sf::Value::dictionary());
        return nlohmann::json::parse(service().post(command, body.toJson()).body, nullptr, false)["data"];
    }
    static std::string hud(const sf::Value& dumped) { return dumped["hud"]["message"].description(); }
    static std::string topTitle(const sf::Value& dumped)
    {
        const sf::Value titles = dumped["navigation"];
        return titles.count() ? titles[titles.count() - 1].description() : std::string();
    }
};
