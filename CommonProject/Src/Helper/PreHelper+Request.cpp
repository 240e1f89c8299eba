/*
 * Request helpers: an MD5 hex digest, a device identifier kept in the keychain and cached in
 * memory, local date texts in four forms, and a recursive cleaner that rebuilds reply values with
 * nulls and numbers turned into text.
 */
#include "CommonProject/Src/Helper/PreHelper+Request.h"

#include <cstdio>
#include <mutex>
#include <random>

#include <glib.h>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/DataDirectory.h"
#include "foundation/Keychain.h"

namespace {

// The device identifier never changes once stored (only getUUID writes it), so it is read
// from the keychain once per data directory and service instead of on every request.
struct RememberedIdentifier {
    // Guards the cache; getUUID holds it across the keychain read and write, so two first calls
    // cannot store two identifiers.
    std::mutex mutex;
    // The directory and service the cached identifier was read under; a change in either forces a
    // fresh read.
    std::string directory;
    std::string service;
    std::string identifier;
};

RememberedIdentifier& rememberedIdentifier()
{
    static RememberedIdentifier remembered;
    return remembered;
}

std::string newUUIDText()
{
    static std::random_device seed;
    static std::mt19937_64 generator(seed());
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes)
        b = static_cast<unsigned char>(byte(generator));
    // Sets the version-4 nibble and the 10 variant bits of a random UUID.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    char text[37];
    // Upper-case hex in 8-4-4-4-12 groups: 36 characters plus the terminator fill the 37-byte
    // buffer.
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
        bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
        bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

std::string PreHelper::encodeStringUsingMd5(const std::string& text)
{
    // The text ends at its first zero byte, as a C string would.
    std::string_view bytes(text.c_str());
    // GLib's digest, in lower-case hex: OpenSSL's would set up its providers before the first frame.
    gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_MD5, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string result(hex);
    // GLib allocates the digest string, and it must be freed with g_free after it is copied.
    g_free(hex);
    return result;
}

std::optional<std::string> PreHelper::getUUID()
{
    const std::string& service = Settings::current().keychainService;
    auto& remembered = rememberedIdentifier();
    std::lock_guard lock(remembered.mutex);
    if (!remembered.identifier.empty() && remembered.directory == sf::dataDirectory() && remembered.service == service)
        return remembered.identifier;

    auto stored = sf::Keychain::passwordForService(service, "UUID");
    if (!stored || stored->empty()) {
        // The value is read back after the write, so the identifier returned is the one the
        // keychain holds.
        sf::Keychain::setPassword(newUUIDText(), service, "UUID");
        stored = sf::Keychain::passwordForService(service, "UUID");
    }
    // Nothing is cached on failure, so the next call tries the keychain again.
    if (!stored || stored->empty())
        return std::nullopt;
    remembered.directory = sf::dataDirectory();
    remembered.service = service;
    remembered.identifier = *stored;
    return stored;
}

std::string PreHelper::getCurrentDateWithType(int type)
{
    return getCurrentDateWithType(type, std::time(nullptr));
}

std::string PreHelper::getCurrentDateWithType(int type, std::time_t at)
{
    static const char* const formats[] = { "%Y-%m", "%Y-%m-%d", "%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M:%S" };
    // Checked before indexing the four formats.
    if (type < 0 || type > 3)
        return {};
    std::tm local {};
    // Uses the local time zone; strftime's returned length sets the text, and the 64-byte buffer
    // fits every format.
    localtime_r(&at, &local);
    char buffer[64];
    std::size_t length = std::strftime(buffer, sizeof buffer, formats[type], &local);
    return std::string(buffer, length);
}

sf::Value PreHelper::convertNullObject(const sf::Value& value)
{
    switch (value.type()) {
    case sf::Value::Type::Dictionary:
        return convertNullDictionary(value);
    case sf::Value::Type::Array:
        return convertNullArray(value);
    case sf::Value::Type::Null:
        // Null becomes the empty string, and numbers and booleans become their description text,
        // so such leaves read as text.
        return sf::Value("");
    case sf::Value::Type::Bool:
    case sf::Value::Type::Integer:
    case sf::Value::Type::Real:
        return sf::Value(value.description());
    default:
        return value;
    }
}

sf::Value PreHelper::convertNullDictionary(const sf::Value& dictionary)
{
    sf::Value result = sf::Value::dictionary();
    // A value that is not a dictionary gives an empty dictionary.
    if (auto storage = dictionary.dictionaryStorage()) {
        // The members arrive in key order, so each one goes in at the end.
        auto& members = *result.dictionaryStorage();
        members.reserve(storage->size());
        for (const auto& [key, member] : *storage) {
            sf::Value cleaned = convertNullObject(member);
            // Members holding no value come back as none from the default case and are dropped
            // here.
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
