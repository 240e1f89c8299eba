#pragma once

#include <curl/curl.h>

namespace sf {

// libcurl, loaded on first use: a start that sends nothing before its first frame never maps
// curl and its long chain of TLS, Kerberos and LDAP libraries. Only the types and constants
// come from the headers; every call goes through this table.
struct CurlLibrary {
#define SF_CURL_FUNCTIONS(X) \
    X(global_init)           \
    X(multi_init)            \
    X(multi_cleanup)         \
    X(multi_wakeup)          \
    X(multi_add_handle)      \
    X(multi_remove_handle)   \
    X(multi_perform)         \
    X(multi_info_read)       \
    X(multi_poll)            \
    X(easy_init)             \
    X(easy_cleanup)          \
    X(easy_setopt)           \
    X(easy_getinfo)          \
    X(slist_append)          \
    X(slist_free_all)        \
    X(mime_init)             \
    X(mime_free)             \
    X(mime_addpart)          \
    X(mime_name)             \
    X(mime_data)             \
    X(mime_filename)         \
    X(mime_type)             \
    X(url)                   \
    X(url_cleanup)           \
    X(url_set)               \
    X(url_get)               \
    X(free)

// The argument names a member, which parentheses cannot enclose.
#define SF_CURL_MEMBER(name) decltype(&::curl_##name) name { nullptr }; // NOLINT(bugprone-macro-parentheses)
    SF_CURL_FUNCTIONS(SF_CURL_MEMBER)
#undef SF_CURL_MEMBER

    // The library, loaded and set up (curl_global_init) on the first call. The app cannot work
    // without it, so a missing library ends the process as the loader would have at start.
    static const CurlLibrary& get();
};

} // namespace sf
