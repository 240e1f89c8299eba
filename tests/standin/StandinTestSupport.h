#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/StandinProcess.h"

// One stand-in service per test suite, back to its fixture state before every test.
class StandinTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static StandinProcess& service() { return *s_service; }

    // The request signature, written here apart from the service's own code.
    static std::string sign(const nlohmann::json& params);
    static std::string md5(const std::string& text);
    // The params with their "digest", as a JSON body.
    static std::string signedBody(nlohmann::json params);
    // Signs and posts a command; the parsed reply envelope (discarded when not JSON).
    static nlohmann::json call(const std::string& command, nlohmann::json params);
    // The "data" of a reply accepted with header code 200.
    static nlohmann::json result(const std::string& command, nlohmann::json params);

private:
    static std::unique_ptr<StandinProcess> s_service;
};
