#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace standin {

class Digest;

// A POST body read within the limits, before anything parses it. A JSON body over its limit
// is refused from its declared length without reading it; so is a form over its own.
struct RequestBody {
    int refusal { 0 }; // 0, or the header code that refuses it (413)
    std::size_t length { 0 }; // declared (or read) length
    bool multipart { false };
    std::string text; // a JSON body
    std::multimap<std::string, httplib::MultipartFormData> parts; // a form, by field name

    static RequestBody read(const httplib::Request& request, const httplib::ContentReader& reader);
};

// A request as the commands see it, whether it came as JSON or as a multipart form. A JSON
// body is parsed once and shared by the command, the signature check and the request log.
struct Received {
    bool wellFormed { false };
    std::shared_ptr<const nlohmann::json> logged; // what the request log shows
    nlohmann::json formParams = nlohmann::json::object();
    std::map<std::string, std::string> signedTexts; // what the digest covers, for a form
    std::string digest;
    bool hasDigest { false };
    std::string image;

    static Received parse(RequestBody& body);
    // What the command reads: the JSON body itself (its "digest" unread), or the form's fields.
    const nlohmann::json& params() const;
    bool signedWith(const Digest& digest) const;

private:
    bool m_form { false };
};

} // namespace standin
