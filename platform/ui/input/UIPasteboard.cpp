/*
 * Reads and writes clipboard text through host-supplied system functions when they are set, and
 * through an in-process string otherwise.
 */
#include "ui/input/UIPasteboard.h"

namespace sf {

UIPasteboard& UIPasteboard::generalPasteboard()
{
    static UIPasteboard pasteboard;
    return pasteboard;
}

std::string UIPasteboard::string() const
{
    // read and write are checked separately, so a clipboard given only a read function still keeps
    // written text in m_text.
    return m_system.read ? m_system.read() : m_text;
}

void UIPasteboard::setString(const std::string& text)
{
    if (m_system.write)
        m_system.write(text);
    else
        m_text = text;
}

} // namespace sf
