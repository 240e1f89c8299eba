#pragma once

#include <functional>
#include <string>

#include "foundation/HttpClient.h"
#include "foundation/Value.h"

// Sends the service's commands. Per request exactly one block runs on the main thread, or
// neither: the success block with the decoded reply, or (after the failure alert) the
// failure block. A reply of the wrong shape for its command's screen (ServiceReplyShape) is a
// reply that cannot be read: it fails as a transport failure does. A request keeps its
// blocks, and what they hold, until then.
class NetworkService {
public:
    using Success = std::function<void(const sf::Value& reply)>;
    using Failure = std::function<void()>;

    NetworkService() = delete;

    static sf::HttpClient& sessionManager();
    // The failure block nearly every screen gives: the alert has shown, so only the spinner
    // goes. Pass an empty block instead to fail silently, without the alert.
    static void dismissSpinner();
    // The caller's dictionary receives the parameter block and "digest" in place.
    static void postRequestWithURL(const std::string& command, sf::Value parameters, const sf::Value& tag,
        Success success, Failure failure = dismissSpinner);
    // Multipart upload of the parameters with the image bytes under "value"; the caller's
    // dictionary is left unchanged. Failures show the alert only.
    static void submitPhotoToSever(const std::string& command, const sf::Value& parameters, const sf::Value& tag,
        Success onSuccess);
    static void getRequestWithURL(const std::string& command, sf::Value parameters, const sf::Value& tag,
        Success success, Failure failure = dismissSpinner);
    static void cancelRequest();
};
