/*
 * Turns an HTTP request body into parameters in two steps. RequestBody::read streams the body
 * through httplib's content reader, applying the form or JSON byte limit both to the declared
 * length and to the bytes actually received. It records 413 or 400 in refusal rather than failing.
 * Received::parse then either splits the multipart parts into form parameters, the image and the
 * texts covered by the digest, or parses the JSON object. signedWith compares the sent digest with
 * the signer's result over the same fields. read must come first: parse moves the text and part
 * contents out of the body.
 */
#include "standin/RequestBody.h"

#include <algorithm>
#include <cstdlib>

#include "standin/BodyLimits.h"
#include "standin/Digest.h"

namespace standin {

namespace {

// Only the first text part of each name is used; later parts with the same name are skipped. File
// parts are listed for the log, and the first file part named "value" may stand in for the image.
void parseForm(RequestBody& body, Received& received)
{
    received.wellFormed = true;
    auto logged = std::make_shared<nlohmann::json>(nlohmann::json::object());
    std::string fileImage;
    nlohmann::json files = nlohmann::json::array();
    for (auto& [name, part] : body.parts) {
        if (!part.filename.empty()) {
            files.push_back({ { "name", name }, { "filename", part.filename }, { "content_type", part.content_type },
                { "length", part.content.size() } });
            if (name == "value" && fileImage.empty())
                fileImage = std::move(part.content);
            continue;
        }
        if (received.signedTexts.count(name))
            continue;
        if (name == "value") {
            // The image text is signed in Digest::dataText form, and only its length is logged,
            // which keeps the raw bytes out of the log.
            received.signedTexts[name] = Digest::dataText(part.content);
            (*logged)[name] = part.content.size();
            received.image = std::move(part.content);
            continue;
        }
        received.signedTexts[name] = part.content;
        (*logged)[name] = part.content;
        // The digest is kept apart from formParams, so handlers never see it as a parameter.
        if (name == "digest") {
            received.hasDigest = true;
            received.digest = part.content;
        } else {
            received.formParams[name] = part.content;
        }
    }
    if (!fileImage.empty()) {
        // The digest covers the form field "value": a file part with other bytes is unsigned.
        if (fileImage != received.image || !received.signedTexts.count("value"))
            received.hasDigest = false;
        received.image = std::move(fileImage);
    }
    if (!files.empty())
        (*logged)["__files"] = std::move(files);
    received.logged = std::move(logged);
}

} // namespace

// Never throws for a bad body. refusal stays 0 on success, becomes 413 when the body is over the
// limit, and becomes 400 when the reader stops early for any other reason.
RequestBody RequestBody::read(const httplib::Request& request, const httplib::ContentReader& reader)
{
    RequestBody body;
    body.multipart = request.is_multipart_form_data();
    const std::size_t limit = body.multipart ? BodyLimits::kMaxFormBytes : BodyLimits::kMaxJsonBytes;
    const bool chunked = request.get_header_value("Transfer-Encoding") == "chunked";
    // With neither header there is no body: length 0, no refusal.
    if (!chunked && !request.has_header("Content-Length"))
        return body; // no body at all
    std::string declared = request.get_header_value("Content-Length");
    char* end = nullptr;
    // strtoull stops at the first non-digit and leaves end pointing at it.
    body.length = std::strtoull(declared.c_str(), &end, 10);
    // A chunked body has no declared length, so the limit is enforced only while reading.
    if (chunked)
        body.length = 0;
    else if (declared.empty() || *end != '\0' || declared.front() == '-')
        body.length = limit + 1; // an unreadable length is refused like a long one
    if (body.length > limit) {
        body.refusal = 413;
        // Read and dropped, so that the client gets to read the refusal (the transport skips
        // what is over its own limit likewise; the request's deadline bounds both).
        if (body.multipart)
            reader([](const httplib::MultipartFormData&) { return true; }, [](const char*, std::size_t) { return true; });
        else
            reader([](const char*, std::size_t) { return true; });
        return body;
    }
    std::size_t received = 0;
    // Counts every byte received, part names and headers included, and flags 413 on the first byte
    // past the limit; returning false stops the reader.
    auto within = [&](std::size_t more) {
        received += more;
        if (received <= limit)
            return true;
        body.refusal = 413;
        return false;
    };
    bool whole = false;
    if (body.multipart) {
        httplib::MultipartFormData* current = nullptr;
        whole = reader(
            [&](const httplib::MultipartFormData& header) {
                // parts keeps every part under its name; the pointer stays valid as further parts
                // are added, and data is appended to the most recent part.
                current = &body.parts.emplace(header.name, header)->second;
                return within(header.name.size() + header.filename.size() + header.content_type.size());
            },
            [&](const char* data, std::size_t length) {
                // Data arriving before any part header is refused.
                if (!within(length) || !current)
                    return false;
                current->content.append(data, length);
                return true;
            });
    } else {
        // The declared length has already been held to the limit, so this reserves at most limit
        // bytes.
        body.text.reserve(body.length);
        whole = reader([&](const char* data, std::size_t length) {
            if (!within(length))
                return false;
            body.text.append(data, length);
            return true;
        });
    }
    // Records whichever is larger, the declared length or the bytes actually received.
    body.length = std::max(body.length, received);
    // The reader stopped early without a 413, so the body is incomplete: 400.
    if (!whole && body.refusal == 0)
        body.refusal = 400;
    return body;
}

Received Received::parse(RequestBody& body)
{
    Received received;
    received.m_form = body.multipart;
    if (body.multipart) {
        parseForm(body, received);
        return received;
    }
    // Parses without exceptions; malformed text yields a discarded value.
    auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(body.text, nullptr, false));
    if (parsed->is_discarded() || !parsed->is_object()) {
        // Input that is not a JSON object is logged as its raw text, and wellFormed stays false.
        received.logged = std::make_shared<nlohmann::json>(std::move(body.text));
        return received;
    }
    received.wellFormed = true;
    auto digest = parsed->find("digest");
    // A digest that is not a string counts as absent.
    received.hasDigest = digest != parsed->end() && digest->is_string();
    if (received.hasDigest)
        received.digest = digest->get<std::string>();
    received.logged = std::move(parsed);
    return received;
}

const nlohmann::json& Received::params() const
{
    // For JSON the whole parsed object, digest included, serves as the parameters; for forms it is
    // formParams, which leaves out the digest and the image.
    return m_form || !logged ? formParams : *logged;
}

bool Received::signedWith(const Digest& signer) const
{
    if (!hasDigest)
        return false;
    // A form is signed over its text fields, with the image in dataText form; a JSON body is
    // signed over the whole parsed object.
    return digest == (m_form ? signer.sign(signedTexts) : signer.sign(*logged));
}

} // namespace standin
