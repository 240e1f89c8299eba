// The command that starts the stand-in service and runs the app on it, as a person runs it
// from a shell.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

namespace {

// A socket listening on a free port of the loopback address, closed with the object.
class HeldPort {
public:
    // The address carries port 0, so bind lets the system choose a free port, which getsockname
    // reads back. If any step fails the port stays 0, which the tests assert against.
    HeldPort()
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_socket, 4) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~HeldPort() { ::close(m_socket); }
    // Copies are deleted so the socket is closed by one object only.
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    int port() const { return m_port; }

private:
    int m_socket;
    int m_port { 0 };
};

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LaunchScript : public AppTest {
protected:
    // Runs the launch script from `folder` with the given port and app arguments; its exit status.
    int launch(const std::filesystem::path& folder, int port, const std::string& appArguments)
    {
        std::filesystem::create_directories(folder);
        // The cd makes relative paths in the app arguments resolve against the caller's folder.
        // The build folder is the script's first argument, the port goes in SCHOOLFIT_PORT, and
        // the app's data goes to app under the data directory. A run ended by a signal gives -1.
        std::string command = "cd '" + folder.string() + "' && SCHOOLFIT_PORT=" + std::to_string(port) + " bash '"
            + SCHOOLFIT_SOURCE_DIR + "/scripts/launch.sh' '" + SCHOOLFIT_BINARY_DIR + "' --data-dir '" + dataDir()
            + "/app' " + appArguments + " > '" + dataDir() + "/out.txt' 2> '" + dataDir() + "/err.txt'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() const { return readText(dataDir() + "/err.txt"); }
};

TEST_F(LaunchScript, TakenPortStopsWithAMessageNamingTheSettingAndRunsNoApp)
{
    HeldPort held;
    ASSERT_NE(held.port(), 0);
    const std::filesystem::path folder = dataDir() + "/caller";
    std::ofstream(dataDir() + "/script.txt") << "dump reached.json\nquit\n";

    // While the port is held, the launch must exit with 1 and its error text must name both the
    // setting and the port.
    EXPECT_EQ(launch(folder, held.port(), "--headless --script '" + dataDir() + "/script.txt'"), 1);
    EXPECT_NE(errors().find("SCHOOLFIT_PORT"), std::string::npos) << errors();
    EXPECT_NE(errors().find(std::to_string(held.port())), std::string::npos) << errors();
    // The script's relative dump would have written reached.json in the caller's folder had the
    // app run.
    EXPECT_FALSE(std::filesystem::exists(folder / "reached.json")) << "the app must not talk to whatever holds the port";
}

TEST_F(LaunchScript, RelativeScriptAndItsFilesAreTheCallersOwn)
{
    int port = 0;
    {
        // The probe closes at the end of this block, so its port is free again when the launch
        // starts.
        HeldPort probe;
        port = probe.port();
    }
    ASSERT_NE(port, 0);
    const std::filesystem::path folder = dataDir() + "/caller";
    std::filesystem::create_directories(folder / "scripts");
    std::ofstream(folder / "scripts/look.txt") << "settle\ndump shots/login.json\nquit\n";
    std::filesystem::create_directories(folder / "shots");

    // The script path and the dump path inside it are both relative and resolve in the caller's
    // folder, where shots was created beforehand.
    ASSERT_EQ(launch(folder, port, "--headless --script scripts/look.txt"), 0) << errors();
    const std::string dumped = readText(folder / "shots/login.json");
    EXPECT_NE(dumped.find("请输入手机号码"), std::string::npos) << "the login screen, served by the started service";
}

} // namespace
