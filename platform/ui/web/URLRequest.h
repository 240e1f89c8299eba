#pragma once

#include <string>

namespace sf {

// A request for one address. The address is absolute and normalised, or empty when the text
// given did not parse as one.
struct URLRequest {
    std::string url;

    static URLRequest requestWithURL(const std::string& text);
    bool isEmpty() const { return url.empty(); }
    // "http" or "https": the only schemes the web view loads.
    bool hasWebScheme() const;
    // The address without its "#fragment".
    std::string urlWithoutFragment() const;
};

} // namespace sf
