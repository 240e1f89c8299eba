// The stand-in data service: answers the app's commands on 127.0.0.1 for tests and local runs.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <string>

#include "CommonProject/Src/Helper/Settings.h"
#include "standin/Service.h"

namespace {

// Written to stderr on --help and after any rejected option.
constexpr const char* kUsage = "usage: standin [--port N] [--fixture FILE] [--digest-key KEY] [--request-log N]\n"
                               "  --port N          port on 127.0.0.1 (default 3000; 0 picks a free port)\n"
                               "  --fixture FILE    JSON state to start from (default: the source tree's standin/fixture.json)\n"
                               "  --digest-key KEY  request-digest key (default: the app's, or SCHOOLFIT_DIGEST_KEY)\n"
                               "  --request-log N   how many of the last requests GET /__requests keeps (default 500)\n"
                               "  --code-lifetime S seconds a sign-in code stays valid (default 600)\n"
                               "  --sms-interval S  seconds before a phone may ask for another code (default 60)\n"
                               "  --sms-per-hour N  codes a phone may ask for in an hour (default 5)\n";

// Accepts only whole decimal text with nothing after it, from 0 to maximum; on rejection number is
// left unchanged. With maximum 65535, "8080" passes, while "", "80x", "-1" and "70000" fail. An
// overflowing value that strtol clamps also exceeds maximum and fails.
bool parseNumber(const std::string& text, long maximum, long& number)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > maximum)
        return false;
    number = value;
    return true;
}

} // namespace

// Exit codes: 0 for --help or a run that ends well; 2 for a bad option; 1 when the fixture cannot
// be read, the port cannot be bound, an exception escapes or run() reports failure.
int main(int argc, char** argv)
{
    // Large buffers (bodies, uploads) always get pages of their own and go back to the system
    // when freed, rather than staying in the arena of whichever thread read them.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    // A thread a connection would otherwise mean an arena a thread, each holding its own scraps.
    ::mallopt(M_ARENA_MAX, 8);
    // Settings takes --digest-key (and SCHOOLFIT_DIGEST_KEY); the rest is ours.
    auto rest = Settings::current().load(argc, argv);
    // Each default is taken from the service's own constant, so leaving an option out gives the
    // service's usual value.
    long port = 3000;
    long logLength = static_cast<long>(standin::Controls::kDefaultLogLength);
    long codeLifetime = static_cast<long>(standin::SentCodes::kDefaultLifetimeSeconds);
    long smsInterval = static_cast<long>(standin::SentCodes::kDefaultIntervalSeconds);
    long smsPerHour = static_cast<long>(standin::SentCodes::kDefaultPerHour);
    std::string fixturePath = STANDIN_DEFAULT_FIXTURE;
    // rest holds only the arguments that Settings did not take. A numeric option consumes its
    // value only when parseNumber accepts it. A missing or out-of-range value falls through to the
    // bad-option branch and ends the program.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        if (arg == "--port" && i + 1 < rest.size() && parseNumber(rest[i + 1], 65535, port)) {
            ++i;
        } else if (arg == "--code-lifetime" && i + 1 < rest.size() && parseNumber(rest[i + 1], 86400, codeLifetime)) {
            ++i;
        } else if (arg == "--sms-interval" && i + 1 < rest.size() && parseNumber(rest[i + 1], 3600, smsInterval)) {
            ++i;
        } else if (arg == "--sms-per-hour" && i + 1 < rest.size() && parseNumber(rest[i + 1], 1000000, smsPerHour)) {
            ++i;
        } else if (arg == "--request-log" && i + 1 < rest.size() && parseNumber(rest[i + 1], 1000000, logLength)) {
            ++i;
        } else if (arg == "--fixture" && i + 1 < rest.size()) {
            // The path is taken as written; whether it can be read is checked below.
            fixturePath = rest[++i];
        } else {
            // --help prints the usage alone. Any other unmatched argument is named before the
            // usage is printed.
            std::cerr << (arg == "--help" ? "" : "standin: bad option " + arg + "\n") << kUsage;
            return arg == "--help" ? 0 : 2;
        }
    }

    std::ifstream file(fixturePath);
    // Parsing with no callback and exceptions turned off turns malformed JSON into a discarded
    // value. A file that cannot be opened is given the same discarded value, so both cases end
    // with one message.
    auto fixture = file.is_open() ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (fixture.is_discarded()) {
        std::cerr << "standin: cannot read the fixture " << fixturePath << "\n";
        return 1;
    }

    try {
        standin::ServiceOptions options;
        options.requestLogLength = static_cast<std::size_t>(logLength);
        options.codeLifetimeSeconds = static_cast<double>(codeLifetime);
        options.smsIntervalSeconds = static_cast<double>(smsInterval);
        options.smsPerHour = static_cast<std::size_t>(smsPerHour);
        standin::Service service(std::move(fixture), Settings::current().digestKey, options);
        // errno is cleared first, so a bind failure that does not set it prints no stale reason.
        errno = 0;
        int bound = service.bind("127.0.0.1", static_cast<int>(port));
        // bind returns a negative number on failure and otherwise the bound port.
        if (bound < 0) {
            int error = errno;
            std::cerr << "standin: cannot listen on port " << port;
            if (error == EADDRINUSE)
                std::cerr << ": the port is in use (is another standin running?)";
            else if (error != 0)
                std::cerr << ": " << std::strerror(error);
            std::cerr << "\n";
            return 1;
        }
        // The line is flushed at once so a process reading stdout learns the real address,
        // including the port chosen when --port is 0.
        std::printf("standin listening on %s\n", service.baseUrl().c_str());
        std::fflush(stdout);
        return service.run() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "standin: " << error.what() << "\n";
        return 1;
    }
}
