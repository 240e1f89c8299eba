#pragma once

#include <cstddef>
#include <map>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace standin {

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

// A request as the commands see it, whether it came as JSON or as a multipart form.
struct Received {
    bool wellFormed { false };
    nlohmann::json params = nlohmann::json::object(); // what the command reads
    nlohmann::json logged; // what the request log shows
    std::map<std::string, std::string> signedTexts; // what the digest covers
    std::string digest;
    bool hasDigest { false };
    std::string image;

    static Received parse(RequestBody& body);
};

} // namespace standin
