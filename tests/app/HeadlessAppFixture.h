#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/Value.h"
#include "support/ServiceTest.h"

// Runs the app binary on a driver script against this test's data directory and service, with
// the redraw check on: a view that changes its drawing unmarked fails the script.
class HeadlessApp : public ServiceTest {
protected:
    int runScript(const std::string& script, const std::string& options = {})
    {
        std::string scriptPath = dataDir() + "/script.txt";
        std::ofstream(scriptPath) << script;
        std::string command = std::string("SCHOOLFIT_VERIFY_REDRAW=1 '") + SCHOOLFIT_APP_PATH + "' --data-dir '" + dataDir() + "' --service '"
            + service().baseUrl() + "' --headless " + options + " --script '" + scriptPath + "' > '" + dataDir() + "/out.txt' 2>&1";
        return std::system(command.c_str());
    }

    std::string output() const { return readText(dataDir() + "/out.txt"); }
    std::string path(const std::string& name) const { return dataDir() + "/" + name; }
    sf::Value dump(const std::string& name) const { return sf::Value::parseJson(readText(path(name))); }

    static std::string readText(const std::string& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The first view in the dumped tree (depth first) whose text, title or placeholder is the text.
    static sf::Value findView(const sf::Value& node, const std::string& text)
    {
        for (const char* key : { "text", "title", "placeholder" }) {
            if (node[key].isString() && node[key].string() == text)
                return node;
        }
        const sf::Value children = node["children"];
        for (std::size_t i = 0; i < children.count(); ++i) {
            sf::Value found = findView(children[i], text);
            if (!found.isNone())
                return found;
        }
        return {};
    }
    static sf::Value findInWindow(const sf::Value& dumped, const std::string& text)
    {
        return findView(dumped["window"], text);
    }
};
