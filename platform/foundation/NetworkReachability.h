#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace sf {

// Whether the network can carry a request, in this platform's own terms. For a host: its name
// resolves and the kernel has a route to one of its addresses. Without a host: some interface
// other than loopback is up and has an address. Nothing is ever sent.
//
// A watcher thread of its own judges when monitoring starts, and again only when the kernel
// reports a change of links, addresses or routes (or the host changes); between changes it
// sleeps. It never polls and never posts to the main run loop: the status is read when wanted.
class NetworkReachability {
public:
    enum class Status { Unknown,
        NotReachable,
        Reachable };

    NetworkReachability() = default;
    ~NetworkReachability();
    NetworkReachability(const NetworkReachability&) = delete;
    NetworkReachability& operator=(const NetworkReachability&) = delete;

    // Starts the watcher (once; later calls only change the host).
    void startMonitoring(const std::string& host = {});
    void stopMonitoring();
    void setHost(const std::string& host);

    bool isMonitoring() const { return m_monitoring.load(); }
    Status status() const { return m_status.load(); }
    // How often the status has been judged since monitoring started.
    std::uint64_t judgements() const { return m_judgements.load(); }

    // One judgement now, on the calling thread.
    static Status judge(const std::string& host);

private:
    void watch();
    std::string currentHost() const;
    void wake();

    mutable std::mutex m_mutex;
    std::string m_host;
    bool m_stopping { false };
    int m_wakeFd { -1 };
    std::thread m_watcher;
    std::atomic<bool> m_monitoring { false };
    std::atomic<Status> m_status { Status::Unknown };
    std::atomic<std::uint64_t> m_judgements { 0 };
};

} // namespace sf
