#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace standin {

// The request signature: every member but "digest" in ascending byte order of key, each as key
// followed by its value text, wrapped in the shared key on both sides, MD5 as lower-case hex.
class Digest {
public:
    explicit Digest(std::string key);

    // Signs parameters that are already texts (form fields, or a converted JSON body).
    std::string sign(const std::map<std::string, std::string>& texts) const;
    // Signs the members of a JSON object body.
    std::string sign(const nlohmann::json& body) const;

    // The text a JSON value contributes: texts as they are, numbers in shortest decimal,
    // true as "1", false as "0", null as the empty text, containers as their compact dump.
    static std::string valueText(const nlohmann::json& value);
    // The text binary data contributes: "<" + lower-case hex in groups of four bytes + ">".
    static std::string dataText(std::string_view bytes);
    static std::string md5Hex(std::string_view text);

private:
    std::string m_key;
};

} // namespace standin
