// The service under abuse: floods of records, slow clients, large bodies and uploads, and
// code guessing.
#include <chrono>
#include <fstream>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "standin/StandinTestSupport.h"

namespace {

using StandinAbuse = StandinTest;
using Clock = std::chrono::steady_clock;

// AddressSanitizer's allocator keeps freed memory in quarantine, so resident memory says
// nothing about what the service keeps there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

// Measures against steady_clock, so changes to the wall clock cannot affect the timings.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST_F(StandinAbuse, PlanAndHistoryStayQuickAfterAHundredThousandRecords)
{
    // Loads the shared fixture and appends one series of 100000 scores for student 31, item 3. The
    // scores cycle from 60 to 139 (60 + i % 80). The result is written to a temporary file for a
    // separate process.
    std::ifstream in(STANDIN_FIXTURE_PATH);
    auto fixture = nlohmann::json::parse(in);
    nlohmann::json scores = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i)
        scores.push_back(std::to_string(60 + i % 80));
    fixture["series"].push_back({ { "student_id", "31" }, { "item", "3" }, { "first_days_ago", 0 }, { "step_days", 0 }, { "scores", scores } });
    std::string path = testing::TempDir() + "standin_flood.json";
    std::ofstream(path) << fixture.dump();
    // A process of its own, so the shared service stays unflooded for other tests.
    StandinProcess flooded({ "--fixture", path });
    ASSERT_NE(flooded.port(), 0);
    // Signs the params, posts them and returns only the reply's "data" member.
    auto data = [&flooded](const std::string& command, nlohmann::json params) {
        return nlohmann::json::parse(flooded.post(command, signedBody(std::move(params))).body)["data"];
    };

    // Answers that scanned every record took over a second here; a lookup takes milliseconds.
    auto start = Clock::now();
    auto plan = data("training", { { "uid", "1001" } });
    EXPECT_LT(secondsSince(start), 0.5);
    ASSERT_EQ(plan["used_list"][0]["item_id"], "3");
    // The count covers the added series, so it must exceed 100000.
    EXPECT_GT(std::stoi(plan["used_list"][0]["count"].get<std::string>()), 100000);

    start = Clock::now();
    // Page 9000 at 10 items a page reaches 90000 records, fewer than the 100000 added. So the page
    // must be full and "next" must be "1".
    auto page = data("get_history_record", { { "uid", "1001" }, { "item", "3" }, { "page", "9000" } });
    EXPECT_LT(secondsSince(start), 0.5);
    EXPECT_EQ(page["history_list"].size(), 10u);
    EXPECT_EQ(page["next"], "1");
    auto deleted = page["history_list"][0]["id"];
    EXPECT_EQ(data("del_history_record", { { "uid", "1001" }, { "id", deleted } })["result"], 0);
    // Deleting the same id a second time must fail with -1.
    EXPECT_EQ(data("del_history_record", { { "uid", "1001" }, { "id", deleted } })["result"], -1) << "gone";
}

