#include "standin/StandinTestSupport.h"

#include <array>
#include <map>

#include <openssl/evp.h>

#include "CommonProject/Src/Helper/Settings.h"

std::unique_ptr<StandinProcess> StandinTest::s_service;

void StandinTest::SetUpTestSuite()
{
    s_service = std::make_unique<StandinProcess>();
}

void StandinTest::TearDownTestSuite()
{
    s_service.reset();
}

void StandinTest::SetUp()
{
    ASSERT_NE(service().port(), 0) << "the stand-in service did not start";
    service().reset();
    service().clearRequests();
}

std::string StandinTest::md5(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum {};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), sum.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", sum[i]);
        hex += pair;
    }
    return hex;
}

std::string StandinTest::sign(const nlohmann::json& params)
{
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : params.items()) {
        if (value.is_string())
            texts[key] = value.get<std::string>();
        else if (value.is_boolean())
            texts[key] = value.get<bool>() ? "1" : "0";
        else
            texts[key] = value.dump();
    }
    const std::string& key = Settings::current().digestKey;
    std::string joined = key;
    for (const auto& [name, text] : texts)
        joined += name + text;
    return md5(joined + key);
}

std::string StandinTest::signedBody(nlohmann::json params)
{
    params["digest"] = sign(params);
    return params.dump();
}

nlohmann::json StandinTest::call(const std::string& command, nlohmann::json params)
{
    auto reply = service().post(command, signedBody(std::move(params)));
    return nlohmann::json::parse(reply.body, nullptr, false);
}

nlohmann::json StandinTest::result(const std::string& command, nlohmann::json params)
{
    auto reply = call(command, std::move(params));
    EXPECT_EQ(reply["header"]["code"], 200) << command << ": " << reply.dump();
    return reply.is_object() && reply.contains("data") ? reply["data"] : nlohmann::json::object();
}
