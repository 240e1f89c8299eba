#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/ImageCheck.h"
#include "standin/Store.h"

namespace standin {

// What one command sees: the state, the request's parameters and, for the photo upload,
// the image bytes. A command answers with its Result object ("result", "msg", own members).
struct CommandContext {
    Store& store;
    const nlohmann::json& params;
    const std::string& baseUrl; // "http://127.0.0.1:PORT/"
    const std::string* image { nullptr };
    // (owner, bytes) -> the new image name, replacing the owner's previous upload
    std::function<std::string(const std::string&, const std::string&)> storeImage;
    // What the image check made of image.
    std::optional<ImageCheck::Verdict> imageVerdict;

    // A parameter as text: texts as sent, numbers in decimal, true as "1"; nothing for
    // missing members, null and containers.
    std::optional<std::string> text(const char* key) const;
    std::string textOr(const char* key, std::string fallback = {}) const;
    std::string imageUrl(const std::string& name) const;

    // The signed-in parent from "uid", or nothing.
    nlohmann::json* parent() const;
    // The child the request is about (see Store::childFor); empty when there is none, and
    // childRefusal() is then the answer.
    std::string childId() const;
    nlohmann::json childRefusal() const;
};

using Command = std::function<nlohmann::json(CommandContext&)>;
using CommandTable = std::map<std::string, Command>;

nlohmann::json accepted(const std::string& msg = {});
nlohmann::json refused(const std::string& msg);
bool isPhoneNumber(const std::string& text);
std::string trimmed(const std::string& text);

// Fills a table with the commands of one area.
void addAccountCommands(CommandTable& table);
void addFamilyCommands(CommandTable& table);
void addTrainingCommands(CommandTable& table);
void addHistoryCommands(CommandTable& table);
void addGrowthCommands(CommandTable& table);

} // namespace standin
