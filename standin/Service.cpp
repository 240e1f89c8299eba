#include "standin/Service.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "standin/Artwork.h"
#include "standin/BodyLimits.h"

namespace standin {

namespace {

constexpr const char* kJson = "application/json";
constexpr double kMaxDelaySeconds = 600;
// Enough workers that fifty kept-alive clients are served side by side.
constexpr std::size_t kWorkerThreads = 64;
constexpr std::size_t kRequestsPerConnection = 1000;

std::string dumped(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Small replies go out at once rather than waiting for the client's acknowledgement. No
// SO_REUSEPORT: a second service on a port in use must fail to bind, not share the port.
void prepareSocket(socket_t socket)
{
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

// A request as the commands see it, whether it came as JSON or as a multipart form.
struct Service::Received {
    bool wellFormed { false };
    nlohmann::json params = nlohmann::json::object(); // what the command reads
    nlohmann::json logged; // what the request log shows
    std::map<std::string, std::string> signedTexts; // what the digest covers
    std::string digest;
    bool hasDigest { false };
    std::string image;
};

Service::Service(nlohmann::json fixture, std::string digestKey, ServiceOptions options)
    : m_store(std::move(fixture))
    , m_controls(options.requestLogLength)
    , m_digest(std::move(digestKey))
{
    m_store.sentCodes().setLifetime(options.codeLifetimeSeconds);
    addAccountCommands(m_commands);
    addFamilyCommands(m_commands);
    addTrainingCommands(m_commands);
    addHistoryCommands(m_commands);
    addGrowthCommands(m_commands);
    Artwork::paintAll(m_images, m_store.items());
    m_server.set_payload_max_length(BodyLimits::kMaxRequestBytes);
    // Accepted sockets inherit these from the listening one.
    m_server.set_socket_options(prepareSocket);
    m_server.set_tcp_nodelay(true);
    m_server.set_keep_alive_max_count(kRequestsPerConnection);
    m_server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // A body over the transport's limit gets the envelope too.
    m_server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (response.status != 413)
                return httplib::Server::HandlerResponse::Unhandled;
            response.status = 200;
            response.set_content(envelope(413, "请求过大", nullptr), kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    routes();
}

int Service::bind(const std::string& host, int port)
{
    m_host = host;
    if (port == 0)
        m_port = m_server.bind_to_any_port(host);
    else
        m_port = m_server.bind_to_port(host.c_str(), port) ? port : -1;
    return m_port;
}

bool Service::run()
{
    return m_server.listen_after_bind();
}

void Service::stop()
{
    m_server.stop();
}

std::string Service::baseUrl() const
{
    return "http://" + m_host + ":" + std::to_string(m_port) + "/";
}

void Service::routes()
{
    // Registered before the catch-all command route, which would match them too.
    m_server.Post("/__control", [this](const httplib::Request& request, httplib::Response& response) {
        handleControl(request, response);
    });
    m_server.Post("/__reset", [this](const httplib::Request&, httplib::Response& response) {
        reset();
        response.set_content(R"({"ok":true})", kJson);
    });
    m_server.Post("/__clear_requests", [this](const httplib::Request&, httplib::Response& response) {
        m_controls.clearRequests();
        response.set_content(R"({"ok":true})", kJson);
    });
    m_server.Post("/__sms_code", [this](const httplib::Request& request, httplib::Response& response) {
        handleSmsCode(request, response);
    });
    m_server.Get("/__requests", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(dumped(m_controls.requests()), kJson);
    });
    m_server.Get(R"(/images/([A-Za-z0-9_]+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
        handleImage(request.matches[1].str(), response);
    });
    m_server.Post(R"(/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        handleCommand(request.matches[1].str(), request, response);
    });
}

Service::Received Service::receive(const httplib::Request& request)
{
    Received received;
    if (request.is_multipart_form_data()) {
        received.wellFormed = true;
        received.logged = nlohmann::json::object();
        std::string fileImage;
        nlohmann::json files = nlohmann::json::array();
        for (const auto& [name, part] : request.files) {
            if (!part.filename.empty()) {
                files.push_back({ { "name", name }, { "filename", part.filename },
                    { "content_type", part.content_type }, { "length", part.content.size() } });
                if (name == "value" && fileImage.empty())
                    fileImage = part.content;
                continue;
            }
            if (received.signedTexts.count(name))
                continue;
            if (name == "value") {
                received.image = part.content;
                received.signedTexts[name] = Digest::dataText(part.content);
                received.logged[name] = part.content.size();
                continue;
            }
            received.signedTexts[name] = part.content;
            received.logged[name] = part.content;
            if (name == "digest") {
                received.hasDigest = true;
                received.digest = part.content;
            } else {
                received.params[name] = part.content;
            }
        }
        if (!fileImage.empty()) {
            // The digest covers the form field "value": a file part with other bytes is unsigned.
            if (fileImage != received.image || !received.signedTexts.count("value"))
                received.hasDigest = false;
            received.image = fileImage;
        }
        if (!files.empty())
            received.logged["__files"] = std::move(files);
        return received;
    }

    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        received.logged = request.body;
        return received;
    }
    received.wellFormed = true;
    received.logged = body;
    for (const auto& [key, value] : body.items()) {
        if (key == "digest") {
            received.hasDigest = value.is_string();
            received.digest = received.hasDigest ? value.get<std::string>() : std::string();
            continue;
        }
        received.signedTexts[key] = Digest::valueText(value);
        received.params[key] = value;
    }
    return received;
}

std::pair<int, std::string> Service::screen(const httplib::Request& request)
{
    if (request.is_multipart_form_data())
        return { 0, {} };
    if (request.body.size() > BodyLimits::kMaxJsonBytes)
        return { 413, "请求过大" };
    if (BodyLimits::nestingDepth(request.body) > BodyLimits::kMaxDepth)
        return { 400, "请求嵌套过深" };
    return { 0, {} };
}

void Service::handleCommand(const std::string& command, const httplib::Request& request, httplib::Response& response)
{
    // Oversized and deeply nested bodies are refused unparsed, and logged by their length only.
    auto [code, msg] = screen(request);
    Received received;
    if (code != 0) {
        m_controls.log(command, { { "length", request.body.size() } }, code);
    } else {
        received = receive(request);
        if (!received.wellFormed)
            code = 400, msg = "请求格式错误";
        else if (!received.hasDigest || received.digest != m_digest.sign(received.signedTexts))
            code = 401, msg = "签名错误";
        else if (!m_commands.count(command))
            code = 404, msg = "未知命令";
        m_controls.log(command, received.logged, code ? code : 200);
    }

    auto fault = m_controls.faultFor(command);
    if (fault.mode == Controls::Mode::Delay) {
        // The sleep holds no lock, so other requests go on meanwhile.
        std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(fault.seconds, 0.0, kMaxDelaySeconds)));
    } else if (fault.mode == Controls::Mode::Status500) {
        response.status = 500;
        response.set_content("Internal Server Error", "text/plain");
        return;
    } else if (fault.mode == Controls::Mode::NotJson) {
        response.set_content("<html><body>服务器维护中</body></html>", kJson);
        return;
    }
    const char* contentType = fault.mode == Controls::Mode::WrongType ? "text/html" : kJson;

    if (code != 0) {
        response.set_content(envelope(code, msg, nullptr), contentType);
        return;
    }
    try {
        nlohmann::json data = runCommand(command, received);
        response.set_content(envelope(200, "", &data), contentType);
    } catch (const std::exception&) {
        response.set_content(envelope(500, "服务器繁忙，请稍后重试", nullptr), contentType);
    }
}

