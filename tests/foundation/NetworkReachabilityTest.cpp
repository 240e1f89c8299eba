// The HTTP client's reachability monitoring: running from the client's making, judging the
// service's host, and asleep between network changes.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/HttpClient.h"
#include "foundation/NetworkReachability.h"
#include "network/NetworkService.h"

namespace {

using sf::NetworkReachability;
using Status = NetworkReachability::Status;

// Waits on the real clock, without the run loop: the watcher never posts to it.
bool eventually(const std::function<bool()>& condition, double seconds = 5)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(NetworkReachability, TheSharedClientMonitorsFromItsMakingAndTheServiceNamesItsHost)
{
    auto& reachability = sf::HttpClient::shared().reachability();
    EXPECT_TRUE(reachability.isMonitoring());
    ASSERT_TRUE(eventually([&] { return reachability.judgements() > 0; }));
    EXPECT_NE(reachability.status(), Status::Unknown);

    // The request layer's client watches the service on this machine, which is always reached.
    EXPECT_EQ(&NetworkService::sessionManager(), &sf::HttpClient::shared());
    EXPECT_TRUE(eventually([&] { return reachability.status() == Status::Reachable; }));
}

TEST(NetworkReachability, JudgesOnStartAndOnANewHostAndSleepsInBetween)
{
    NetworkReachability monitor;
    EXPECT_FALSE(monitor.isMonitoring());
    EXPECT_EQ(monitor.status(), Status::Unknown);

    monitor.startMonitoring("127.0.0.1");
    EXPECT_TRUE(monitor.isMonitoring());
    ASSERT_TRUE(eventually([&] { return monitor.judgements() == 1; }));
    EXPECT_EQ(monitor.status(), Status::Reachable);

    // Nothing changes, so nothing is judged: the watcher does not poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(monitor.judgements(), 1u);

    monitor.setHost("localhost");
    ASSERT_TRUE(eventually([&] { return monitor.judgements() == 2; }));
    EXPECT_EQ(monitor.status(), Status::Reachable);
    monitor.setHost("localhost");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(monitor.judgements(), 2u) << "the same host again is no change";

    monitor.stopMonitoring();
    EXPECT_FALSE(monitor.isMonitoring());
    monitor.stopMonitoring();
}

TEST(NetworkReachability, AHostThatDoesNotResolveIsNotReachable)
{
    // Both are refused by the resolver itself, without asking a name server.
    for (const char* host : { "fe80::1%sf-no-such-interface", "sf..invalid" })
        EXPECT_EQ(NetworkReachability::judge(host), Status::NotReachable) << host;
    EXPECT_EQ(NetworkReachability::judge("127.0.0.1"), Status::Reachable);
}

} // namespace
