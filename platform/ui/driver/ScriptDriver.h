#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "ui/driver/RedrawCheck.h"
#include "ui/driver/ScriptCommand.h"
#include "ui/graphics/Geometry.h"

namespace sf {

class UIRenderer;
class UIView;

// Runs driver scripts against a window without a display: taps by text, typing, waits on the
// run loop's manual clock, screenshots and dumps. One command per line; the first command
// that fails stops the script. With the redraw check on (SCHOOLFIT_VERIFY_REDRAW=1 or
// setRedrawCheck) every command is followed by a partial frame as in the window, and settle,
// wait and screenshot fail where those frames left other pixels than a full redraw. Before a
// dump or a screenshot the tree is drawn as the window would draw it, so what views place while
// drawing is there.
class ScriptDriver {
public:
    explicit ScriptDriver(std::shared_ptr<UIView> root, CGFloat scale = 2);
    ~ScriptDriver();

    struct Result {
        bool ok { true };
        // The script asked to stop before its end.
        bool quit { false };
        // For a failure: "line N: what went wrong".
        std::string message;
    };

    Result runLine(std::string_view line, int number);
    Result runScript(std::string_view text);
    // Reads and runs line by line, so a script can be fed while it runs.
    Result runStream(std::istream& input);
    // Runs one parsed command; returns an error text, empty on success.
    std::string execute(const ScriptCommand& command);

    // Where relative output paths land; empty (the default) means the current directory.
    void setOutputDirectory(std::string directory) { m_outputDirectory = std::move(directory); }
    void setRedrawCheck(bool on);
    bool redrawCheckOn() const { return m_redrawCheck != nullptr; }

private:
    // The real-time limit of settle, in seconds.
    static constexpr double settleTimeout = 15;

    std::string tapText(const std::string& text, double holdSeconds, bool hold);
    std::string swipeLeft(const std::string& text);
    std::string settle();
    void wait(double seconds);
    // After a command: a window frame, and for the commands that look, the comparison.
    std::string checkRedraw(ScriptCommand::Kind kind);
    std::string screenshot(const std::string& path);
    // Draws what changed, as the window does between events, then runs what that set off.
    // Returns true when the tree changed after the drawing.
    bool displayPass();
    std::string pressKey(const std::string& name);
    std::string writeOutput(const std::string& path, const std::string& bytes);
    // The path with relative ones under the output directory, its folders made.
    std::string prepareOutput(const std::string& path) const;

    std::shared_ptr<UIView> m_root;
    CGFloat m_scale;
    std::string m_outputDirectory;
    std::unique_ptr<RedrawCheck> m_redrawCheck;
    std::unique_ptr<UIRenderer> m_display;
    int m_commandsRun { 0 };
};

} // namespace sf
