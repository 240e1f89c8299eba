#pragma once

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

// The test process's stand-in service, which the environment puts back in its fixture state
// before every test.
class StandinTest : public testing::Test {
protected:
    void SetUp() override;

    static StandinProcess& service() { return test_environment::standin(); }

    // The request signature, written here apart from the service's own code.
    static std::string sign(const nlohmann::json& params);
    static std::string md5(const std::string& text);
    // The params with their "digest", as a JSON body.
    static std::string signedBody(nlohmann::json params);
    // Signs and posts a command; the parsed reply envelope (discarded when not JSON).
    static nlohmann::json call(const std::string& command, nlohmann::json params);
    // The "data" of a reply accepted with header code 200.
    static nlohmann::json result(const std::string& command, nlohmann::json params);

    // A multipart body as the app's upload writes it: every parameter a field, then the file part.
    static std::string multipart(const std::map<std::string, std::string>& fields, const std::string& image,
        const std::string& boundary);
    // The text image bytes enter the signature as: "<" + hex in groups of four bytes + ">".
    static std::string imageText(const std::string& bytes);
    static std::string signTexts(const std::map<std::string, std::string>& texts);
    // Uploads an image as the app does (signed field and file part); the reply's "data".
    static nlohmann::json upload(std::map<std::string, std::string> fields, const std::string& image);
    // A PNG of that size, one colour, or only its header declaring it (nothing to decode).
    static std::string pngImage(unsigned width, unsigned height);
    static std::string declaredPng(unsigned width, unsigned height);
    // Image data stored uncompressed, so that the file is about width × height × 3 bytes.
    static std::string storedPng(unsigned width, unsigned height);

    // The resident memory of a process, in kilobytes (0 when it cannot be read).
    static long residentKb(pid_t pid);
    // A connection to the service on 127.0.0.1, or -1.
    static int connectTo(int port);
    // Sends raw bytes on a new connection and returns what came back until the reply's end
    // or a pause of a second.
    static std::string exchange(int port, const std::string& bytes);
};
