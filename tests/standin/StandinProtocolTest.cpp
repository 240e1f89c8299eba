// The envelope and the request signature, for JSON bodies and for the photo upload.
#include <map>
#include <set>

#include "CommonProject/Src/Helper/Settings.h"
#include "standin/StandinTestSupport.h"

namespace {

using StandinProtocol = StandinTest;

TEST_F(StandinProtocol, SignedRequestIsAnsweredInTheEnvelope)
{
    // The lambda builds the signed body in place: sign runs over the three members, and the digest
    // is added afterwards.
    auto reply = service().post("get_sport_item_resource", [] {
        nlohmann::json params = { { "clientSource", "ios" }, { "apiVersion", "1.0" }, { "t", "2026-12-12" } };
        params["digest"] = sign(params);
        return params.dump();
    }());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType.rfind("application/json", 0), 0u) << reply.contentType;
    auto envelope = nlohmann::json::parse(reply.body);
    EXPECT_EQ(envelope["header"]["code"], 200);
    EXPECT_EQ(envelope["header"]["msg"], "");
    const auto& data = envelope["data"];
    EXPECT_EQ(data["result"], 0);
    std::set<std::string> ids;
    // Every catalogue item must carry five string members, and the ids listed below must all
    // appear among them.
    for (const auto& item : data["resource"]) {
        ids.insert(item["item_id"].get<std::string>());
        for (const char* member : { "name", "icon", "nb_icon", "unit", "training_guide" })
            EXPECT_TRUE(item[member].is_string()) << member;
    }
    for (const char* id : { "1", "2", "7", "9", "12", "13", "14" })
        EXPECT_TRUE(ids.count(id)) << "item " << id;
}

TEST_F(StandinProtocol, BadSignaturesAreRefusedWith401)
{
    nlohmann::json params = { { "phone", "14700002580" } };
    struct Case {
        const char* what;
        nlohmann::json body;
    };
    // The member text matches a real signature, but it is wrapped in a different key.
    nlohmann::json wrongKey = params;
    wrongKey["digest"] = md5("wrong" + std::string("phone14700002580") + "wrong");
    // The signature is made first and the phone is changed afterwards, so the digest no longer
    // matches the members.
    nlohmann::json tampered = params;
    tampered["digest"] = sign(params);
    tampered["phone"] = "14700002581";
    nlohmann::json upper = params;
    upper["digest"] = sign(params);
    // get_ref returns the stored string by reference, so the characters change in place. The
    // unsigned char cast keeps toupper defined for bytes above 127.
    for (auto& c : upper["digest"].get_ref<std::string&>())
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    nlohmann::json numeric = params;
    numeric["digest"] = 12345;
    const Case cases[] = {
        { "missing", params },
        { "wrong key", wrongKey },
        { "member changed after signing", tampered },
        { "upper-case hex", upper },
        { "digest not a text", numeric },
    };
    // All five bad digests must get 401 with the same msg.
    for (const auto& c : cases) {
        auto reply = service().post("login", c.body.dump());
        auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << c.what;
        EXPECT_EQ(envelope["header"]["code"], 401) << c.what;
        EXPECT_EQ(envelope["header"]["msg"], "签名错误") << c.what;
    }
}

TEST_F(StandinProtocol, SignatureCoversNumbersBooleansAndNestedMembers)
{
    // Members sort by byte order: "B" < "a" < "code" < "phone" < "z".
    const std::string code = Settings::current().demoCode;
    // The signed text is the key, then each member as its name followed by its value in
    // byte-sorted order, then the key again. Booleans become 1, numbers keep their JSON form such
    // as 2.5, strings are bare, and objects are compact JSON. The demo code makes login succeed as
    // uid 1001.
    nlohmann::json params = { { "phone", "14700002580" }, { "code", code }, { "a", 2.5 }, { "B", true },
        { "z", { { "k", 1 } } } };
    std::string key = Settings::current().digestKey;
    params["digest"] = md5(key + "B1" + "a2.5" + "code" + code + "phone14700002580" + R"(z{"k":1})" + key);
    auto envelope = nlohmann::json::parse(service().post("login", params.dump()).body);
    EXPECT_EQ(envelope["header"]["code"], 200);
    EXPECT_EQ(envelope["data"]["uid"], "1001");
}

