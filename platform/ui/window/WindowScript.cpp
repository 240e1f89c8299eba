/*
 * Runs script lines one at a time from the main run loop through dispatchAfter, so the window
 * draws between commands. A weak pointer lets a destroyed script's queued steps do nothing. A
 * settle command polls every 0.05 s until no HTTP request is in flight and no run-loop task is
 * pending. It fails after 15 s. Quit, the script's end and any failure all stop the host.
 */
#include "ui/window/WindowScript.h"

#include <cstdio>

#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "ui/driver/ScriptCommand.h"
#include "ui/driver/ScriptDriver.h"
#include "ui/window/DisplayHost.h"

namespace sf {

namespace {

constexpr double kSettlePollSeconds = 0.05;
constexpr double kSettleTimeoutSeconds = 15;

} // namespace

WindowScript::WindowScript(ScriptDriver& driver, DisplayHost& host, std::vector<std::string> lines)
    : m_driver(driver)
    , m_host(host)
    , m_lines(std::move(lines))
{
}

void WindowScript::start()
{
    next(0);
}

void WindowScript::next(double afterSeconds)
{
    // A step queued after the script is gone finds the weak pointer empty and is skipped.
    std::weak_ptr<WindowScript> weak = weak_from_this();
    RunLoop::main().dispatchAfter(afterSeconds, [weak] {
        if (auto self = weak.lock())
            self->step();
    });
}

bool WindowScript::settled() const
{
    return HttpClient::shared().inFlight() == 0 && !RunLoop::main().hasPendingTasks();
}

void WindowScript::fail(const std::string& message)
{
    std::fprintf(stderr, "script failed at line %zu: %s\n", m_line, message.c_str());
    m_status = 1;
    m_host.stop();
}

void WindowScript::step()
{
    // While settling, each turn either finishes settling, fails at the deadline, or polls again
    // 0.05 s later.
    if (m_settling) {
        if (settled()) {
            m_settling = false;
        } else if (std::chrono::steady_clock::now() >= m_settleDeadline) {
            fail("not settled after " + std::to_string(static_cast<int>(kSettleTimeoutSeconds)) + " s");
            return;
        } else {
            next(kSettlePollSeconds);
            return;
        }
    }
    while (m_line < m_lines.size()) {
        std::string error;
        // The index is advanced before parsing, so m_line in a failure message is the one-based
        // number of the failing line.
        auto command = parseScriptLine(m_lines[m_line++], error);
        if (!error.empty()) {
            fail(error);
            return;
        }
        // A line that parses to nothing and reports no error is skipped without waiting a turn.
        if (!command)
            continue;
        using Kind = ScriptCommand::Kind;
        switch (command->kind) {
        case Kind::Quit:
            m_host.stop();
            return;
        case Kind::Wait:
            next(command->seconds);
            return;
        case Kind::Settle:
            m_settling = true;
            m_settleDeadline = std::chrono::steady_clock::now()
                + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(kSettleTimeoutSeconds));
            // The window draws and the replies come in before the first look.
            next(kSettlePollSeconds);
            return;
        default:
            if (std::string failure = m_driver.execute(*command); !failure.empty()) {
                fail(failure);
                return;
            }
            // One command per turn of the loop, so the window shows each step.
            next(0);
            return;
        }
    }
    // Running past the last line stops the host with status still 0.
    m_host.stop();
}

} // namespace sf
