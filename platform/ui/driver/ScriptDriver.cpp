/*
 * Executes parsed script commands against a root view. Each line is parsed and run through
 * execute, and the first failure or a quit ends runScript and runStream with a message that
 * carries the line number. execute sends each kind to touch synthesis, keyboard routing, the run
 * loop's manual clock, the alert and notification services or file output. It then runs queued
 * tasks and, when a RedrawCheck exists, draws a partial frame or compares against a full redraw.
 * Without the check, a UIRenderer made on first use stands in for the window's display, and a
 * count of commands run opens the first-frame gate from the second command on.
 */
#include "ui/driver/ScriptDriver.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/FirstFrameGate.h"
#include "foundation/HttpClient.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "ui/driver/KeyboardRouter.h"
#include "ui/driver/PngWriter.h"
#include "ui/driver/TouchSynthesizer.h"
#include "ui/driver/ViewFinder.h"
#include "ui/driver/ViewTreeDump.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/scroll/UITableViewCell.h"
#include "ui/view/UIRenderer.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// A swipe starts and ends this far inside the row, where a finger would.
constexpr CGFloat kSwipeMargin = 10;
// Samples per drag for scroll and swipe; with TouchSynthesizer's one-frame step a drag lasts ten
// sixtieths of a second on the run loop's clock.
constexpr int kDragSteps = 10;

// The row that shows a view: its nearest ancestor that is a table cell, else the view.
UIView* rowOf(UIView& view)
{
    for (UIView* current = &view; current; current = current->superview()) {
        if (dynamic_cast<UITableViewCell*>(current))
            return current;
    }
    return &view;
}

} // namespace

