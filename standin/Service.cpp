#include "standin/Service.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "standin/Artwork.h"
#include "standin/BodyLimits.h"
#include "standin/Envelope.h"
#include "standin/Geocoder.h"
#include "standin/ImageCheck.h"
#include "standin/MapTiles.h"
#include "standin/RequestBody.h"

namespace standin {

namespace {

constexpr const char* kJson = "application/json";
// A Delay fault sleeps at most this long, and never less than zero, whatever seconds the control
// was given.
constexpr double kMaxDelaySeconds = 600;
// Each connection has a thread of its own, up to this many.
constexpr std::size_t kMaxThreads = 256;

// The commands that only read the state run side by side.
bool onlyReads(const std::string& command)
{
    // These commands run under the shared lock together, so each must only read the store; any
    // other command takes the lock exclusively.
    static const char* const kReaders[] = { "me", "get_sport_item_resource", "training", "get_oil_table",
        "get_oneday_detail", "get_calendar", "get_history_record", "get_report", "index", "get_child_xeight",
        "get_assist_list" };
    return std::any_of(std::begin(kReaders), std::end(kReaders), [&command](const char* name) { return command == name; });
}

// No SO_REUSEPORT: a second service on a port in use must fail to bind, not share the port.
void prepareSocket(socket_t socket)
{
    // SO_REUSEADDR lets a restart bind while old connections sit in TIME_WAIT, and TCP_NODELAY
    // sends small replies without waiting.
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string dumped(const nlohmann::json& value)
{
    // The replace handler puts U+FFFD in place of invalid UTF-8 instead of throwing, so dumping a
    // logged body never fails.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

Service::Service(nlohmann::json fixture, std::string digestKey, ServiceOptions options)
    : m_server(options.connections)
    , m_store(std::move(fixture))
    , m_controls(options.requestLogLength)
    , m_digest(std::move(digestKey))
{
    // These limits live on the store's SentCodes; Store::reset only empties its maps, so the
    // limits outlast __reset.
    m_store.sentCodes().setLifetime(options.codeLifetimeSeconds);
    m_store.sentCodes().setAskLimits(options.smsIntervalSeconds, options.smsPerHour);
    addAccountCommands(m_commands);
    addFamilyCommands(m_commands);
    addTrainingCommands(m_commands);
    addHistoryCommands(m_commands);
    addGrowthCommands(m_commands);
    // Artwork is painted once for the fixture's items; reset clears only uploads, so these images
    // stay.
    Artwork::paintAll(m_images, m_store.items());
    // Anything over the form limit is refused by the transport with 413 before any handler sees
    // it.
    m_server.set_payload_max_length(BodyLimits::kMaxFormBytes);
    m_server.set_socket_options(prepareSocket);
    m_server.set_tcp_nodelay(true);
    m_server.new_task_queue = [] { return new GrowingThreadPool(kMaxThreads); };
    // A body refused by the transport gets the envelope too.
    m_server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            // Only 413 is rewritten, as HTTP 200 with the refusal envelope, like other refused
            // commands; every other transport error keeps httplib's handling.
            if (response.status != 413)
                return httplib::Server::HandlerResponse::Unhandled;
            response.status = 200;
            response.set_content(Envelope::refusal(413, "请求过大"), kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    routes();
}

int Service::bind(const std::string& host, int port)
{
    m_host = host;
    // Port 0 lets httplib pick a free port; bind_to_any_port returns that port, or -1 when binding
    // fails.
    if (port == 0)
        m_port = m_server.bind_to_any_port(host);
    else
        m_port = m_server.bind_to_port(host.c_str(), port) ? port : -1;
    // The base URL is built even when binding failed, then holding -1; commands receive it as
    // their context's base URL.
    m_baseUrl = "http://" + m_host + ":" + std::to_string(m_port) + "/";
    if (m_port > 0)
        m_server.widenBacklog();
    return m_port;
}

bool Service::run()
{
    // Needs a successful bind() first; it blocks while serving and returns only after stop() or a
    // failure.
    return m_server.listen_after_bind();
}

void Service::stop()
{
    m_server.stop();
}

std::string Service::baseUrl() const
{
    return m_baseUrl;
}

void Service::routes()
{
    m_server.Get("/__requests", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(dumped(m_controls.requests()), kJson);
    });
    // Image names admit only letters, digits, underscore and hyphen, so no path separator reaches
    // the library.
    m_server.Get(R"(/images/([A-Za-z0-9_-]+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
        handleImage(request.matches[1].str(), response);
    });
    // Three numbers of one to ten digits each, passed to MapTiles::png in the order they appear.
    m_server.Get(R"(/tiles/(\d{1,10})/(\d{1,10})/(\d{1,10})\.png)",
        [this](const httplib::Request& request, httplib::Response& response) { handleTile(request, response); });
    m_server.Get("/geocode/reverse",
        [this](const httplib::Request& request, httplib::Response& response) { handleGeocode(request, response); });
    // Commands and controls alike; the body is read here, within its limits, or not at all.
    m_server.Post(R"(/([A-Za-z0-9_]+))",
        [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
            handlePost(request.matches[1].str(), request, response, reader);
        });
}

void Service::handlePost(const std::string& name, const httplib::Request& request, httplib::Response& response,
    const httplib::ContentReader& reader)
{
    // Controls read their body here too, so every POST meets the same limits.
    RequestBody body = RequestBody::read(request, reader);
    // What was not read of a refused body is still on the connection.
    if (body.refusal != 0)
        LimitedServer::closeAfterReply();
    // Control names are checked before the command table, so a command of the same name is never
    // reached; __reset and __clear_requests ignore the body.
    if (name == "__reset") {
        reset();
        response.set_content(R"({"ok":true})", kJson);
    } else if (name == "__clear_requests") {
        m_controls.clearRequests();
        response.set_content(R"({"ok":true})", kJson);
    } else if (name == "__control") {
        handleControl(body, response);
    } else if (name == "__sms_code") {
        handleSmsCode(body, response);
    } else {
        handleCommand(name, body, response);
    }
}

std::pair<int, std::string> Service::screen(const RequestBody& body)
{
    // A 413 keeps its code; any other refusal from reading the body becomes 400.
    if (body.refusal == 413)
        return { 413, "请求过大" };
    if (body.refusal != 0)
        return { 400, "请求格式错误" };
    // Only a JSON body is measured for depth, on its text before any parse, so the parser never
    // sees deep nesting.
    if (!body.multipart && BodyLimits::nestingDepth(body.text) > BodyLimits::kMaxDepth)
        return { 400, "请求嵌套过深" };
    return { 0, {} };
}

void Service::handleCommand(const std::string& command, RequestBody& body, httplib::Response& response)
{
    // Oversized and deeply nested bodies are refused unparsed, and logged by their length only.
    auto [code, msg] = screen(body);
    // Stays not well formed when the body is refused, and is then unused.
    Received received;
    if (code != 0) {
        m_controls.log(command, std::make_shared<const nlohmann::json>(nlohmann::json { { "length", body.length } }), code, 0);
    } else {
        received = Received::parse(body);
        if (!received.wellFormed)
            code = 400, msg = "请求格式错误";
        else if (!received.signedWith(m_digest))
            code = 401, msg = "签名错误";
        else if (!m_commands.count(command))
            code = 404, msg = "未知命令";
        // Every parsed request is logged, refused or not, with 200 standing for one that passed
        // the checks. A form is logged with kMaxLoggedBytes + 1 whatever its size.
        m_controls.log(command, received.logged, code ? code : 200, body.multipart ? Controls::kMaxLoggedBytes + 1 : body.length);
    }

    // Faults apply to refused requests too, after the request is logged, so the log shows what was
    // asked even when the reply is replaced.
    auto fault = m_controls.anyFault() ? m_controls.faultFor(command) : Controls::Fault {};
    // Delay then goes on to the normal reply, while 500, NotJson and Reply replace it outright.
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
    } else if (fault.mode == Controls::Mode::Reply) {
        response.set_content(fault.body, kJson);
        return;
    }
    // WrongType keeps the normal body and labels it text/html.
    const char* contentType = fault.mode == Controls::Mode::WrongType ? "text/html" : kJson;

    // Refusals go out with HTTP 200 and the code inside the envelope.
    if (code != 0) {
        response.set_content(Envelope::refusal(code, msg), contentType);
        return;
    }
    // Any std::exception from the command becomes a 500 refusal in the envelope, still sent with
    // HTTP 200.
    try {
        nlohmann::json data = runCommand(command, received);
        response.set_content(Envelope::accepted(data), contentType);
    } catch (const std::exception&) {
        response.set_content(Envelope::refusal(500, "服务器繁忙，请稍后重试"), contentType);
    }
}

nlohmann::json Service::runCommand(const std::string& command, Received& received)
{
    // The context refers to received's params and image, which outlive the call.
    CommandContext context { m_store, received.params(), m_baseUrl, nullptr, {}, std::nullopt };
    if (!received.image.empty()) {
        context.image = &received.image;
        // Decoded before the state is locked: it is the slow part of an upload.
        context.imageVerdict = ImageCheck::check(received.image);
    }
    context.storeImage = [this](const std::string& owner, const std::string& bytes) {
        return m_images.putUpload(owner, bytes);
    };
    // at() cannot throw here: handleCommand only runs a command that count() found.
    const Command& run = m_commands.at(command);
    if (onlyReads(command)) {
        std::shared_lock lock(m_stateMutex);
        return run(context);
    }
    std::unique_lock lock(m_stateMutex);
    return run(context);
}

void Service::handleControl(const RequestBody& body, httplib::Response& response)
{
    auto fail = [&response](const std::string& error) {
        response.status = 400;
        response.set_content(dumped({ { "ok", false }, { "error", error } }), kJson);
    };
    if (screen(body).first != 0)
        return fail("body too large or too deep");
    // With exceptions off, bad JSON yields a discarded value, which fails is_object() below.
    auto request = nlohmann::json::parse(body.text, nullptr, false);
    if (!request.is_object() || !request.contains("command") || !request["command"].is_string())
        return fail("expected {\"command\": name, \"mode\": mode, \"seconds\": n}");
    // A missing "mode" means "normal".
    std::string modeText = "normal";
    if (request.contains("mode")) {
        if (!request["mode"].is_string())
            return fail("mode must be a text");
        modeText = request["mode"].get<std::string>();
    }
    auto mode = Controls::parseMode(modeText);
    if (!mode)
        return fail("unknown mode");
    // Delay uses this, 12 seconds, when no "seconds" is given.
    double seconds = 12;
    if (request.contains("seconds")) {
        // A negative value, such as {"seconds": -1}, is refused.
        if (!request["seconds"].is_number() || !(request["seconds"].get<double>() >= 0))
            return fail("seconds must be a number of at least 0");
        seconds = request["seconds"].get<double>();
    }
    std::string reply;
    if (*mode == Controls::Mode::Reply) {
        if (!request.contains("data"))
            return fail("mode reply needs \"data\": the reply's data member");
        // Reply's data is wrapped in the accepted envelope once here, and each later hit sends
        // that text as it is.
        reply = Envelope::accepted(request["data"]);
    }
    // Faults are keyed by command name, and any name is accepted, even one not in the table.
    m_controls.setFault(request["command"].get<std::string>(), { *mode, seconds, std::move(reply) });
    response.set_content(R"({"ok":true})", kJson);
}

void Service::handleSmsCode(const RequestBody& body, httplib::Response& response)
{
    // A refused body becomes JSON null, which fails the object test and gets the same 400 as
    // malformed input.
    auto request = screen(body).first == 0 ? nlohmann::json::parse(body.text, nullptr, false) : nlohmann::json();
    if (!request.is_object() || !request.contains("code") || !request["code"].is_string()) {
        response.status = 400;
        response.set_content(R"({"ok":false,"error":"expected {\"code\": text}"})", kJson);
        return;
    }
    // Exclusive: the fixed code is store state, and Store::reset clears it.
    std::unique_lock lock(m_stateMutex);
    m_store.setFixedCode(request["code"].get<std::string>());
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
    // The image stays alive as long as the reply is being written.
    response.set_content_provider(image->bytes.size(), image->contentType.c_str(),
        [image](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // The min trims the last chunk: for 1000 bytes, offset 800 and length 4096, it writes
            // 200 bytes.
            return sink.write(image->bytes.data() + offset, std::min(length, image->bytes.size() - offset));
        });
}

void Service::handleTile(const httplib::Request& request, httplib::Response& response)
{
    // The route's pattern guarantees digits, so strtol always reads a number.
    auto number = [&request](int i) { return std::strtol(request.matches[static_cast<std::size_t>(i)].str().c_str(), nullptr, 10); };
    // An empty result means MapTiles has no tile for those numbers, which answers 404.
    auto tile = MapTiles::png(number(1), number(2), number(3));
    if (!tile) {
        response.status = 404;
        response.set_content("no such tile", "text/plain");
        return;
    }
    response.set_content(*tile, "image/png");
}

void Service::handleGeocode(const httplib::Request& request, httplib::Response& response)
{
    // A missing lat or lon reaches Geocoder as an empty text, because get_param_value returns one
    // when the parameter is absent.
    auto reply = Geocoder::reverse(request.get_param_value("lat"), request.get_param_value("lon"));
    if (!reply) {
        response.status = 400;
        response.set_content(R"({"error":"expected lat and lon in degrees"})", kJson);
        return;
    }
    response.set_content(*reply, kJson);
}

void Service::reset()
{
    {
        std::unique_lock lock(m_stateMutex);
        m_store.reset();
        m_images.clearUploads();
        // Faults are cleared, but the request log is kept; only __clear_requests empties it.
        m_controls.clearFaults();
    }
    // Hands what the dropped state and uploads held back to the system.
    ::malloc_trim(0);
}

} // namespace standin
