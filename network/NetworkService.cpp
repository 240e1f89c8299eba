/*
 * Builds, sends and completes the service's requests on one shared HTTP client. Each request
 * merges the app's parameter block into its parameters and goes to the service base plus the
 * command. Its completion comes from deliver, which reads, decodes and shape-checks the reply
 * before calling the success block. POST sends JSON, GET a query string, and the photo upload a
 * multipart form.
 */
#include "network/NetworkService.h"

#include <algorithm>
#include <cctype>

#include "CommonProject/Src/Helper/ServiceReplyShape.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "network/NetWorkHepler.h"
#include "network/PreHelper+ParameterBlock.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

std::string commandAddress(const std::string& command)
{
    return Settings::current().serviceBase() + command;
}

// A reply the screens can read: a refusal by the service, or a Result object of the shape the
// command's screen needs.
bool fitsItsScreen(const std::string& command, const sf::Value& decoded)
{
    const ServiceReplyShape* shape = ServiceReplyShape::of(command);
    const sf::Value result = decoded["VisitorResult"];
    // A command with no registered shape, or a reply with no "VisitorResult" as in a refusal,
    // counts as fitting.
    return !shape || result.isNone() || shape->fits(result);
}

sf::HttpClient::Completion deliver(std::string command, std::string url, sf::Value tag, NetworkService::Success success,
    NetworkService::Failure failure, bool alertWithoutFailureBlock)
{
    return [command = std::move(command), url = std::move(url), tag = std::move(tag), success = std::move(success),
               failure = std::move(failure), alertWithoutFailureBlock](const sf::HttpResponse& response) {
        // With a failure block, the alert shows and then the block runs. Without one, the alert
        // shows only when alertWithoutFailureBlock is set, as the photo upload sets it.
        auto fail = [&](int error) {
            if (failure) {
                NetWorkHepler::requestFailed(error);
                failure();
            } else if (alertWithoutFailureBlock) {
                NetWorkHepler::requestFailed(error);
            }
        };
        sf::Value reply;
        if (int error = NetWorkHepler::readReply(response, reply); error != 0)
            return fail(error);
        sf::Value decoded = NetWorkHepler::decodeCleanedReply(reply, url, tag);
        // Code 200 without data decodes to none, and neither block runs.
        if (decoded.isNone())
            return;
        // A reply of the wrong shape is handled like an unreadable one, with the same error code
        // and alert.
        if (!fitsItsScreen(command, decoded))
            return fail(NetWorkHepler::kNotJsonError);
        if (success)
            success(decoded);
    };
}

// Form-field bytes: data as it is, anything else as its text.
std::string formBytes(const sf::Value& value)
{
    return value.isData() ? std::string(value.data().bytes.begin(), value.data().bytes.end()) : value.description();
}

std::string queryString(const sf::Value& parameters)
{
    std::string query;
    // Keys follow the dictionary's own iteration order; an empty dictionary gives an empty string,
    // so the GET address then ends in a bare "?".
    for (const auto& [key, value] : *parameters.dictionaryStorage()) {
        if (!query.empty())
            query += '&';
        query += sf::HttpClient::percentEscape(key) + "=" + sf::HttpClient::percentEscape(value.description());
    }
    return query;
}

// The service's host: what lies between "://" and the port or the path ("[...]" for IPv6).
std::string serviceHost()
{
    const std::string base = Settings::current().serviceBase();
    const auto scheme = base.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    if (base.compare(start, 1, "[") == 0) {
        const auto close = base.find(']', start);
        return close == std::string::npos ? std::string() : base.substr(start + 1, close - start - 1);
    }
    const auto end = base.find_first_of(":/", start);
    return base.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

sf::HttpClient& NetworkService::sessionManager()
{
    // Made once; its reachability monitoring then watches the service's host.
    static sf::HttpClient& client = []() -> sf::HttpClient& {
        auto& shared = sf::HttpClient::shared();
        shared.reachability().setHost(serviceHost());
        return shared;
    }();
    return client;
}

void NetworkService::dismissSpinner()
{
    sf::ProgressHUD::dismiss();
}

void NetworkService::postRequestWithURL(const std::string& command, sf::Value parameters, const sf::Value& tag,
    Success success, Failure failure)
{
    // Every POST except "training" and "index" shows the spinner; GET and the photo upload show
    // none.
    if (command != "training" && command != "index")
        sf::ProgressHUD::show();
    std::string url = commandAddress(command);
    sf::Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), parameters);

    sf::HttpRequest request;
    request.url = url;
    request.headers = { { "Content-Type", "application/json" }, { "Accept", "application/json" } };
    request.body = body.toJson();
    sessionManager().send(std::move(request), deliver(command, url, tag, std::move(success), std::move(failure), false));
}

void NetworkService::submitPhotoToSever(const std::string& command, const sf::Value& parameters, const sf::Value& tag,
    Success onSuccess)
{
    // The merge works on a copy, so the caller's dictionary stays as it was; a non-dictionary
    // becomes an empty one.
    sf::Value copy = parameters.isDictionary() ? parameters.shallowCopy() : sf::Value::dictionary();
    sf::Value cleaned = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), copy);
    std::string url = commandAddress(command);

    sf::HttpRequest request;
    request.url = url;
    request.headers = { { "Accept", "application/json" } };
    // Every field, "value" included, goes as a text part; the image bytes then follow again under
    // "value" as a file part named rsImage.
    for (const auto& [key, value] : *cleaned.dictionaryStorage())
        request.form.push_back({ key, formBytes(value), {}, {} });
    request.form.push_back({ "value", formBytes(cleaned["value"]), "rsImage", "image/jpg" });
    // There is no failure block, but alerts are on, so a failed upload still shows the alert.
    sessionManager().send(std::move(request), deliver(command, url, tag, std::move(onSuccess), nullptr, true));
}

void NetworkService::getRequestWithURL(const std::string& command, sf::Value parameters, const sf::Value& tag,
    Success success, Failure failure)
{
    std::string url = commandAddress(command);
    sf::Value cleaned = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), parameters);

    sf::HttpRequest request;
    request.method = "GET";
    // deliver gets the address without the query, so "VisitorUrl" holds the bare command address.
    request.url = url + "?" + queryString(cleaned);
    request.headers = { { "Accept", "application/json" } };
    sessionManager().send(std::move(request), deliver(command, url, tag, std::move(success), std::move(failure), false));
}

void NetworkService::cancelRequest()
{
    sessionManager().cancelMostRecent();
}
