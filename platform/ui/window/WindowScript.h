#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace sf {

class DisplayHost;
class ScriptDriver;

// Plays a driver script in the shown window on the real clock: each command runs from the run
// loop between frames, `wait` lets real seconds pass while the window draws, and `settle` looks
// again every few frames until the replies are in. The script's end, `quit` or a failure closes
// the window.
class WindowScript : public std::enable_shared_from_this<WindowScript> {
public:
    WindowScript(ScriptDriver& driver, DisplayHost& host, std::vector<std::string> lines);

    void start();
    // 0, or 1 after a failed command (reported on standard error).
    int status() const { return m_status; }

private:
    void next(double afterSeconds);
    void step();
    bool settled() const;
    void fail(const std::string& message);

    ScriptDriver& m_driver;
    DisplayHost& m_host;
    std::vector<std::string> m_lines;
    std::size_t m_line { 0 };
    std::chrono::steady_clock::time_point m_settleDeadline;
    bool m_settling { false };
    int m_status { 0 };
};

} // namespace sf
