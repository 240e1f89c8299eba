/*
 * Parses and normalises addresses with libcurl's URL interface, and answers simple questions about
 * the stored address text.
 */
#include "ui/web/URLRequest.h"

#include "foundation/CurlLibrary.h"

namespace sf {

URLRequest URLRequest::requestWithURL(const std::string& text)
{
    URLRequest request;
    // Empty text returns an empty request without touching libcurl.
    if (text.empty())
        return request;
    const auto& curl = CurlLibrary::get();
    CURLU* url = curl.url();
    // CURLU_NON_SUPPORT_SCHEME lets other schemes parse too, so hasWebScheme is still needed; text
    // that fails to parse leaves url empty.
    if (curl.url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* normalised = nullptr;
        if (curl.url_get(url, CURLUPART_URL, &normalised, 0) == CURLUE_OK && normalised) {
            request.url = normalised;
            curl.free(normalised);
        }
    }
    curl.url_cleanup(url);
    return request;
}

bool URLRequest::hasWebScheme() const
{
    return url.starts_with("http://") || url.starts_with("https://");
}

std::string URLRequest::urlWithoutFragment() const
{
    // With no '#', find gives npos and substr keeps the whole address.
    return url.substr(0, url.find('#'));
}

} // namespace sf
