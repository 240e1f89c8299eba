#include "foundation/NetworkReachability.h"

#include <array>
#include <cerrno>

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/FirstFrameGate.h"

namespace sf {

namespace {

// Whether the kernel has a route to the address: connecting a datagram socket only looks the
// route up, and sends nothing.
bool hasRoute(const addrinfo& address)
{
    const int fd = ::socket(address.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool routed = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    ::close(fd);
    return routed;
}

bool hostIsReachable(const std::string& host)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* addresses = nullptr;
    // The port does not matter for a route; 80 keeps the lookup from asking for a service name.
    if (::getaddrinfo(host.c_str(), "80", &hints, &addresses) != 0)
        return false;
    bool reachable = false;
    for (const addrinfo* address = addresses; address && !reachable; address = address->ai_next)
        reachable = hasRoute(*address);
    ::freeaddrinfo(addresses);
    return reachable;
}

bool anyNetworkIsUp()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        const unsigned flags = entry->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return up;
}

// A socket that hears the kernel's changes of links, addresses and routes; -1 when the
// platform does not offer one (the status is then judged only on start and on a new host).
int openChangeSocket()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads every waiting message; only the fact of a change matters.
void drain(int fd)
{
    std::array<char, 8192> buffer {};
    while (::recv(fd, buffer.data(), buffer.size(), 0) > 0) { }
}

} // namespace

NetworkReachability::~NetworkReachability()
{
    stopMonitoring();
}

NetworkReachability::Status NetworkReachability::judge(const std::string& host)
{
    const bool reachable = host.empty() ? anyNetworkIsUp() : hostIsReachable(host);
    return reachable ? Status::Reachable : Status::NotReachable;
}

void NetworkReachability::startMonitoring(const std::string& host)
{
    std::lock_guard lock(m_mutex);
    m_host = host;
    if (m_watcher.joinable()) {
        wake();
        return;
    }
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0)
        return;
    m_stopping = false;
    m_monitoring = true;
    m_watcher = std::thread([this] { watch(); });
}

void NetworkReachability::setHost(const std::string& host)
{
    std::lock_guard lock(m_mutex);
    if (host == m_host)
        return;
    m_host = host;
    wake();
}

void NetworkReachability::stopMonitoring()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_watcher.joinable())
            return;
        m_stopping = true;
        wake();
    }
    // The watcher may still wait for the start to end.
    FirstFrameGate::open();
    m_watcher.join();
    std::lock_guard lock(m_mutex);
    ::close(m_wakeFd);
    m_wakeFd = -1;
    m_monitoring = false;
}

void NetworkReachability::wake()
{
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
    }
}

std::string NetworkReachability::currentHost() const
{
    std::lock_guard lock(m_mutex);
    return m_host;
}

void NetworkReachability::watch()
{
    // Name look-ups may load libraries, which takes the loader's lock that the start needs.
    FirstFrameGate::wait();
    const int changes = openChangeSocket();
    int wakeFd = -1;
    {
        std::lock_guard lock(m_mutex);
        wakeFd = m_wakeFd;
    }
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
        }
        m_status = judge(currentHost());
        ++m_judgements;

        std::array<pollfd, 2> waiting { { { wakeFd, POLLIN, 0 }, { changes, POLLIN, 0 } } };
        // A negative descriptor is ignored by poll: without a change socket only a wake counts.
        if (::poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR)
            break;
        if (waiting[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(wakeFd, &count, sizeof count);
        }
        if (waiting[1].revents & POLLIN)
            drain(changes);
    }
    if (changes >= 0)
        ::close(changes);
}

} // namespace sf