TEST_F(StandinProtocol, UploadIsCheckedOverFormFieldsAndImageBytes)
{
    // imageText renders bytes as lowercase hex in groups of four, separated by spaces and wrapped
    // in angle brackets. The thirteenth byte forms a group of its own.
    EXPECT_EQ(imageText(std::string("\x89PNG\r\n\x1a\n\x00\x01\x02\x03\xfe", 13)), "<89504e47 0d0a1a0a 00010203 fe>");
    const std::string image = pngImage(2, 2);
    // The digest covers the text fields plus a value field holding imageText of the image. The
    // value field that is actually sent carries the raw bytes, and the image also travels as the
    // file part.
    std::map<std::string, std::string> fields = { { "type", "0" }, { "student_img_id", "32" }, { "uid", "1001" } };
    std::map<std::string, std::string> signedTexts = fields;
    signedTexts["value"] = imageText(image);
    fields["digest"] = signTexts(signedTexts);
    fields["value"] = image;
    const std::string boundary = "sfBoundary42";

    // The content type must name the same boundary that separates the parts in the body.
    auto reply = service().post("upload_img", multipart(fields, image, boundary),
        "multipart/form-data; boundary=" + boundary);
    auto envelope = nlohmann::json::parse(reply.body);
    ASSERT_EQ(envelope["header"]["code"], 200) << reply.body;
    ASSERT_EQ(envelope["data"]["result"], 0);
    std::string address = envelope["data"]["img"];
    ASSERT_EQ(address.rfind(service().baseUrl() + "images/", 0), 0u) << address;
    // Fetching the returned address must give back exactly the uploaded bytes.
    EXPECT_EQ(service().get(address.substr(service().baseUrl().size())).body, image);

    auto children = result("me", { { "uid", "1001" } })["clist"];
    // Student 32 is the second child in clist, and it now points at the uploaded picture.
    EXPECT_EQ(children[1]["student_img"], address);

    // The log starts empty for each test, so front is the upload. Its value is logged as a byte
    // count, and its file part is logged under __files.
    auto logged = service().requests().front();
    EXPECT_EQ(logged["command"], "upload_img");
    EXPECT_EQ(logged["params"]["value"], image.size());
    EXPECT_EQ(logged["params"]["student_img_id"], "32");
    EXPECT_EQ(logged["params"]["__files"][0]["filename"], "rsImage");

    fields["value"] = image;
    // Flipping the lowest bit of the last byte changes the value field while the digest stays the
    // same, so the upload is refused with 401 even though the file part is untouched.
    fields["value"].back() ^= 1;
    auto forged = service().post("upload_img", multipart(fields, image, boundary),
        "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(nlohmann::json::parse(forged.body)["header"]["code"], 401);
}

TEST_F(StandinProtocol, UploadWhoseDigestDoesNotCoverTheFileIsRefused)
{
    // The two images differ only in three middle bytes.
    std::string image("\x89PNG\r\n\x1a\n\x00\x01\x02\x03\xfe", 13);
    std::string other("\x89PNG\r\n\x1a\n\x00\x09\x09\x09\xfe", 13);
    std::map<std::string, std::string> fields = { { "type", "1" }, { "uid", "1001" } };
    std::map<std::string, std::string> signedTexts = fields;
    signedTexts["value"] = imageText(image);
    const std::string boundary = "sfBoundary43";
    const std::string contentType = "multipart/form-data; boundary=" + boundary;

    // The signed field holds one image, the file part another.
    auto withField = fields;
    withField["digest"] = signTexts(signedTexts);
    withField["value"] = image;
    // The digest and the value field cover image, but the file part carries other.
    auto swapped = service().post("upload_img", multipart(withField, other, boundary), contentType);
    EXPECT_EQ(nlohmann::json::parse(swapped.body)["header"]["code"], 401) << swapped.body;

    // A file part with no signed field at all.
    auto withoutField = fields;
    // Here the digest covers only type and uid, and no value field is sent.
    withoutField["digest"] = signTexts(fields);
    auto unsignedFile = service().post("upload_img", multipart(withoutField, image, boundary), contentType);
    EXPECT_EQ(nlohmann::json::parse(unsignedFile.body)["header"]["code"], 401) << unsignedFile.body;

    // Nothing changed: the parent keeps the fixture's avatar.
    EXPECT_EQ(result("me", { { "uid", "1001" } })["img"], service().baseUrl() + "images/avatar_father.png");
}

TEST_F(StandinProtocol, HandsOutOnlyImagesItServes)
{
    auto catalogue = result("get_sport_item_resource", nlohmann::json::object());
    std::string icon = catalogue["resource"][0]["icon"];
    // Catalogue icons are absolute addresses, so the base URL is stripped. The served file must be
    // image/png, and bytes 1 to 3 of a PNG spell PNG.
    auto image = service().get(icon.substr(service().baseUrl().size()));
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.contentType, "image/png");
    EXPECT_EQ(image.body.substr(1, 3), "PNG");
    EXPECT_EQ(service().get("images/no_such_picture.png").status, 404);
}

} // namespace
