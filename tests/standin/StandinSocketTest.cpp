// How the service holds its port: alone, and with small replies sent at once.
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "standin/StandinTestSupport.h"

namespace {

using StandinSocket = StandinTest;

// Runs a command and returns its exit status and what it printed; a command still running
// after five seconds is ended and reads as status 124.
std::pair<int, std::string> runCommand(const std::string& command)
{
    // popen runs the line through the shell with "timeout 5" in front and stderr merged into
    // stdout, so error messages land in the same string the caller checks.
    std::string output;
    FILE* pipe = ::popen(("timeout 5 " + command + " 2>&1").c_str(), "r");
    if (!pipe)
        return { -1, {} };
    char buffer[512];
    // fread returns 0 only at end of output, so this loop blocks until the command exits or
    // timeout ends it.
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    int status = ::pclose(pipe);
    // A command ended by a signal reports -1 here, not its signal number.
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, output };
}

TEST_F(StandinSocket, SecondServiceOnAPortInUseRefusesToStart)
{
    // A second copy of the binary is started on the port the environment's service already holds.
    // It must exit with status 1 and say "in use" without ever printing "listening".
    auto [status, output] = runCommand(std::string(STANDIN_PATH) + " --port " + std::to_string(service().port()));
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("in use"), std::string::npos) << output;
    EXPECT_EQ(output.find("listening"), std::string::npos) << output;
    // The first service still holds its state alone.
    EXPECT_EQ(call("me", { { "uid", "1001" } })["header"]["code"], 200);
}

// Our child process named standin.
pid_t childStandin()
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return -1;
    pid_t found = -1;
    while (dirent* entry = ::readdir(proc)) {
        // atoi gives 0 for ".", ".." and other non-numeric names in /proc, and the check below
        // skips them.
        pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The command name in stat sits in parentheses and may itself hold spaces or ')', so the
        // fields are read from after the last ')'. For "123 (standin) S 456 ..." the scan reads
        // state 'S' and parent 456.
        auto close = line.rfind(')');
        if (close == std::string::npos || line.find("(standin)") == std::string::npos)
            continue;
        int parent = 0;
        char state = 0;
        // Only a standin whose parent is this test process counts. If several match, the last one
        // read wins.
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == ::getpid())
            found = pid;
    }
    ::closedir(proc);
    return found;
}

TEST_F(StandinSocket, ListeningAndAcceptedSocketsSendWithoutDelay)
{
    pid_t pid = childStandin();
    ASSERT_GT(pid, 0);
    // pidfd_open is reached through syscall directly; a negative result means the kernel here does
    // not provide it.
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        GTEST_SKIP() << "pidfd_open is not available here";

    // A kept-alive connection the service has accepted and answered.
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(service().port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Sending a request and reading its reply makes the service accept this connection, so its
    // process then holds an accepted socket on the port besides the listening one.
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string request = "GET /__requests HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(::send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    char reply[256];
    ASSERT_GT(::recv(client, reply, sizeof reply, 0), 0);

    int checked = 0;
    DIR* fds = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    ASSERT_NE(fds, nullptr);
    while (dirent* entry = ::readdir(fds)) {
        int number = std::atoi(entry->d_name);
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        // pidfd_getfd copies one of the service's descriptors into this process so its options can
        // be read. EPERM means no descriptor of that process can be taken, so the loop stops; any
        // other error skips only that descriptor.
        int fd = static_cast<int>(::syscall(SYS_pidfd_getfd, pidfd, number, 0));
        if (fd < 0) {
            if (errno == EPERM)
                break;
            continue;
        }
        sockaddr_in local {};
        socklen_t length = sizeof local;
        int type = 0;
        socklen_t typeLength = sizeof type;
        // Only TCP sockets whose local IPv4 port is the service's port pass: the listener and
        // every connection it accepted, including the one opened above.
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 && type == SOCK_STREAM
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_family == AF_INET
            && ntohs(local.sin_port) == service().port()) {
            int noDelay = 0;
            socklen_t noDelayLength = sizeof noDelay;
            ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &noDelayLength), 0);
            EXPECT_NE(noDelay, 0) << "socket " << number;
            ++checked;
        }
        ::close(fd);
    }
    ::closedir(fds);
    ::close(client);
    ::close(pidfd);
    // No socket checked means inspection was blocked here, which is reported as a skip rather than
    // a service failure.
    if (checked == 0)
        GTEST_SKIP() << "the service's sockets cannot be inspected here";
    // At least two: the listener and the connection accepted above.
    EXPECT_GE(checked, 2) << "the listening socket and the accepted one";
}

} // namespace