// The redraw check starts on or off as the environment asks; setRedrawCheck can change it later.
ScriptDriver::ScriptDriver(std::shared_ptr<UIView> root, CGFloat scale)
    : m_root(std::move(root))
    , m_scale(scale)
{
    setRedrawCheck(RedrawCheck::requestedByEnvironment());
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::setRedrawCheck(bool on)
{
    // Turning the check on while it is already on keeps the existing one and its frames; turning
    // it off drops it, and displayPass falls back to its own renderer.
    if (!on)
        m_redrawCheck.reset();
    else if (!m_redrawCheck)
        m_redrawCheck = std::make_unique<RedrawCheck>(m_scale);
}

// A blank or comment line parses to no command and no error, so it counts as a success with quit
// false; a parse error and an execution error both come back as "line N: ..." with ok false.
ScriptDriver::Result ScriptDriver::runLine(std::string_view line, int number)
{
    std::string error;
    auto command = parseScriptLine(line, error);
    if (command) {
        error = execute(*command);
    }
    if (!error.empty())
        return { false, false, "line " + std::to_string(number) + ": " + error };
    return { true, command && command->kind == ScriptCommand::Kind::Quit, {} };
}

ScriptDriver::Result ScriptDriver::runScript(std::string_view text)
{
    int number = 0;
    while (!text.empty()) {
        // Splits on '\n' by hand: a final line with no newline still runs, and a trailing newline
        // ends the loop without an extra empty line. Blank lines are counted too, so numbers in
        // messages match the script.
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        Result result = runLine(line, ++number);
        // Stops at the first failure or quit and hands that result up; running off the end gives
        // the default result, ok and not quit.
        if (!result.ok || result.quit)
            return result;
    }
    return {};
}

ScriptDriver::Result ScriptDriver::runStream(std::istream& input)
{
    std::string line;
    int number = 0;
    // getline waits for a whole line or end of input, which lets a caller write commands while
    // earlier ones run.
    while (std::getline(input, line)) {
        Result result = runLine(line, ++number);
        if (!result.ok || result.quit)
            return result;
    }
    return {};
}

std::string ScriptDriver::execute(const ScriptCommand& command)
{
    // Without a root every command fails, quit included.
    if (!m_root)
        return "no window to drive";
    using Kind = ScriptCommand::Kind;
    // The start is over once the script moves on from its first command (a quit ends the run
    // instead): the work held back for the first frame goes ahead.
    if (m_commandsRun++ > 0 && command.kind != Kind::Quit)
        FirstFrameGate::open();
    // A fresh synthesizer per command; it holds only the root, so nothing carries over between
    // commands.
    TouchSynthesizer touches(m_root);
    std::string error;
    switch (command.kind) {
    case Kind::Tap:
        error = tapText(command.text, 0, false);
        break;
    case Kind::Hold:
        error = tapText(command.text, command.seconds, true);
        break;
    case Kind::TapAt:
        // Frames must be current where the finger lands, as for a tap by text.
        m_root->layoutIfNeeded();
        touches.tap(command.point);
        break;
    case Kind::Type:
        // Typed as on the desktop keyboard: a number pad takes only the digits.
        if (!KeyboardRouter(m_root).typeText(command.text))
            error = "nothing that takes text has the focus";
        break;
    case Kind::Key:
        error = pressKey(command.text);
        break;
    case Kind::SwipeLeft:
        error = swipeLeft(command.text);
        break;
    case Kind::Scroll:
        // Layout first so the drag starts on current frames.
        m_root->layoutIfNeeded();
        touches.drag(command.point, command.delta, kDragSteps);
        break;
    case Kind::Wheel:
        m_root->layoutIfNeeded();
        touches.wheel(command.point, command.delta);
        break;
    case Kind::Wait:
        wait(command.seconds);
        break;
    case Kind::Settle:
        error = settle();
        break;
    case Kind::Screenshot:
        // The comparison runs before the screenshot's own drawing, and the check after the switch
        // skips screenshots, so this command compares only once.
        error = checkRedraw(command.kind);
        if (error.empty())
            error = screenshot(command.text);
        break;
    case Kind::Dump:
        // Draws first so content views place while drawing appears in the dump; invalid UTF-8 in
        // texts is replaced instead of making the dump throw.
        displayPass();
        error = writeOutput(command.text,
            ViewTreeDump::screen(*m_root).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        break;
    case Kind::Defaults:
        error = writeOutput(command.text, UserDefaults::standard().dictionaryRepresentation().toJson(true) + "\n");
        break;
    case Kind::Post:
        NotificationCenter::defaultCenter().post(command.text);
        break;
    case Kind::PressAlert:
        // Two distinct errors: no alert shown at all, or a shown alert without a button of that
        // title.
        if (!AlertCenter::shared().hasAlert())
            error = "no alert is shown";
        else if (!AlertCenter::shared().pressButton(command.text))
            error = "the top alert has no button \"" + command.text + "\"";
        break;
    case Kind::Quit:
        break;
    }
    // Work the command queued runs before the frame, so the frame and any comparison see its
    // results.
    RunLoop::main().runPending();
    if (error.empty() && command.kind != Kind::Screenshot)
        error = checkRedraw(command.kind);
    return error;
}

// Only settle, wait and screenshot compare against a full redraw; every other command just draws a
// partial frame into the check, and with the check off nothing happens.
std::string ScriptDriver::checkRedraw(ScriptCommand::Kind kind)
{
    if (!m_redrawCheck)
        return {};
    using Kind = ScriptCommand::Kind;
    if (kind == Kind::Settle || kind == Kind::Wait || kind == Kind::Screenshot)
        return m_redrawCheck->verify(*m_root);
    m_redrawCheck->frame(*m_root);
    return {};
}

// Without the check the clock jumps in one step; with it, time passes in slices of one thirtieth
// of a second, each followed by pending work and a frame. For 0.05 s: a slice of 1/30, then the
// remaining 1/60, after which left drops below zero.
void ScriptDriver::wait(double seconds)
{
    RunLoop& loop = RunLoop::main();
    if (!m_redrawCheck) {
        loop.advance(seconds);
        return;
    }
    // The window draws while time passes, so an animation's frames are checked on the way.
    constexpr double frameSeconds = 1.0 / 30;
    for (double left = seconds; left > 0; left -= frameSeconds) {
        loop.advance(std::min(left, frameSeconds));
        loop.runPending();
        m_redrawCheck->frame(*m_root);
    }
}

// holdSeconds is used only when hold is true; the finder's error for an absent, hidden or covered
// view is passed through unchanged.
std::string ScriptDriver::tapText(const std::string& text, double holdSeconds, bool hold)
{
    std::string error;
    auto match = ViewFinder(m_root).findTouchable(text, error);
    if (!match)
        return error;
    TouchSynthesizer touches(m_root);
    if (hold)
        touches.hold(match->point, holdSeconds);
    else
        touches.tap(match->point);
    return {};
}

std::string ScriptDriver::swipeLeft(const std::string& text)
{
    std::string error;
    ViewFinder finder(m_root);
    auto match = finder.findTouchable(text, error);
    if (!match)
        return error;
    // The row, not the matched view, sets the swipe's span, so the swipe crosses the whole cell.
    auto rect = finder.visibleRect(*rowOf(*match->view));
    if (!rect)
        return "the row showing \"" + text + "\" is not visible";
    // For a row visible from x 0 to 320: start at 310 and drag left 300 points to 10 in ten steps.
    // The max keeps a row narrower than twice the margin from getting a zero or backward drag.
    CGFloat y = rect->midY();
    CGPoint from { rect->maxX() - kSwipeMargin, y };
    CGFloat distance = std::max<CGFloat>(rect->width() - 2 * kSwipeMargin, 1);
    TouchSynthesizer(m_root).drag(from, { -distance, 0 }, kDragSteps);
    return {};
}

// Settled means no HTTP request in flight and no pending run-loop task after a pass; the limit is
// measured on the steady clock, not the manual one, because replies come from outside the loop.
std::string ScriptDriver::settle()
{
    // Replies are awaited: requests held back for the first frame go out now.
    FirstFrameGate::open();
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration<double>(settleTimeout);
    RunLoop& loop = RunLoop::main();
    while (true) {
        loop.runPending();
        if (m_redrawCheck)
            m_redrawCheck->frame(*m_root);
        std::size_t requests = HttpClient::shared().inFlight();
        if (requests == 0 && !loop.hasPendingTasks())
            return {};
        if (Clock::now() >= deadline) {
            return "not settled after " + std::to_string(static_cast<int>(settleTimeout)) + " s: "
                + std::to_string(requests) + " requests in flight";
        }
        // Waits on the loop for work, bounded by 0.05, before the next round.
        loop.waitForWork(0.05);
    }
}

// With the check on, its frame is the window's drawing; otherwise a renderer made on first use,
// sized to the root's bounds at that moment, redraws what is marked. Then tasks set off by drawing
// run and layout is brought up to date; the result is true if any task ran or some view still
// needs display.
bool ScriptDriver::displayPass()
{
    if (m_redrawCheck) {
        m_redrawCheck->frame(*m_root);
    } else {
        if (!m_display)
            m_display = std::make_unique<UIRenderer>(m_root->bounds().size, m_scale);
        m_display->renderIfNeeded(*m_root);
    }
    bool ran = RunLoop::main().runPending();
    m_root->layoutIfNeeded();
    return ran || m_root->needsDisplayInTree();
}

// An unknown key name and a key that nothing took give different errors.
std::string ScriptDriver::pressKey(const std::string& name)
{
    auto key = KeyboardRouter::keyNamed(name);
    if (!key)
        return "unknown key \"" + name + "\"";
    if (!KeyboardRouter(m_root).press(*key))
        return "nothing took the key " + name;
    return {};
}

std::string ScriptDriver::screenshot(const std::string& path)
{
    // first is true only before any drawing: displayPass is about to make m_display, whose first
    // frame draws everything. With the check on it is never true, so a fresh full render is always
    // taken.
    const bool first = !m_redrawCheck && !m_display;
    const bool changed = displayPass();
    // The display's first frame draws everything: unless something changed since, it already
    // is the full drawing a screenshot takes.
    std::unique_ptr<UIRenderer> full;
    if (!first || changed) {
        full = std::make_unique<UIRenderer>(m_root->bounds().size, m_scale);
        full->render(*m_root);
    }
    // m_display is set whenever full is null, since that needs first, and then displayPass has
    // just made it.
    cairo_surface_t* shot = full ? full->surface() : m_display->surface();
    std::string target = prepareOutput(path);
    std::string error;
    if (!PngWriter::write(shot, target, error))
        return "could not write " + target + ": " + error;
    return {};
}

// Truncates any old file; closing flushes, so a failed open and a failed write both show in the
// stream state checked after.
std::string ScriptDriver::writeOutput(const std::string& path, const std::string& bytes)
{
    std::string target = prepareOutput(path);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out)
        return "could not write " + target;
    return {};
}

// Absolute paths ignore the output directory. Errors from making folders are dropped, because the
// later write reports them.
std::string ScriptDriver::prepareOutput(const std::string& path) const
{
    std::filesystem::path file(path);
    if (!file.is_absolute() && !m_outputDirectory.empty())
        file = std::filesystem::path(m_outputDirectory) / file;
    // Missing folders are made; a failure shows when the file is written.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return file.string();
}

} // namespace sf
