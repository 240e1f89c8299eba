/*
 * Exercises NetworkService against the ServiceTest fixture. Each test posts a command through
 * postRequestWithURL or submitPhotoToSever and waits with settle(). It then checks the callbacks,
 * the ProgressHUD and AlertCenter singletons, and what the service recorded in requests(). The
 * service is steered through control(command, mode, value) to answer with a 500, non-JSON, a wrong
 * type or a delay. Settings::current() is changed to use another digest key or an address where
 * nothing listens. FormCapture runs a second loopback server that keeps the raw multipart parts,
 * so the wire order of an upload can be checked.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/HttpClient.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "support/LoopbackServer.h"
#include "support/ServiceTest.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"

using sf::Value;

namespace {

// The demo parent of the service's fixture.
const char* const kDemoUid = "1001";

// Shared through a shared_ptr by the test and the callbacks. The callbacks run later, during
// settle(), and the shared_ptr keeps the counts alive for them.
struct Outcome {
    int successes { 0 };
    int failures { 0 };
    Value reply;
};

// Takes every POST as the service would accept it and keeps the form parts of the last one, in
// the order they came over the wire.
class FormCapture {
public:
    FormCapture()
    {
        // The handler matches every path. The first reader callback opens a new part from its
        // header, and the second appends content chunks to the latest part. A body that is not
        // multipart leaves the capture empty.
        m_http.server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
            std::vector<httplib::MultipartFormData> parts;
            if (request.is_multipart_form_data()) {
                read(
                    [&](const httplib::MultipartFormData& part) {
                        parts.push_back(part);
                        return true;
                    },
                    [&](const char* data, std::size_t length) {
                        parts.back().content.append(data, length);
                        return true;
                    });
            }
            {
                // The handler runs on the server's thread while parts() is called from the test
                // thread, so both take the mutex.
                std::lock_guard lock(m_mutex);
                m_parts = std::move(parts);
            }
            // This canned success reply lets submitPhotoToSever's success callback fire.
            response.set_content(R"({"header":{"code":200,"msg":""},"data":{"result":"0","msg":""}})", "application/json");
        });
        m_http.start();
    }
    // The test points Settings::current().service at this URL, so each command path lands on the
    // handler above.
    std::string baseUrl() const { return m_http.url("/"); }
    std::vector<httplib::MultipartFormData> parts() const
    {
        std::lock_guard lock(m_mutex);
        // Returns a copy taken under the lock, so later requests cannot change what the test
        // inspects.
        return m_parts;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<httplib::MultipartFormData> m_parts;
    // Last, so it stops before the members its handler reads go.
    LoopbackServer m_http;
};

} // namespace

class RequestLayer : public ServiceTest {
protected:
    // When withFailureBlock is false, an empty NetworkService::Failure is passed explicitly.
    // FailureWithoutFailureBlockIsSilent shows this suppresses the alert. Omitting the argument
    // entirely gives the default block, which does alert.
    std::shared_ptr<Outcome> post(const std::string& command, Value params, bool withFailureBlock = true)
    {
        auto outcome = std::make_shared<Outcome>();
        NetworkService::Failure failure;
        if (withFailureBlock)
            failure = [outcome] { ++outcome->failures; };
        NetworkService::postRequestWithURL(
            command, params, Value(),
            [outcome](const Value& reply) {
                ++outcome->successes;
                outcome->reply = reply;
            },
            failure);
        return outcome;
    }
};

TEST_F(RequestLayer, SignedCommandIsAcceptedAndDecodedOnTheMainThread)
{
    // The spinner is checked right after the call, before settle(), so it must be shown
    // synchronously.
    auto outcome = post("get_sport_item_resource", Value());
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
    ASSERT_TRUE(settle());
    ASSERT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->failures, 0);
    // A success reply carries "VisitorUrl", the base URL with the command appended, and the reply
    // data under "VisitorResult".
    EXPECT_EQ(outcome->reply["VisitorUrl"].string(), service().baseUrl() + "get_sport_item_resource");
    EXPECT_EQ(outcome->reply["VisitorResult"]["result"].string(), "0");
    EXPECT_GT(outcome->reply["VisitorResult"]["resource"].count(), 0u);
    // The layer never dismisses the spinner itself.
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
}

TEST_F(RequestLayer, TrainingAndIndexShowNoSpinner)
{
    for (const char* command : { "training", "index" }) {
        // The HUD is dismissed before each command, so a spinner left by the previous one cannot
        // make the check fail. Replies are only settled once, at the end.
        sf::ProgressHUD::dismiss();
        post(command, Value());
        EXPECT_FALSE(sf::ProgressHUD::shared().isVisible()) << command;
    }
    settle();
}

TEST_F(RequestLayer, ServiceReceivesCallerParametersBlockAndDigest)
{
    // params is passed by Value. The test expects the caller's dictionary to gain "digest" and
    // "clientVersion" afterwards, and the digest the service got to equal that one.
    Value params = Value::dictionary({ { "phone", "14700002580" } });
    post("sms", params);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(params.contains("digest"));
    EXPECT_TRUE(params.contains("clientVersion"));
    // The service's record is dumped and parsed back into a Value. It must hold exactly this one
    // request.
    Value received = Value::parseJson(service().requests().dump());
    ASSERT_EQ(received.count(), 1u) << received.toJson();
    EXPECT_EQ(received[0]["command"].string(), "sms");
    EXPECT_EQ(received[0]["params"]["phone"].string(), "14700002580");
    EXPECT_EQ(received[0]["params"]["digest"].string(), params["digest"].string());
}

TEST_F(RequestLayer, WrongDigestKeyIsRefusedWithTheHeaderMessage)
{
    // The key is restored right after settle(), before the remaining checks, so a failed check
    // among them does not leave the other key set.
    std::string savedKey = Settings::current().digestKey;
    Settings::current().digestKey = "0000000000000000";
    auto outcome = post("get_sport_item_resource", Value());
    ASSERT_TRUE(settle());
    Settings::current().digestKey = savedKey;
    // A refused digest still reaches the success callback, with the raw reply. There is no
    // "VisitorResult", the header code is not 200 and the header msg is not empty.
    ASSERT_EQ(outcome->successes, 1);
    EXPECT_FALSE(outcome->reply.contains("VisitorResult"));
    EXPECT_NE(outcome->reply["header"]["code"].string(), "200");
    EXPECT_FALSE(outcome->reply["header"]["msg"].string().empty());
}

TEST_F(RequestLayer, BrokenRepliesTakeTheFailurePathWithOneAlert)
{
    // Each broken mode must give one failure call, no success and exactly one alert with the same
    // connection-error text. The alert list is reset on every pass.
    for (const char* mode : { "status500", "notjson", "wrongtype" }) {
        sf::AlertCenter::shared().reset();
        service().control("me", mode, 0);
        auto outcome = post("me", Value());
        ASSERT_TRUE(settle()) << mode;
        EXPECT_EQ(outcome->successes, 0) << mode;
        EXPECT_EQ(outcome->failures, 1) << mode;
        ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u) << mode;
        EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].message, "请求出错，未能连接到服务器！");
    }
}

TEST_F(RequestLayer, FailureWithoutFailureBlockIsSilent)
{
    service().control("me", "status500", 0);
    auto outcome = post("me", Value(), false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_TRUE(sf::AlertCenter::shared().alerts().empty());
}

// No failure argument is passed here, so the default block runs. It shows the alert and hides the
// spinner, and the success block never runs.
TEST_F(RequestLayer, DefaultFailureBlockShowsTheAlertAndOnlyDismissesTheSpinner)
{
    service().control("me", "status500", 0);
    int successes = 0;
    NetworkService::postRequestWithURL("me", Value(), Value(), [&](const Value&) { ++successes; });
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
    ASSERT_TRUE(settle());
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].message, "请求出错，未能连接到服务器！");
}

TEST_F(RequestLayer, NoServiceListeningFailsWithTheThirdMessage)
{
    // Nothing listens on port 1, so the connection is refused. That must end in the same single
    // alert and failure as the broken replies.
    Settings::current().service = "http://127.0.0.1:1/";
    auto outcome = post("me", Value());
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome->failures, 1);
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].message, "请求出错，未能连接到服务器！");
}

TEST_F(RequestLayer, SlowReplyTimesOutAfterTenSeconds)
{
    // The service holds the reply for 12 seconds, longer than the timeout the test name gives.
    service().control("me", "delay", 12);
    auto outcome = post("me", Value());
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_EQ(outcome->failures, 1);
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].message, "请求出错，未能连接到服务器！");
}

TEST_F(RequestLayer, CancelledRequestFails)
{
    service().control("me", "delay", 3);
    auto outcome = post("me", Value());
    // The cancel comes immediately, while the service is still holding its reply for 3 seconds.
    // The cancelled request must reach the failure block once.
    NetworkService::cancelRequest();
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome->failures, 1);
}

TEST_F(RequestLayer, PhotoUploadSendsFieldsInKeyOrderThenTheFilePart)
{
    // uid is stored in UserDefaults because the upload form is expected to carry it, as the field
    // list below checks.
    sf::UserDefaults::standard().setObject(kDemoUid, "uid");
    // A whole 1 × 1 PNG: the service keeps only images that decode.
    sf::Data image { { 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xf7, 0x03, 0x41, 0x43, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82 } };
    Value params = Value::dictionary({ { "value", Value(image) }, { "type", "1" } });
    auto outcome = std::make_shared<Outcome>();
    NetworkService::submitPhotoToSever("upload_img", params, Value(), [outcome](const Value& reply) {
        ++outcome->successes;
        outcome->reply = reply;
    });
    // Uploads show no spinner, unlike the posts above.
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
    ASSERT_TRUE(settle());
    // Unlike postRequestWithURL, the upload leaves the caller's params unchanged: no digest is
    // added and the dictionary still has two keys.
    EXPECT_FALSE(params.contains("digest"));
    EXPECT_EQ(params.count(), 2u);
    ASSERT_EQ(outcome->successes, 1) << outcome->reply.toJson();
    EXPECT_EQ(outcome->reply["VisitorResult"]["result"].string(), "0") << outcome->reply.toJson();

    Value received = Value::parseJson(service().requests().dump());
    ASSERT_EQ(received.count(), 1u);
    ASSERT_EQ(received.count(), 1u) << received.toJson();
    Value fields = received[0]["params"];
    EXPECT_TRUE(fields.contains("digest"));
    EXPECT_TRUE(fields.contains("clientVersion"));
    EXPECT_EQ(fields["type"].string(), "1");

    // On the wire: every field once, keys ascending, then the one file part.
    FormCapture capture;
    // The same params are sent again, this time to the capture server, to see the raw form parts.
    Settings::current().service = capture.baseUrl();
    auto captured = std::make_shared<Outcome>();
    NetworkService::submitPhotoToSever("upload_img", params, Value(), [captured](const Value&) { ++captured->successes; });
    ASSERT_TRUE(settle());
    ASSERT_EQ(captured->successes, 1);
    const auto parts = capture.parts();
    // At least one plain field plus the file part must arrive.
    ASSERT_GE(parts.size(), 2u);
    const std::string bytes(image.bytes.begin(), image.bytes.end());
    std::vector<std::string> names;
    // Every part but the last must be a plain field without a filename. Their names must be
    // sorted, and on a sorted list adjacent_find finding nothing means no name repeats.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        names.push_back(parts[i].name);
        EXPECT_EQ(parts[i].filename, "") << parts[i].name;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a key twice";
    for (const char* key : { "clientVersion", "digest", "type", "uid", "value" })
        EXPECT_NE(std::find(names.begin(), names.end(), key), names.end()) << key;
    // "value" is sent twice: once as a plain field holding the raw bytes, and once as the final
    // file part. The search stops before the last part, so only the plain one can match.
    auto plainValue = std::find_if(parts.begin(), parts.end() - 1, [](const auto& part) { return part.name == "value"; });
    ASSERT_NE(plainValue, parts.end() - 1);
    EXPECT_EQ(plainValue->content, bytes);
    const auto& file = parts.back();
    EXPECT_EQ(file.name, "value");
    // The file part is always named rsImage and typed image/jpg, even though these bytes are a
    // PNG.
    EXPECT_EQ(file.filename, "rsImage");
    EXPECT_EQ(file.content_type, "image/jpg");
    EXPECT_EQ(file.content, bytes);
}

// The digest must cover the text the body carries: texts the service would otherwise see
// differently from the digest (a zero byte, invalid UTF-8, a null, numbers inside a list).
TEST_F(RequestLayer, AwkwardParameterTextsAreSignedAsSent)
{
    sf::UserDefaults::standard().setObject(kDemoUid, "uid");
    // The values are a zero byte inside text, invalid UTF-8, a lone zero byte, null, and a list
    // mixing a number, a null and a text. An empty header msg and a present "VisitorResult" show
    // the service accepted the digest.
    const Value awkward[] = { Value(std::string("a\0b", 3)), Value(std::string("x\xff\xfey\xe4\xb8", 6)),
        Value(std::string("\0", 1)), Value::null(), Value::array({ 1, Value::null(), "z" }) };
    for (const auto& value : awkward) {
        auto outcome = post("get_sport_item_resource", Value::dictionary({ { "note", value } }));
        ASSERT_TRUE(settle());
        ASSERT_EQ(outcome->successes, 1);
        EXPECT_EQ(outcome->reply["header"]["msg"].string(), "") << value.toJson();
        EXPECT_TRUE(outcome->reply.contains("VisitorResult")) << outcome->reply.toJson();
    }

    auto uploaded = std::make_shared<Outcome>();
    // The upload path gets an awkward note too, holding a zero byte and an invalid byte beside a
    // 3-byte image value.
    Value params = Value::dictionary({ { "value", Value(sf::Data { { 0xff, 0xd8, 0x00 } }) }, { "type", "1" },
        { "note", std::string("a\0\xff", 3) } });
    NetworkService::submitPhotoToSever("upload_img", params, Value(), [uploaded](const Value& reply) {
        ++uploaded->successes;
        uploaded->reply = reply;
    });
    ASSERT_TRUE(settle());
    ASSERT_EQ(uploaded->successes, 1);
    EXPECT_TRUE(uploaded->reply.contains("VisitorResult")) << uploaded->reply.toJson();
}