nlohmann::json Service::runCommand(const std::string& command, Received& received)
{
    std::lock_guard lock(m_stateMutex);
    CommandContext context { m_store, received.params, baseUrl(), nullptr, {} };
    if (!received.image.empty())
        context.image = &received.image;
    context.storeImage = [this](const std::string& bytes) { return m_images.putUpload(bytes); };
    return m_commands.at(command)(context);
}

void Service::handleControl(const httplib::Request& request, httplib::Response& response)
{
    auto fail = [&response](const std::string& error) {
        response.status = 400;
        response.set_content(dumped({ { "ok", false }, { "error", error } }), kJson);
    };
    if (screen(request).first != 0)
        return fail("body too large or too deep");
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("command") || !body["command"].is_string())
        return fail("expected {\"command\": name, \"mode\": mode, \"seconds\": n}");
    std::string modeText = "normal";
    if (body.contains("mode")) {
        if (!body["mode"].is_string())
            return fail("mode must be a text");
        modeText = body["mode"].get<std::string>();
    }
    auto mode = Controls::parseMode(modeText);
    if (!mode)
        return fail("unknown mode");
    double seconds = 12;
    if (body.contains("seconds")) {
        if (!body["seconds"].is_number() || !(body["seconds"].get<double>() >= 0))
            return fail("seconds must be a number of at least 0");
        seconds = body["seconds"].get<double>();
    }
    m_controls.setFault(body["command"].get<std::string>(), { *mode, seconds });
    response.set_content(R"({"ok":true})", kJson);
}

void Service::handleSmsCode(const httplib::Request& request, httplib::Response& response)
{
    auto body = screen(request).first == 0 ? nlohmann::json::parse(request.body, nullptr, false) : nlohmann::json();
    if (!body.is_object() || !body.contains("code") || !body["code"].is_string()) {
        response.status = 400;
        response.set_content(R"({"ok":false,"error":"expected {\"code\": text}"})", kJson);
        return;
    }
    std::lock_guard lock(m_stateMutex);
    m_store.setFixedCode(body["code"].get<std::string>());
    response.set_content(R"({"ok":true})", kJson);
}

void Service::handleImage(const std::string& name, httplib::Response& response)
{
    auto image = m_images.get(name);
    if (!image) {
        response.status = 404;
        response.set_content("no such image", "text/plain");
        return;
    }
    response.set_content(image->bytes, image->contentType.c_str());
}

void Service::reset()
{
    std::lock_guard lock(m_stateMutex);
    m_store.reset();
    m_images.clearUploads();
    m_controls.clearFaults();
}

std::string Service::envelope(int code, const std::string& msg, const nlohmann::json* data)
{
    nlohmann::json reply = { { "header", { { "code", code }, { "msg", msg } } } };
    reply["data"] = data ? *data : nlohmann::json::object();
    return dumped(reply);
}

} // namespace standin
