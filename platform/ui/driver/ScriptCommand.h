#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/graphics/Geometry.h"

namespace sf {

// One line of a driver script, parsed. Texts keep their inner spaces; numbers are checked
// when the line is parsed so that a bad script fails before anything runs.
struct ScriptCommand {
    enum class Kind {
        Tap, // tap TEXT
        TapAt, // tap-at X Y
        Hold, // hold TEXT SECONDS
        Type, // type TEXT
        Key, // key NAME
        SwipeLeft, // swipe-left TEXT
        Scroll, // scroll X Y DX DY
        Wheel, // wheel X Y DX DY
        Wait, // wait SECONDS
        Settle, // settle
        Screenshot, // screenshot FILE.png
        Dump, // dump FILE.json
        Defaults, // defaults FILE.json
        Post, // post NAME
        PressAlert, // press-alert TITLE
        Quit, // quit
    };

    Kind kind { Kind::Quit };
    // The text, file, notification name or alert title of the command.
    std::string text;
    CGPoint point;
    CGVector delta;
    double seconds { 0 };
};

// Parses one line; blank lines and lines starting with '#' give no command. On a bad line
// returns nothing and sets error (without the line number).
std::optional<ScriptCommand> parseScriptLine(std::string_view line, std::string& error);

const char* scriptCommandName(ScriptCommand::Kind kind);

} // namespace sf
