// The key input helpers: the first responder as an input and UTF-8 character counting.
#include "ui/UIKeyboard.h"

namespace sf {

// dynamic_cast gives null when the first responder is not a key input.
UIKeyInput* UIKeyInput::current()
{
    return dynamic_cast<UIKeyInput*>(UIResponder::currentFirstResponder().get());
}

std::vector<std::string> UIKeyInput::characters(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = 1;
        // A lead byte with both high bits set takes the continuation bytes that follow, up to 4
        // bytes in all; any other byte, a stray continuation byte included, is one character. For
        // example, the bytes c3 a9 make one character.
        if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0xc0) {
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80 && n < 4)
                ++n;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t UIKeyInput::byteOffset(const std::string& text, std::size_t characterIndex)
{
    std::size_t offset = 0;
    auto chars = characters(text);
    // An index past the last character gives the text's full byte length.
    for (std::size_t i = 0; i < characterIndex && i < chars.size(); ++i)
        offset += chars[i].size();
    return offset;
}

} // namespace sf
