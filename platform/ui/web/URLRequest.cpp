#include "ui/web/URLRequest.h"

#include <curl/curl.h>

namespace sf {

URLRequest URLRequest::requestWithURL(const std::string& text)
{
    URLRequest request;
    if (text.empty())
        return request;
    CURLU* url = curl_url();
    if (curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* normalised = nullptr;
        if (curl_url_get(url, CURLUPART_URL, &normalised, 0) == CURLUE_OK && normalised) {
            request.url = normalised;
            curl_free(normalised);
        }
    }
    curl_url_cleanup(url);
    return request;
}

bool URLRequest::hasWebScheme() const
{
    return url.starts_with("http://") || url.starts_with("https://");
}

std::string URLRequest::urlWithoutFragment() const
{
    return url.substr(0, url.find('#'));
}

} // namespace sf
