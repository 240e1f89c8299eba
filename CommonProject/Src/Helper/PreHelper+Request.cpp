#include "CommonProject/Src/Helper/PreHelper.h"

#include <cstdio>
#include <random>

#include <openssl/evp.h>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/Keychain.h"
#include "foundation/UserDefaults.h"
#include "ui/UIScreen.h"

namespace {

std::optional<std::string> storedText(const char* key)
{
    sf::Value value = sf::UserDefaults::standard().objectForKey(key);
    if (value.isNone() || value.isNull())
        return std::nullopt;
    return value.description();
}

std::string formatPoints(double points)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", points);
    return buffer;
}

std::string newUUIDText()
{
    static std::random_device seed;
    static std::mt19937_64 generator(seed());
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes)
        b = static_cast<unsigned char>(byte(generator));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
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
    sf::Value block = model.toDictionary();
    for (const auto& [key, value] : *block.dictionaryStorage())
        parameters.set(key, value);

    parameters.remove("digest");
    sf::Value keys = sf::Value::array();
    sf::Value values = sf::Value::array();
    for (const auto& [key, value] : *parameters.dictionaryStorage()) {
        keys.append(key);
        values.append(value);
    }
    parameters.set("digest", get_digest(keys, values));
    return convertNullObject(parameters);
}

std::string PreHelper::get_digest(const sf::Value& keys, const sf::Value& values)
{
    std::string text;
    for (std::size_t i = 0; i < keys.count(); ++i) {
        text += keys.at(i).description();
        text += values.at(i).description();
    }
    const std::string& key = Settings::current().digestKey;
    return encodeStringUsingMd5(key + text + key);
}

std::string PreHelper::encodeStringUsingMd5(const std::string& text)
{
    // The text ends at its first zero byte, as a C string would.
    std::string_view bytes(text.c_str());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string result;
    for (unsigned i = 0; i < length; ++i) {
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0xf];
    }
    return result;
}

std::optional<std::string> PreHelper::getUUID()
{
    const std::string& service = Settings::current().keychainService;
    auto stored = sf::Keychain::passwordForService(service, "UUID");
    if (stored && !stored->empty())
        return stored;
    sf::Keychain::setPassword(newUUIDText(), service, "UUID");
    stored = sf::Keychain::passwordForService(service, "UUID");
    if (stored && stored->empty())
        return std::nullopt;
    return stored;
}

std::string PreHelper::getCurrentDateWithType(int type)
{
    return getCurrentDateWithType(type, std::time(nullptr));
}

std::string PreHelper::getCurrentDateWithType(int type, std::time_t at)
{
    static const char* const formats[] = { "%Y-%m", "%Y-%m-%d", "%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M:%S" };
    if (type < 0 || type > 3)
        return {};
    std::tm local {};
    localtime_r(&at, &local);
    char buffer[64];
    std::size_t length = std::strftime(buffer, sizeof buffer, formats[type], &local);
    return std::string(buffer, length);
}

sf::Value PreHelper::convertNullObject(const sf::Value& value)
{
    switch (value.type()) {
    case sf::Value::Type::Dictionary: return convertNullDictionary(value);
    case sf::Value::Type::Array: return convertNullArray(value);
    case sf::Value::Type::Null: return sf::Value("");
    case sf::Value::Type::Bool:
    case sf::Value::Type::Integer:
    case sf::Value::Type::Real: return sf::Value(value.description());
    default: return value;
    }
}

sf::Value PreHelper::convertNullDictionary(const sf::Value& dictionary)
{
    sf::Value result = sf::Value::dictionary();
    if (auto storage = dictionary.dictionaryStorage()) {
        // The members arrive in key order, so each one goes in at the end.
        auto& members = *result.dictionaryStorage();
        for (const auto& [key, member] : *storage) {
            sf::Value cleaned = convertNullObject(member);
            if (!cleaned.isNone())
                members.emplace_hint(members.end(), key, std::move(cleaned));
        }
    }
    return result;
}

sf::Value PreHelper::convertNullArray(const sf::Value& array)
{
    sf::Value result = sf::Value::array();
    if (auto storage = array.arrayStorage()) {
        auto& elements = *result.arrayStorage();
        elements.reserve(storage->size());
        for (const auto& element : *storage) {
            sf::Value cleaned = convertNullObject(element);
            if (!cleaned.isNone())
                elements.push_back(std::move(cleaned));
        }
    }
    return result;
}
