#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the stand-in data service as a child process on a free port for the length of a test.
// The service prints its address on its first line; the destructor ends the process.
//
//     StandinProcess svc;
//     svc.control("login", "status500");
//     ... point the app at svc.baseUrl() ...
//     auto received = svc.requests();   // [{"command", "params"}, ...]
class StandinProcess {
public:
    struct Reply {
        long status { 0 }; // HTTP status; 0 when no reply came
        std::string contentType;
        std::string body;
        bool timedOut { false };
    };

    // extraArguments go to the service after "--port 0", e.g. {"--fixture", path}.
    explicit StandinProcess(std::vector<std::string> extraArguments = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    // 0 when the service did not start.
    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;

    // Makes one command misbehave: "delay" (answer after seconds), "status500", "notjson",
    // "wrongtype" (text/html) or "normal". Returns whether the service took it.
    bool control(const std::string& command, const std::string& mode, double seconds = 12);
    // Every later "sms" sends this code (the demo phone keeps its own); reset() ends it.
    bool fixSmsCode(const std::string& code);
    // The requests received so far, oldest first.
    nlohmann::json requests();
    void clearRequests();
    // Back to the fixture state, with no faults.
    void reset();

    // Plain HTTP to the service; path without the leading "/".
    Reply post(const std::string& path, const std::string& body,
        const std::string& contentType = "application/json", double timeoutSeconds = 30);
    Reply get(const std::string& path, double timeoutSeconds = 30);

private:
    Reply perform(const std::string& path, const std::string* body, const std::string& contentType,
        double timeoutSeconds);

    pid_t m_pid { -1 };
    int m_output { -1 };
    int m_port { 0 };
};
