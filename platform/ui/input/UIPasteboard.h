#pragma once

#include <functional>
#include <string>

namespace sf {

// The clipboard that copy, cut and paste go through. It keeps its text in the process until a
// host hands it the system's clipboard (the desktop window does).
class UIPasteboard {
public:
    static UIPasteboard& generalPasteboard();

    std::string string() const;
    void setString(const std::string& text);

    struct SystemClipboard {
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
    };
    // An empty clipboard (no functions) goes back to the in-process text.
    void useSystemClipboard(SystemClipboard clipboard) { m_system = std::move(clipboard); }

private:
    std::string m_text;
    SystemClipboard m_system;
};

} // namespace sf