TEST_F(StandinAbuse, SlowClientsDoNotStopOthers)
{
    // 64 connections each send a byte of a request now and then and never finish.
    std::vector<int> drippers;
    // 64 connections each send one byte of a request. Between the 20 real calls below, each gets
    // one more byte, so none ever completes.
    for (int i = 0; i < 64; ++i) {
        int socket = connectTo(service().port());
        ASSERT_GE(socket, 0);
        ::send(socket, "P", 1, MSG_NOSIGNAL);
        drippers.push_back(socket);
    }
    auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
        auto asked = Clock::now();
        EXPECT_EQ(call("me", { { "uid", "1001" } })["header"]["code"], 200);
        EXPECT_LT(secondsSince(asked), 2.0) << "request " << i;
        for (int socket : drippers)
            ::send(socket, "O", 1, MSG_NOSIGNAL);
    }
    // A request that takes too long to arrive is given up: the service closes the connection.
    int closed = 0;
    // Polls for up to 15 seconds and recounts from zero on each pass. A connection counts as
    // closed when it is readable and a peek returns 0 or an error.
    while (closed < 64 && secondsSince(start) < 15) {
        closed = 0;
        for (int socket : drippers) {
            pollfd entry { socket, POLLIN, 0 };
            char byte;
            closed += ::poll(&entry, 1, 0) > 0 && ::recv(socket, &byte, 1, MSG_PEEK) <= 0 ? 1 : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(closed, 64);
    for (int socket : drippers)
        ::close(socket);
}

// Whether the service has closed the connection (what it sent, if anything, is left unread).
bool isClosedByService(int socket)
{
    // A zero timeout means poll does not wait. A readable socket whose peek yields data counts as
    // open.
    pollfd entry { socket, POLLIN, 0 };
    char byte;
    return ::poll(&entry, 1, 0) > 0 && ::recv(socket, &byte, 1, MSG_PEEK) <= 0;
}

// Reads a whole reply of known length, or what came before a pause of five seconds.
std::string readReply(int socket)
{
    std::string reply;
    char buffer[4096];
    pollfd entry { socket, POLLIN, 0 };
    // Stops after five silent seconds, or when recv returns 0 or an error. With Connection: close,
    // the service closing the connection ends the read.
    while (::poll(&entry, 1, 5000) > 0) {
        ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    return reply;
}

TEST_F(StandinAbuse, IdleConnectionsDoNotLockOthersOut)
{
    // A client whose request has begun before the flood is never cut to make room.
    const std::string body = signedBody({ { "uid", "1001" } });
    // Built by hand so it can be split. Only its first half is sent before the flood of silent
    // connections.
    const std::string request = "POST /me HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Connection: close\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
    int begun = connectTo(service().port());
    ASSERT_GE(begun, 0);
    const std::size_t half = request.size() / 2;
    ::send(begun, request.data(), half, MSG_NOSIGNAL);

    // More silent connections than there are waiting slots, or threads.
    std::vector<int> idle;
    // 256 silent connections, which never send anything.
    for (int i = 0; i < 256; ++i) {
        int socket = connectTo(service().port());
        ASSERT_GE(socket, 0);
        idle.push_back(socket);
    }
    // The oldest silent ones make room for the newer.
    auto start = Clock::now();
    int closed = 0;
    // Waits up to 4 seconds for at least 64 of them to be closed. The newest must still be open,
    // so the oldest are the ones cut.
    while (closed < 64 && secondsSince(start) < 4) {
        closed = 0;
        for (int socket : idle)
            closed += isClosedByService(socket) ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(closed, 64);
    EXPECT_FALSE(isClosedByService(idle.back())) << "the newest silent connection still waits";

    auto asked = Clock::now();
    EXPECT_EQ(call("me", { { "uid", "1001" } })["header"]["code"], 200);
    const double answered = secondsSince(asked);
    // Records the answer time in the test report.
    RecordProperty("answered_ms", static_cast<int>(answered * 1000));
    EXPECT_LT(answered, 3.0) << "a real client is answered while the flood waits";

    ::send(begun, request.data() + half, request.size() - half, MSG_NOSIGNAL);
    // The connection whose request began before the flood, now completed, must still get a full
    // 200 reply.
    std::string reply = readReply(begun);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 80);
    EXPECT_NE(reply.find(R"("code":200)"), std::string::npos);
    ::close(begun);
    for (int socket : idle)
        ::close(socket);
}

TEST_F(StandinAbuse, ControlsTakeAnEmptyBody)
{
    for (const char* path : { "/__reset", "/__clear_requests" }) {
        // Each control path is tried both with no Content-Length header and with a length of zero.
        for (const char* length : { "", "Content-Length: 0\r\n" }) {
            std::string reply = exchange(service().port(),
                std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + length + "Connection: close\r\n\r\n");
            EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << path << " " << length << reply;
            EXPECT_NE(reply.find(R"({"ok":true})"), std::string::npos) << path;
        }
    }
}

TEST_F(StandinAbuse, LargeBodiesAreRefusedWithoutBeingKept)
{
    // A process of its own, so its resident memory reflects only this test.
    StandinProcess own;
    ASSERT_NE(own.port(), 0);
    // Warm up the threads and buffers the replies use.
    own.post("me", signedBody({ { "uid", "1001" } }));
    long before = residentKb(own.pid());
    ASSERT_GT(before, 0);
    // The body is 1 MiB plus its wrapper and unsigned, sent 60 times. It must be answered with
    // HTTP 200 and header code 413 each time. Growth under 40 MiB shows the 60 MiB of bodies were
    // not kept.
    const std::string body = R"({"uid":")" + std::string(1024 * 1024, 'x') + R"("})";
    for (int i = 0; i < 60; ++i) {
        auto reply = own.post("me", body);
        ASSERT_EQ(reply.status, 200) << i;
        ASSERT_EQ(nlohmann::json::parse(reply.body)["header"]["code"], 413) << i;
    }
    if (kMemoryIsMeasurable) {
        EXPECT_LT(residentKb(own.pid()) - before, 40 * 1024);
    }
    // The service must still answer a normal request afterwards.
    EXPECT_EQ(nlohmann::json::parse(own.post("me", signedBody({ { "uid", "1001" } })).body)["header"]["code"], 200);
}

TEST_F(StandinAbuse, OnlyDecodableImagesWithinTheLimitsAreKept)
{
    std::string truncated = pngImage(64, 64);
    // Dropping the last 20 bytes leaves a PNG that cannot be fully decoded.
    truncated.resize(truncated.size() - 20);
    // The limits probed: a width of 4096 is kept and 4097 refused, a declared 20000 × 20000 is
    // refused, and a stored PNG of over 4 MB is refused.
    const struct {
        const char* what;
        std::string image;
        bool kept;
    } cases[] = {
        { "a small PNG", pngImage(32, 32), true },
        { "a PNG of 4096 × 2", pngImage(4096, 2), true },
        { "text", "not a picture at all", false },
        { "a PNG cut short", truncated, false },
        { "a PNG declaring 20000 × 20000", declaredPng(20000, 20000), false },
        { "a PNG 4097 wide", pngImage(4097, 2), false },
        { "a PNG of over 4 MB", storedPng(1200, 1200), false },
        { "a JPEG signature alone", std::string("\xff\xd8\xff\xe0\x00\x10JFIF", 10), false },
    };
    for (const auto& c : cases) {
        auto reply = upload({ { "type", "1" }, { "uid", "1001" } }, c.image);
        // An image counts as kept only when the upload's result is 0.
        EXPECT_EQ(reply["result"] == 0, c.kept) << c.what << ": " << reply.dump();
    }
    // The last image kept was the 4096 × 2 PNG. The parent's img must name an upload_parent_1001_
    // file at the expected offset past the base URL.
    EXPECT_EQ(result("me", { { "uid", "1001" } })["img"].get<std::string>().find("upload_parent_1001_"),
        service().baseUrl().size() + 7)
        << "the parent shows the last photo kept";
}

TEST_F(StandinAbuse, OnlyTheCurrentAvatarOfEachOwnerIsKept)
{
    StandinProcess own;
    ASSERT_NE(own.port(), 0);
    // photoText is computed once. The send lambda compares addresses to reuse it whenever this
    // same string is sent.
    const std::string photo = storedPng(1100, 1200); // just under 4 MB
    const std::string photoText = imageText(photo);
    // The digest covers imageText(image) in place of the raw bytes under "value". The form itself
    // carries the raw image, with a fixed boundary.
    auto send = [&](const std::map<std::string, std::string>& fields, const std::string& image) {
        auto signedTexts = fields;
        signedTexts["value"] = &image == &photo ? photoText : imageText(image);
        auto form = fields;
        form["digest"] = signTexts(signedTexts);
        form["value"] = image;
        auto reply = own.post("upload_img", multipart(form, image, "b0undary"), "multipart/form-data; boundary=b0undary");
        // Parsing with exceptions off means a malformed body yields a discarded value instead of
        // throwing.
        return nlohmann::json::parse(reply.body, nullptr, false)["data"];
    };
    // A small warm-up upload comes before the baseline, so first-upload buffers do not count as
    // growth.
    ASSERT_EQ(send({ { "type", "1" }, { "uid", "1001" } }, pngImage(8, 8))["result"], 0);
    long before = residentKb(own.pid());
    std::string first;
    for (int i = 0; i < 20; ++i) {
        // 20 uploads of nearly 4 MB each, alternating type "0" and "1" for student 31, would come
        // to about 80 MB if all were kept. The bound is 40 MiB.
        auto reply = send({ { "type", i % 2 ? "1" : "0" }, { "student_img_id", "31" }, { "uid", "1001" } }, photo);
        ASSERT_EQ(reply["result"], 0) << i;
        if (first.empty())
            first = reply["img"];
    }
    if (kMemoryIsMeasurable) {
        EXPECT_LT(residentKb(own.pid()) - before, 40 * 1024) << "two photos kept, not twenty";
    }
    // The first photo's URL, stripped to its path, must return 404 after 19 replacements.
    EXPECT_EQ(own.get(first.substr(own.baseUrl().size())).status, 404) << "a replaced photo is dropped";
    // Photos of 7 MB are refused outright.
    EXPECT_EQ(send({ { "type", "1" }, { "uid", "1001" } }, storedPng(2000, 1200))["result"], nullptr);

    // After a reset, growth over the baseline must fall below 20 MiB.
    own.reset();
    if (kMemoryIsMeasurable) {
        EXPECT_LT(residentKb(own.pid()) - before, 20 * 1024);
    }
}

TEST_F(StandinAbuse, CodesAreSentOnceAMinuteAndAFewTimesAnHour)
{
    const std::string phone = "13900139003";
    // An immediate second request for the same phone is refused and carries no "num".
    ASSERT_EQ(result("sms", { { "phone", phone } })["result"], 0);
    auto again = result("sms", { { "phone", phone } });
    EXPECT_EQ(again["result"], -1);
    EXPECT_FALSE(again.contains("num")) << "no new code to guess against";
    EXPECT_EQ(result("sms", { { "phone", "13612345678" } })["result"], 0) << "other phones are not held up";

    // With the per-minute interval at zero, only the hourly cap applies: five codes are sent, and
    // the sixth and seventh are refused.
    StandinProcess noInterval({ "--sms-interval", "0" });
    ASSERT_NE(noInterval.port(), 0);
    std::vector<int> results;
    for (int i = 0; i < 7; ++i) {
        auto reply = nlohmann::json::parse(noInterval.post("sms", signedBody({ { "phone", phone } })).body);
        results.push_back(reply["data"]["result"]);
    }
    EXPECT_EQ(results, (std::vector<int> { 0, 0, 0, 0, 0, -1, -1 }));
}

TEST_F(StandinAbuse, LoadsNoDrawingOrWindowLibrary)
{
    // /proc/<pid>/maps lists every file the process has mapped. No line may name one of these
    // libraries, and at least one line must have been read.
    std::ifstream maps("/proc/" + std::to_string(service().pid()) + "/maps");
    std::string line;
    int lines = 0;
    while (std::getline(maps, line)) {
        ++lines;
        for (const char* library : { "libcairo", "libpango", "libSDL", "librsvg", "liblitehtml", "libX11" })
            EXPECT_EQ(line.find(library), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0);
}

} // namespace
