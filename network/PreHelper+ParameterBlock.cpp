#include "network/PreHelper+ParameterBlock.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <glib.h>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/UserDefaults.h"
#include "ui/graphics/UIScreen.h"

namespace {

std::optional<std::string> storedText(const char* key)
{
    sf::Value value = sf::UserDefaults::standard().objectForKey(key);
    if (value.isNone() || value.isNull())
        return std::nullopt;
    return value.description();
}

// As "%f" gives it: six decimals.
std::string formatPoints(double points)
{
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, points, std::chars_format::fixed, 6).ptr;
    return std::string(buffer, end);
}

// The request-digest key, then every key and value text, then the key again.
class DigestText {
public:
    DigestText()
        : m_key(Settings::current().digestKey)
    {
        m_text.reserve(512);
        m_text = m_key;
    }
    void add(std::string_view key, const sf::Value& value)
    {
        m_text += key;
        if (value.isString())
            m_text += value.string();
        else
            m_text += value.description();
    }
    std::string digest()
    {
        m_text += m_key;
        return PreHelper::encodeStringUsingMd5(m_text);
    }

private:
    const std::string& m_key;
    std::string m_text;
};

// True for valid UTF-8 without zero bytes: text that the body's JSON and the digest see alike.
bool isSendableText(std::string_view text)
{
    bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte != 0 && byte < 0x80;
    });
    return plain || g_utf8_validate_len(text.data(), static_cast<gsize>(text.size()), nullptr);
}

// Zero bytes dropped (one would end the digest's text early) and every byte of an invalid
// UTF-8 sequence replaced by U+FFFD (the body's JSON writer would replace it on its own,
// while the digest took the raw bytes).
std::string sendableText(std::string_view text)
{
    std::string withoutZeros;
    withoutZeros.reserve(text.size());
    for (char c : text) {
        if (c != '\0')
            withoutZeros += c;
    }
    gchar* valid = g_utf8_make_valid(withoutZeros.data(), static_cast<gssize>(withoutZeros.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

// The cleaning of outgoing parameters: as for replies, and texts and keys made sendable.
sf::Value cleanOutgoing(const sf::Value& value)
{
    switch (value.type()) {
    case sf::Value::Type::Dictionary: {
        const auto& source = *value.dictionaryStorage();
        sf::Dictionary members;
        members.reserve(source.size() + 1); // room for the digest
        for (const auto& [key, member] : source) {
            sf::Value cleaned = cleanOutgoing(member);
            if (cleaned.isNone())
                continue;
            if (isSendableText(key))
                members.emplace_hint(members.end(), key, std::move(cleaned));
            else
                members.insert_or_assign(sendableText(key), std::move(cleaned));
        }
        return sf::Value::dictionary(std::move(members));
    }
    case sf::Value::Type::Array: {
        sf::ArrayStorage elements;
        elements.reserve(value.count());
        for (const auto& element : *value.arrayStorage()) {
            if (sf::Value cleaned = cleanOutgoing(element); !cleaned.isNone())
                elements.push_back(std::move(cleaned));
        }
        return sf::Value::array(std::move(elements));
    }
    case sf::Value::Type::String:
        return isSendableText(value.string()) ? value : sf::Value(sendableText(value.string()));
    default:
        return PreHelper::convertNullObject(value);
    }
}

} // namespace

BaseDataModel PreHelper::getAppBaseData()
{
    const auto& settings = Settings::current();
    sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    BaseDataModel model;
    model.clientVersion = settings.clientVersion;
    model.clientSource = "ios";
    model.apiVersion = "1.0";
    model.deviceToken = getUUID();
    model.sid = storedText("sid");
    model.t = getCurrentDateWithType(1);
    model.channelNum = "AppStore";
    model.longitude = storedText("CurrentLongitude");
    model.latitude = storedText("CurrentLatitude");
    model.screen_width = formatPoints(screen.width);
    model.screen_height = formatPoints(screen.height);
    model.uid = storedText("uid");
    model.student_id = storedText("student_id");
    return model;
}

sf::Value PreHelper::addParametersFromBaseModel(const BaseDataModel& model, sf::Value parameters)
{
    if (!parameters.isDictionary())
        parameters = sf::Value::dictionary();
    std::vector<sf::Dictionary::value_type> block;
    block.reserve(16);
    model.forEachFilled([&](const char* name, const std::string& text) { block.emplace_back(name, text); });
    auto& members = *parameters.dictionaryStorage();
    members.merge(std::move(block));
    // A digest left by an earlier send of the same dictionary is not signed again.
    members.erase("digest");

    // The digest covers exactly what the body carries: the cleaned entries.
    sf::Value body = cleanOutgoing(parameters);
    DigestText text;
    for (const auto& [key, value] : *body.dictionaryStorage())
        text.add(key, value);
    std::string digest = text.digest();
    parameters.set("digest", digest);
    body.set("digest", std::move(digest));
    return body;
}

std::string PreHelper::get_digest(const sf::Value& keys, const sf::Value& values)
{
    DigestText text;
    for (std::size_t i = 0; i < keys.count(); ++i)
        text.add(keys.at(i).description(), values.at(i));
    return text.digest();
}
