/*
 * Computes request signatures as the MD5 hex of the shared key, then each member's key and value
 * text in key order, then the key again. One sign takes members that are already texts; the other
 * walks a JSON object and turns each non-string value into text through valueText. md5Hex and
 * dataText share the same lower-case hex table.
 */
#include "standin/Digest.h"

#include <array>
#include <charconv>

#include <openssl/evp.h>

namespace standin {

namespace {

constexpr char kHex[] = "0123456789abcdef";

template <typename Number>
std::string shortestDecimal(Number number)
{
    std::array<char, 64> buffer {};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    if (error != std::errc())
        return {};
    return std::string(buffer.data(), end);
}

} // namespace

Digest::Digest(std::string key)
    : m_key(std::move(key))
{
}

std::string Digest::sign(const std::map<std::string, std::string>& texts) const
{
    std::string joined = m_key;
    // std::map orders std::string keys by unsigned byte comparison, which is the order wanted.
    for (const auto& [key, text] : texts) {
        // The "digest" member carries the signature itself, so it is left out of what is signed.
        if (key == "digest")
            continue;
        joined += key;
        joined += text;
    }
    joined += m_key;
    return md5Hex(joined);
}

std::string Digest::sign(const nlohmann::json& body) const
{
    // A JSON object keeps its members in std::map order, the byte order of their keys.
    std::string joined = m_key;
    // A body that is not an object signs as just the key twice.
    if (body.is_object()) {
        for (const auto& [key, value] : body.items()) {
            if (key == "digest")
                continue;
            joined += key;
            if (value.is_string())
                joined += value.get_ref<const std::string&>();
            else
                joined += valueText(value);
        }
    }
    joined += m_key;
    return md5Hex(joined);
}

std::string Digest::valueText(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::boolean:
        // Booleans sign as "1" or "0".
        return value.get<bool>() ? "1" : "0";
    case nlohmann::json::value_t::number_integer:
        return shortestDecimal(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return shortestDecimal(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return shortestDecimal(value.get<double>());
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
        return {};
    default:
        // Arrays and objects sign as their compact dump, with invalid UTF-8 replaced rather than
        // throwing.
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::string Digest::dataText(std::string_view bytes)
{
    std::string text = "<";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A space goes before every fourth byte after the first: bytes 01 02 03 04 05 give
        // "<01020304 05>".
        if (i > 0 && i % 4 == 0)
            text += ' ';
        auto byte = static_cast<unsigned char>(bytes[i]);
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0f];
    }
    text += '>';
    return text;
}

std::string Digest::md5Hex(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum {};
    unsigned int length = 0;
    // MD5 gives 16 bytes, so the hex text is 32 characters.
    EVP_Digest(text.data(), text.size(), sum.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[sum[i] >> 4];
        hex += kHex[sum[i] & 0x0f];
    }
    return hex;
}

} // namespace standin
